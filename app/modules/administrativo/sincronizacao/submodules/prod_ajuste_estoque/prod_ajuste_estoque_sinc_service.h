/*
 * Plugs the stock adjustment record, its wire contract and its local repository into the shared
 * sync engine. The empty interface adds no methods of its own; it gives callers a type that does
 * not name the concrete service. The class supplies only the cloud resource name and the plural
 * label, and the rest comes from BaseSincService.
 */
#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/prod_ajuste_estoque/prod_ajuste_estoque_contract.h"
#include "app/modules/produto/repositories/prod_ajuste_estoque_repository_local.h"

class IProdAjusteEstoqueSincService : public ICadastroSincService<ProdAjusteEstoqueDto> {};

class ProdAjusteEstoqueSincService : public BaseSincService<ProdAjusteEstoqueDto, ProdAjusteEstoqueContract,
                                                            ProdAjusteEstoqueRepositoryLocal, IProdAjusteEstoqueSincService> {
public:
    explicit ProdAjusteEstoqueSincService(
        std::shared_ptr<ProdAjusteEstoqueRepositoryLocal> r = std::make_shared<ProdAjusteEstoqueRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("AjusteEstoque"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("ajustes de estoque"); }
};
