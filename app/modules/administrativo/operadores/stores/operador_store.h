#pragma once

#include "app/modules/administrativo/operadores/dtos/operador_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>

// One operator as the sales counter holds it (logged operator or the one
// chosen for the items). The text form never shows the password.
class OperadorStore {
public:
    OperadorStore(BaseStoreFields base, const QString &nome, const QString &login, const QString &senha,
                  EnumFuncaoOperador funcao, double comissaoPercentual);
    OperadorStore(const OperadorStore &) = delete;
    OperadorStore &operator=(const OperadorStore &) = delete;

    BaseStoreFields base;
    QProperty<QString> nome{QString(QLatin1String(""))};
    QProperty<QString> login{QString(QLatin1String(""))};
    QProperty<QString> senha{QString(QLatin1String(""))};
    QProperty<EnumFuncaoOperador> funcao{EnumFuncaoOperador::admin};
    QProperty<double> comissaoPercentual{0};

    void setNome(const QString &v) { nome = v; }
    void setLogin(const QString &v) { login = v; }
    void setSenha(const QString &v) { senha = v; }
    void setFuncao(EnumFuncaoOperador v) { funcao = v; }
    void setComissaoPercentual(double v) { comissaoPercentual = v; }

    QString toString() const;
};

struct OperadorStoreFactory {
    static std::shared_ptr<OperadorStore> fromDto(const OperadorDto &dto);
};
