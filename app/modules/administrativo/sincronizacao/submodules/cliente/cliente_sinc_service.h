#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/cliente/cliente_contract.h"
#include "app/modules/cliente/repositories/cliente_repository_local.h"

class IClienteSincService : public ICadastroSincService<ClienteDto> {};

class ClienteSincService : public BaseSincService<ClienteDto, ClienteContract, ClienteRepositoryLocal, IClienteSincService> {
public:
    explicit ClienteSincService(std::shared_ptr<ClienteRepositoryLocal> r = std::make_shared<ClienteRepositoryLocal>()) : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("clientes"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("clientes"); }
};
