/*
 * Carries out what the operator asks of one delivery order: edit it, send its NFC-e or delete it.
 * Each handler runs inside executar, which turns an exception into an error message. Deleting is
 * the long path: checks and questions come first, then pending payment orders are removed, and
 * passosExclusao builds the list of steps that a modal dialog runs. The cancelling steps prepare
 * their work in antes on the UI thread and do the slow part on a worker. Questions, permissions,
 * printer and payment hub are reached through replaceable hooks, with padrao giving the real ones.
 */
#include "app/modules/integracoes/delivery/helper/delivery_pedido_helper.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/config_comprovantes/factories/config_comprovantes_factory.h"
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/impressora_config/services/i_impressora_config_service.h"
#include "app/modules/administrativo/operadores/components/dialogs/solicitar_permissao_admin_dialog.h"
#include "app/modules/pagamento_integrado/services/i_pagamento_integrado_config_service.h"
#include "app/modules/integracoes/delivery/pages/components/cancelar_pedido_ifood_dialog.h"
#include "app/modules/integracoes/delivery/pages/components/step_ifood.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_service.h"
#include "app/modules/pagamento_integrado/hub/pagamento_hub.h"
#include "app/modules/pagamento_integrado/hub/pagamento_hub_services.h"
#include "app/modules/pdv/components/stepper_excluir_negociacao/exclusao_negociacao.h"
#include "app/modules/pdv/components/stepper_excluir_negociacao/stepper_excluir_negociacao_dialog.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/step_impressora.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/shared/controller/verifica_permissoes.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "libs/kordan/src/exceptions/connection_exception.h"
#include "platform/modular/modular.h"


namespace {

// Lower case because it stands in the middle of a sentence: the refusal reads "da negociação antes
// de excluir o pedido."
const QString kTermo = QStringLiteral("Negociação").toLower();

}  // namespace

// The lambdas hold app by shared pointer, so the hooks keep it alive. A null app is accepted:
// nfcHabilitada then answers false and cancelarTransacao throws.
DeliveryPedidoHelperGanchos DeliveryPedidoHelperGanchos::padrao(const std::shared_ptr<AppController> &app) {
    DeliveryPedidoHelperGanchos g;
    g.online = [] { return ConnectivityUtils::isOnline(); };
    g.confirmar = [](QWidget *ctx, const std::optional<QString> &titulo, const QString &mensagem, const QString &botao) {
        return ConfirmDialog::confirm(ctx, titulo, mensagem, botao);
    };
    g.escolherMotivoIFood = [](const std::optional<QString> &codigo, QWidget *ctx, std::optional<EnumDeliveryPedidoStatus> s) {
        return CancelarPedidoIFoodDialog::show(codigo, ctx, s);
    };
    // Permissions are loaded again before the check, so it judges by the current ones. A refusal
    // comes out as an exception, which _operadorTemPermissaoParaExcluir turns into a request to an
    // administrator.
    g.verificarPodeCancelar = [app] {
        if (!app) return;
        app->loadPermissoes();
        app->verificaOperadorPodeCancelar();
    };
    g.autorizarAdmin = [](QWidget *ctx, const QString &descricao, const QString &recusa) {
        return SolicitarPermissaoAdminDialog::show(ctx, descricao, recusa, EnumTipoAutenticacao::cancelamentoVenda);
    };
    // fechar is an output: it is filled before the modal loop starts, because a step may call it
    // while the dialog runs, and emptied once the dialog has closed.
    g.passos = [](QWidget *ctx, const QList<StepPtr> &passos, std::function<void()> &fechar) {
        // Only the operator closes it: the outcome of every step stays on screen.
        std::unique_ptr<StepperLoadingDialog> d(StepperExcluirNegociacaoDialog::criar(ctx, passos, false));
        // The unique_ptr owns the dialog; if Qt also deleted it on close, it would be destroyed
        // twice.
        d->setAttribute(Qt::WA_DeleteOnClose, false);
        // A guarded pointer, so a copy of fechar called after the dialog is gone does nothing.
        QPointer<StepperLoadingDialog> p(d.get());
        fechar = [p] {
            if (p) p->closeWith({});
        };
        DefaultDialog::runModal(d.get());
        fechar = {};
    };
    g.erro = [](QWidget *ctx, const QString &mensagem) { ErrorDialog::show(ctx, mensagem); };
    g.impressora = [] {
        auto s = modular::Modular::tryGet<IImpressoraConfigService>();
        return s ? s->getFirst() : std::nullopt;
    };
    g.cancelarTransacao = [app](const PagamentoIntegradoPOSDto &pos, const VendaFormaPagamentoDto &forma) {
        auto config = modular::Modular::tryGet<IPagamentoIntegradoConfigService>();
        if (!app || !config) throw AppException(QStringLiteral("Pagamento integrado indisponível neste caixa."));
        // The service is local to this call. Waiting here, instead of handing back the pending
        // result, keeps it alive until the answer arrives.
        PagamentoHubCancelamentoTransacaoService servico(PagamentoHub::novo(std::make_shared<PagamentoHubContextoApp>(app), config));
        // The hub's socket lives on this thread: wait with the event loop running.
        return modular::Modular::waitFor(servico.cancelarTransacao(pos, forma));
    };
    // Reads the settings at each call; missing settings or an unset flag count as disabled.
    g.nfcHabilitada = [app] { return app && app->nfeConfigDto() && app->nfeConfigDto()->isNfcHabilitada.value_or(false); };
    return g;
}

DeliveryPedidoHelper::DeliveryPedidoHelper(DeliveryController &controller, QWidget *ctx, VendaPtr pedido,
                                           DeliveryPedidoHelperGanchos ganchos)
    : c_(controller), ctx_(ctx), pedido_(std::move(pedido)), g_(std::move(ganchos)) {}

// f runs before this returns, so handlers may capture their locals by reference. With no erro hook
// the exception still stops here, without a message.
void DeliveryPedidoHelper::executar(const std::function<void()> &f) {
    try {
        f();
    } catch (const std::exception &e) {
        if (g_.erro) g_.erro(ctx_, exceptionText(e));
    }
}

void DeliveryPedidoHelper::onEditarTap(VendaPtr lida) {
    executar([this, &lida] { c_.editarPedido(pedido_->base.value().id.value_or(QString()), std::move(lida)); });
}

void DeliveryPedidoHelper::onTransmitirNFCeTap() {
    executar([this] {
        const bool sim = g_.confirmar && g_.confirmar(ctx_, std::nullopt, QStringLiteral("Transmitir NFC-e?"),
                                                      QStringLiteral("Transmitir"));
        // An absent hook counts as disabled; the exception is shown through executar.
        if (!g_.nfcHabilitada || !g_.nfcHabilitada())
            throw AppException(QStringLiteral("Emissão de nota fiscal está desabilitada."));
        if (sim) c_.transmitirNFCe(ctx_, pedido_);
    });
}

// Only OperadorNaoPodeCancelarException leads to the administrator's dialog. Another exception,
// such as a failure to load the permissions, passes to executar and ends the action. Without an
// autorizarAdmin hook a refused operator stays refused.
bool DeliveryPedidoHelper::_operadorTemPermissaoParaExcluir() {
    try {
        if (g_.verificarPodeCancelar) g_.verificarPodeCancelar();
        return true;
    } catch (const OperadorNaoPodeCancelarException &) {
        const QString descricao = QStringLiteral("Permissão concedida para excluir a venda Nº") +
                                  pedido_->codigoVendaDisplay() + QStringLiteral(" com valor total de ") +
                                  ext::money(pedido_->valorTotal());
        return g_.autorizarAdmin &&
               g_.autorizarAdmin(ctx_, descricao, QStringLiteral("Usuário sem permissão para efetuar o cancelamento."));
    }
}

// The list's order is: delete or iFood cancel, online catalogue cancel, cancellation receipt,
// refund. The last three are added only when they apply, so a plain order with no receipt to print
// and nothing to refund has a single step.
QList<StepPtr> DeliveryPedidoHelper::passosExclusao(VendaDto &registro,
                                                    const std::optional<DeliveryPedidoMotivoCancelamento> &motivo,
                                                    const std::shared_ptr<std::function<void()>> &fechar) {
    QList<StepPtr> r;
    // The steps capture this pointer and the shared order, not the helper itself, so the
    // controller must outlive them but the helper need not.
    auto *c = &c_;
    auto pedido = pedido_;
    if (pedido->isIFood()) {
        auto erro = g_.erro;
        QPointer<QWidget> ctx = ctx_;
        // Shared: a step can outlive the call that opened its dialog.
        auto fecharDialogo = fechar;
        // An empty slot shared by two lambdas: antes fills it and the worker's action calls it.
        // antes has to run first, as calling an empty std::function throws.
        auto cancelamento = std::make_shared<std::function<void()>>();
        auto passo = std::make_shared<StepIFood>(
            [c, pedido, erro, ctx, fecharDialogo] {
                // Reports its own errors, since it may run when the executar that opened the
                // dialog is no longer on the stack.
                try {
                    const auto cliente = pedido->cliente.value();
                    if (!cliente || !cliente->endereco.value())
                        throw AppException(QStringLiteral("É necessário selecionar um cliente antes de excluir o pedido."));
                    LoadingDialog::emEtapas(ctx, QStringLiteral("Excluindo pedido..."),
                                            c->exclusaoPedido(pedido, QStringLiteral("Pedido excluído pelo operador.")));
                    // Reached only after the deletion went through; on an exception the steps
                    // dialog stays open. The function is empty if the dialog has already closed,
                    // hence the second test.
                    if (fecharDialogo && *fecharDialogo) (*fecharDialogo)();
                } catch (const std::exception &e) {
                    if (erro) erro(ctx, exceptionText(e));
                }
            },
            [cancelamento](StepStore &, bool) { (*cancelamento)(); });
        // The request goes from a worker; what it sends is read from the order here.
        passo->antes = [c, pedido, motivo, cancelamento] { *cancelamento = c->pedidoCancelamentoIFood(pedido, motivo); };
        r << passo;
    } else {
        // The same pattern in three stages: antes fills the object, naRede does the network part
        // on the worker, and depois finishes back on the UI thread.
        auto exclusao = std::make_shared<GravacaoEmEtapas>();
        auto passo = std::make_shared<StepStore>(
            QStringLiteral("Excluir pedido"), QStringLiteral("Excluindo pedido..."),
            [exclusao](StepStore &, bool) { exclusao->naRede(); }, QStringLiteral("Pedido excluído"), false);
        // The order and the board live on the UI thread; the cancel goes from a worker.
        passo->antes = [c, pedido, exclusao] {
            // Marked first, so that exclusaoPedido receives an order already cancelled.
            pedido->setCancelada();
            *exclusao = c->exclusaoPedido(pedido);
        };
        passo->depois = [exclusao] { exclusao->depois(); };
        r << passo;
    }
    // Not an else of the branch above: an online catalogue order gets this step in addition to its
    // deletion.
    if (pedido->isCatalogoOnline()) {
        auto cancelamento = std::make_shared<std::function<void()>>();
        auto passo = std::make_shared<StepStore>(
            QStringLiteral("Cancelar pedido"), QStringLiteral("Cancelando pedido..."),
            [cancelamento](StepStore &, bool) { (*cancelamento)(); }, QStringLiteral("Pedido cancelado"), true);
        passo->antes = [c, pedido, cancelamento] { *cancelamento = c->cancelamentoCatalogoOnline(pedido); };
        r << passo;
    }

    // No printer configured, or one whose enabled flag is unset, counts as disabled when deciding
    // on the receipt. Without a settings service the factory's default receipt settings apply.
    const auto impressora = g_.impressora ? g_.impressora() : std::nullopt;
    const auto &dep = c_.dependencias();
    const auto cfg = dep.configComprovantes ? dep.configComprovantes->getConfig() : ConfigComprovantesFactory::newDto();
    if (exclusao_negociacao::imprimeCancelamento(impressora && impressora->impressoraHabilitada.value_or(false), cfg, registro))
        r << std::make_shared<StepImpressora>([c, pedido] { c->imprimirCancelamento(pedido); });

    exclusao_negociacao::Estorno e;
    e.aplicativo = [c](const QString &id) { return c->buscarAplicativoTransacao(id); };
    e.cancelarTransacao = g_.cancelarTransacao;
    // passoEstorno may return null, and then the list gets no refund step.
    if (auto passo = exclusao_negociacao::passoEstorno(ctx_, registro, std::move(e), g_.confirmarPulo)) r << passo;
    return r;
}

// Up to the removal of the pending payment orders this only reads and asks, so an early return or
// a refusal leaves the order as it was.
void DeliveryPedidoHelper::onExcluirPedidoTap() {
    executar([this] {
        // The connection's check looks names up: off the screen's thread, behind the progress.
        if (g_.online && !LoadingDialog::inProgress<bool>(ctx_, QStringLiteral("Verificando conexão com a internet..."),
                                                          [online = g_.online](LoadingDialogController &) { return online(); }))
            throw ConnectionException();
        const QString id = pedido_->base.value().id.value_or(QString());
        // Blocks a sale that is found, has payments and is not in the open till; an unset flag
        // counts as not in it. For example, an unset flag with one payment is refused, while the
        // same sale without payments goes on.
        if (const auto venda = c_.buscarVendaById(id);
            venda && !venda->pertenceAoCaixaAberto.value_or(false) && !venda->pagamento.formasPagamento.empty())
            throw AppException(QStringLiteral("Não é possível excluir uma negociação já incluída em um fechamento de caixa."));
        const auto idNota = pedido_->idNotaFiscal.value();
        // An id made only of spaces counts as no note. A note that getNFe does not find, or finds
        // cancelled, does not block, and the question below then mentions the NFC-e.
        if (idNota && !idNota->trimmed().isEmpty())
            if (const auto nfe = c_.getNFe(*idNota); nfe && nfe->situacao != EnumSituacaoNotaFiscal::cancelada)
                throw AppException(QStringLiteral("É necessário cancelar a NF-e no detalhes da ") + kTermo +
                                   QStringLiteral(" antes de excluir o pedido."));

        std::optional<DeliveryPedidoMotivoCancelamento> motivo;
        if (pedido_->isIFood()) {
            const auto ifood = pedido_->delivery.value()->iFood.value();
            motivo = g_.escolherMotivoIFood
                         ? g_.escolherMotivoIFood(ifood->codigo.value(), ctx_, pedido_->delivery.value()->status.value())
                         : std::nullopt;
            // Closing the dialog without a reason gives up the deletion, before any permission is
            // asked for.
            if (!motivo) return;
            if (!_operadorTemPermissaoParaExcluir()) return;
        } else {
            QString mensagem = QStringLiteral("Excluir o pedido?");
            if (idNota && !idNota->trimmed().isEmpty()) mensagem += QStringLiteral("\nObs.: A NFC-e será cancelada!");
            if (!g_.confirmar || !g_.confirmar(ctx_, std::nullopt, mensagem, QStringLiteral("Excluir"))) return;
            QList<OrdemPagamentoPtr> pendentes;
            for (const auto &o : pedido_->ordensPagamento.value())
                if (o->pendente.value()) pendentes << o;
            // Asked only when something is pending, and a no here ends the whole deletion, not
            // just that of the payment orders.
            if (!pendentes.isEmpty() &&
                !g_.confirmar(ctx_, QStringLiteral("Excluir ordem de pagamento"),
                              QStringLiteral("O pedido possui uma ordem de pagamento pendente. Deseja excluir a ordem de "
                                             "pagamento?"),
                              QStringLiteral("Excluir")))
                return;
            // A refused operator leaves the payment orders as they were.
            if (!_operadorTemPermissaoParaExcluir()) return;
            // Removed one by one, before the steps. If the second of three throws out of this
            // loop, the first is already gone, the third remains and the steps dialog does not
            // open.
            for (const auto &o : pendentes) {
                // The lambda below holds copia by reference, so the carregando hook has to finish
                // the call before it returns.
                const VendaOrdemPagamentoDto copia = o->toDto();
                c_.dependencias().ganchos.carregando
                    ? c_.dependencias().ganchos.carregando(ctx_, QStringLiteral("Excluindo ordem de pagamento..."),
                                                           [this, &copia] { c_.excluirOrdemPagamentoAPI(copia); })
                    : c_.excluirOrdemPagamentoAPI(copia);
            }
        }

        // Taken before the steps run, so it shows the order as it was before setCancelada. The
        // receipt and refund decisions are made from it.
        VendaDto registro = pedido_->toDto();
        // Still empty when the steps are built, because the dialog does not exist yet. Sharing the
        // function object lets the iFood step find the closer that passos puts in it later.
        auto fechar = std::make_shared<std::function<void()>>();
        const QList<StepPtr> lista = passosExclusao(registro, motivo, fechar);
        if (g_.passos) g_.passos(ctx_, lista, *fechar);
    });
}
