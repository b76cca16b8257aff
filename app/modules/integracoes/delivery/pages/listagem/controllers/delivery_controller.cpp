/*
 * Keeps the delivery orders of the board in memory and carries out what the user does to them.
 * load() fills the list from the sale service, and records arriving from RegistrosSalvosNuvem then
 * reach it through updatePedido(), which compares versions. The order open in the panel lives in
 * pedidoController, so methods that put a new store in the list hand it over there too. Status
 * changes, edits and removals work on a record made from the live store and bring the result back
 * to the store afterwards. Services and screen hooks come in through Dependencias, and many of
 * them may be absent.
 */
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "app/shared/services/wait_off_ui.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/services/i_dispositivo_cliente_service.h"
#include "app/modules/administrativo/catalogo_online/services/i_configuracao_catalogo_service.h"
#include "app/modules/administrativo/config_comprovantes/factories/config_comprovantes_factory.h"
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/nfe_config/repositories/nfe_config_repository_local.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/integracoes/delivery/controllers/aviso_sonoro_controller.h"
#include "app/modules/integracoes/delivery/helper/delivery_pedido_status.h"
#include "app/modules/integracoes/delivery/pages/pedido/controllers/delivery_pedido_controller.h"
#include "app/modules/integracoes/delivery/services/delivery_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/services/i_configuracao_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/stores/configuracao_ifood_store.h"
#include "app/modules/integracoes/delivery/submodules/ifood/merchant/ifood_merchant_data_store.h"
#include "app/modules/integracoes/delivery/submodules/ifood/order/services/order_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/services/i_integracoes_pedido_error_service.h"
#include "app/modules/integracoes/delivery/submodules/taxa/repositories/taxa_delivery_repository_local.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_service.h"
#include "app/modules/ordem_pagamento/factories/ordem_pagamento_factory.h"
#include "app/modules/ordem_pagamento/services/i_ordem_pagamento_api_service.h"
#include "app/modules/ordem_pagamento/services/ordem_pagamento_config_services.h"
#include "app/modules/pagamento_integrado/services/i_pagamento_integrado_pos_service.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/i_fechamento_caixa_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_ordem_pagamento/services/venda_ordem_pagamento_service.h"
#include "app/modules/mesas_comandas/services/registros_salvos_nuvem.h"
#include "app/shared/comprovante/i_comprovante_service.h"
#include "app/shared/exceptions/app_exception.h"
#include "platform/async/async.h"
#include "platform/modular/modular.h"

namespace {

using S = EnumDeliveryPedidoStatus;

// An order without delivery data counts as neither, so the counting loops can pass whatever the
// list holds.
bool abertoOuAguardando(const VendaPtr &v) {
    const auto &d = v->delivery.value();
    if (!d) return false;
    const auto s = d->status.value();
    return s == S::aguardandoConfirmacao || s == S::aberto;
}

// Rebuilds the payment order stores from a saved record, so that the live order shows what the
// service returned.
QList<OrdemPagamentoPtr> ordensDe(const VendaDto &v) {
    QList<OrdemPagamentoPtr> r;
    for (const auto &o : v.ordensPagamento) r << VendaOrdemPagamentoStoreFactory::fromDto(o);
    return r;
}

template <class T>
QString texto(const T &v) {
    return observable::valueText(v);
}

}  // namespace

DeliveryController::DeliveryController(Dependencias d) : d_(std::move(d)) {
    // Without a given source the device id comes from BaseDtoFields, with an empty string when
    // there is none, so the comparisons and stamps below have a value to work with.
    if (!d_.idDispositivo) d_.idDispositivo = [] { return BaseDtoFields::currentDeviceId().value_or(QString()); };
    if (!d_.agora) d_.agora = [] { return QDateTime::currentDateTime(); };
    if (!d_.pedidoController) d_.pedidoController = std::make_shared<DeliveryPedidoController>();

    // Over every order on the board: kept by a reaction, which follows any number of them.
    avisoCalculado_ = observable::derive(temPedidosParaAvisar, [this] {
        // Each origin needs both its continuous sound setting and at least one order open,
        // awaiting confirmation or failed. With the catalogue setting off, two open catalogue
        // orders do not count and the answer rests on iFood alone.
        const auto &cat = configuracaoCatalogoDto.value();
        const auto &ifood = configuracaoIFoodDto.value();
        const auto lista = pedidos.value();
        int abertoCatalogo = 0, abertoIFood = 0;
        for (const auto &p : lista) {
            const bool aberto = abertoOuAguardando(p);
            if (aberto && p->isIFood()) ++abertoIFood;
            if (aberto && p->isCatalogoOnline()) ++abertoCatalogo;
        }
        if (cat && cat->avisoSonoroContinuo && (qtdPedidosComErroCatalogo.value() >= 1 || abertoCatalogo >= 1)) return true;
        return ifood && ifood->avisoSonoroContinuo && (qtdPedidosComErroIFood.value() >= 1 || abertoIFood >= 1);
    });
    // Nothing left to warn about: the looping sound of both origins stops.
    reacaoAviso_ = observable::react(temPedidosParaAvisar, [this](bool avisar) {
        // Acts on the change to false; a change to true starts no sound here.
        if (avisar || !d_.avisoSonoro) return;
        d_.avisoSonoro->stop(EnumIntegrador::catalogoOnline);
        d_.avisoSonoro->stop(EnumIntegrador::iFood);
    });
    // The callback holds this, so the subscription has to end in dispose() before the controller
    // goes away.
    assinaturaVendas_ = RegistrosSalvosNuvem::vendas().listen([this](const VendaDto &v) { updatePedido(v); });
}

DeliveryController::~DeliveryController() { dispose(); }

void DeliveryController::dispose() {
    // A second call does nothing, which lets the destructor run dispose() again after an explicit
    // call.
    if (descartado_) return;
    descartado_ = true;
    reacaoAviso_.reset();
    avisoCalculado_.reset();
    // Without the context buscarMerchant() returns at once, so no look-up starts after this point.
    contexto_.reset();
    // A board opened later may listen already: only this subscription ends.
    if (RegistrosSalvosNuvem::vendas().ouvindo(assinaturaVendas_)) RegistrosSalvosNuvem::vendas().disposeListenSaved();
    // The stores are shared and may outlive the board, for instance in the panel, so their timers
    // are stopped here and not left to the stores' destruction.
    for (const auto &p : pedidos.value())
        if (p->delivery.value()) p->delivery.value()->stopTimer();
}

// Callers capture locals by reference and read the results on the next line, so the hook must
// return after the work has ended. It must also let the work's exceptions through:
// atualizarStatusPedido() and imprimirPedido() catch them around this call.
void DeliveryController::carregando(QWidget *ctx, const QString &texto, const std::function<void()> &work) const {
    if (d_.ganchos.carregando) d_.ganchos.carregando(ctx, texto, work);
    else work();
}

// ---------------------------------------------------------------- board

void DeliveryController::load() {
    // Reloads orders, settings and counts, then points the open panel at the new stores. The
    // queries come before the list is assigned, so a failure in reading the orders leaves the
    // board as it was.
    isLoading = true;
    // Clears the loading flag on each way out, also when a service throws.
    struct Fim {
        QProperty<bool> &p;
        ~Fim() { p = false; }
    } fim{isLoading};

    // Not inside a try: a failure here reaches the caller, unlike those of the counts and the
    // flags further down.
    auto lista = d_.vendaService->getVendasDelivery(d_.agora());
    // Newest first on the board.
    std::stable_sort(lista.begin(), lista.end(), [](const VendaDto &a, const VendaDto &b) {
        // Orders created at the same moment keep the order in which the service gave them.
        return a.base.dataHoraCriado.value_or(QDateTime()) > b.base.dataHoraCriado.value_or(QDateTime());
    });
    std::optional<ConfiguracaoCatalogoDto> cat = d_.configuracaoCatalogo ? d_.configuracaoCatalogo->getFirst() : std::nullopt;
    std::optional<ConfiguracaoIFoodDto> ifood = d_.configuracaoIFood ? d_.configuracaoIFood->getFirst() : std::nullopt;
    // Start from the present values, which are then written back unchanged if the queries fail.
    int errosIFood = qtdPedidosComErroIFood.value(), errosCatalogo = qtdPedidosComErroCatalogo.value();
    try {
        if (d_.pedidosComErro) {
            // Held aside until the catalogue query has succeeded too: if that one throws, both
            // counts keep their old values and not just one of them.
            const int i = d_.pedidosComErro->getQtdPedidosComErro({QStringLiteral("iFood")});
            errosCatalogo = d_.pedidosComErro->getQtdPedidosComErro({QStringLiteral("catalogoOnline")});
            errosIFood = i;
        }
    } catch (const std::exception &) {
        // The counts keep their last values.
    }
    // Built before the batch opens, so that a record that fails to convert leaves the current list
    // in place.
    QList<VendaPtr> novos;
    for (const auto &v : lista) novos << VendaStoreFactory::fromDto(v);
    {
        // One change for the observers: a reload that finds the same orders
        // and failures never flips the sound alert off and on.
        observable::Action batch;
        configuracaoCatalogoDto = cat;
        configuracaoIFoodDto = ifood;
        qtdPedidosComErroIFood = errosIFood;
        qtdPedidosComErroCatalogo = errosCatalogo;
        // The old stores leave the list here; one still held elsewhere would otherwise go on
        // ticking.
        for (const auto &p : pedidos.value())
            if (p->delivery.value()) p->delivery.value()->stopTimer();
        pedidos = novos;
    }

    try {
        const auto nfe = d_.nfeConfig ? d_.nfeConfig->getFirst() : std::nullopt;
        // The certificate decides whether the button appears, the NFC-e setting whether it may be
        // used: with a certificate but NFC-e off the button is shown and issuing stays barred.
        const bool certificado = nfe && nfe->certificadoDigital.has_value();
        mostrarBotaoEmitirNFCe = certificado;
        // nfe may be empty; certificado implies that it is not, so it has to be tested first.
        podeEmitirNFCe = certificado && nfe->isNfcHabilitada.value_or(false);
    } catch (const std::exception &) {
        // The flags keep their last values.
    }

    // Enabled is not enough: without an access token the iFood part of the load is skipped.
    if (ifood && ifood->iFoodHabilitado && ifood->accessToken && !ifood->accessToken->isEmpty()) {
        iFoodConfigurado = true;
        try {
            // The value was read just above, so the setter normally finds the stored record equal
            // and writes nothing. If it throws, the pending count is not refreshed, but the
            // merchant look-up still runs.
            setAceitarPedidoAutomaticamente(ifood->aceitarPedidoAutomaticamente);
            if (d_.qtdSincronizacaoIFoodPendente) sincronizacaoIFoodPendente = d_.qtdSincronizacaoIFoodPendente() > 0;
        } catch (const std::exception &) {
        }
        buscarMerchant(ifood->merchantId);
    }

    // The panel still holds a store of the previous list. It gets the new store with the same id,
    // so that card and panel keep sharing one object.
    if (const auto aberto = d_.pedidoController->pedido.value()) {
        const int i = indiceDe(aberto->base.value().id);
        if (i >= 0) {
            // indiceDe() searched pedidos, which was set from novos above, so the index fits both
            // lists.
            d_.pedidoController->setPedido(novos[i]);
        } else {
            // The open order is no longer among those loaded: the panel is emptied and the screen
            // goes back to the board.
            d_.pedidoController->setPedido(nullptr);
            if (d_.ganchos.voltarAoBoard) d_.ganchos.voltarAoBoard();
        }
    }

    if (d_.dispositivos) dispositivos = d_.dispositivos->getAll();
}

void DeliveryController::buscarMerchant(const std::optional<QString> &merchantId) {
    // The second test covers a call after dispose(), when there is no context left to run in.
    if (!d_.merchants || !contexto_) return;
    // A copy of the pointer for the worker, which then needs no access to this.
    auto service = d_.merchants;
    // iFood answers slowly at times: the board keeps the last block meanwhile.
    async::run(
        contexto_.get(), [service, merchantId] { return IFoodMerchantDataStoreFactory::buscar(*service, merchantId); },
        [this, service](std::optional<IFoodMerchantDados> dados) {
            // An answer without data clears the block, while a failed look-up ends in the empty
            // onError and leaves the last one standing.
            iFoodMerchantData = dados ? std::make_shared<IFoodMerchantDataStore>(service, std::move(*dados)) : nullptr;
        },
        async::Options().onError([](std::exception_ptr) {}));
}

// Refreshes the failure counts without a full load. A failed query reaches the caller here, where
// load() swallows it.
void DeliveryController::getQtdPedidosComErro() {
    if (!d_.pedidosComErro) return;
    qtdPedidosComErroIFood = d_.pedidosComErro->getQtdPedidosComErro({QStringLiteral("iFood")});
    qtdPedidosComErroCatalogo = d_.pedidosComErro->getQtdPedidosComErro({QStringLiteral("catalogoOnline")});
}

void DeliveryController::setAceitarPedidoAutomaticamente(bool v) {
    // The switch on screen changes before the stored settings are read.
    aceitarPedidoAutomaticamente = v;
    auto cfg = d_.configuracaoIFood ? d_.configuracaoIFood->getFirst() : std::nullopt;
    if (!cfg) throw AppException(QStringLiteral("Configuração do iFood não realizada."));
    // Skips the save when the record already holds the value, as it normally does when load()
    // calls.
    if (cfg->aceitarPedidoAutomaticamente == v) return;
    cfg->aceitarPedidoAutomaticamente = v;
    d_.configuracaoIFood->saveOrUpdate(*cfg);
}

void DeliveryController::novoDelivery(QWidget *ctx) {
    if (!d_.ganchos.escolherClienteDelivery) return;
    const auto cliente = d_.ganchos.escolherClienteDelivery(ctx);
    // Leaving the customer choice without a customer opens no sale.
    if (cliente && d_.ganchos.abrirPdvDelivery) d_.ganchos.abrirPdvDelivery(cliente);
}

void DeliveryController::sincronizarComIFood() { sincronizacaoComIFood().executarAqui(); }

// Splits the synchronisation in two stages: the first calls the service and touches no member of
// this class, the second reloads the board. Without a synchroniser it throws at once, before any
// stage exists.
GravacaoEmEtapas DeliveryController::sincronizacaoComIFood() {
    if (!d_.sincronizarIFood)
        throw AppException(QStringLiteral("A sincronização do cardápio com o iFood não está disponível nesta versão."));
    // Shared by both stages, which outlive this call. It stays false when the first one throws,
    // and the reload is then skipped.
    auto feito = std::make_shared<bool>(false);
    return {[sincronizar = d_.sincronizarIFood, feito] {
                sincronizar();
                *feito = true;
            },
            [this, feito] {
                if (*feito) load();
            }};
}

// Counts afresh at each call, by the same test that the sound alert uses.
int DeliveryController::qtdPedidosAbertoIFood() const {
    int n = 0;
    for (const auto &p : pedidos.value()) n += (p->isIFood() && abertoOuAguardando(p)) ? 1 : 0;
    return n;
}

int DeliveryController::qtdPedidosAbertoCatalogo() const {
    int n = 0;
    for (const auto &p : pedidos.value()) n += (p->isCatalogoOnline() && abertoOuAguardando(p)) ? 1 : 0;
    return n;
}

// Needs an open order that is not cancelled and the landscape layout; in portrait the answer is
// false even with a valid order open.
bool DeliveryController::podeImprimir() const {
    const auto p = d_.pedidoController->pedido.value();
    return p && !p->cancelada() && orientation.value() == Qt::Horizontal;
}

// Text form of the state, one "name: value" per line, with "null" for what is absent. The
// catalogue settings appear by their id alone.
QString DeliveryController::toString() const {
    QStringList linhas;
    QStringList ps;
    for (const auto &p : pedidos.value()) ps << QString::fromStdString(p->toString());
    linhas << QStringLiteral("pedidos: [") + ps.join(QStringLiteral(", ")) + QLatin1Char(']');
    linhas << QStringLiteral("configuracaoCatalogoDto: ") +
                  (configuracaoCatalogoDto.value() ? QStringLiteral("ConfiguracaoCatalogoDto(") +
                                                         texto(configuracaoCatalogoDto.value()->fields.id) + QLatin1Char(')')
                                                   : QStringLiteral("null"));
    // The settings' own text form: the tokens stay out.
    linhas << QStringLiteral("configuracaoIFoodDto: ") +
                  (configuracaoIFoodDto.value() ? ConfiguracaoIFoodStoreFactory::fromDto(*configuracaoIFoodDto.value())->toString()
                                                : QStringLiteral("null"));
    linhas << QStringLiteral("qtdPedidosComErroCatalogo: ") + texto(qtdPedidosComErroCatalogo.value());
    linhas << QStringLiteral("qtdPedidosComErroIFood: ") + texto(qtdPedidosComErroIFood.value());
    linhas << QStringLiteral("isLoading: ") + texto(isLoading.value());
    linhas << QStringLiteral("mostrarBotaoEmitirNFCe: ") + texto(mostrarBotaoEmitirNFCe.value());
    linhas << QStringLiteral("podeEmitirNFCe: ") + texto(podeEmitirNFCe.value());
    linhas << QStringLiteral("iFoodConfigurado: ") + texto(iFoodConfigurado.value());
    linhas << QStringLiteral("aceitarPedidoAutomaticamente: ") + texto(aceitarPedidoAutomaticamente.value());
    linhas << QStringLiteral("sincronizacaoIFoodPendente: ") + texto(sincronizacaoIFoodPendente.value());
    linhas << QStringLiteral("orientation: ") +
                  (orientation.value() == Qt::Horizontal ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    QStringList ds;
    for (const auto &d : dispositivos.value()) ds << texto(d.nome);
    linhas << QStringLiteral("dispositivos: [") + ds.join(QStringLiteral(", ")) + QLatin1Char(']');
    linhas << QStringLiteral("iFoodMerchantData: ") +
                  (iFoodMerchantData.value() ? iFoodMerchantData.value()->toString() : QStringLiteral("null"));
    linhas << QStringLiteral("qtdPedidosComErro: ") + texto(qtdPedidosComErro());
    linhas << QStringLiteral("qtdPedidosAbertoCatalogo: ") + texto(qtdPedidosAbertoCatalogo());
    linhas << QStringLiteral("qtdPedidosAbertoIFood: ") + texto(qtdPedidosAbertoIFood());
    linhas << QStringLiteral("temPedidosParaAvisar: ") + texto(temPedidosParaAvisar.value());
    linhas << QStringLiteral("podeImprimir: ") + texto(podeImprimir());
    return linhas.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------- list upkeep

int DeliveryController::indiceDe(const std::optional<QString> &id) const {
    // Without this test an absent id would equal that of a stored order without id, since two
    // empty optionals compare equal. The callers take -1 as "not on the board".
    if (!id) return -1;
    const auto lista = pedidos.value();
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i]->base.value().id == id) return i;
    return -1;
}

// Swaps one order for another store of it at the same place; indice must come from indiceDe() on
// the current list. The change is made on a copy and assigned back, which is what lets observers
// of pedidos notice it.
void DeliveryController::substituir(int indice, const VendaPtr &venda) {
    auto lista = pedidos.value();
    // Stops the timer of the store being dropped, unless the same store is being put back. This
    // comes before the assignment below, because antigo refers to that very slot.
    if (const auto &antigo = lista[indice]; antigo != venda && antigo->delivery.value()) antigo->delivery.value()->stopTimer();
    lista[indice] = venda;
    pedidos = lista;
}

std::vector<TaxaDeliveryDto> DeliveryController::buscarTaxaDelivery() {
    // The last answer also stays in the member. Without a fee source both are empty.
    taxasDelivery = d_.taxas ? d_.taxas->getAllTaxas() : std::vector<TaxaDeliveryDto>{};
    return taxasDelivery;
}

// Puts an order on the board, or renews it there if its id is already known. Sales without an id
// or that are not deliveries are ignored.
void DeliveryController::adicionarNovoPedido(const VendaPtr &venda) {
    if (!venda || !venda->base.value().id || !venda->isDelivery()) return;
    // Stopped first and started again at the end, once the order has its place.
    if (venda->delivery.value()) venda->delivery.value()->stopTimer();
    const int i = indiceDe(venda->base.value().id);
    if (i >= 0) {
        // A known order keeps its position instead of jumping to the top.
        substituir(i, venda);
    } else {
        auto lista = pedidos.value();
        // At the front, in keeping with the newest first order of load().
        lista.prepend(venda);
        pedidos = lista;
        // A new order made on this device opens in the panel; one from another device appears on
        // the board without taking the panel over.
        if (venda->idDispositivo.value() == idDispositivo()) d_.pedidoController->setPedido(venda);
    }
    // Searched again because the index may have changed: a new order had -1 above and is at 0
    // after the prepend.
    const int j = indiceDe(venda->base.value().id);
    if (j >= 0 && pedidos.value()[j]->delivery.value()) pedidos.value()[j]->delivery.value()->playTimer();
}

// Takes in a saved record, from the subscription or after a refused status change. A cancelled
// order leaves the board, an unknown one is added, and a known one is replaced if the record is
// newer.
void DeliveryController::updatePedido(const VendaDto &dto) {
    auto nova = VendaStoreFactory::fromDto(dto);
    const auto id = nova->base.value().id;
    // Handled before the version test, so a cancellation takes effect whatever version it carries.
    if (nova->cancelada()) {
        auto lista = pedidos.value();
        // Backwards, because removeAt() shifts the later entries: after removing index 3 the loop
        // goes on to 2, which has not moved.
        for (int i = lista.size() - 1; i >= 0; --i)
            if (lista[i]->base.value().id == id) {
                if (lista[i]->delivery.value()) lista[i]->delivery.value()->stopTimer();
                lista.removeAt(i);
            }
        pedidos = lista;
        // The panel does not close: it receives the cancelled store, so the user sees what became
        // of the order.
        if (const auto p = d_.pedidoController->pedido.value(); p && p->base.value().id == id) d_.pedidoController->setPedido(nova);
        return;
    }
    const int i = indiceDe(id);
    if (i < 0) {
        adicionarNovoPedido(nova);
        return;
    }
    // With version 5 on the board, records of version 4 or 5 are dropped and version 6 goes in.
    // That keeps a late or repeated record from undoing a newer state, and is why the status
    // change below copies the saved version into the live order.
    if (pedidos.value()[i]->versao.value() >= nova->versao.value()) return;
    substituir(i, nova);
    if (const auto p = d_.pedidoController->pedido.value(); p && p->base.value().id == id) d_.pedidoController->setPedido(nova);
    // substituir() stopped the old store's timer; the new store has to be started on its own.
    if (nova->delivery.value()) nova->delivery.value()->playTimer();
}

void DeliveryController::atualizarCliente(const VendaPtr &pedido, const ClienteDto &cliente) {
    // Both refusals come before the first change, so a refused call leaves the order untouched.
    if (!pedido->isIFood()) throw AppException(QStringLiteral("Somente pedidos iFood podem ter o cliente alterado."));
    if (!pedido->cliente.value()) throw AppException(QStringLiteral("Não é possível atualizar o cliente selecionado."));
    pedido->setCliente(VendaClienteStoreFactory::fromClienteDto(cliente));
    const int i = indiceDe(pedido->base.value().id);
    if (i < 0) return;
    // One record feeds both the new store and the save, so board and storage get the same
    // contents. Card and panel change first, and the save comes last.
    const VendaDto copia = pedido->toDto();
    auto nova = VendaStoreFactory::fromDto(copia);
    substituir(i, nova);
    d_.pedidoController->setPedido(nova);
    d_.vendaService->saveOrUpdate(copia);
}

// ---------------------------------------------------------------- status flow

bool DeliveryController::finalizaNoPagamento(const VendaStore &pedido, EnumDeliveryPedidoStatus status) const {
    // True when finalising means collecting the money first: charged on delivery and the sale not
    // yet finalised. For an order with another charging moment the answer is false, and
    // "finalizado" is stored like any other status.
    const auto delivery = pedido.delivery.value();
    const auto pagamento = delivery ? delivery->pagamento.value() : nullptr;
    return status == S::finalizado && !pedido.vendaFinalizada() && pagamento &&
           pagamento->momentoCobranca.value() == EnumDeliveryMomentoCobranca::cobrancaNaEntrega;
}

// Moves an order to a new status. Finalising an order that is charged on delivery goes through the
// payment screen and ends there. Otherwise a payment order may first be sent to a terminal; then
// iFood is told, the record is saved, and the live order takes the new status after that. The
// optional lida is a sale already read, which spares finalizarVenda() another query.
void DeliveryController::atualizarStatusPedido(QWidget *ctx, const VendaPtr &pedido, EnumDeliveryPedidoStatus status,
                                               VendaPtr lida) {
    const auto delivery = pedido->delivery.value();
    if (!delivery) throw AppException(QStringLiteral("Não existe ação para esse pedido."));
    const auto ifood = delivery->iFood.value();
    const auto atual = delivery->status.value();
    // A scheduled iFood order that is ready waits for its start time: with a start at 19:00 a
    // change at 18:59 is refused, and one at exactly 19:00 passes, since the comparison is strict.
    if (pedido->isIFood() && ifood && ifood->agendado.value().value_or(false) &&
        (atual == S::prontoParaRetirar || atual == S::prontoParaEntregar) && ifood->dataHoraInicioAgendamento.value() &&
        *ifood->dataHoraInicioAgendamento.value() > d_.agora())
        throw AppException(
            QStringLiteral("Não é possível trocar o status deste pedido porque ele está fora do horário de agendamento.\n") +
            ifood->agendamentoDisplayCompleto() + QLatin1Char('.'));

    const auto pagamentoEntrega = delivery->pagamento.value();
    const auto momento = pagamentoEntrega ? pagamentoEntrega->momentoCobranca.value() : std::nullopt;
    const auto forma = pagamentoEntrega ? pagamentoEntrega->formaPagamentoEntrega.value() : std::nullopt;

    if (finalizaNoPagamento(*pedido, status)) {
        const auto paga = finalizarVenda(pedido->base.value().id.value_or(QString()), std::move(lida));
        // The payment was not completed or the sale could not be read back: the order on the board
        // stays as it was.
        if (!paga) return;
        // The fields are copied into the store that card and panel already hold, as one change for
        // the observers.
        observable::Action batch;
        pedido->setCliente(paga->cliente.value());
        pedido->setPagamento(paga->pagamento.value());
        delivery->setStatus(paga->delivery.value() ? paga->delivery.value()->status.value() : std::optional(status));
        delivery->setStatusDataHora(paga->delivery.value() ? paga->delivery.value()->statusDataHora.value() : std::nullopt);
        pedido->setDescontoPercentual(paga->descontoPercentual.value());
        pedido->setDataHoraFinalizada(paga->dataHoraFinalizada.value());
        // With the stored version in place, the same record arriving later through updatePedido()
        // is no longer newer and is ignored.
        pedido->setVersaoVenda(paga->versao.value());
        pedido->setIdDispositivo(paga->idDispositivo.value());
        // Payment orders are paired by their id and just the status is taken over. One found on a
        // single side is left alone.
        for (const auto &nova : paga->ordensPagamento.value())
            for (const auto &minha : pedido->ordensPagamento.value())
                if (minha->idOrdemPagamento == nova->idOrdemPagamento) minha->status = nova->status.value();
        return;
    }

    // Works on a copy: the live order goes on showing the old status until the save has succeeded.
    VendaDto registro = pedido->toDto();
    if (!registro.delivery) registro.delivery = VendaDelivery{};
    registro.delivery->status = status;
    registro.delivery->statusDataHora = d_.agora();

    if (delivery_status::ofereceOrdemPagamento(status, momento, forma) && d_.ordemPagamentoConfigPos) {
        const auto terminais = d_.ordemPagamentoConfigPos->getAll();
        if (!terminais.empty()) {
            const auto escolhido = d_.ganchos.escolherPos ? d_.ganchos.escolherPos(ctx, terminais) : std::nullopt;
            // Closing the choice without an answer gives up the whole status change, whereas
            // "IGNORAR" or a terminal number of 0 goes on without a payment order.
            if (!escolhido) return;
            const bool ignorar = escolhido->fields.id.value_or(QString()).toUpper() == QStringLiteral("IGNORAR");
            if (escolhido->idPos != 0 && !ignorar) {
                carregando(ctx, QStringLiteral("Enviando ordem de pagamento..."), [&] {
                    const auto enviada = d_.ordemPagamentoApi->enviarOrdemPagamento(
                        OrdemPagamentoFactory::fromVendaDto(escolhido->idPos, escolhido->serial, registro));
                    // The id is what excluirOrdemPagamentoAPI() needs to cancel the order later
                    // and what pairs it after payment, so an answer without one is not recorded.
                    if (!enviada.id)
                        throw AppException(QStringLiteral("A ordem de pagamento enviada não retornou o seu código."));
                    registro.ordensPagamento.push_back(VendaOrdemPagamentoDto::novo(
                        std::nullopt, *enviada.id, registro.base.id, escolhido->nome, EnumStatusOrdemPagamento::pendente));
                    // Saved right away and not with the status below: if iFood or that second save
                    // fails, the order already sent to the terminal is on record.
                    registro = d_.vendaService->saveOrUpdate(registro);
                });
                pedido->ordensPagamento = ordensDe(registro);
                // The save raised the version: the status save below starts from it.
                pedido->setVersaoVenda(registro.versao);
            }
        }
    }

    // Read here: the work below runs off the UI thread.
    const bool doIFood = pedido->isIFood() && d_.orderIFood;
    const auto idIFood = doIFood ? std::optional<QString>(ifood->id.value()) : std::nullopt;
    // Starts from the live order, which by now has the new payment orders and version, and lays
    // the payment and delivery data with the new status over it.
    VendaDto envio = pedido->toDto();
    envio.pagamento = registro.pagamento;
    envio.delivery = registro.delivery;
    VendaDto salvo = envio;
    try {
        carregando(ctx, QStringLiteral("Atualizando a ") + QStringLiteral("Negociação").toLower() + QStringLiteral("..."), [&] {
            // iFood hears of the change before it is stored here.
            if (doIFood) {
                // Three statuses have a call to iFood; the others, such as emPreparo or
                // finalizado, are just stored. If the call throws, the save is not reached and the
                // order keeps its status.
                if (status == S::aberto) d_.orderIFood->confirm(idIFood);
                else if (status == S::prontoParaRetirar) d_.orderIFood->readyToPickup(idIFood);
                else if (status == S::saiuParaEntrega) d_.orderIFood->dispatch(idIFood);
            }
            salvo = d_.vendaService->updateStatusPedidoDelivery(envio);
        });
    } catch (const VendaExcluidaNaNuvemException &e) {
        // Cancelled on another device meanwhile: the board shows it so now.
        updatePedido(e.venda());
        // Passed on, so that the new status is not written to the live order below and the caller
        // learns of the failure.
        throw;
    }
    {
        // Reached after both iFood and the save have succeeded. What the service returned takes
        // precedence over what was asked for, the version above all, since the next change starts
        // from it.
        observable::Action batch;
        pedido->setPagamento(VendaPagamentoStoreFactory::fromDto(registro.pagamento));
        delivery->setStatus(salvo.delivery ? salvo.delivery->status : std::optional(status));
        delivery->setStatusDataHora(salvo.delivery ? salvo.delivery->statusDataHora : registro.delivery->statusDataHora);
        pedido->setVersaoVenda(salvo.versao);
        pedido->setIdDispositivo(salvo.idDispositivo);
    }
    // Confirming an order prints it, once the status is safely stored; a standard exception from
    // the printing does not undo the change.
    if (status == S::aberto) imprimirPedido(pedido, ctx);
}

// Prints the kitchen order if there is an enabled printer or a configured printing point and the
// receipt settings allow it; otherwise it returns without a message.
void DeliveryController::imprimirPedido(const VendaPtr &pedido, QWidget *ctx) {
    auto comprovantes = d_.comprovantes;
    if (!comprovantes || (!comprovantes->temImpressoraHabilitada() && !comprovantes->temPontoImpressaoConfigurado())) return;
    const auto cfg = d_.configComprovantes ? d_.configComprovantes->getConfig() : ConfigComprovantesFactory::newDto();
    if (!cfg.habilitadoPedidoAtendimento) return;
    try {
        // Converted before the work starts, so the printing uses a plain record and not the live
        // store.
        const VendaDto venda = pedido->toDto();
        carregando(ctx, QStringLiteral("Imprimindo pedido..."),
                   [&] { comprovantes->imprimirPedidoAtendimento(venda, cfg.habilitadoLogoEmpresa, true); });
    } catch (const std::exception &) {
        // The hook gets the error and decides: each yes calls this method again from the top, with
        // the settings read anew. A no, or no hook, ends it quietly.
        if (d_.ganchos.tentarImprimirNovamente && d_.ganchos.tentarImprimirNovamente(ctx, std::current_exception()))
            imprimirPedido(pedido, ctx);
    }
}

// Prepares the payment of a sale from the form agreed for the delivery, so that the payment screen
// opens filled in. It replaces whatever payment the sale had, so finalizarVenda() calls it after
// finding no saved line.
void DeliveryController::preencherCampoPagDelivery(VendaStore &venda) const {
    const auto delivery = venda.delivery.value();
    const auto pag = delivery ? delivery->pagamento.value() : nullptr;
    const auto forma = pag ? pag->formaPagamentoEntrega.value() : std::nullopt;
    auto linha = std::make_shared<VendaFormaPagamentoStore>();
    BaseStoreFields base;
    base.id = generateUuidV1();
    linha->base = base;
    linha->idVenda = venda.base.value().id;
    linha->idDispositivo = idDispositivo();
    linha->valorRecebimento = 0;
    const double total = venda.valorTotal();
    linha->valorVenda = total;
    // Card and Pix are entered for the exact total.
    if (forma == EnumDeliveryFormaPagamentoEntrega::cartao || forma == EnumDeliveryFormaPagamentoEntrega::pix) {
        linha->setFormaPagamento(toEnumFormaPagamento(*forma));
        linha->setValor(total);
    } else {
        linha->setFormaPagamento(EnumFormaPagamento::dinheiro);
        const double troco = pag ? pag->troco.value() : 0;
        // For cash the amount is troco when there is one: a sale of 50 with troco 100 gets valor
        // 100 beside valorVenda 50, and with troco 0 both are 50. An order without a form of
        // payment is treated as cash as well.
        linha->setValor(troco > 0 ? troco : total);
    }
    auto pagamento = std::make_shared<VendaPagamentoStore>();
    pagamento->adicionarPagamento(linha);
    venda.setPagamento(pagamento);
}

// Takes a sale through the payment screen and returns it as stored afterwards, or null when it was
// not paid or is no longer found.
VendaPtr DeliveryController::finalizarVenda(const QString &idVenda, VendaPtr aberta) {
    const bool ordemPendente = d_.vendaOrdemPagamento && d_.vendaOrdemPagamento->ordemPagamentoPendenteByIdVenda(idVenda);
    // A sale already read is used again if it is the right one; otherwise it is fetched, and a
    // missing one throws.
    VendaPtr venda = aberta && aberta->base.value().id == idVenda ? std::move(aberta) : lerVenda(idVenda);
    if (venda->vendaFinalizada()) throw AppException(QStringLiteral("Pedido já finalizado."));
    if (const auto &d = venda->delivery.value()) {
        // Set before the payment screen opens, so that the sale it receives already counts as
        // delivered.
        d->setStatus(S::finalizado);
        d->setStatusDataHora(d_.agora());
    }
    // With a payment order still pending at a terminal, no payment line is filled in here.
    if (!ordemPendente) {
        bool temSalvo = false;
        // One saved line that is not deleted is enough to leave the payment alone; filling it in
        // would replace what was already received.
        if (const auto &p = venda->pagamento.value())
            for (const auto &f : p->formasPagamentos()) temSalvo |= f->pagamentoSalvo() && !f->deletado.value();
        if (!temSalvo) preencherCampoPagDelivery(*venda);
    }
    if (!d_.ganchos.abrirPagamento || !d_.ganchos.abrirPagamento(venda)) return nullptr;
    // The paid order as stored, for what the board's order takes from it (the
    // customer, payment, status, discount, times and version): its lines stay
    // the board's, and a party order's would be read and built again for nothing.
    const auto lida = d_.vendaService->getByIdSemItens(idVenda);
    if (!lida) return nullptr;
    return VendaStoreFactory::fromDto(*lida);
}

// Opens the sale for editing and afterwards puts the stored version on the board and in the panel.
// The reading comes after the hook, whatever was or was not changed there.
void DeliveryController::editarPedido(const QString &idVenda, VendaPtr aberta) {
    VendaPtr editada = aberta && aberta->base.value().id == idVenda ? std::move(aberta) : lerVenda(idVenda);
    if (d_.ganchos.abrirPdvAtualizar) d_.ganchos.abrirPdvAtualizar(std::move(editada));
    // Read behind a progress, on a worker: a party order's lines held the
    // board frozen, with nothing on screen, on its way back from the counter.
    std::optional<VendaDto> lida;
    auto *nav = modular::Modular::navigator();
    carregando(nav ? nav->currentPage() : nullptr, QStringLiteral("Atualizando pedido..."),
               [&] { lida = d_.vendaService->getById(idVenda); });
    // A sale no longer found gives null: the list is left alone and the panel is emptied by the
    // last line.
    const VendaPtr pedido = lida ? VendaStoreFactory::fromDto(*lida) : nullptr;
    // One store per order: the card and the panel show, and move on, the same
    // one, read back as stored (the counter's copy carries its own times).
    if (const int i = pedido ? indiceDe(pedido->base.value().id) : -1; i >= 0) {
        substituir(i, pedido);
        // The replaced store's timer was stopped by substituir(), so the new one is started here.
        if (pedido->delivery.value()) pedido->delivery.value()->playTimer();
    }
    d_.pedidoController->setPedido(pedido);
}

namespace {

// The record goes once the live sale is made of it: a party order's would
// stay beside it for the whole payment or edit.
VendaPtr vendaDoRegistro(std::optional<VendaDto> dto) {
    // Turns a missing record into an error with a message, so the callers below get a sale and
    // need no null test.
    if (!dto) throw AppException(QStringLiteral("Não foi possível buscar o pedido."));
    return VendaStoreFactory::fromDto(*dto);
}

}  // namespace

VendaPtr DeliveryController::lerVenda(const QString &idVenda) const { return vendaDoRegistro(d_.vendaService->getById(idVenda)); }

// Does the same as lerVenda(), but the query goes through waitOffUi(). The service pointer and the
// id are copied into the lambda, and the store is built after the wait, in the calling thread.
VendaPtr DeliveryController::lerPedidoSemTravar(const QString &idVenda) const {
    return vendaDoRegistro(waitOffUi(QStringLiteral("Atualizando pedido..."),
                                     [vendas = d_.vendaService, idVenda] { return vendas->getById(idVenda); }));
}

// ---------------------------------------------------------------- removal

void DeliveryController::deletePedido(const VendaPtr &pedido, const std::optional<QString> &motivo) {
    exclusaoPedido(pedido, motivo).executarAqui();
}

// Checks whether the order may be deleted and returns the deletion in two stages: naRede works on
// services and a record, depois on the live stores. The refusals are thrown here, before either
// stage exists.
GravacaoEmEtapas DeliveryController::exclusaoPedido(const VendaPtr &pedido, const std::optional<QString> &motivo) {
    // The cash register of the device recorded in the sale, which may not be this one.
    const auto caixa = d_.fechamentoCaixa ? d_.fechamentoCaixa->getCurrent(pedido->idDispositivo.value()) : std::nullopt;
    if (pedido->vendaFinalizada() && caixa) {
        if (caixa->dataFechamento)
            throw AppException(QStringLiteral("Não é possível excluir uma venda de um caixa já fechado."));
        // A sale finalised at 10:00 when the current register opened at 14:00 belongs to an
        // earlier one and is refused. A finalised sale must carry its time, since it is read here
        // without a test.
        if (caixa->dataAbertura && *caixa->dataAbertura > *pedido->dataHoraFinalizada.value())
            throw AppException(QStringLiteral("Não é possível excluir uma venda incluída em um caixa já fechado."));
    }
    if (pedido->existeCrediarioLiquidado.value_or(false))
        throw AppException(QStringLiteral("Não é possível excluir uma negociação que possua crediários liquidados."));

    // A copy held by the first stage, which then does not have to read the live store while the
    // screen uses it.
    auto registro = std::make_shared<VendaDto>(pedido->toDto());
    const bool ifood = pedido->isIFood();
    if (ifood && registro->delivery && registro->delivery->iFood) {
        // Goes into the record before the cancellation, which takes the reason from there; the
        // live order gets it in the second stage.
        registro->delivery->iFood->motivoCancelamento = motivo;
        registro->delivery->iFood->canceladoPeloIFood = false;
    }
    auto feito = std::make_shared<bool>(false);
    GravacaoEmEtapas g;
    g.naRede = [vendas = d_.vendaService, repositorio = d_.vendaRepository, registro, ifood, motivo, feito] {
        // The note and the receivables go first: a failure there leaves the order
        // on the board as it was, never a deleted row with a live note.
        vendas->cancelar(*registro);
        // Read back because cancelar() can return with the sale still there. Finding it means the
        // deletion did not happen, and the throw leaves feito false, so the board keeps the order.
        if (registro->base.id && vendas->getById(registro->base.id, false))
            throw AppException(QStringLiteral("A venda não foi excluída: o cancelamento da nota fiscal não foi confirmado pela "
                                              "SEFAZ. Tente novamente mais tarde."));
        if (ifood && repositorio) repositorio->deletePedidoIFood(*registro, false, motivo);
        *feito = true;
    };
    g.depois = [this, pedido, ifood, motivo, feito] {
        // Without a completed first stage nothing on the board changes.
        if (!*feito) return;
        const QDateTime agora = d_.agora();
        {
            observable::Action batch;
            pedido->setDataHoraDeletado(agora);
            if (ifood && pedido->delivery.value() && pedido->delivery.value()->iFood.value())
                pedido->delivery.value()->iFood.value()->setMotivoCancelamento(motivo);
        }
        // Searched now and not when the stages were made, as the list may have changed in between.
        // If the order is already gone, there is nothing left to remove.
        const int i = indiceDe(pedido->base.value().id);
        if (i >= 0) {
            auto lista = pedidos.value();
            if (lista[i]->delivery.value()) lista[i]->delivery.value()->stopTimer();
            lista.removeAt(i);
            pedidos = lista;
        }
    };
    return g;
}

// For iFood this just sends the request: the order stays on the board until something else removes
// it. Other orders are deleted here, with the reason's description if there is one.
void DeliveryController::cancelarPedido(const VendaPtr &pedido, const std::optional<DeliveryPedidoMotivoCancelamento> &motivo) {
    if (pedido->isIFood()) {
        pedidoCancelamentoIFood(pedido, motivo)();
        return;
    }
    deletePedido(pedido, motivo ? std::optional(motivo->descricao) : std::nullopt);
}

std::function<void()> DeliveryController::pedidoCancelamentoIFood(const VendaPtr &pedido,
                                                                  const std::optional<DeliveryPedidoMotivoCancelamento> &motivo) {
    // Thrown while the function is being made, so a missing reason shows before any request is
    // sent.
    if (!motivo) throw AppException(QStringLiteral("Para o iFood, o motivo do cancelamento é obrigatório."));
    // The id, code and description are read from the store now, and the returned function carries
    // copies. It can run later or elsewhere without touching the live order.
    return [ifood = d_.orderIFood, id = pedido->delivery.value()->iFood.value()->id.value(), codigo = QString::number(motivo->codigo),
            descricao = motivo->descricao] { ifood->requestCancellation(id, codigo, descricao); };
}

void DeliveryController::cancelarPedidoCatalogoOnline(const VendaPtr &pedido) { cancelamentoCatalogoOnline(pedido)(); }

std::function<void()> DeliveryController::cancelamentoCatalogoOnline(const VendaPtr &pedido) {
    // The record is taken at once for the same reason; the board is not changed here.
    return [vendas = d_.vendaService, registro = pedido->toDto()] { vendas->cancelarPedidoCatalogoOnline(registro); };
}

void DeliveryController::excluirOrdemPagamentoAPI(const VendaOrdemPagamentoDto &ordem) {
    // Uses the id given by the payment service, not that of the sale's own record.
    d_.ordemPagamentoApi->cancelarOrdemPagamento(ordem.idOrdemPagamento);
}

void DeliveryController::imprimirCancelamento(const VendaPtr &pedido) {
    const VendaDto registro = pedido->toDto();
    // Missing settings fall back to the defaults, so the cancellation can still be printed.
    const auto cfg = d_.configComprovantes ? d_.configComprovantes->getFirst().value_or(ConfigComprovantesFactory::newDto())
                                           : ConfigComprovantesFactory::newDto();
    std::optional<NotaFiscalDto> nota;
    // The fiscal note is optional: without one the receipt is printed with an empty nota.
    if (registro.idNotaFiscal && d_.notaFiscal) nota = d_.notaFiscal->getById(*registro.idNotaFiscal);
    d_.comprovantes->imprimirCancelamento(registro, nota, cfg.habilitadoLogoEmpresa);
}

// ---------------------------------------------------------------- receipts

void DeliveryController::imprimirComprovantes(QWidget *ctx, const VendaPtr &pedido) {
    // Checked before the conversion, which would read through a null pointer when no order is
    // selected.
    if (!pedido) throw AppException(QStringLiteral("É necessário selecionar o pedido."));
    d_.deliveryService->imprimirComprovantes(ctx, pedido->toDto());
}

std::optional<SharePluginResponse> DeliveryController::compartilharComprovantes(const VendaPtr &pedido) {
    if (!pedido) throw AppException(QStringLiteral("É necessário selecionar o pedido."));
    return d_.deliveryService->compartilharComprovantes(pedido->toDto());
}

// ---------------------------------------------------------------- look-ups

std::optional<NotaFiscalDto> DeliveryController::getNFe(const QString &idNotaFiscal) const {
    // Looks up in two steps: the note itself first, then the one that refers to it. The result is
    // empty when the service, the note or its id is missing.
    if (!d_.notaFiscal) return std::nullopt;
    const auto nota = d_.notaFiscal->getById(idNotaFiscal);
    if (!nota || !nota->fields.id) return std::nullopt;
    // Only notes in situations 1, 3 or 4 are answered.
    return d_.notaFiscal->getByIdNotaFiscalReferenciada(*nota->fields.id);
}

std::optional<VendaDto> DeliveryController::buscarVendaById(const QString &idVenda) const {
    return d_.vendaService->getById(idVenda);
}

std::optional<PagamentoIntegradoPOSDto> DeliveryController::buscarAplicativoTransacao(const QString &idAplicativo) const {
    // No service and an unknown id give the same empty answer, so the caller cannot tell them
    // apart.
    if (!d_.pagamentoIntegradoPOS) return std::nullopt;
    for (const auto &a : d_.pagamentoIntegradoPOS->getAll())
        if (a.fields.id == idAplicativo) return a;
    return std::nullopt;
}
