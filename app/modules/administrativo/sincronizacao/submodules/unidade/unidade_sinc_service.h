#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/unidade/unidade_contract.h"
#include "app/modules/produto/repositories/prod_unidade_repository_local.h"

class IUnidadeSincService : public ICadastroSincService<ProdUnidadeDto> {};

class UnidadeSincService : public BaseSincService<ProdUnidadeDto, UnidadeContract, ProdUnidadeRepositoryLocal, IUnidadeSincService> {
public:
    explicit UnidadeSincService(std::shared_ptr<ProdUnidadeRepositoryLocal> r = std::make_shared<ProdUnidadeRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("unidades"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("unidades"); }
};
