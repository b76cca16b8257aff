/*
 * Deletes a sale in two phases: checks and questions that can still stop it, then a list of steps
 * run one after another. The steps remove the sale, cancel its online order, refund its card
 * transactions and print the cancellation, with the later ones added only when the sale or the
 * configuration calls for them. They all work on one shared sale object by reference, so that
 * object and the controller must outlive the run. Refund times are gathered on copies and written
 * back to the sale, and the caller receives the resulting sale as the return value.
 */
#include "app/modules/pdv/components/stepper_excluir_negociacao/exclusao_negociacao.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_service.h"
#include "app/modules/ordem_pagamento/services/i_ordem_pagamento_api_service.h"
#include "app/modules/pagamento_integrado/services/i_pagamento_integrado_pos_service.h"
#include "app/modules/pdv/components/stepper_excluir_negociacao/stepper_excluir_negociacao_dialog.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/pdv_controller_pagamento.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/shared/comprovante/i_comprovante_service.h"
#include "app/shared/components/dialogs/stepper_loading/step_impressora.h"
#include "app/shared/exceptions/app_exception.h"

#include <QThread>

namespace exclusao_negociacao {

namespace {

const QString kTermo = QStringLiteral("Negociação").toLower();

// A Pix payment that carries a deletion time no longer counts.
bool temPixAtivo(const VendaDto &v) {
    for (const auto &f : v.pagamento.formasPagamento)
        if (f.temFormaPagamentoPix() && !f.base.dataHoraDeletado) return true;
    return false;
}

// Refunds the copies in order; the ones already refunded are skipped, so a
// retry carries on where the last run stopped.
void estornar(const Estorno &e, StepStore &passo, std::vector<VendaFormaPagamentoDto> &copias,
              StatusCancelamentoTransacaoPos &status) {
    // The total includes skipped copies, so positions stay stable between runs: with three copies
    // and the second skipped, the texts read 1/3 and 3/3.
    const int n = int(copias.size());
    for (int i = 0; i < n; ++i) {
        auto &f = copias[size_t(i)];
        if (!f.transacao || f.transacao->modeloPos == EnumModeloPOS::naoIntegrado || f.transacao->cancelada()) continue;
        QString texto = QStringLiteral("Parcela: %1/%2 - ").arg(i + 1).arg(n) + enumDescricao(f.formaPagamento);
        if (f.bandeiraCartao && !enumDescricao(*f.bandeiraCartao).trimmed().isEmpty())
            texto += QStringLiteral(" - ") + enumDescricao(*f.bandeiraCartao);
        status.setStatusText(texto);
        try {
            const QString idApp = f.transacao->idConfigPagamentoIntegradoPos.value_or(QString());
            // A terminal driven by this device gives no cancellation time back.
            if (idApp.trimmed().isEmpty()) throw AppException(QStringLiteral("Não foi possível cancelar a transação."));
            // A missing lookup callback is treated like a terminal that was not found.
            const auto app = e.aplicativo ? e.aplicativo(idApp) : std::nullopt;
            if (!app)
                throw AppException(QStringLiteral("O aplicativo que realizou a transação \"") +
                                   f.transacao->codigoAutorizacao.value_or(QString()) +
                                   QStringLiteral("\" não está mais vinculado com este dispositivo."));
            if (!e.cancelarTransacao) throw AppException(QStringLiteral("Não foi possível cancelar a transação."));
            const auto resposta = e.cancelarTransacao(*app, f);
            if (!resposta.dataHoraCancelada) throw AppException(QStringLiteral("Não foi possível cancelar a transação."));
            // The time is stored before aposEstorno runs, so if that callback throws, the refund
            // is still on record.
            if (!f.transacao->base) f.transacao->base = BaseDtoFields{};
            f.transacao->base->dataHoraDeletado = *resposta.dataHoraCancelada;
            if (e.aposEstorno) e.aposEstorno(passo, f);
        } catch (const std::exception &ex) {
            // A std::exception from this copy ends the loop: the text of the cause goes under a
            // common first line, and the copies after it are not attempted in this run.
            throw AppException(QStringLiteral("Não foi possível cancelar a transação.\n") + exceptionText(ex));
        }
    }
}

// The refunds reach the record, whether the run ended or failed.
void copiarEstornos(VendaDto &venda, const std::vector<VendaFormaPagamentoDto> &copias) {
    for (auto &f : venda.pagamento.formasPagamento)
        for (const auto &c : copias)
            if (c.base.id && c.base.id == f.base.id && c.transacao && f.transacao && c.transacao->base) {
                if (!f.transacao->base) f.transacao->base = BaseDtoFields{};
                f.transacao->base->dataHoraDeletado = c.transacao->base->dataHoraDeletado;
            }
}

}  // namespace

// Returns copies, not references: what happens to the sale's payments later does not alter this
// list. Pix payments are left out.
std::vector<VendaFormaPagamentoDto> formasParaEstorno(const VendaDto &venda) {
    std::vector<VendaFormaPagamentoDto> r;
    for (const auto &f : venda.pagamento.formasPagamento)
        if (f.transacaoAtiva() && f.transacao->modeloPos && !f.temFormaPagamentoPix()) r.push_back(f);
    return r;
}

// Returns null when there is nothing to refund, and the caller must then add no step. The step
// keeps a reference to venda, which has to live until the last retry.
StepPtr passoEstorno(QWidget *ctx, VendaDto &venda, Estorno estorno,
                     std::function<bool(QWidget *, const QString &, const QString &, const QString &, const QString &)>
                         confirmarPulo) {
    // Shared with the step's function, so refund times survive a failed run and the next one sees
    // them.
    auto copias = std::make_shared<std::vector<VendaFormaPagamentoDto>>(formasParaEstorno(venda));
    if (copias->empty()) return nullptr;
    auto status = std::make_shared<StatusCancelamentoTransacaoPos>();
    return std::make_shared<StepCancelarTransacaoPosStore>(
        ctx,
        [e = std::move(estorno), copias, status, &venda](StepStore &passo, bool) {
            // The destructor does the copying, so it happens on a throw too. If the first of two
            // refunds succeeds and the second fails, the first one's time still reaches venda.
            struct Copiar {
                VendaDto &venda;
                const std::vector<VendaFormaPagamentoDto> &copias;
                ~Copiar() { copiarEstornos(venda, copias); }
            } copiar{venda, *copias};
            estornar(e, passo, *copias, *status);
        },
        status, std::move(confirmarPulo));
}

bool imprimeCancelamento(bool impressoraHabilitada, const ConfigComprovantesDto &config, const VendaDto &venda) {
    // The Pix setting is enough by itself only if an active Pix exists. With
    // habilitadoCancelamento off and habilitadoPix on, a sale with an active Pix prints and a cash
    // sale does not.
    return impressoraHabilitada && (config.habilitadoCancelamento || (config.habilitadoPix && temPixAtivo(venda)));
}

// Only builds the list; the work happens when the steps run. The order matters: deletion comes
// first, ahead of the refunds and the printing. The functions hold references or pointers to venda
// and c, so neither may go away before the run is over.
QList<StepPtr> passos(PdvController &c, QWidget *ctx, VendaDto &venda, const Ganchos &ganchos) {
    const auto &d = c.dependencias();
    QList<StepPtr> r;
    auto vendas = d.vendaService;
    // Delete: only a sale that is gone afterwards counts as deleted. The note's
    // cancellation may come back without a protocol, and then nothing was removed.
    r << std::make_shared<StepStore>(
        QStringLiteral("Excluir ") + kTermo, QStringLiteral("Excluindo ") + kTermo + QStringLiteral("..."),
        [vendas, &venda](StepStore &, bool) {
            // The flag is raised before cancelar receives the sale and lowered again on a throw,
            // including the one just below for a sale that getById still finds.
            venda.vendaCancelada = true;
            try {
                vendas->cancelar(venda);
                if (venda.base.id && vendas->getById(venda.base.id, false))
                    throw AppException(QStringLiteral("A venda não foi excluída: o cancelamento da nota fiscal não foi "
                                                      "confirmado pela SEFAZ. Tente novamente mais tarde."));
            } catch (...) {
                venda.vendaCancelada = false;
                throw;
            }
        },
        QStringLiteral("Negociação excluída"), false);

    // Only a delivery with a non-blank catalogue id has an online order to cancel; an id made of
    // spaces counts as none.
    if (venda.isDelivery() && venda.delivery && venda.delivery->idCatalogoOnline &&
        !venda.delivery->idCatalogoOnline->trimmed().isEmpty())
        r << std::make_shared<StepStore>(
            QStringLiteral("Cancelar pedido"), QStringLiteral("Cancelando pedido..."),
            [vendas, &venda](StepStore &, bool) { vendas->cancelarPedidoCatalogoOnline(venda); },
            QStringLiteral("Pedido cancelado"), true);

    {
        Estorno e;
        auto pos = d.pagamentoIntegradoPOSService;
        // Reads the terminals when a refund needs one, not when the list is built. No service or
        // no match gives nullopt, which estornar turns into the error about the unlinked
        // application.
        e.aplicativo = [pos](const QString &id) -> std::optional<PagamentoIntegradoPOSDto> {
            if (pos)
                for (const auto &a : pos->getAll())
                    if (a.fields.id == id) return a;
            return std::nullopt;
        };
        auto *controller = &c;
        e.cancelarTransacao = [controller](const PagamentoIntegradoPOSDto &app, const VendaFormaPagamentoDto &f) {
            // The hook is looked up at the moment of the refund, so one set after the steps were
            // built is still used.
            auto &g = controller->ganchos();
            if (!g.cancelarTransacao) throw AppException(QStringLiteral("Não foi possível cancelar a transação."));
            return g.cancelarTransacao(app, f);
        };
        e.aposEstorno = [controller](StepStore &passo, const VendaFormaPagamentoDto &f) {
            const auto &dd = controller->dependencias();
            auto comprovantes = dd.comprovanteService;
            if (comprovantes && comprovantes->temImpressoraHabilitada() && controller->configComprovantes.habilitadoTransacaoPOS) {
                passo.setLabelLoading(QStringLiteral("Imprimindo comprovante..."));
                // This reload replaces the controller's own configuration, so the logo setting on
                // the next line is the fresh one.
                if (dd.configComprovantesService) controller->configComprovantes = dd.configComprovantesService->getConfig();
                comprovantes->imprimirComprovanteTransacaoPOS(f, controller->configComprovantes.habilitadoLogoEmpresa);
            }
        };
        if (auto passo = passoEstorno(ctx, venda, std::move(e), ganchos.confirmarPulo)) r << passo;
    }

    auto comprovantes = d.comprovanteService;
    const bool impressora = comprovantes && comprovantes->temImpressoraHabilitada();
    const auto &cfg = c.configComprovantes;
    // Decided now, before the deletion or a refund has run, so temPixAtivo sees the payments as
    // they were when the list was built.
    if (imprimeCancelamento(impressora, cfg, venda)) {
        auto notas = d.notaFiscalService;
        auto configs = d.configComprovantesService;
        // Copied out so the step does not depend on ganchos staying alive.
        const int espera = ganchos.esperaImpressaoMs;
        auto *controller = &c;
        r << std::make_shared<StepImpressora>([comprovantes, notas, configs, espera, controller, &venda] {
            venda.vendaCancelada = true;
            // Blocks the thread the step runs on; zero or a negative value means no wait.
            if (espera > 0) QThread::msleep(static_cast<unsigned long>(espera));
            // Stays empty when the sale has no note or there is no note service, and is passed on
            // that way.
            std::optional<NotaFiscalDto> nota;
            if (venda.idNotaFiscal && notas) nota = notas->getById(*venda.idNotaFiscal);
            // Falls back to the controller's configuration when there is no service. Unlike the
            // receipt of a refund, the fresh one is kept local and not stored in the controller.
            ConfigComprovantesDto config = controller->configComprovantes;
            if (configs) config = configs->getConfig();
            comprovantes->imprimirCancelamento(venda, nota, config.habilitadoLogoEmpresa);
        });
    }
    return r;
}

// Works on its own copy of the sale. A refusal or a failed check returns that copy before the
// steps are built; otherwise it carries whatever the steps wrote to it. The caller's object is not
// changed, so the result has to be taken from the return value.
VendaDto excluir(PdvController &c, QWidget *ctx, VendaDto venda, const Ganchos &ganchos) {
    venda.vendaCancelada = false;
    const auto &d = c.dependencias();
    try {
        // These checks come before the question, so the operator is not asked to confirm a
        // deletion that cannot go ahead. Their exceptions end in the handler below, which shows
        // the message and returns.
        for (const auto &f : venda.pagamento.formasPagamento)
            if (f.fechadoEmCaixa)
                throw AppException(QStringLiteral("Não é possível excluir uma negociação que possua um pagamento já incluído em "
                                                  "um fechamento de caixa."));
        if (venda.idNotaFiscal && !venda.idNotaFiscal->trimmed().isEmpty() && d.notaFiscalService) {
            if (const auto nota = d.notaFiscalService->getById(*venda.idNotaFiscal); nota && nota->fields.id) {
                // Looks for an NF-e that refers to this sale's note. If one exists, it must
                // already be cancelada; with none, the deletion goes on.
                const auto nfe = d.notaFiscalService->getByIdNotaFiscalReferenciada(*nota->fields.id);
                if (nfe && nfe->situacao != EnumSituacaoNotaFiscal::cancelada)
                    throw AppException(QStringLiteral("É necessário cancelar a NF-e antes de excluir a venda."));
            }
        }
        bool confirmado = false;
        bool ordemPendente = false;
        for (const auto &o : venda.ordensPagamento) ordemPendente |= o.status == EnumStatusOrdemPagamento::pendente;
        // A confirmar hook replaces the whole dialog, its permission check included.
        if (ganchos.confirmar) {
            confirmado = ganchos.confirmar(ctx, venda);
        } else {
            ConfirmarExclusaoNegociacaoDialog::Dependencias cd;
            cd.app = d.appController;
            cd.autorizar = [&c](QWidget *w, const QString &concedida, const QString &negada) {
                return c.dialogos().solicitarPermissaoAdmin(w, concedida, negada, EnumTipoAutenticacao::cancelamentoVenda);
            };
            confirmado = ConfirmarExclusaoNegociacaoDialog::show(ctx, venda, cd);
        }
        if (!confirmado) return venda;
        // Pending orders get their own question only for an atendimento; answering no stops the
        // deletion as well.
        if (ordemPendente && venda.tipoVenda == EnumTipoVenda::atendimento) {
            if (!c.ganchos().confirmar(ctx, QStringLiteral("Excluir ordem de pagamento"),
                                       QStringLiteral("O atendimento possui uma ordem de pagamento pendente. Deseja excluir a "
                                                      "ordem de pagamento?"),
                                       QStringLiteral("Excluir"), std::nullopt))
                return venda;
            for (auto &o : venda.ordensPagamento) {
                if (o.status != EnumStatusOrdemPagamento::pendente) continue;
                if (!d.ordemPagamentoApiService)
                    throw AppException(QStringLiteral("Ordens de pagamento indisponíveis neste caixa."));
                auto api = d.ordemPagamentoApiService;
                // The id and the service are copied for the function, which then needs no
                // reference to the order.
                const int id = o.idOrdemPagamento;
                c.dialogos().progresso(ctx, QStringLiteral("Excluindo ordem de pagamento..."), [api, id] {
                    api->cancelarOrdemPagamento(id);
                    return 0.0;
                });
                // Marked only after progresso returns. With two pending orders and a throw on the
                // second, the returned sale has the first as cancelada and the second still
                // pendente, and no step has run.
                o.status = EnumStatusOrdemPagamento::cancelada;
            }
        }
    } catch (const std::exception &e) {
        c.dialogos().erro(ctx, exceptionText(e));
        return venda;
    }

    const QList<StepPtr> lista = passos(c, ctx, venda, ganchos);
    // Either runner must be done with the steps before it returns, because they refer to the local
    // venda.
    if (ganchos.executarPassos) ganchos.executarPassos(ctx, lista);
    else StepperExcluirNegociacaoDialog::show(ctx, lista);

    // Whether the steps ended or the dialog was closed after a failure.
    c.abrirGavetaSemExibirErro();
    // The last-sale card is emptied only if it shows this same sale; another sale's card stays.
    if (const auto &u = c.ultimaVendaStore.value(); u && u->venda.value() && u->venda.value()->base.value().id == venda.base.id)
        u->setVenda(nullptr);
    // The products are filtered again only when stock decides which ones appear or is displayed
    // with them.
    if (c.apenasProdutosComEstoque || c.exibirEstoque) c.filtrarProdutos(true);
    return venda;
}

}  // namespace exclusao_negociacao
