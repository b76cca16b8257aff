/*
 * Keeps the list of failed orders and carries out the actions on it. load fills pedidosComErro
 * from the service on a worker, and the lists by origin and the "has any" flag are bound to that
 * one property, so a load or a removal assigns it alone. The import and cancellation methods pass
 * their work to injected dependencies and let failures reach the caller. criar wires those
 * dependencies from the injector, where some may be absent; each method checks the one it needs
 * before using it.
 */
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/controllers/integracoes_pedido_error_controller.h"

#include "app/modules/integracoes/delivery/components/importar_pedido/importar_pedido_catalogo_dto.h"
#include "app/modules/integracoes/delivery/pages/components/cancelar_pedido_ifood_dialog.h"
#include "app/modules/integracoes/delivery/submodules/ifood/order/services/order_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/polling/polling_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/services/integracoes_pedido_error_service.h"
#include "app/modules/pdv/submodules/venda/services/pedido_catalogo_online_service.h"
#include "app/shared/services/coleta_erros_util.h"
#include "app/shared/utils/stack_trace.h"
#include "platform/async/async.h"
#include "platform/async/error_zone.h"
#include "platform/modular/modular.h"
#include "platform/observable/observable.h"

namespace {

// Keeps the order of the source list. Records of the origin proprio enter none of the three bound
// lists, yet they would count in temPedidosComErro.
std::vector<IntegracoesPedidoErrorDto> daOrigem(const std::vector<IntegracoesPedidoErrorDto> &lista, EnumIntegrador origem) {
    std::vector<IntegracoesPedidoErrorDto> out;
    for (const auto &r : lista)
        if (r.integrador == origem) out.push_back(r);
    return out;
}

// Gives a missing dependency a message the user can read, instead of a null call further on.
AppException semServico(const char *qual) {
    return AppException(QStringLiteral("Serviço de %1 indisponível.").arg(QString::fromUtf8(qual)));
}

}  // namespace

_IntegracoesPedidoErrorControllerBase::_IntegracoesPedidoErrorControllerBase(Dependencias d) : d_(std::move(d)) {
    // These bindings capture this and read pedidosComErro through value(), which is what makes
    // them follow it. Assign the source list and leave the derived ones alone: writing to a bound
    // QProperty directly removes its binding.
    observable::bind(pedidosIFoodComErro, [this] { return daOrigem(pedidosComErro.value(), EnumIntegrador::iFood); });
    observable::bind(pedidosCatalogoComErro, [this] { return daOrigem(pedidosComErro.value(), EnumIntegrador::catalogoOnline); });
    observable::bind(pedidosMenuDigitalComErro, [this] { return daOrigem(pedidosComErro.value(), EnumIntegrador::menuDigital); });
    observable::bind(temPedidosComErro, [this] { return !pedidosComErro.value().empty(); });
}

_IntegracoesPedidoErrorControllerBase::~_IntegracoesPedidoErrorControllerBase() = default;

void _IntegracoesPedidoErrorControllerBase::load(const std::vector<EnumIntegrador> &integradores) {
    setLoading(true);
    // Only the latest load answers: an older one still running is ignored.
    const int geracao = ++geracao_;
    // The worker gets its own copy of the pointer and of the origins, so it does not touch the
    // controller's members.
    auto service = d_.service;
    async::run(
        &contexto_,
        [service, integradores] {
            // Checked inside the worker function so that a missing service takes the same error
            // path as a failed read, and loading is switched off there.
            if (!service) throw semServico("pedidos com erro");
            return service->getByIntegradores(integradores);
        },
        [this, geracao](std::vector<IntegracoesPedidoErrorDto> lista) {
            // Two quick loads get the numbers 1 and 2. When the first answers, geracao_ is already
            // 2, so its list is dropped and loading stays on for the second.
            if (geracao != geracao_) return;
            observable::Action acao;
            pedidosComErro = std::move(lista);
            setLoading(false);
        },
        async::Options().onError([this, geracao](std::exception_ptr e) {
            // An outdated failure is still reported, but it leaves the flag to the load that
            // replaced it.
            if (geracao == geracao_) setLoading(false);
            ErrorZone::report(e);
        }));
}

// Runs both steps of remocaoPedido in place, so the deletion blocks the calling thread.
void _IntegracoesPedidoErrorControllerBase::removerPedido(const IntegracoesPedidoErrorDto &registro) {
    remocaoPedido(registro).executarAqui();
}

// Splits the removal into the deletion in the service and the update of the list. The first step
// holds its own copy of the service pointer; the second uses this, so the controller has to
// outlive the returned object. With no service it throws here, before any step exists.
GravacaoEmEtapas _IntegracoesPedidoErrorControllerBase::remocaoPedido(const IntegracoesPedidoErrorDto &registro) {
    if (!d_.service) throw semServico("pedidos com erro");
    return exclusaoDe(
        registro, [s = d_.service](const IntegracoesPedidoErrorDto &r) { s->deleteRecord(r); },
        [this](const IntegracoesPedidoErrorDto &removido) {
            // Works on a copy and assigns it once, so the bound lists follow a single change. Rows
            // are matched by the record's own id, not by idPedido, which two origins could share.
            auto lista = pedidosComErro.value();
            std::erase_if(lista, [&](const IntegracoesPedidoErrorDto &r) { return r.fields.id == removido.fields.id; });
            pedidosComErro = std::move(lista);
        });
}

// Blocks while it imports. A failure of the conversion passes straight to the caller, and the
// record is not removed here: that is a separate step.
void _IntegracoesPedidoErrorControllerBase::sincronizarPedidoCatalogo(const ImportarPedidoCatalogoDto &pedido) {
    if (!d_.pedidoCatalogo) throw semServico("importação do Catálogo Online");
    d_.pedidoCatalogo->convertePedidoParaDelivery(pedido, true);
}

// Uses the same service as the catalogue import but its other conversion, so the two methods
// cannot be swapped although they take the same type.
void _IntegracoesPedidoErrorControllerBase::sincronizarPedidoMenuDigital(const ImportarPedidoCatalogoDto &pedido) {
    if (!d_.pedidoCatalogo) throw semServico("importação do Menu Digital");
    d_.pedidoCatalogo->convertePedidoParaMesasComandas(pedido, true);
}

void _IntegracoesPedidoErrorControllerBase::sincronizarPedidoIFood(const Order &pedido) {
    // The function is empty when criar found no iFood order service; this check turns that into a
    // readable message instead of std::bad_function_call.
    if (!d_.importarPedidoIFood) throw semServico("importação de pedidos do iFood");
    d_.importarPedidoIFood(pedido);
}

Order _IntegracoesPedidoErrorControllerBase::buscarPedidoIFood(const QString &id) const {
    if (!d_.orderIFood) throw semServico("pedidos do iFood");
    return d_.orderIFood->get(id);
}

// Reads nothing but the id from the order, so an order rebuilt from its id alone is enough. The
// code is sent as text: 12 becomes "12".
void _IntegracoesPedidoErrorControllerBase::cancelarPedidoIFood(const MotivoCancelamentoIFood &motivo, const Order &pedido) {
    if (!d_.orderIFood) throw semServico("pedidos do iFood");
    d_.orderIFood->requestCancellation(pedido.id, QString::number(motivo.codigo), motivo.descricao);
}

std::optional<MotivoCancelamentoIFood> _IntegracoesPedidoErrorControllerBase::escolherMotivo(QWidget *ctx,
                                                                                            const QString &displayId) const {
    if (!d_.escolherMotivo)
        throw AppException(QStringLiteral("O cancelamento de pedidos do iFood não está disponível nesta versão."));
    return d_.escolherMotivo(ctx, displayId);
}

QString _IntegracoesPedidoErrorControllerBase::toString() const {
    return observable::Describe(QStringLiteral("IntegracoesPedidoErrorController"))
        .field(QStringLiteral("loading"), loading)
        .field(QStringLiteral("pedidosComErro"), pedidosComErro)
        .field(QStringLiteral("pedidosIFoodComErro"), pedidosIFoodComErro)
        .field(QStringLiteral("pedidosCatalogoComErro"), pedidosCatalogoComErro)
        .field(QStringLiteral("pedidosMenuDigitalComErro"), pedidosMenuDigitalComErro)
        .field(QStringLiteral("temPedidosComErro"), temPedidosComErro);
}

// tryGet leaves a null pointer for a service that is not registered, and the methods above test
// for it, so the list can still be loaded and cleaned without the import services.
std::shared_ptr<IntegracoesPedidoErrorController> IntegracoesPedidoErrorController::criar(modular::Injector &i) {
    Dependencias d;
    d.service = i.get<IntegracoesPedidoErrorService>();
    d.orderIFood = i.tryGet<IOrderIFoodService>();
    if (auto pedidos = d.orderIFood) {
        // As the feed does: the sale first, then the shop's automatic
        // acceptance; an acceptance that fails leaves the sale imported.
        d.importarPedidoIFood = [pedidos](const Order &order) {
            // Outside the try on purpose: if the sale cannot be created the exception reaches the
            // caller and the import counts as failed. Letting a failed acceptance out the same way
            // would report an import as failed although its sale exists.
            const VendaDto venda = pedidos->placed(order);
            try {
                pedidos->autoAccept(venda);
            } catch (const std::exception &ex) {
                ColetaErrosUtil::aceitacaoAutomaticaIfood(exceptionText(ex), order.id.value_or(QString()),
                                                          order.displayId.value_or(QString()), captureStackTrace());
            }
        };
    }
    d.pedidoCatalogo = i.tryGet<IPedidoCatalogoOnlineMenuDigitalService>();
    // A failed order never reached the board: its reasons are those of an open one.
    d.escolherMotivo = [](QWidget *ctx, const QString &displayId) -> std::optional<MotivoCancelamentoIFood> {
        // The dialog's result is turned into the controller's own type, so the header needs no
        // knowledge of the dialog.
        const auto m = CancelarPedidoIFoodDialog::show(displayId, ctx, EnumDeliveryPedidoStatus::aberto);
        if (!m) return std::nullopt;
        return MotivoCancelamentoIFood{m->codigo, m->descricao};
    };
    return std::make_shared<IntegracoesPedidoErrorController>(std::move(d));
}

std::shared_ptr<IntegracoesPedidoErrorController> IntegracoesPedidoErrorController::doModulo() {
    // The shared instance is preferred because its list is the one other screens of the module
    // observe; a new controller starts with an empty list of its own.
    if (auto c = modular::Modular::tryGet<IntegracoesPedidoErrorController>()) return c;
    return criar(modular::Modular::injector());
}
