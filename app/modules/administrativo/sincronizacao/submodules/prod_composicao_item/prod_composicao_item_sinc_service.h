/*
 * Connects the flavour rows of multi-flavour products to the shared sync engine, joining record,
 * wire contract and local repository through template arguments. The interface adds nothing to the
 * generic one and serves as a distinct type for callers. Only the resource name and the label are
 * defined here; BaseSincService does the work.
 */
#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/prod_composicao_item/prod_composicao_item_contract.h"
#include "app/modules/produto/repositories/prod_composicao_item_repository_local.h"

class IProdComposicaoItemSincService : public ICadastroSincService<ProdComposicaoItemDto> {};

class ProdComposicaoItemSincService : public BaseSincService<ProdComposicaoItemDto, ProdComposicaoItemContract,
                                                             ProdComposicaoItemRepositoryLocal, IProdComposicaoItemSincService> {
public:
    explicit ProdComposicaoItemSincService(
        std::shared_ptr<ProdComposicaoItemRepositoryLocal> r = std::make_shared<ProdComposicaoItemRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("ComposicoesItens"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("itens composição"); }
};
