/*
 * Assembles what the catalogue import service needs, leaving to the caller the parts that differ
 * between the tests and the helper process. The caller brings the settings, the sales, the errors,
 * the table settings and the cloud; the other registers are made new here over the local database.
 * Because the same wiring serves both, a change here alters both.
 */
#pragma once

// The catalogue import with the real registers of a database file, as the
// tests and the killed helper process both build it.
#include "app/modules/administrativo/catalogo_online/services/i_configuracao_catalogo_service.h"
#include "app/modules/administrativo/config_mesas_comandas/repositories/mesa_comanda_config_repository_local.h"
#include "app/modules/administrativo/config_mesas_comandas/services/i_config_mesas_comandas_service.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/repositories/integracoes_pedido_error_repository_local.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/pedido_catalogo_online_service.h"
#include "app/modules/pdv/submodules/venda/submodules/atendimento/services/venda_atendimento_service.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/shared/repositories/cidade_repository_local.h"

namespace importacao_catalogo {

// The catalogue on for the shop "lojadaana", paid in cash.
inline ConfiguracaoCatalogoDto configuracaoDaLoja() {
    // Just builds the value; the caller saves it, and may change it first, as the fixture does
    // with the sound alert.
    ConfiguracaoCatalogoDto cfg;
    cfg.catalogoHabilitado = true;
    cfg.subdominio = QStringLiteral("lojadaana");
    cfg.corPrimaria = QStringLiteral("ffff5252");
    cfg.corSecundaria = QStringLiteral("ff000000");
    cfg.formasPagamentoEntregaRetirada = {EnumCatalogoFormaPagamento::dinheiro};
    return cfg;
}

// This device is "dev-1", code 3.
inline PedidoCatalogoOnlineMenuDigitalService::Dependencias dependencias(
    std::shared_ptr<IConfiguracaoCatalogoService> catalogo, std::shared_ptr<VendaRepositoryLocal> vendas,
    std::shared_ptr<IntegracoesPedidoErrorRepositoryLocal> erros, std::shared_ptr<IConfigMesasComandasService> mesas,
    std::shared_ptr<IVendaSincService> nuvem) {
    // The objects passed in stay shared with the caller, so a test that keeps vendas or erros
    // reads through the same repositories the service writes to.
    PedidoCatalogoOnlineMenuDigitalService::Dependencias d;
    d.produtos = std::make_shared<ProdutoService>(std::make_shared<ProdutoRepositoryLocal>(), nullptr,
                                                  std::make_shared<ProdComposicaoItemRepositoryLocal>());
    d.configuracaoCatalogo = std::move(catalogo);
    d.vendaAtendimento = std::make_shared<VendaAtendimentoService>(std::make_shared<VendaAtendimentoRepository>(), nullptr,
                                                                   std::make_shared<TaxaServicoRepositoryLocal>());
    d.vendaSinc = std::move(nuvem);
    d.vendas = std::move(vendas);
    d.mesas = std::make_shared<MesaConfigRepositoryLocal>();
    d.comandas = std::make_shared<ComandaConfigRepositoryLocal>();
    d.configMesasComandas = std::move(mesas);
    d.pedidosComErro = std::move(erros);
    d.clientes = std::make_shared<ClienteService>(std::make_shared<ClienteRepositoryLocal>(), nullptr);
    d.cidades = std::make_shared<CidadeRepositoryLocal>();
    // The id has to match the one given to BaseDtoFields::setDeviceIdQuery and, in the fixture,
    // the till row.
    d.dispositivo = [] { return PedidoCatalogoOnlineMenuDigitalService::Dispositivo{QStringLiteral("dev-1"), 3}; };
    return d;
}

}  // namespace importacao_catalogo
