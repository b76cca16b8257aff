/*
 * Assembles the set of collaborators that OrderIFoodService works with, and stores the products
 * that orders refer to. Objects the caller shares with the import, such as the settings, sales and
 * products, are passed in; the remaining repositories and services are created on the spot.
 * Neither function keeps state of its own, and both are inline so that several source files can
 * include the header.
 */
#pragma once

// What the iFood import reads and writes, over the registers of a database
// file, as the tests and the killed helper process both build it.
#include "app/modules/administrativo/config_taxa_servico/services/taxa_servico_service.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/order/services/order_ifood_service.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/fechamento_caixa_service.h"
#include "app/modules/produto/repositories/prod_complemento_repository_local.h"
#include "app/modules/produto/repositories/prod_composicao_item_repository_local.h"
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/shared/repositories/cidade_repository_local.h"

namespace importacao_ifood {

// This device: `idDispositivo`, code 4.
inline OrderIFoodService::Dependencias dependencias(std::shared_ptr<IConfiguracaoIFoodService> configuracao,
                                                    std::shared_ptr<IntegracoesPedidoErrorRepositoryLocal> comErro,
                                                    std::shared_ptr<VendaRepositoryLocal> vendas,
                                                    std::function<std::shared_ptr<IVendaService>()> vendaService,
                                                    std::shared_ptr<ProdutoRepositoryLocal> produtos,
                                                    std::shared_ptr<TaxaServicoService> taxas, QString idDispositivo) {
    OrderIFoodService::Dependencias d;
    d.configuracao = std::move(configuracao);
    d.pedidosComErro = std::move(comErro);
    d.vendas = std::move(vendas);
    // A function and not the service itself: the sale service is fetched when the function is
    // called, not while the set is put together.
    d.vendaService = std::move(vendaService);
    d.produtos = std::move(produtos);
    d.complementos = std::make_shared<ProdComplementoRepositoryLocal>();
    d.composicaoItens = std::make_shared<ProdComposicaoItemRepositoryLocal>();
    d.cidades = std::make_shared<CidadeRepositoryLocal>();
    // Gets the local customer repository alone; the second collaborator is left null.
    d.clientes = std::make_shared<ClienteService>(std::make_shared<ClienteRepositoryLocal>(), nullptr);
    d.taxas = std::move(taxas);
    d.caixas = std::make_shared<FechamentoCaixaService>(std::make_shared<FechamentoCaixaRepositoryLocal>(),
                                                       FechamentoCaixaService::Fontes{});
    // The id is captured by value, so the function stays usable after the parameter is gone.
    d.dispositivo = [idDispositivo] { return std::pair{idDispositivo, 4}; };
    return d;
}

// A product priced 10 in the register's unit, group and subgroup; a pizza
// (`multissabor`) without flavours yet.
inline void salvarProduto(ProdutoRepositoryLocal &produtos, const QString &id, const QString &descricao,
                          EnumTipoProdutoComposicao tipo, const QString &unidade, const QString &grupo, const QString &subgrupo) {
    ProdutoDto p = ProdutoDto::novo();
    p.fields.id = id;
    p.descricao = descricao;
    // Unit, group and subgroup are given by id alone, so the caller passes ids of rows already
    // stored.
    p.prodUnidade.fields.id = unidade;
    p.prodGrupo.fields.id = grupo;
    p.prodSubgrupo.fields.id = subgrupo;
    p.origemMercadoria = OrigemMercadoriaDto::getByCodigo(0);
    p.precoVenda = 10;
    p.tipoProdutoComposicao = tipo;
    // Only a pizza gets this record, under the product's own id. Its flavours are other products,
    // linked afterwards through prod_composicao_item rows.
    if (tipo == EnumTipoProdutoComposicao::multissabor) p.multissabor = ProdMultissaborDto{id, {}, tipo, std::nullopt, {}};
    produtos.save(p);
}

}  // namespace importacao_ifood
