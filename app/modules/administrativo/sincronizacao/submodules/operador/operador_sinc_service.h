#pragma once

#include "app/modules/administrativo/operadores/services/i_operador_sinc_service.h"
#include "app/modules/administrativo/operadores/repositories/operador_repository_local.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/operador/operador_contract.h"

class OperadorSincService : public BaseSincService<OperadorDto, OperadorContract, OperadorRepositoryLocal, IOperadorSincService> {
public:
    explicit OperadorSincService(std::shared_ptr<OperadorRepositoryLocal> r = std::make_shared<OperadorRepositoryLocal>()) : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("operadores"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("usuários"); }
};
