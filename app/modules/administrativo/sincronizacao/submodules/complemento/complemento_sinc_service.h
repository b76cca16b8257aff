#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/complemento/complemento_contract.h"
#include "app/modules/produto/repositories/prod_complemento_repository_local.h"

class IComplementoSincService : public ICadastroSincService<ProdComplementoDto> {};

class ComplementoSincService
    : public BaseSincService<ProdComplementoDto, ComplementoContract, ProdComplementoRepositoryLocal, IComplementoSincService> {
public:
    explicit ComplementoSincService(std::shared_ptr<ProdComplementoRepositoryLocal> r = std::make_shared<ProdComplementoRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("Complementos"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("complementos"); }
};
