/*
 * Changes the payment of a sale and takes it through charging, refund, finalisation and the till
 * operations. finalizarVenda is the centre: it checks and asks, stamps the sale, charges the
 * linked apps, hands a record to the finalisation steps and adopts the saved sale. Dialogs, routes
 * and the payment hub are reached through the replaceable functions of PdvPagamentoGanchos, which
 * the controller builds on first use. Payment forms are shared pointers, so a charge written on a
 * form is at once part of the sale. Menu entries run inside onShowError, which turns exceptions
 * into dialogs.
 */
#include "app/modules/pdv/pdv_controller_pagamento.h"
#include "app/modules/pdv/pdv_controller_atendimento.h"

#include "app/shared/exceptions/app_exception.h"

#include <cmath>

namespace pdv_pagamento {

// Only builds the form. It takes the sale's id but belongs to no payment until the caller adds it.
FormaPagamentoPtr novaFormaPagamento(const VendaStore &venda, EnumFormaPagamento forma, double valor, bool modificado,
                                     std::optional<QDateTime> vencimento, const QString &idDispositivo) {
    auto f = std::make_shared<VendaFormaPagamentoStore>();
    f->base = BaseStoreFields();
    f->idVenda = venda.base.value().id;
    f->idDispositivo = idDispositivo;
    f->formaPagamento = forma;
    f->valor = valor;
    f->modificado = modificado;
    f->vencimento = std::move(vencimento);
    return f;
}

void adicionarFormaPagamento(VendaStore &venda, EnumFormaPagamento forma, double valor, bool modificado,
                             std::optional<QDateTime> vencimento, const QString &idDispositivo,
                             const std::function<void(const FormaPagamentoPtr &)> &dadosPos) {
    // Zero, negative and NaN values are dropped without an error. The test comes first, so that
    // such a value does not leave an empty payment on a sale that had none.
    if (!(valor > 0) || std::isnan(valor)) return;
    if (!venda.pagamento.value()) venda.setPagamento(std::make_shared<VendaPagamentoStore>());
    auto f = novaFormaPagamento(venda, forma, valor, modificado, std::move(vencimento), idDispositivo);
    // Asked before the form is added: the controller's callback throws when the operator dismisses
    // the dialog, and the sale must then not hold a card form without its data.
    if (isCartao(forma) && dadosPos) dadosPos(f);
    venda.pagamento.value()->adicionarPagamento(f);
}

void removerFormaPagamento(VendaStore &venda, const FormaPagamentoPtr &forma) {
    const auto p = venda.pagamento.value();
    // Removing from a sale without payments is an error for the operator to see, not a silent
    // no-op.
    if (!p || p->getPagamentos().isEmpty()) throw AppException(QStringLiteral("Venda sem pagamento."));
    p->removerPagamento(forma);
}

PagamentoPtr prepararPagamento(VendaStore &venda, const QString &idDispositivo) {
    const auto atual = venda.pagamento.value();
    // A clone, because the payment page works on the sale's own payment and its edits would
    // otherwise reach the state to be restored. Null records that there was no payment.
    PagamentoPtr anterior = atual ? atual->clone() : nullptr;
    // A sale that is not an attendance starts over with one cash form for the full total: a sale
    // of 50.00 opens with 50.00 in cash, marked as not modified. An attendance keeps its payment,
    // which may hold parts already paid.
    if (!venda.isAtendimento()) {
        auto novo = std::make_shared<VendaPagamentoStore>();
        novo->adicionarPagamento(
            novaFormaPagamento(venda, EnumFormaPagamento::dinheiro, venda.valorTotal(), false, std::nullopt, idDispositivo));
        venda.setPagamento(novo);
    }
    return anterior;
}

// The forms that still have to go to a linked app. One with an active transaction is left out, so
// after a partial failure a new attempt covers the rest: of three card forms with the first one
// charged, two are returned.
QList<FormaPagamentoPtr> formasParaCobrar(const VendaStore &venda) {
    QList<FormaPagamentoPtr> r;
    if (const auto p = venda.pagamento.value())
        for (const auto &f : p->formasPagamentos())
            if (f->compativelComPOS() && !f->transacaoAtiva()) r << f;
    return r;
}

// Undoes what the payment page added, except for money already taken. Say anterior holds one saved
// form and the page added 30.00 in cash and a charged card of 20.00: the result is anterior plus
// the card, and the cash is dropped.
void restaurarPagamento(VendaStore &venda, const PagamentoPtr &anterior) {
    const auto atual = venda.pagamento.value();
    // A sale whose payment is gone counts as changed, so the earlier payment comes back.
    bool temNova = !atual;
    QList<FormaPagamentoPtr> cobradas;
    if (atual)
        for (const auto &f : atual->formasPagamentos()) {
            if (f->pagamentoSalvo()) continue;
            temNova = true;
            if (f->transacaoAtiva()) cobradas << f;
        }
    // A payment that holds nothing but saved forms, or no form at all, has nothing to undo and
    // stays as it is.
    if (!temNova) return;
    // With neither an earlier payment nor a charged form the result is null, which takes the
    // payment off the sale. The loop below does not touch that null, because it runs over the
    // charged forms and there are none.
    PagamentoPtr restaurado = anterior ? anterior : (cobradas.isEmpty() ? nullptr : std::make_shared<VendaPagamentoStore>());
    for (const auto &f : cobradas) restaurado->adicionarPagamento(f);
    venda.setPagamento(restaurado);
}

}  // namespace pdv_pagamento

// ---- the counter controller's payment, finalisation and till operations ---------

#include "app/app_controller.h"
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/nfe_config/services/i_nfe_config_service.h"
#include "app/modules/pagamento_integrado/services/i_pagamento_integrado_pos_service.h"
#include "app/modules/administrativo/pix_config/components/qr_code_pix_dialog.h"
#include "app/modules/administrativo/pix_config/services/pix_config_service.h"
#include "app/modules/pdv/components/caixa/pdv_caixa_operacoes.h"
#include "app/modules/pagamento_integrado/hub/pagamento_hub.h"
#include "app/modules/pagamento_integrado/hub/pagamento_hub_services.h"
#include "app/modules/administrativo/instituicao_financeira/services/instituicao_financeira_service.h"
#include "app/modules/pagamento_integrado/services/i_pagamento_integrado_config_service.h"
#include "app/modules/pdv/pages/pdv_pagamento/components/informar_dados_pos_dialog.h"
#include "app/modules/pdv/pages/pdv_pagamento/components/ordem_pagamento/ordem_pagamento_load_controller.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_ordem_pagamento/repositories/venda_ordem_pagamento_repository_local.h"
#include "app/modules/ordem_pagamento/services/i_ordem_pagamento_api_service.h"
#include "app/modules/pdv/pages/pdv_pagamento/components/selecionar_aplicativo_pos_vinculado_dialog.h"
#include "app/modules/pdv/submodules/venda/submodules/pagamento_integrado/dialogs/parcelamento_dialog.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/submodules/fechamento_caixa/stores/fechamento_caixa_store.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/dialogs/printer_error_dialog.h"
#include "app/shared/comprovante/impressao_comprovante_exceptions.h"
#include "app/shared/comprovante/i_comprovante_service.h"
#include "app/modules/administrativo/impressora_config/services/i_impressora_config_service.h"
#include "app/shared/components/dialogs/stepper_loading/step_store.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_controller.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/services/coleta_dados_util.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/shared_utils.h"
#include "libs/drovik/src/exceptions/printer_exception.h"
#include "platform/modular/modular.h"

#include <QAbstractScrollArea>
#include <QMenu>
#include <QPushButton>

#include <utility>

namespace {

QString minusculo(const QString &s) { return s.toLower(); }
const QString kNegociacao = QStringLiteral("Negociação");
const QString kNegociacoes = QStringLiteral("Negociações");

// The type behind an exception_ptr can be seen only by throwing it again. A null pointer and every
// other exception give false.
bool ehFalhaImpressora(std::exception_ptr e) {
    try {
        if (e) std::rethrow_exception(e);
    } catch (const PrinterException &) {
        return true;
    } catch (...) {
    }
    return false;
}


}  // namespace

// The defaults, made of the real dialogs and routes. Functions that are not set here, such as
// finalizacao, qrCodePix and sangriaSuprimento, are tested by their callers, which fall back on a
// built-in way.
std::shared_ptr<PdvPagamentoGanchos> PdvPagamentoGanchos::padrao() {
    auto g = std::make_shared<PdvPagamentoGanchos>();
    g->confirmar = [](QWidget *ctx, const QString &titulo, const QString &texto, const QString &ok,
                      const std::optional<QString> &cancelar) { return ConfirmDialog::confirm(ctx, titulo, texto, ok, cancelar); };
    g->navegar = [](const QString &rota, const QVariant &argumentos, std::function<void(const QVariant &)> aoFechar) {
        modular::Modular::to().push(rota, argumentos, [aoFechar](const QVariant &r) {
            if (aoFechar) aoFechar(r);
        });
    };
    g->eventoVenda = [](bool grid, const VendaDto &v) { ColetaDadosUtil::venda(grid, v); };
    g->menuCliente = [](QWidget *ctx, const QPoint &posicao, bool abrirCadastro) -> std::optional<QString> {
        QMenu menu(ctx);
        menu.setObjectName(QStringLiteral("menu cliente"));
        menu.addAction(QStringLiteral("Buscar"));
        menu.addAction(QStringLiteral("Abrir cadastro"))->setEnabled(abrirCadastro);
        menu.addAction(QStringLiteral("Limpar"));
        // The position is already on the screen (where the entry was pressed).
        QAction *a = modular::Modular::execMenu(menu, posicao);
        if (!a) return std::nullopt;
        // The answer is the label itself, so the code that reads it depends on these three texts;
        // a dismissed menu gives an empty value.
        return a->text();
    };
    g->informarDadosPos = [](QWidget *ctx, const std::vector<InstituicaoFinanceiraDto> &i, const std::optional<NfeConfigDto> &c,
                             FormaPagamentoPtr f) { return InformarDadosPosDialog::show(ctx, i, c, std::move(f)); };
    // An empty list until ganchos() puts the institution service in its place.
    g->instituicoes = [] { return std::vector<InstituicaoFinanceiraDto>{}; };
    g->abrirRota = [](const QString &rota, std::function<void()> aoFechar) {
        modular::Modular::to().push(rota, {}, [aoFechar](const QVariant &) {
            if (aoFechar) aoFechar();
        });
    };
    g->fecharPagina = [](QWidget *naPagina) {
        // Closes the page that holds the given widget, which need not be the one on top.
        if (auto *nav = modular::Modular::navigator()) nav->popPage(nav->pageOf(naPagina));
    };
    g->voltarPara = [](const QString &rota) { pdv_navegacao::voltarPara(rota); };
    // Weak on purpose: the hub lambda is stored inside g through cobrar and cancelarTransacao, and
    // a shared pointer there would keep g alive for ever.
    std::weak_ptr<PdvPagamentoGanchos> fraco = g;
    auto hub = [fraco]() -> std::shared_ptr<PagamentoHub> {
        auto g = fraco.lock();
        // novoHub is looked up at each use, so it can be set after this function has returned, as
        // ganchos() does. Until then charges and refunds end in this message.
        if (!g || !g->novoHub) throw AppException(QStringLiteral("Pagamento integrado indisponível neste caixa."));
        return g->novoHub();
    };
    g->cobrar = [hub](QWidget *ctx, const VendaFormaPagamentoDto &forma, std::pair<int, int> posicao,
                      const std::shared_ptr<LoadingDialogController> &loader, const std::vector<PagamentoIntegradoPOSDto> &apps) {
        PdvPagamentoIntegradoTransacao::Escolhas e;
        e.pos = [ctx, forma, posicao](const std::vector<PagamentoIntegradoPOSDto> &lista) -> std::optional<PagamentoIntegradoPOSDto> {
            std::vector<TerminalVinculado> terminais;
            for (const auto &a : lista) terminais.push_back({a.nome, a.possuiPix});
            const auto i = SelecionarAplicativoPOSVinculadoDialog::show(
                ctx, terminais, QStringLiteral("Pagamento Integrado"), forma,
                QStringLiteral("Forma de pagamento %1/%2").arg(posicao.first).arg(posicao.second));
            // The dialog answers with a position in the list. It is checked before the conversion
            // to size_t, which would turn a negative answer into a huge index; with three apps, 0
            // to 2 are valid.
            if (!i || *i < 0 || *i >= int(lista.size())) return std::nullopt;
            return lista[size_t(*i)];
        };
        e.parcelamento = [ctx, posicao] { return ParcelamentoDialog::show(ctx, posicao.first, posicao.second); };
        e.novoHub = hub;
        auto futuro = PdvPagamentoIntegradoTransacao::cobrar(
            [ctx](const QString &mensagem, const QString &titulo) { ConfirmDialog::ok(ctx, mensagem, titulo); }, forma, loader,
            apps, e);
        // The hook is synchronous for its callers: the charge runs as a future and is waited for
        // here, so cobrarPagamentosIntegrados gets the app and the transaction as a plain result.
        return modular::Modular::waitFor(futuro);
    };
    g->cancelarTransacao = [hub](const PagamentoIntegradoPOSDto &app, const VendaFormaPagamentoDto &forma) {
        PagamentoHubCancelamentoTransacaoService servico(hub());
        return modular::Modular::waitFor(servico.cancelarTransacao(app, forma));
    };
    // Runs the charging steps in one dialog and tells whether they all finished. The list must not
    // be empty, since its first step starts the controller; cobrarPagamentosIntegrados returns
    // earlier when there is nothing to charge.
    g->passosCobranca = [](QWidget *ctx, const QList<StepPtr> &passos, const std::shared_ptr<LoadingDialogController> &loader) {
        // Outlives the dialog made below, which works on it.
        const auto dono = std::make_unique<StepperLoadingController>(true, passos.first(), passos);
        auto *controller = dono.get();
        bool finalizado = false;
        // One button: OK after a printer failure (the charge stands, the
        // receipt is skipped and the next forms are still charged), CANCELAR
        // otherwise; while a step runs it asks the charge to abort.
        QPointer<StepperLoadingDialog> dialogo;
        // dialogo and finalizado are captured by reference. That holds because execAnswer below
        // runs the dialog while this frame still exists.
        QList<DialogAction> acoes{DialogAction([controller, &dialogo, &finalizado, loader, passos](QWidget *parent) {
            auto *b = new QPushButton(QStringLiteral("CANCELAR"), parent);
            b->setObjectName(QStringLiteral("Btn Cancelar Cobranca"));
            QPointer<QPushButton> botao(b);
            // The label follows the kind of failure of whichever step fails. The guarded pointer
            // covers a step that fails after the button is gone, because the steps can outlive the
            // dialog.
            for (const auto &p : passos)
                p->onError = [botao](std::exception_ptr e) {
                    if (botao) botao->setText(ehFalhaImpressora(e) ? QStringLiteral("OK") : QStringLiteral("CANCELAR"));
                };
            QObject::connect(b, &QPushButton::clicked, b, [controller, &dialogo, &finalizado, loader, botao] {
                auto atual = controller->stepCurrent.value();
                if (!atual) return;
                // A click during a running step only asks for the abort, and the dialog stays open
                // until the step ends. The message callback goes first, or the next progress
                // message of the charge would overwrite the cancellation text.
                if (atual->statusLoading()) {
                    loader->setMessageCallback({});
                    atual->labelLoading = QStringLiteral("Solicitando cancelamento...");
                    loader->setCancel(true);
                    return;
                }
                // The charge itself succeeded, so the step is turned into a success and its
                // exception cleared before the controller is started again for the following
                // forms.
                if (atual->statusError() && ehFalhaImpressora(atual->exception.value())) {
                    if (botao) botao->setText(QStringLiteral("CANCELAR"));
                    atual->setException();
                    atual->setStatus(EnumStepStatus::success);
                    controller->init();
                    return;
                }
                // Any other state closes the dialog. The result is taken from the controller, so
                // giving up after a failed charge reports false.
                finalizado = controller->operacaoFinalizada.value();
                if (dialogo) dialogo->closeWith(QVariant());
            });
            return b;
        })};
        StepperLoadingDialog d(passos, acoes, controller, true, DefaultDialog::hostFor(ctx));
        dialogo = &d;
        d.execAnswer();
        // The dialog can also end without the button having been pressed, so the controller is
        // asked once more.
        finalizado = finalizado || controller->operacaoFinalizada.value();
        return finalizado;
    };
    return g;
}

// Made once and then reused, so a function replaced by a caller stays replaced. If
// ganchosPagamento is already set, it is used as it is and the services below are not connected to
// it.
PdvPagamentoGanchos &PdvController::ganchos() {
    if (!ganchosPagamento) {
        ganchosPagamento = PdvPagamentoGanchos::padrao();
        // The hub and the institutions of this installation, from the counter's services.
        if (auto app = d_.appController)
            ganchosPagamento->novoHub = [app]() -> std::shared_ptr<PagamentoHub> {
                // Looked up each time a hub is made, not when the hook is set; a service that is
                // not registered gives the operator a message in place of a null pointer.
                auto config = modular::Modular::tryGet<IPagamentoIntegradoConfigService>();
                if (!config) throw AppException(QStringLiteral("Pagamento integrado indisponível neste caixa."));
                return PagamentoHub::novo(std::make_shared<PagamentoHubContextoApp>(app), config);
            };
        if (auto instituicoes = d_.instituicaoFinanceiraService)
            ganchosPagamento->instituicoes = [instituicoes] { return instituicoes->getAllInstituicoes(); };
    }
    return *ganchosPagamento;
}

// One object for the life of the controller. Device and operator are passed as functions, so a
// change of operator is seen by the next operation; without an application controller the device
// id is an empty string and the operator is absent.
std::shared_ptr<PdvCaixaOperacoes> PdvController::caixaOperacoes() {
    if (!caixaOperacoes_) {
        auto app = d_.appController;
        caixaOperacoes_ = std::make_shared<PdvCaixaOperacoes>(PdvCaixaOperacoes::Dependencias{
            d_.fechamentoCaixaService, d_.sangriaService, d_.suprimentoService, d_.impressoraConfigService,
            d_.configComprovantesService, d_.comprovanteService,
            [app] { return app ? app->baseCentralizada.idDispositivo.value() : QString(); },
            [app]() -> std::optional<QString> {
                if (!app || !app->operador.value()) return std::nullopt;
                return app->operador.value()->base().id;
            }});
    }
    return caixaOperacoes_;
}

// Built on first use from what this counter has. A missing service does not prevent the object
// from being made: its function is left unset or replaced by one that throws.
std::shared_ptr<OrdemPagamentoLoadController> PdvController::ordemPagamentoLoadController() {
    if (!ordemPagamento_) {
        OrdemPagamentoLoadController::Dependencias d;
        if (auto api = d_.ordemPagamentoApiService) {
            d.buscarOrdemPagamentoApi = [api](int numero) { return api->getById(numero); };
            d.removerOrdemPagamentoApi = [api](int numero) { api->cancelarOrdemPagamento(numero); };
        } else {
            // Stands in for the missing API so that an attempt ends in a readable message. The
            // removal wraps it in a second lambda because it returns no order.
            auto semServico = [](int) -> OrdemPagamentoDto {
                throw AppException(QStringLiteral("Ordens de pagamento indisponíveis neste caixa."));
            };
            d.buscarOrdemPagamentoApi = semServico;
            d.removerOrdemPagamentoApi = [semServico](int n) { semServico(n); };
        }
        d.configPosService = modular::Modular::tryGet<IOrdemPagamentoConfigPosService>();
        if (auto vendas = d_.vendaService) d.salvarVenda = [vendas](const VendaStore &v) { vendas->saveOrUpdate(v.toDto(), {}); };
        std::shared_ptr<IVendaOrdemPagamentoRepositoryLocal> ordens = modular::Modular::tryGet<IVendaOrdemPagamentoRepositoryLocal>();
        // A registered repository has precedence; the local one is made only in its absence.
        if (!ordens) ordens = std::make_shared<VendaOrdemPagamentoRepositoryLocal>();
        d.atualizarVendaOrdemPagamento = [ordens](const VendaOrdemPagamentoDto &o) { ordens->atualizarVendaOrdemPagamento(o); };
        auto operacoes = caixaOperacoes();
        // Holds the shared pointer, so the till operations live as long as this function can be
        // called.
        d.idDispositivo = [operacoes] { return operacoes->idDispositivo(); };
        ordemPagamento_ = std::make_shared<OrdemPagamentoLoadController>(std::move(d));
    }
    return ordemPagamento_;
}

// The common frame of the menu entries. A cancelled operation ends silently, a printer failure
// gets its own dialog and the rest is shown as text. The specific handlers have to stand before
// std::exception, which would otherwise catch the types derived from it.
void PdvController::onShowError(QWidget *ctx, const std::function<void()> &operacao) {
    try {
        operacao();
    } catch (const OperationCanceledException &) {
    } catch (const PrinterException &e) {
        PrinterErrorDialog::show(ctx, std::current_exception());
    } catch (const std::exception &e) {
        dialogos().erro(ctx, exceptionText(e));
    }
}

// ---- till ---------------------------------------------------------------------------

void PdvController::abrirCaixa(const std::optional<QString> &idDispositivo, double valor, const QDateTime &dataHora) {
    // Without a device the till of this counter is opened.
    caixaOperacoes()->abrirCaixa(idDispositivo.value_or(caixaOperacoes()->idDispositivo()), valor, dataHora);
}

bool PdvController::realizarSangria(double valor, const std::optional<QString> &o) { return caixaOperacoes()->realizarSangria(valor, o); }
bool PdvController::realizarSuprimento(double valor, const std::optional<QString> &o) {
    return caixaOperacoes()->realizarSuprimento(valor, o);
}
bool PdvController::verificaImpressora() { return caixaOperacoes()->verificaImpressora(); }

void PdvController::imprimirSangriaSuprimento(bool isSangria, const std::optional<QString> &observacao, double valor) {
    caixaOperacoes()->imprimirSangriaSuprimento(isSangria, observacao, valor);
    // Takes over the receipt settings the operations object holds after printing, so the counter
    // does not go on with an older copy. A print that throws leaves the counter's copy as it was.
    configComprovantes = caixaOperacoes()->configComprovantes();
}

namespace {
// Common path of withdrawal and supply: the cash in the till is read behind a busy box, then the
// dialog opens with it. A replaced sangriaSuprimento takes the place of the built-in dialog.
void abrirMovimento(PdvController &c, QWidget *ctx, SangriaSuprimentoType tipo) {
    c.onShowError(ctx, [&] {
        double emCaixa = 0;
        auto servico = c.dependencias().fechamentoCaixaService;
        const QString id = c.caixaOperacoes()->idDispositivo();
        c.dialogos().progresso(ctx, QStringLiteral("Carregando totais em caixa..."), [&] {
            // Checked inside the busy box. On a closed till the exception ends the whole entry, so
            // the movement dialog does not open.
            c.validarCaixaAberto();
            const auto caixa = FechamentoCaixaStore::fromDto(servico->getCurrent(id));
            // A missing closing record counts as no cash, not as an error.
            emCaixa = caixa ? caixa->valorEmCaixaDinheiro() : 0;
            return 0.0;
        });
        if (c.ganchos().sangriaSuprimento) c.ganchos().sangriaSuprimento(ctx, tipo, emCaixa);
        else SangriaSuprimentoDialog::show(ctx, c.caixaOperacoes(), tipo, emCaixa);
    });
}
}  // namespace

void PdvController::totaisEmCaixaOptionMenu(QWidget *ctx) {
    onShowError(ctx, [&] {
        pdv_pagamento::esperarRota(ganchos(), QStringLiteral("./fechamento_caixa/totais_caixa_dispositivos"),
                                   QVariantMap{{QStringLiteral("read_only"), false},
                                               {QStringLiteral("id_dispositivo"), caixaOperacoes()->idDispositivo()}});
        // The till may have been opened or closed there.
        verificarCaixaAberto();
    });
}

void PdvController::buscarSangriaSuprimentoOptionMenu(QWidget *ctx) {
    onShowError(ctx, [&] { ganchos().navegar(QStringLiteral("./buscar/buscar_sangrias_suprimentos"), {}, {}); });
}

void PdvController::abrirGavetaOptionMenu(QWidget *ctx) {
    onShowError(ctx, [&] {
        validarCaixaAberto();
        const auto impressora = d_.impressoraConfigService ? d_.impressoraConfigService->getFirst() : std::nullopt;
        // Checked before the right to open the drawer, so nobody is fetched to authorise an
        // operation that has no printer to carry it out.
        if (!impressora) throw PrinterNotConfiguredException();
        // An admin, or a counter without an application controller, opens the drawer without a
        // question; a refused authorisation ends the entry silently.
        if (d_.appController && !d_.appController->operadorAdmin() &&
            !dialogos().solicitarPermissaoAdmin(ctx, QStringLiteral("Permissão concedida para abrir a gaveta de dinheiro"),
                                                QStringLiteral("Usuário sem permissão para abrir a gaveta."),
                                                EnumTipoAutenticacao::abrirGaveta))
            return;
        auto comprovantes = d_.comprovanteService;
        if (!comprovantes) throw PrinterNotConfiguredException();
        dialogos().progresso(ctx, QStringLiteral("Abrindo gaveta..."), [&] {
            comprovantes->abrirGaveta(*impressora);
            return 0.0;
        });
    });
}

void PdvController::configuracoesNfceOptionMenu(QWidget *ctx) {
    onShowError(ctx, [&] {
        pdv_pagamento::esperarRota(ganchos(), QStringLiteral("/nfe_config/"));
        // The page may have stored other settings, so the counter's copy is read again once the
        // wait for the page is over.
        carregarNfeConfig();
    });
}

void PdvController::menuFiscal(QWidget *ctx) {
    onShowError(ctx, [&] { ganchos().navegar(QStringLiteral("/paf/"), {}, {}); });
}

void PdvController::sangriaOptionMenu(QWidget *ctx) { abrirMovimento(*this, ctx, SangriaSuprimentoType::Sangria); }
void PdvController::suprimentoOptionMenu(QWidget *ctx) { abrirMovimento(*this, ctx, SangriaSuprimentoType::Suprimento); }

// Tells the caller whether the counter is being left. It stays false when the operator keeps the
// sale, when the authorisation is refused or when an exception comes before that decision.
bool PdvController::sairCaixaOptionMenu(QWidget *ctx, bool requestConfirmation) {
    bool sair = false;
    onShowError(ctx, [&] {
        // A sale without changes, or a caller that does not ask for confirmation, leaves with
        // neither the question nor the check of rights.
        if (requestConfirmation && venda.value()->alterada()) {
            if (!ganchos().confirmar(ctx, QStringLiteral("Descartar operação e sair do caixa?"), QString(),
                                     QStringLiteral("Descartar e sair"), QStringLiteral("Cancelar")))
                return;
            // Dropping changes needs the right to cancel. Any AppException from the check leads to
            // the admin question here, whereas cancelarOperacaoOptionMenu reacts only to the
            // missing right.
            try {
                if (d_.appController) d_.appController->verificaOperadorPodeCancelar();
            } catch (const AppException &) {
                if (!dialogos().solicitarPermissaoAdmin(ctx, QStringLiteral("Permissão concedida para cancelar a venda."),
                                                        QStringLiteral("Usuário sem permissão para efetuar o cancelamento."),
                                                        EnumTipoAutenticacao::cancelamentoVenda))
                    return;
            }
        }
        sair = true;
        // Nothing is saved: the unsaved changes of the sale are dropped.
        const auto &v = venda.value();
        // The kind of sale decides where to go, with delivery tested first. An attendance returns
        // to its board, or to the closing list if it was opened from there, and a plain sale goes
        // to the dashboard.
        const QString destino = v->isDelivery()      ? QStringLiteral("/delivery")
                                : v->isAtendimento() ? (v->finalizacaoAtendimentos ? QStringLiteral("/mesas_comandas/finalizar_comandas")
                                                                                   : QStringLiteral("/mesas_comandas"))
                                                     : QStringLiteral("/dashboard");
        if (ganchos().voltarPara) ganchos().voltarPara(destino);
    });
    return sair;
}

void PdvController::voltarAoCaixa(QWidget *ctx) {
    onShowError(ctx, [&] {
        // Has to be reset on both ways out, or the counter would stay in its loading state. The
        // exception is thrown on so that onShowError can still show it.
        isLoading = true;
        try {
            limparVenda();
            if (ganchos().fecharPagina) ganchos().fecharPagina(ctx);
        } catch (...) {
            isLoading = false;
            throw;
        }
        isLoading = false;
    });
}

// ---- payment forms --------------------------------------------------------------------

bool PdvController::verificaInformacoesPosHabilitado() const {
    const auto &c = nfeConfig.value();
    // Settings that were never loaded and an NFC-e flag that is absent both count as off.
    return c && c->isNfcHabilitada.value_or(false) && c->informacoesPosHabilitado;
}

std::vector<InstituicaoFinanceiraDto> PdvController::getInstituicoesFinanceiras() {
    return ganchos().instituicoes ? ganchos().instituicoes() : std::vector<InstituicaoFinanceiraDto>{};
}

void PdvController::informarDadosAdicionaisPos(QWidget *ctx, const std::shared_ptr<VendaFormaPagamentoStore> &forma) {
    if (!nfeConfig.value()) return;
    // A dismissed dialog becomes a cancelled operation. onShowError swallows it silently, and the
    // form has not been added at this point.
    if (!ganchos().informarDadosPos(ctx, getInstituicoesFinanceiras(), nfeConfig.value(), forma))
        throw OperationCanceledException();
}

void PdvController::adicionarFormaPagamento(QWidget *ctx, EnumFormaPagamento tipo, double valor, bool modificado,
                                            std::optional<QDateTime> vencimento) {
    // If the callback throws, the call ends before the signal, and the list of forms is unchanged.
    pdv_pagamento::adicionarFormaPagamento(*venda.value(), tipo, valor, modificado, std::move(vencimento),
                                           caixaOperacoes()->idDispositivo(), [&](const FormaPagamentoPtr &f) {
                                               if (verificaInformacoesPosHabilitado()) informarDadosAdicionaisPos(ctx, f);
                                           });
    emit vendaAlterada();
}

void PdvController::removerFormaPagamento(const std::shared_ptr<VendaFormaPagamentoStore> &forma) {
    pdv_pagamento::removerFormaPagamento(*venda.value(), forma);
    emit vendaAlterada();
}

void PdvController::pagamento(QWidget *ctx, bool irDiretoAoPagamento, bool) {
    onShowError(ctx, [&] {
        auto v = venda.value();
        // A delivery goes to its own payment page first, unless the caller asks to skip it; its
        // payment is then not prepared here.
        if (v->isDelivery() && !irDiretoAoPagamento) {
            ganchos().abrirRota(QStringLiteral("./pdv_pagamento_delivery"), {});
            return;
        }
        performAction([&] {
            // Prepared before the route opens, so the page already finds the default cash form.
            // The callback keeps both the sale and the earlier payment until the page closes.
            auto anterior = pdv_pagamento::prepararPagamento(*v, caixaOperacoes()->idDispositivo());
            emit vendaAlterada();
            // Only the sale the page was opened for is restored: after a
            // finished sale the counter already holds a new one.
            ganchos().abrirRota(QStringLiteral("./pdv_pagamento"), [this, v, anterior] {
                if (venda.value() == v) pdv_pagamento::restaurarPagamento(*v, anterior);
                emit vendaAlterada();
            });
        });
    });
}

// True means the finalisation may go on, which includes the cases where no code has to be shown.
// False comes from the dialog, when it was refused or closed without an answer.
bool PdvController::showDialogQrCodePix(QWidget *ctx) {
    try {
        if (d_.pagamentoIntegradoPOSService)
            for (const auto &app : d_.pagamentoIntegradoPOSService->getAll())
                if (app.possuiPix) return true;
        const auto config = d_.pixConfigService ? d_.pixConfigService->getFirst() : std::nullopt;
        // Without a key, or with Pix switched off for the counter, the sale goes on without a
        // code.
        if (!config || !config->chavePix || config->chavePix->trimmed().isEmpty() || !config->caixaHabilitado) return true;
        auto v = venda.value();
        QList<double> parcelas;
        // Only unsaved Pix forms are shown. With 20.00 saved earlier and 30.00 just added, the
        // dialog gets one part of 30.00.
        if (const auto p = v->pagamento.value())
            for (const auto &f : p->formasPagamentos())
                if (f->formaPagamento.value() == EnumFormaPagamento::pix && !f->pagamentoSalvo()) parcelas << f->valor.value();
        if (parcelas.isEmpty()) return true;
        const QString origem = v->isDelivery() ? QStringLiteral("DELIVERY") : QStringLiteral("VENDA");
        auto imprimir = [this](const QString &payload, int total, int parcela, const QString &valor) {
            imprimirQrCodePix(payload, total, parcela, valor);
        };
        const auto resposta = ganchos().qrCodePix ? ganchos().qrCodePix(ctx, *config, parcelas, origem, imprimir)
                                                  : QrCodePixDialog::show(ctx, *config, parcelas, origem, imprimir);
        return resposta.value_or(false);
    } catch (const std::exception &e) {
        throw AppException(QStringLiteral("Erro ao buscar sua chave pix. \n") + exceptionText(e));
    }
}

void PdvController::imprimirQrCodePix(const QString &payload, int total, int parcela, const QString &valor) {
    if (!d_.comprovanteService) throw PrinterNotConfiguredException();
    d_.comprovanteService->imprimirQrCodePix(payload, total, parcela, valor, configComprovantes.habilitadoLogoEmpresa);
}

bool PdvController::verificaDescontoVenda(const DescontoDto &desconto) {
    if (!d_.appController || d_.appController->operadorAdmin()) return true;
    auto v = venda.value();
    // A discount that exceeds the present one neither in reais nor in percentage needs no check,
    // so lowering it is always allowed.
    if (desconto.descontoReais <= v->preco.descontoReaisTotal() && desconto.descontoPercentual <= v->descontoPercentual.value())
        return true;
    const double maximo = d_.appController->descontoMaximoPorOperadorCaixa();
    // Item discounts count towards the same limit. If the limit comes to 10.00 and the items
    // already take 4.00, a sale discount of 6.00 passes and one of 6.01 does not.
    return !(desconto.descontoReais + v->valorTotalDescontoReaisItens() > v->preco.valorMaximoDescontoReais(maximo));
}

// Also writes the reais into the caller's object: a base of 59.90 with 10 percent gives 5.99.
void PdvController::setDescontoGlobal(DescontoDto &desconto) {
    // The sale keeps the percent; the reais follow from the answer's base.
    desconto.descontoReais = ext::toRound(desconto.valorTotal * desconto.descontoPercentual / 100, 2);
    venda.value()->setDescontoPercentual(desconto.descontoPercentual);
    emit vendaAlterada();
}

// ---- refunds on linked apps -------------------------------------------------------------

void PdvController::cancelarTransacoesPOS(QWidget *ctx, const std::shared_ptr<VendaFormaPagamentoStore> &formaPagamento) {
    cancelarTransacoesPOS(ctx, formaPagamento, nullptr);
}

// Without a form, every form of the sale is gone through. The first failure throws and leaves the
// forms after it unrefunded, while the ones before it are already marked as cancelled. loader may
// be null and only serves the messages.
void PdvController::cancelarTransacoesPOS(QWidget *, const std::shared_ptr<VendaFormaPagamentoStore> &formaPagamento,
                                          const std::shared_ptr<LoadingDialogController> &loader) {
    QList<FormaPagamentoPtr> formas;
    if (formaPagamento) formas << formaPagamento;
    else if (const auto p = venda.value()->pagamento.value()) formas = p->formasPagamentos();
    for (const auto &f : formas) {
        // Forms that were never charged have nothing to return, and Pix forms are not refunded by
        // this method.
        if (!f->transacaoAtiva() || f->formaPagamento.value() == EnumFormaPagamento::pix) continue;
        const auto t = f->transacao.value();
        const auto idApp = t->idConfigPagamentoIntegradoPos.value_or(QString());
        if (idApp.trimmed().isEmpty())
            // A terminal attached to the device has no counterpart here.
            throw AppException(QStringLiteral("Não foi possível cancelar a transação."));
        std::optional<PagamentoIntegradoPOSDto> app;
        if (d_.pagamentoIntegradoPOSService)
            for (const auto &a : d_.pagamentoIntegradoPOSService->getAll())
                if (a.fields.id == idApp) app = a;
        // The refund has to go through the app that made the charge. Once that app is unlinked,
        // the operator is told which authorisation is concerned.
        if (!app)
            throw AppException(QStringLiteral("O aplicativo que realizou a transação \"") + t->codigoAutorizacao.value_or(QString()) +
                               QStringLiteral("\" não está mais vinculado com este dispositivo."));
        if (!ganchos().cancelarTransacao) throw AppException(QStringLiteral("Não foi possível cancelar a transação."));
        const auto resposta = ganchos().cancelarTransacao(*app, f->toDto());
        // The cancellation date is the proof of the refund; an answer without one is treated as a
        // refusal, and the transaction stays active on the form.
        if (!resposta.dataHoraCancelada) throw AppException(QStringLiteral("Não foi possível cancelar a transação."));
        // Written before the receipt is printed, so a printer failure cannot lose the record of a
        // refund already made.
        t->setCancelada(*resposta.dataHoraCancelada);
        if (loader) loader->setMessage(QStringLiteral("Pagamento cancelado"));
        if (d_.comprovanteService && d_.comprovanteService->temImpressoraHabilitada() && configComprovantes.habilitadoTransacaoPOS) {
            if (loader) loader->setMessage(QStringLiteral("Imprimindo comprovante..."));
            if (d_.configComprovantesService) configComprovantes = d_.configComprovantesService->getConfig();
            try {
                d_.comprovanteService->imprimirComprovanteTransacaoPOS(f->toDto(), configComprovantes.habilitadoLogoEmpresa);
            } catch (const std::exception &e) {
                // The refund stands; the receipt is only reported.
                Logger::saveLogFile(e, std::nullopt);
            }
        }
    }
}

// ---- charging on linked apps -------------------------------------------------------------

bool PdvController::cobrarPagamentosIntegrados(QWidget *ctx, const std::vector<PagamentoIntegradoPOSDto> &aplicativos) {
    auto v = venda.value();
    // A delivery to an address without advance charging is not charged now. The answer is true,
    // because there is nothing here to hold up the finalisation.
    if (const auto d = v->delivery.value())
        if (d->tipoEntrega.value() == EnumDeliveryTipoEntrega::entregaNoEndereco &&
            (!d->pagamento.value() ||
             d->pagamento.value()->momentoCobranca.value() != EnumDeliveryMomentoCobranca::cobrancaAntecipada))
            return true;
    const auto cobrar = pdv_pagamento::formasParaCobrar(*v);
    // No step list is built without forms, and passosCobranca relies on that.
    if (cobrar.isEmpty()) return true;
    const auto todas = v->pagamento.value()->formasPagamentos();
    auto loader = std::make_shared<LoadingDialogController>(QStringLiteral("Aguarde..."));
    QList<StepPtr> passos;
    for (const auto &f : cobrar) {
        // Counted among all forms of the payment, not among the ones to charge: cash followed by
        // two cards gives the titles 2/3 and 3/3.
        const int n = int(todas.indexOf(f)) + 1;
        const int total = int(todas.size());
        auto passo = std::make_shared<StepStore>(
            QStringLiteral("Pagamento %1/%2 de ").arg(n).arg(total) + ext::money(f->valor.value()), QStringLiteral("Aguarde..."),
            [this, ctx, f, n, total, loader, aplicativos](StepStore &step, bool) {
                // A retry starts clean. Without the reset of the cancel flag, a cancellation asked
                // for in the previous attempt would still stand when the new charge begins.
                step.setException();
                loader->setCancel(false);
                loader->setMessageCallback([&step](const QString &m) { step.labelLoading = m; });
                // The message callback refers to the step. This guard removes it on every way out,
                // including an exception, so later messages of the shared loader do not reach a
                // step that has ended.
                struct Desliga {
                    std::shared_ptr<LoadingDialogController> l;
                    ~Desliga() { l->setMessageCallback({}); }
                } desliga{loader};
                loader->setMessage(QStringLiteral("Aguarde..."));
                if (f->transacaoAtiva()) {
                    // A retry after a charge that went through: nothing is charged again.
                    loader->setMessage(QStringLiteral("Transação já realizada..."));
                    modular::Modular::pause(1000);
                } else {
                    // The result goes onto the form right away, before the receipt. If printing
                    // then fails, the form already has its transaction, and a new attempt takes
                    // the branch above in place of charging the customer twice.
                    const auto [app, transacao] = ganchos().cobrar(ctx, f->toDto(), {n, total}, loader, aplicativos);
                    f->transacao = VendaFormaPagamentoTransacaoStoreFactory::fromDto(transacao.toDto(app));
                    // A card brand the enumeration does not know is stored as outros and does not
                    // fail the charge.
                    f->setBandeiraCartao(enumGetByValue<EnumBandeiraCartao>(transacao.bandeiraCartao).value_or(EnumBandeiraCartao::outros));
                    f->setCnpjInstituicaoFinanceira(transacao.cnpjInstituicaoFinanceira);
                }
                if (d_.comprovanteService && d_.comprovanteService->temImpressoraHabilitada() &&
                    configComprovantes.habilitadoTransacaoPOS) {
                    loader->setMessage(QStringLiteral("Imprimindo comprovante..."));
                    if (d_.configComprovantesService) configComprovantes = d_.configComprovantesService->getConfig();
                    // Not caught here, unlike in the refund: a printer failure makes the step
                    // fail, and the dialog in passosCobranca then offers OK to go on.
                    d_.comprovanteService->imprimirComprovanteTransacaoPOS(f->toDto(), configComprovantes.habilitadoLogoEmpresa);
                }
            },
            std::nullopt, true);
        // The charge opens dialogs of its own, for the app and the instalments, and widgets may be
        // used only on the UI thread.
        passo->actionOnUiThread = true;
        passos << passo;
    }
    return ganchos().passosCobranca(ctx, passos, loader);
}

// ---- finalisation ------------------------------------------------------------------------

bool PdvController::showDialogConfirmarTroco(QWidget *ctx) {
    return ganchos().confirmar(ctx, QStringLiteral("Confirmar troco"),
                               QStringLiteral("Você está finalizando uma ") + minusculo(kNegociacao) +
                                   QStringLiteral(" com o troco de ") + ext::money(venda.value()->valorTroco()) + QStringLiteral("."),
                               QStringLiteral("CONFIRMAR"), std::nullopt);
}

// True only when the sale was saved and the counter holds its rebuilt form. With finalizar false
// the sale is stored without being closed and without a note, as salvarAtendimento needs. v keeps
// the sale the operation began with, even after venda is replaced.
bool PdvController::finalizarVenda(QWidget *ctx, bool finalizar) {
    auto v = venda.value();
    // Runs before the try block, as does the till check: an attendant who is not chosen or a
    // closed till throws to the caller and is not shown here.
    adicionarOperadorNosItens(ctx);
    // Saving an attendance without payment is allowed with the till closed, and so is a delivery.
    if (!v->isDelivery() && (!v->isAtendimento() || v->temPagamento())) validarCaixaAberto();
    auto reler = [this] {
        if (d_.configComprovantesService) configComprovantes = d_.configComprovantesService->getConfig();
    };
    // The single way out for each stop inside the try block. The finishing date may already be set
    // when a later question is refused, and an abandoned sale must not keep it.
    auto parar = [&] {
        v->setDataHoraFinalizada(std::nullopt);
        reler();
        return false;
    };
    auto selecionar = [this](QWidget *c) {
        if (ganchos().selecionarCliente) ganchos().selecionarCliente(c);
        else selecionarCliente(c);
    };
    try {
        // A table's copy made stale on another terminal (or by a move
        // confirmed late) is refreshed on screen, never written.
        if (!atendimentoAtual(ctx)) return parar();
        // Consumption limit of a table or tab.
        if (v->isAtendimento() && v->alterada() && d_.appController) {
            const auto &cfg = d_.appController->configMesasComandas();
            const bool ligado = cfg && cfg->limiteConsumo.habilitado;
            const double limite = ligado ? cfg->limiteConsumo.valor : 0;
            const double restante = ext::toRound(v->valorRestante(), 2);
            // Reaching the limit exactly is allowed. With a limit of 100.00 and 120.00 still to
            // pay, the question names an excess of 20.00.
            if (ligado && restante > limite) {
                if (!ganchos().confirmar(ctx, QStringLiteral("Limite excedido"),
                                         QStringLiteral("O limite de consumo excedeu ") + ext::money(restante - limite) +
                                             QStringLiteral(" neste atendimento.\n\nLimite: ") + ext::money(limite) +
                                             QStringLiteral("\nValor do atendimento: ") + ext::money(restante),
                                         QStringLiteral("PERMITIR"), QStringLiteral("VOLTAR")))
                    return parar();
                // Confirming is enough for an admin; any other operator also needs an
                // authorisation, and a refusal stops the save.
                if (!d_.appController->operadorAdmin()) {
                    const auto at = v->atendimento.value();
                    const QString lugar = at && at->avulso() ? QStringLiteral("do atendimento ") + at->identificador.value()
                                                             : QStringLiteral("da ") + v->tituloVendaDisplay().toLower();
                    if (!dialogos().solicitarPermissaoAdmin(
                            ctx, QStringLiteral("Permissão concedida para alterar o limite de consumo ") + lugar + QStringLiteral("."),
                            QStringLiteral("Usuário sem permissão para autorizar o consumo."), EnumTipoAutenticacao::limiteConsumo))
                        return parar();
                }
            }
        }
        // Store credit needs a customer.
        if (v->temPagamentoEmCrediario()) {
            // Asked, then tested again, because the customer list can be closed without a choice.
            if (!v->cliente.value()) selecionar(ctx);
            if (!v->cliente.value())
                throw AppException(QStringLiteral("O cliente deve ser informado para ") + minusculo(kNegociacoes) +
                                   QStringLiteral(" com a forma de pagamento \"Crediário\"."));
            pdv_pagamento::registrarClienteDaVenda(*this, ctx, selecionar);
        }
        // The sale counts as finished only when it is paid in full and the caller wants it closed;
        // a partly paid one is saved without the date.
        if (v->valorPago() >= v->valorTotal() && finalizar) v->setDataHoraFinalizada(QDateTime::currentDateTime());
        // Large change is often a typing error in the amount received, so 200.00 and above is
        // confirmed while 199.99 passes without a question.
        if (v->valorTroco() >= 200 && !showDialogConfirmarTroco(ctx)) return parar();
        // The questions about the note make sense only for a sale that is closed now, has items
        // left and is no delivery, on a counter with NFC-e enabled.
        const bool confirmacoesNfce = !v->itensNaoCancelados().isEmpty() && nfcHabilitada() && finalizar && !v->isDelivery();
        if (confirmacoesNfce) {
            if (d_.appController && d_.appController->modoHomologacao.value()) {
                const bool confirmou = ganchos().confirmarHomologacao ? ganchos().confirmarHomologacao(ctx)
                                                                      : showDialogConfirmarModoHomologacao(ctx);
                if (!confirmou) return parar();
            }
            const bool documento = ganchos().informarCpfCnpjNota ? ganchos().informarCpfCnpjNota(ctx)
                                                                 : informarCnpjCpfNotaAntesDeFinalizar(ctx);
            if (!documento) return parar();
        }
        // Stamping.
        v->calcularValorFormasPagamentoOperacao();
        const QString dispositivo = caixaOperacoes()->idDispositivo();
        if (!v->codigoDispositivo.value() && d_.appController)
            v->setCodigoDispositivo(d_.appController->baseCentralizada.codigoDispositivo.value());
        v->setIdDispositivo(dispositivo);
        v->idOperador = d_.appController && d_.appController->operador.value()
                            ? d_.appController->operador.value()->base().id
                            : std::nullopt;
        // The next number goes only to a new sale without one, so an attendance saved again keeps
        // its number.
        if (!v->base.value().dataHoraCriado && !v->numeroAtendimento.value() && configComprovantes.habilitadoNumeroAtendimento)
            v->numeroAtendimento = configComprovantes.proximoNumeroAtendimento;
        if (const auto p = v->pagamento.value())
            for (const auto &f : p->getPagamentos())
                if (!f->pagamentoSalvo()) f->idDispositivo = dispositivo;
        // Validated before any card is charged: a sale that cannot be saved should fail while no
        // money has moved.
        if (d_.vendaService) {
            const auto dto = v->toDto();
            dialogos().progresso(ctx, QStringLiteral("Aguarde..."), [&] {
                d_.vendaService->validarVenda(dto);
                return 0.0;
            });
        }
        // A note above 10,000.00 needs a customer.
        const auto &nfe = d_.appController ? d_.appController->nfeConfigDto() : std::nullopt;
        // Strictly above the amount: 10000.00 passes, 10000.01 asks for a customer.
        if (nfe && nfe->isNfcHabilitada.value_or(false) && !v->cliente.value() && v->valorTotal() > 10000) {
            if (!ganchos().confirmar(ctx, QStringLiteral("Selecionar Cliente"),
                                     QStringLiteral("O valor total da ") + minusculo(kNegociacao) +
                                         QStringLiteral(" ultrapassa o valor permitido pelo Sefaz para emitir NFC-e sem "
                                                        "cliente.\nPor favor, selecione um cliente."),
                                     QStringLiteral("SELECIONAR CLIENTE"), std::nullopt))
                return parar();
            selecionar(ctx);
        }
        // Card and Pix forms on linked apps.
        if (d_.pagamentoIntegradoPOSService) {
            const auto apps = d_.pagamentoIntegradoPOSService->getAll();
            // A charge that was given up stops the finalisation. Forms already charged keep their
            // transaction, so the next attempt skips them.
            if (!apps.empty() && !cobrarPagamentosIntegrados(ctx, apps)) return parar();
        }
        // A second record, made after the charges, so that it carries the transactions and card
        // brands the validated one could not have.
        auto dto = v->toDto();
        const bool uf = dadosEmpresa && dadosEmpresa->endereco.cidade &&
                        dadosEmpresa->endereco.cidade->siglaEstado == QLatin1String("RS");
        // The note needs something to report: items not cancelled, service fees, or net receipts
        // when the company is in RS. NFC-e must also be enabled, and the sale must be closed now
        // and not be a delivery.
        const bool emitir = (!v->itensNaoCancelados().isEmpty() || v->valorTotalTaxasServico() > 0 ||
                             (v->valorTotalLiquidoRecebimentos() > 0 && uf)) &&
                            nfcHabilitada() && !v->isDelivery() && finalizar;
        // The record goes to the steps, not a copy of it (a party order's is a large one).
        std::optional<VendaDto> salva;
        if (ganchos().finalizacao) {
            // Cleared before the hook runs, so that the flag can come only from this finalisation.
            // A hook that does not go through _finalizarNegociacao leaves it false, and the sale
            // is then rebuilt here.
            vendaSalvaPelosPassos_ = false;
            salva = ganchos().finalizacao(ctx, finalizar, emitir, std::move(dto));
            if (!salva) return parar();
            // The counter's own steps took the saved sale back already: a
            // party order built once more held the window after its dialog.
            if (!std::exchange(vendaSalvaPelosPassos_, false)) venda = VendaStoreFactory::fromDto(*salva);
        } else {
            // An empty record to write into: the stepper fills it through the pointer.
            salva.emplace(BaseDtoFields{}, std::vector<VendaItemDto>{}, 1);
            if (!_finalizarNegociacaoStepper(ctx, finalizar, emitir, std::move(dto), &*salva)) return parar();
        }
        // The steps left the sale rebuilt from the saved record.
        auto nova = venda.value();
        if (!ultimaVendaStore.value()) ultimaVendaStore = std::make_shared<UltimaVendaStore>();
        ultimaVendaStore.value()->setVenda(nova);
        nova->dataHoraCriado = QDateTime::currentDateTime();
        topScroll(scrollControllerProdutos.data());
        // The sale has changed the stock, so the product list is filtered again, but only when the
        // screen depends on stock.
        if (apenasProdutosComEstoque || exibirEstoque) filtrarProdutos(true);
        // Read again so that the next sale starts from the current settings, among them the next
        // attendance number.
        reler();
        if (ganchos().eventoVenda) ganchos().eventoVenda(exibirProdutosEmGrid.value(), *salva);
        emit vendaAlterada();
        return true;
    } catch (const OperationCanceledException &) {
        // A cancelled operation is no error: the sale is put back without a message.
        return parar();
    } catch (const std::exception &e) {
        dialogos().erro(ctx, exceptionText(e));
        return parar();
    }
}

void PdvController::salvarAtendimento(QWidget *ctx) {
    onShowError(ctx, [&] {
        auto v = venda.value();
        // Plain sales, and attendances opened to be closed, have no save of their own and are
        // ignored without a message.
        if (!v->isAtendimento() || v->finalizacaoAtendimentos) return;
        if (finalizarVenda(ctx, false)) {
            // finalizarVenda has just recorded this attendance as the last sale. It was only
            // saved, not closed, so the record is emptied again.
            if (ultimaVendaStore.value()) ultimaVendaStore.value()->reset();
            // Back to the board that opened the counter (it reloads when the
            // counter closes); pushing another board would leave this counter
            // live below it, both boards sharing one controller.
            auto *nav = modular::Modular::navigator();
            bool quadroNaPilha = false;
            // The whole stack is searched, not just the page below, because the board can lie
            // deeper. Without a navigator the board counts as absent and is opened as a new route.
            if (nav)
                for (const auto &r : nav->routes())
                    if (r.name.startsWith(QStringLiteral("/mesas_comandas"))) quadroNaPilha = true;
            if (quadroNaPilha) pdv_navegacao::voltarMesasComandas(QStringLiteral("/mesas_comandas"));
            else ganchos().abrirRota(QStringLiteral("/mesas_comandas/"), {});
        }
    });
}

// ---- observation and sale discount -------------------------------------------------------

void PdvController::adicionarObservacaoVenda(const std::optional<QString> &texto) {
    const QString t = texto.value_or(QString()).trimmed();
    // A text of blanks only is stored as no observation, not as an empty one.
    venda.value()->observacao = t.isEmpty() ? std::nullopt : std::optional(t);
    emit vendaAlterada();
}

void PdvController::observacaoVendaOptionMenu(QWidget *ctx) {
    onShowError(ctx, [&] {
        validarCaixaAberto();
        const auto texto = dialogos().observacao(ctx, QStringLiteral("Observação da venda"), venda.value()->observacao.value());
        // A dismissed dialog gives no value and keeps the present observation; an emptied text is
        // a value and removes it.
        if (texto) adicionarObservacaoVenda(texto);
    });
}

void PdvController::descontoGlobalOptionMenu(QWidget *ctx) {
    onShowError(ctx, [&] {
        auto v = venda.value();
        // A pending payment order was made for the present amount, so one order that forbids
        // changes is enough to refuse the discount.
        for (const auto &o : v->ordensPagamento.value())
            if (o && !o->podeAlterarVenda())
                throw AppException(QStringLiteral("Não é permitido alterar o desconto com ordem de pagamento pendente."));
        DescontoDto atual{v->preco.baseCalculoDesconto(), v->preco.descontoReaisTotal(), v->descontoPercentual.value(),
                          TipoDesconto::DescontoPercentual};
        auto resposta = dialogos().desconto(ctx, atual);
        if (!resposta) return;
        // The admin is asked only when the limit is exceeded. A refusal leaves the discount of the
        // sale as it was.
        if (!verificaDescontoVenda(*resposta) &&
            !dialogos().solicitarPermissaoAdmin(ctx, QStringLiteral("Desconto máximo excedido."),
                                                QStringLiteral("Desconto máximo excedido."), EnumTipoAutenticacao::descontoVenda))
            return;
        setDescontoGlobal(*resposta);
    });
}

void PdvController::abrirGavetaSemExibirErro() { caixaOperacoes()->abrirGavetaSemExibirErro(); }

std::optional<NfeConfigDto> PdvController::carregarNfeConfig() {
    // Replaces the counter's copy even when the read finds nothing, so settings that no longer
    // exist do not linger. Without the service the copy becomes empty, which
    // verificaInformacoesPosHabilitado treats as off.
    nfeConfig = d_.nfeConfigService ? d_.nfeConfigService->getFirst() : std::nullopt;
    return nfeConfig.value();
}
