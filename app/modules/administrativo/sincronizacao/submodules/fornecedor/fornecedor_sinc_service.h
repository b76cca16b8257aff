#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/fornecedor/fornecedor_contract.h"
#include "app/modules/fornecedor/repositories/fornecedor_repository_local.h"

class IFornecedorSincService : public ICadastroSincService<FornecedorDto> {};

class FornecedorSincService : public BaseSincService<FornecedorDto, FornecedorContract, FornecedorRepositoryLocal, IFornecedorSincService> {
public:
    explicit FornecedorSincService(std::shared_ptr<FornecedorRepositoryLocal> r = std::make_shared<FornecedorRepositoryLocal>()) : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("fornecedores"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("fornecedores"); }
};
