#pragma once

#include "app/shared/exceptions/app_exception.h"

namespace tessaly {

// A fiscal field whose value breaks its rule. The message puts the error and
// the field's label on two lines, as the screens show it.
class CampoInvalidoException : public AppException {
public:
    CampoInvalidoException(QString campo, QString erro)
        : AppException(erro + QStringLiteral("\nCampo: ") + campo), campo_(std::move(campo)), erro_(std::move(erro)) {}
    const QString &campo() const { return campo_; }
    const QString &erro() const { return erro_; }

private:
    QString campo_;
    QString erro_;
};

class CampoObrigatorioException : public CampoInvalidoException {
public:
    explicit CampoObrigatorioException(QString campo)
        : CampoInvalidoException(std::move(campo), QStringLiteral("Campo obrigatório não informado.")) {}
};

}  // namespace tessaly
