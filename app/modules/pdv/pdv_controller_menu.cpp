// The counter's side-menu work on the controller.

#include "app/app_controller.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_service.h"
#include "app/modules/pdv/components/atendente_conferencia/atendente_conferencia_dialog.h"
#include "app/modules/pdv/components/impressao_comprovantes/impressao_comprovantes_dialog.h"
#include "app/modules/pdv/components/stepper_excluir_negociacao/exclusao_negociacao.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/pdv_controller_atendimento.h"
#include "app/modules/conta_pagar_receber/services/conta_pagar_receber_service.h"
#include "app/shared/plugins/share/share_plugin.h"
#include <QDesktopServices>
#include <QUrl>
#include "app/modules/pdv/pdv_controller_pagamento.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/shared/comprovante/i_comprovante_service.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/controller/verifica_permissoes.h"
#include "platform/modular/modular.h"

using pdv_navegacao::voltarMesasComandas;

void PdvController::atualizarQtdVendasCliente() {
    const auto &cliente = venda.value()->cliente.value();
    if (!cliente || !cliente->id || !d_.vendaService) return;
    qtdVendasCliente = d_.vendaService->getQtdVendasPorCliente(*cliente->id);
}

void PdvController::cancelarOperacaoOptionMenu(QWidget *ctx) {
    onShowError(ctx, [&] {
        if (!ganchos().confirmar(ctx, QStringLiteral("Cancelar operação?"), QString(), QStringLiteral("Cancelar"),
                                 QStringLiteral("Voltar")))
            return;
        try {
            if (d_.appController) {
                // Loaded again before the check, so that a right granted or withdrawn since the
                // last load counts for this cancellation.
                d_.appController->loadPermissoes();
                d_.appController->verificaOperadorPodeCancelar();
            }
        } catch (const OperadorNaoPodeCancelarException &) {
            // Only the missing right leads to the admin question. Other failures of the check go
            // to onShowError, and the sale stays.
            if (!dialogos().solicitarPermissaoAdmin(ctx, QStringLiteral("Permissão concedida para cancelar a venda."),
                                                    QStringLiteral("Usuário sem permissão para efetuar o cancelamento."),
                                                    EnumTipoAutenticacao::cancelamentoVenda))
                return;
        }
        // Both flags are read before limparVenda clears the sale they come from; read later they
        // would no longer tell which board to return to. A plain counter sale matches neither and
        // stays on the counter.
        const bool finalizacaoAtendimentos = venda.value()->finalizacaoAtendimentos;
        const bool atendimento = isAtendimento();
        limparVenda();
        if (finalizacaoAtendimentos) voltarMesasComandas(QStringLiteral("/mesas_comandas/finalizar_comandas"));
        else if (atendimento) voltarMesasComandas(QStringLiteral("/mesas_comandas"));
    });
}

void PdvController::customizacaoPDVOptionMenu(QWidget *ctx) {
    onShowError(ctx, [&] {
        // The callback runs when the page closes, after the surrounding onShowError has returned.
        // It therefore needs an onShowError of its own, or a failed load would escape unshown.
        modular::Modular::to().push(QStringLiteral("/pdv/customizacao_pdv"), {}, [this, ctx](const QVariant &resultado) {
            // Only a stored record changes the counter's copies.
            if (resultado.isValid() && !resultado.isNull()) onShowError(ctx, [this] { carregarCustomizacaoPDV(); });
        });
    });
}

// ---- reprints -----------------------------------------------------------------------------

namespace {

// What the receipt reprint dialog is built with: services, settings, the ticket right.
ImpressaoComprovantesDialog::Dependencias dependenciasImpressao(PdvController &c) {
    const auto &dep = c.dependencias();
    ImpressaoComprovantesDialog::Dependencias d;
    d.comprovantes = dep.comprovanteService;
    d.config = c.configComprovantes;
    d.app = dep.appController;
    // The reprint lambda gets copies of the service pointers and of the logo setting, so it prints
    // with the setting of this moment. autorizarTicket holds the controller by reference instead,
    // so these dependencies must not outlive it.
    auto comprovantes = dep.comprovanteService;
    const bool logo = c.configComprovantes.habilitadoLogoEmpresa;
    auto notas = dep.notaFiscalService;
    d.reimprimirVenda = [comprovantes, notas, logo](const VendaDto &v) {
        // An absent service, a sale without a note id and a note that is not found all become an
        // empty value and end in the same exception.
        const auto nota = notas && v.idNotaFiscal ? notas->getById(*v.idNotaFiscal) : std::nullopt;
        if (!nota) throw AppException(QStringLiteral("Nota fiscal não encontrada."));
        comprovantes->imprimirDANFE(*nota, logo, v.numeroAtendimento, v.observacao);
    };
    d.autorizarTicket = [&c](QWidget *ctx) {
        return c.dialogos().solicitarPermissaoAdmin(ctx, QStringLiteral("Permissão concedida para reimprimir o Ticket."),
                                                    QStringLiteral("Usuário sem permissão para reimprimir o ticket de atendimento."),
                                                    EnumTipoAutenticacao::reimpressaoTicket);
    };
    return d;
}

}  // namespace

void PdvController::imprimirOptionMenu(QWidget *ctx) {
    onShowError(ctx, [&] {
        const auto v = venda.value();
        // Printing needs the stored state: a sale with pending changes and one that was never
        // created are both refused.
        if (v->alterada() || !v->dataHoraCriado.value())
            throw AppException(QStringLiteral("Para imprimir, o atendimento deve estar salvo."));
        // A bill of a stale copy (another terminal's change, a move of it
        // confirmed late) would ask for lines that left it.
        if (!atendimentoAtual(ctx, QStringLiteral("imprimir"))) return;
        const auto empresa = d_.dadosEmpresaService ? d_.dadosEmpresaService->getFirst() : std::nullopt;
        // The company's data is mandatory here, whereas reimprimir opens the dialog without it.
        if (!empresa) throw AppException(QStringLiteral("Não foi possível carregar os dados da empresa."));
        auto d = dependenciasImpressao(*this);
        d.empresa = empresa;
        d.venda = v->toDto();
        ImpressaoComprovantesDialog::show(ctx, std::move(d));
    });
}

void PdvController::visualizarConferenciaOptionMenu(QWidget *ctx) {
    onShowError(ctx, [&] {
        // A false answer ends the entry without the dialog, so the conference is not shown for a
        // copy that is out of date.
        if (!atendimentoAtual(ctx, QStringLiteral("visualizar a conferência"))) return;
        AtendenteConferenciaDialog::show(ctx, *venda.value());
    });
}

// Works on the last finished sale, not on the one on screen. Without a last sale the dialog still
// opens, with the sale, the note and the accounts left empty. There is no onShowError here, so a
// failed read travels to the caller.
void PdvController::reimprimir(QWidget *ctx) {
    auto d = dependenciasImpressao(*this);
    const auto &u = ultimaVendaStore.value();
    const VendaPtr ultima = u ? u->venda.value() : nullptr;
    // The lambda fills d through references to locals, so this call has to finish before the
    // dialog below takes d.
    LoadingDialog::inProgressOnUi<void>(ctx, QStringLiteral("Buscando dados da venda..."), [&](LoadingDialogController &) {
        d.empresa = d_.dadosEmpresaService ? d_.dadosEmpresaService->getFirst() : std::nullopt;
        const auto id = ultima ? ultima->idNotaFiscal.value() : std::nullopt;
        if (id && d_.notaFiscalService) d.notaFiscal = d_.notaFiscalService->getById(*id);
    });
    if (u) d.contas = u->contasPagarReceber;
    if (ultima) d.venda = ultima->toDto();
    ImpressaoComprovantesDialog::show(ctx, std::move(d));
}

// ---- deleting the sale on screen ------------------------------------------------------

void PdvController::excluirNegociacao(QWidget *ctx) {
    try {
        const VendaDto resultado = exclusao_negociacao::excluir(*this, ctx, venda.value()->toDto());
        // An absent flag counts as not cancelled, so the counter stays open unless the result says
        // plainly that the sale was cancelled.
        if (resultado.vendaCancelada.value_or(false)) voltarMesasComandas(QStringLiteral("/mesas_comandas"));
    } catch (const std::exception &e) {
        dialogos().erro(ctx, exceptionText(e));
    }
}

// ---- lists, instalment receipts and sharing ---------------------------------------------

void PdvController::buscarVendasOptionMenu(QWidget *ctx) {
    onShowError(ctx, [&] { pdv_pagamento::esperarRota(ganchos(), QStringLiteral("./buscar/")); });
}

// carregando, when given, runs the checks behind the caller's busy box; without it they run
// directly. An exception from them leaves the entry before a customer is asked for.
void PdvController::recebimentosOptionMenu(QWidget *ctx, const std::function<void(const std::function<void()> &)> &carregando) {
    onShowError(ctx, [&] {
        auto verificar = [this] {
            validarCaixaAberto();
            if (isDelivery())
                throw AppException(QStringLiteral("Módulo inacessível quando a ") + QStringLiteral("Negociação") +
                                   QStringLiteral(" for um Delivery."));
        };
        // Only the reads run behind the busy box: the customer list and the
        // receivables page open after it closed, or it would stay over them.
        if (carregando) carregando(verificar);
        else verificar();
        if (!venda.value()->cliente.value()) {
            if (ganchos().selecionarCliente) ganchos().selecionarCliente(ctx);
            else selecionarCliente(ctx);
        }
        // The customer list can be closed without a choice. That is no error: the entry just ends.
        if (!venda.value()->cliente.value()) return;
        auto v = venda.value();
        // The callback holds v, so the sale stays alive while the page is open and can be compared
        // with the one on the counter afterwards. A page closed without a list of receipts gives
        // another type, and nothing is set.
        ganchos().navegar(QStringLiteral("/recebimento_pagamento"), QVariant::fromValue(v->toDto()),
                          [this, v](const QVariant &r) {
                              // Only the sale the module was opened for takes the receipts.
                              if (venda.value() != v || r.metaType() != QMetaType::fromType<QList<RecebimentoPtr>>()) return;
                              v->setRecebimentos(r.value<QList<RecebimentoPtr>>());
                              emit vendaAlterada();
                          });
    });
}

namespace {

// A copy saved to a folder: the card offers to open it.
void oferecerAbrir(PdvController &c, QWidget *ctx, const std::optional<SharePluginResponse> &r) {
    // The offer needs a local path. A share by another mode, a dismissed one or an empty location
    // ends here without a question.
    if (!r || r->mode != EnumSharingMode::SO || !r->location || r->location->isEmpty()) return;
    if (c.ganchos().confirmar(ctx, QStringLiteral("Arquivo salvo"), *r->location, QStringLiteral("ABRIR"),
                              QStringLiteral("FECHAR")))
        QDesktopServices::openUrl(QUrl::fromLocalFile(*r->location));
}

}  // namespace

// Shares the last finished sale. Exceptions go to the caller, since neither this method nor
// compartilharNFCe shows them itself.
void PdvController::compartilharVendaNaoFiscal(QWidget *ctx) {
    const auto &u = ultimaVendaStore.value();
    const VendaPtr ultima = u ? u->venda.value() : nullptr;
    if (!ultima) throw AppException(QStringLiteral("Nenhuma venda para compartilhar."));
    const auto empresa = d_.dadosEmpresaService ? d_.dadosEmpresaService->getFirst() : std::nullopt;
    if (!empresa) throw AppException(QStringLiteral("Não foi possível carregar os dados da empresa."));
    const VendaDto dto = ultima->toDto();
    // Fetched by sale id at this moment, whereas compartilharNFCe takes the accounts kept with the
    // last sale. Without the service the sharing goes on with an empty list.
    const auto contas = d_.contaPagarReceberService ? d_.contaPagarReceberService->get(std::nullopt, dto.base.id)
                                                    : std::vector<ContaPagarReceberDto>{};
    oferecerAbrir(*this, ctx, d_.vendaService->compartilharVendaNaoFiscal(*empresa, contas, dto));
}

void PdvController::compartilharNFCe(QWidget *ctx) {
    const auto &u = ultimaVendaStore.value();
    const VendaPtr ultima = u ? u->venda.value() : nullptr;
    if (!ultima) throw AppException(QStringLiteral("Nenhuma venda para compartilhar."));
    const auto empresa = d_.dadosEmpresaService ? d_.dadosEmpresaService->getFirst() : std::nullopt;
    if (!empresa) throw AppException(QStringLiteral("Não foi possível carregar os dados da empresa."));
    oferecerAbrir(*this, ctx, d_.vendaService->compartilharNFCeOuRecebimento(ultima->toDto(), *empresa, u->contasPagarReceber));
}
