/*
 * Carries out the button operations of one delivery order: it checks the cloud, refreshes the
 * order and hands the work to the helper or the controller. Each operation goes through executar,
 * which stops a null order and turns exceptions into the error dialog. Those that check the cloud
 * call verificarNuvem inside it, so what follows sees the order as the cloud copy left it. Dialogs
 * and pages are reached through a set of replaceable functions, copied at construction. The free
 * functions at the end read an order's state to tell the views what to show or offer.
 */
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_acoes.h"

#include "app/shared/api/base_centralizada_api.h"

#include "app/modules/integracoes/delivery/helper/delivery_pedido_status.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "app/modules/integracoes/delivery/pages/pedido/controllers/delivery_pedido_controller.h"
#include "app/modules/integracoes/delivery/services/delivery_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/exceptions/app_exception.h"
#include "platform/modular/modular.h"

namespace {

// toLower on the middle word gives "Atualizando a negociação...", the text of the progress dialog.
const QString kAtualizando = QStringLiteral("Atualizando a ") + QStringLiteral("Negociação").toLower() + QStringLiteral("...");

}  // namespace

DeliveryPedidoAcoesGanchos DeliveryPedidoAcoesGanchos::padrao() {
    DeliveryPedidoAcoesGanchos g;
    g.verificando = [](QWidget *ctx, const QString &texto, const std::function<void()> &work) {
        // work is captured by reference, so inProgress must return only after running it;
        // verificarNuvem also reads the result straight after this call.
        LoadingDialog::inProgress<void>(ctx, texto, [&work](LoadingDialogController &) { work(); });
    };
    g.erro = [](QWidget *ctx, const QString &m) { ErrorDialog::show(ctx, m); };
    g.aviso = [](QWidget *ctx, const QString &m) { InfoDialog::ok(ctx, m); };
    g.sucesso = [](QWidget *ctx, const QString &m) { SuccessDialog::ok(ctx, m); };
    g.buscarCliente = [](QWidget *, std::function<void(std::optional<ClienteDto>)> resposta) {
        modular::Modular::to().push(QStringLiteral("/cliente/buscar"), {}, [resposta](const QVariant &r) {
            // An answer of another type, such as an invalid QVariant, becomes nullopt, which
            // selecionarCliente takes as no choice.
            resposta(r.metaType() == QMetaType::fromType<ClienteDto>() ? std::optional(r.value<ClienteDto>()) : std::nullopt);
        });
    };
    g.helper = [](const std::shared_ptr<AppController> &app) { return DeliveryPedidoHelperGanchos::padrao(app); };
    return g;
}

DeliveryPedidoAcoesGanchos &DeliveryPedidoAcoesGanchos::atuais() {
    // Built on the first call and shared through the reference; assigning to it leaves objects
    // that already copied it unchanged.
    static DeliveryPedidoAcoesGanchos g = padrao();
    return g;
}

DeliveryPedidoAcoes::DeliveryPedidoAcoes(DeliveryController &controller, QWidget *ctx, VendaPtr pedido,
                                         DeliveryPedidoAcoesGanchos ganchos)
    : c_(controller), ctx_(ctx), pedido_(std::move(pedido)), g_(std::move(ganchos)) {}

// The return value lets callers go on to the helper only after f has finished. A failure gives
// false even when no erro hook is set.
bool DeliveryPedidoAcoes::executar(const std::function<void()> &f) {
    try {
        // Tested before f, so the bodies passed in may dereference pedido_.
        if (!pedido_) throw AppException(QStringLiteral("Não foi possível carregar o pedido."));
        f();
        return true;
    } catch (const std::exception &e) {
        if (g_.erro) g_.erro(ctx_, exceptionText(e));
        return false;
    }
}

void DeliveryPedidoAcoes::verificarNuvem(const std::function<void()> &depois) {
    auto servico = c_.dependencias().deliveryService;
    auto pedido = pedido_;
    // Without a cloud service the check counts as done, and depois still runs on the local order.
    if (!servico) {
        if (depois) depois();
        return;
    }
    // The cloud is asked from a worker; the order and the board stay here.
    const std::optional<VendaDto> registro = pedido ? std::optional(pedido->toDto()) : std::nullopt;
    std::optional<VendaDto> copia;
    // The service and the DTO are captured by value; only copia is shared, and it is read after
    // the wait ends.
    auto naRede = [servico, registro, &copia] {
        // A named local, so it lives until the service call below has returned.
        const LimiteDeTempoNuvem limite;
        copia = servico->copiaMaisNovaDaNuvem(registro);
    };
    if (g_.verificando) g_.verificando(ctx_, kAtualizando, naRede);
    else naRede();
    // One the cloud holds deleted (cancelled elsewhere) leaves the board now.
    if (copia && copia->base.dataHoraDeletado) c_.updatePedido(*copia);
    // Comes before depois, which has to work on the refreshed order. When the cloud had nothing to
    // give, copia is still empty here.
    IDeliveryService::aplicarCopiaDaNuvem(pedido.get(), copia);
    if (depois) depois();
}

DeliveryPedidoHelper DeliveryPedidoAcoes::helper() {
    auto app = c_.dependencias().app;
    // An empty helper hook falls back to the default one.
    return DeliveryPedidoHelper(c_, ctx_, pedido_, g_.helper ? g_.helper(app) : DeliveryPedidoHelperGanchos::padrao(app));
}

// Empty for a null order and for one without an id.
QString DeliveryPedidoAcoes::idPedido() const { return pedido_ ? pedido_->base.value().id.value_or(QString()) : QString(); }

void DeliveryPedidoAcoes::editar() {
    // The order is read for the counter within the check's wait, behind its
    // painted progress: a party order's read is no frozen board.
    VendaPtr lida;
    // An exception from the check or from the read ends the edit here, before the helper opens
    // anything.
    if (executar([&] { verificarNuvem([&] { lida = c_.lerPedidoSemTravar(idPedido()); }); }))
        helper().onEditarTap(std::move(lida));
}

void DeliveryPedidoAcoes::excluir() {
    // The helper is made after the check because the check may change the order it works on.
    if (executar([this] { verificarNuvem(); })) helper().onExcluirPedidoTap();
}

void DeliveryPedidoAcoes::transmitirNFCe() {
    // The empty body leaves only executar's null order test.
    if (executar([] {})) helper().onTransmitirNFCeTap();
}

void DeliveryPedidoAcoes::avancarStatus() {
    executar([this] {
        // A sale paid on the payment page is read within the check's wait, as
        // the edit's is.
        VendaPtr lida;
        verificarNuvem([&] {
            // When the next status does not end on the payment page, lida stays null and is handed
            // on as such.
            const auto proximo = delivery_pedido::proximaAcao(*pedido_);
            if (proximo && c_.finalizaNoPagamento(*pedido_, *proximo)) lida = c_.lerPedidoSemTravar(idPedido());
        });
        const auto proximo = delivery_pedido::proximaAcao(*pedido_);
        // Reaches the error dialog through executar, and the status is left as it was.
        if (!proximo) throw AppException(QStringLiteral("Não existe ação para esse pedido."));
        c_.atualizarStatusPedido(ctx_, pedido_, *proximo, std::move(lida));
    });
}

void DeliveryPedidoAcoes::responderCancelamento() {
    executar([this] {
        if (g_.aviso)
            g_.aviso(ctx_, QStringLiteral("O cliente pediu o cancelamento deste pedido. Responda à solicitação pelo iFood; "
                                          "a resposta chega a este quadro pela integração."));
    });
}

void DeliveryPedidoAcoes::selecionarCliente() {
    executar([this] {
        // Without a search page nothing is asked and nothing is shown.
        if (!g_.buscarCliente) return;
        // The page answers later: the order and the board may be gone by then.
        QPointer<QWidget> ctx = ctx_;
        // The answer takes copies of what it needs and no `this`, because this object may be a
        // temporary, as the one the card's acoes() returns.
        auto pedido = pedido_;
        auto pedidoController = c_.dependencias().pedidoController;
        DeliveryController *c = &c_;
        auto g = g_;
        g_.buscarCliente(ctx_, [ctx, pedido, pedidoController, c, g](std::optional<ClienteDto> cliente) {
            // The choice is dropped when none was made, when the widget is gone (the QPointer then
            // reads null) or when the pedido controller has no order open.
            if (!cliente || !ctx || !pedidoController || !pedidoController->pedido.value()) return;
            // executar has returned by the time the page answers, so failures need a try of their
            // own.
            try {
                c->atualizarCliente(pedido, *cliente);
                if (g.sucesso) g.sucesso(ctx, QStringLiteral("O cliente do pedido foi atualizado."));
            } catch (const std::exception &e) {
                if (g.erro) g.erro(ctx, exceptionText(e));
            }
        });
    });
}

namespace delivery_pedido {

QString nomeDispositivo(const VendaStore &pedido, const QList<DispositivoClienteDto> &dispositivos) {
    // This terminal's own order gives the same empty string as an unknown terminal; a caller that
    // must tell them apart asks criadoPeloProprioDispositivo itself, as the card does.
    if (pedido.criadoPeloProprioDispositivo()) return {};
    const QString id = pedido.idDispositivo.value().value_or(QString());
    for (const auto &d : dispositivos)
        if (d.idDispositivo == id) return d.nome.value_or(QString());
    return {};
}

namespace {

// The one rule behind both EDITAR buttons, which differ only in abertoTambem. An unpaid order in
// aberto, not from iFood and not cancelled, gives false on the card and true in the detail view.
bool podeEditar(const VendaStore &p, bool abertoTambem) {
    const auto d = p.delivery.value();
    // Without a delivery s is empty, which equals none of the statuses below.
    const auto s = d ? d->status.value() : std::nullopt;
    using S = EnumDeliveryPedidoStatus;
    const bool status = s == S::aguardandoConfirmacao || s == S::emPreparo || (abertoTambem && s == S::aberto);
    // A deleted order is past editing, whatever its status says.
    return status && !p.isIFood() && !p.cancelada() && p.pagoDescricaoDisplay().trimmed().isEmpty();
}

}  // namespace

bool podeEditarNoCard(const VendaStore &p) { return podeEditar(p, false); }
bool podeEditarNoDetalhe(const VendaStore &p) { return podeEditar(p, true); }

bool consumidorSolicitouCancelamento(const VendaStore &p) {
    const auto d = p.delivery.value();
    const auto f = d ? d->iFood.value() : nullptr;
    // Without a delivery or its iFood part the answer is false.
    return f && f->consumidorSolicitouCancelamento.value() == true;
}

bool podeExcluir(const VendaStore &p) {
    // Outside iFood only the deletion date counts, whatever the status says.
    if (!p.isIFood()) return !p.dataHoraDeletado.value();
    // While the customer's request stands, the card offers the answer buttons instead of EXCLUIR.
    if (consumidorSolicitouCancelamento(p)) return false;
    const auto d = p.delivery.value();
    // An iFood order without a delivery passes this test.
    return !(d && d->statusEmFinalizado());
}

std::optional<EnumDeliveryPedidoStatus> proximaAcao(const VendaStore &p) {
    // Has to come first: the lines below dereference d without testing it.
    if (!delivery_status::existeProximaAcao(p)) return std::nullopt;
    const auto d = p.delivery.value();
    return delivery_status::proximoStatus(d->status.value(), d->tipoEntrega.value());
}

}  // namespace delivery_pedido
