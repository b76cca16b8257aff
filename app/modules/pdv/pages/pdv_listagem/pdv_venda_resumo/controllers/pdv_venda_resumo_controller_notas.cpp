// The summary's fiscal notes: the sale's NFC-e, the NF-e that references it,
// the customer of that NF-e, the batch query and the cancellation; and the
// reprint and sharing of the sale.
#include "app/modules/pdv/pages/pdv_listagem/pdv_venda_resumo/controllers/pdv_venda_resumo_controller.h"

#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/conta_pagar_receber/services/conta_pagar_receber_service.h"
#include "app/modules/nfe_web_service_configuration/enums/ambiente_enum.h"
#include "app/modules/pdv/components/cliente_delivery/pdv_cliente_delivery_widget.h"
#include "app/modules/pdv/components/impressao_comprovantes/impressao_comprovantes_dialog.h"
#include "app/modules/pdv/components/stepper_finalizar_negociacao/dialog_confirmar_homologacao.h"
#include "app/modules/pdv/components/stepper_finalizar_negociacao/step_nota_fiscal.h"
#include "app/modules/pdv/components/stepper_finalizar_negociacao/stepper_finalizar_negociacao_dialog.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/services/wait_off_ui.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "libs/kordan/src/exceptions/connection_exception.h"
#include "platform/modular/modular.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <QVBoxLayout>

// What one run of note steps works on: a copy of the sale, the chosen customer and both notes,
// shared between the worker and the UI thread. The fields are read and written under the mutex
// while steps run. It lives as long as a step's closure holds the shared pointer.
struct PdvVendaResumoController::EstadoNota {
    std::mutex mutex;
    VendaDto venda{BaseDtoFields{}, {}, 1};
    std::optional<VendaClienteDto> cliente;
    std::optional<NotaFiscalDto> nfce;
    std::optional<NotaFiscalDto> nfe;
};

namespace {

// Thrown when the user backs out of a question that must be answered, so that the action ends
// there instead of going on with half an answer.
const QString kCancelada = QStringLiteral("Operação cancelada.");
const QString kClienteDiferente = QStringLiteral("CPF/CNPJ do cliente é diferente do que foi informado na venda.");

// The steps run on a worker; the controller's state lives on the UI thread.
template <class F>
void naUi(F &&f) {
    // A blocking queued call from the UI thread to itself would never return, so there the
    // function runs directly; the same goes when no application object exists.
    if (!qApp || QThread::currentThread() == qApp->thread()) {
        f();
        return;
    }
    // The caller waits until the UI thread has run the function, which is why capturing it, and
    // the caller's locals, by reference holds. Don't call this with the EstadoNota mutex locked:
    // the UI thread may be waiting for that mutex, and both would stop.
    QMetaObject::invokeMethod(qApp, [&f] { f(); }, Qt::BlockingQueuedConnection);
}

// Absent, empty and whitespace-only texts all count as blank.
bool vazio(const std::optional<QString> &t) { return !t || t->trimmed().isEmpty(); }

// Strips the mask so that documents compare by number: "123.456.789-09" gives "12345678909". An
// absent text gives an empty string.
QString digitos(const std::optional<QString> &t) {
    QString r;
    for (const QChar c : t.value_or(QString()))
        if (c.isDigit()) r += c;
    return r;
}

// The CPF, or the CNPJ without one.
std::optional<QString> documento(const VendaClienteDto &c) { return !vazio(c.cpfCliente) ? c.cpfCliente : c.cnpjCliente; }

// Masked on one side and plain on the other is still the same number.
void validarClienteDe(const VendaDto &venda, const std::optional<VendaClienteDto> &cliente) {
    // Reached when the question about a sale without customer was declined, since
    // inserirOuEditarClienteNFe then answers none instead of throwing.
    if (!cliente) throw VendaClienteNotaFiscalException(QStringLiteral("Nenhum cliente informado."));
    const QString doc = digitos(documento(*cliente));
    // The document typed for the sale's note must match the customer's. A blank one on the sale
    // sets no condition, but a customer without any document fails against one that is filled in.
    if (!vazio(venda.cpfCnpjNotaFiscal) && digitos(venda.cpfCnpjNotaFiscal) != doc)
        throw VendaClienteNotaFiscalException(kClienteDiferente);
    // The customer recorded on the sale is a second, separate condition: when it has a document,
    // the chosen customer must carry the same number, even if the note's own field was blank.
    if (venda.cliente) {
        const auto daVenda = documento(*venda.cliente);
        if (!vazio(daVenda) && digitos(daVenda) != doc) throw VendaClienteNotaFiscalException(kClienteDiferente);
    }
}

EnumAmbiente ambienteDe(const NotaFiscalDto &n) { return n.ambienteProducao ? EnumAmbiente::producao : EnumAmbiente::homologacao; }

// One line of the rich text question: bold label, then the value. Both are escaped, so a customer
// name such as "A & B" shows as typed and can't alter the formatting.
QString texto(const QString &rotulo, const QString &valor) {
    return QStringLiteral("<span style=\"font-weight:600\">") + rotulo.toHtmlEscaped() + QStringLiteral("</span>") +
           valor.toHtmlEscaped();
}

// The default for Telas::perguntarCliente. The buttons close the dialog with true or false;
// closing it in another way leaves no answer, which is passed on as none so that callers can tell
// it from CONTINUAR.
std::optional<bool> perguntarPorDialogo(QWidget *ctx, PdvVendaResumoController::PerguntaCliente tipo, const VendaClienteDto &c) {
    using P = PdvVendaResumoController::PerguntaCliente;
    auto *conteudo = new QLabel;
    conteudo->setObjectName(QStringLiteral("texto pergunta cliente"));
    conteudo->setWordWrap(true);
    DefaultDialogOptions o;
    o.showCancelButton = false;
    o.objectName = QStringLiteral("dialogo cliente nfe");
    QList<DialogAction> acoes;
    // Declared before the buttons because their handlers hold a reference to this pointer. It is
    // filled in once the dialog is built, further down, and must be set before the dialog runs, as
    // a click dereferences it.
    DefaultDialog *d = nullptr;
    auto acao = [&d](const QString &rotulo, bool valor) {
        return DialogAction::text(rotulo, [&d, valor] { d->closeWith(valor); }, QStringLiteral("Btn ") + rotulo.toLower());
    };
    switch (tipo) {
    case P::vendaSemCliente:
        o.title = QStringLiteral("Venda sem cliente");
        conteudo->setText(QStringLiteral("Para emitir uma NF-e é necessário inserir um cliente."));
        acoes << acao(QStringLiteral("INSERIR"), true);
        break;
    case P::dadosIncompletos:
        o.title = QStringLiteral("Dados incompletos");
        conteudo->setText(QStringLiteral("Cliente com dados incompletos para emissão da NF-e."));
        acoes << acao(QStringLiteral("EDITAR"), true);
        break;
    case P::clienteInformado: {
        o.title = QStringLiteral("Cliente informado");
        QStringList linhas{texto(QStringLiteral("Nome: "), c.nomeCliente)};
        // CPF goes first, the same preference as documento(): a customer with both numbers is
        // shown by CPF, one without CPF by CNPJ.
        const bool cpf = !vazio(c.cpfCliente);
        linhas << texto(cpf ? QStringLiteral("CPF: ") : QStringLiteral("CNPJ: "),
                        (cpf ? c.cpfCliente : c.cnpjCliente).value_or(QString()));
        if (!vazio(c.inscricaoEstadualCliente)) linhas << texto(QStringLiteral("IE: "), *c.inscricaoEstadualCliente);
        linhas << texto(QStringLiteral("Endereço: "), c.endereco ? c.endereco->enderecoCompleto() : QString());
        if (!vazio(c.foneCliente)) linhas << texto(QStringLiteral("Fone: "), *c.foneCliente);
        // The lines carry span and br tags, so this case sets the format explicitly; the other two
        // questions are plain sentences.
        conteudo->setTextFormat(Qt::RichText);
        conteudo->setText(linhas.join(QStringLiteral("<br>")));
        acoes << acao(QStringLiteral("EDITAR"), true) << acao(QStringLiteral("CONTINUAR"), false);
        break;
    }
    }
    o.actions = acoes;
    DefaultDialog dialogo(conteudo, o, DefaultDialog::hostFor(ctx));
    // From here the button handlers have a dialog to close; the actions were already handed over
    // in the options.
    d = &dialogo;
    DefaultDialog::runModal(&dialogo);
    const QVariant r = dialogo.answer();
    // An invalid variant means that no button answered. Converting it straight to bool would read
    // as false, that is, as CONTINUAR.
    if (!r.isValid()) return std::nullopt;
    return r.toBool();
}

}  // namespace

// Fills in each screen left empty with the application's own and keeps those given, so the other
// methods call telas_ without testing for an empty function. Two of the defaults hold this
// controller, which therefore has to outlive the stored functions' use.
void PdvVendaResumoController::setTelas(Telas t) {
    if (!t.confirmar)
        t.confirmar = [](QWidget *ctx, const QString &mensagem, const QString &confirmar) {
            return ConfirmDialog::confirm(ctx, std::nullopt, mensagem, confirmar);
        };
    if (!t.informarCpfCnpj) t.informarCpfCnpj = [](QWidget *ctx) { return InformarCpfCnpjClienteNotaDialog::show(ctx); };
    if (!t.perguntarCliente) t.perguntarCliente = perguntarPorDialogo;
    if (!t.paginaCliente)
        t.paginaCliente = [this](QWidget *, const VendaClienteDto &c) -> std::optional<VendaClienteDto> {
            PdvClienteDeliveryWidget::Params p;
            p.cidadeService = d_.cidadeService;
            p.clienteService = d_.clienteService;
            // The page is told to require the document and the address, the same data whose
            // absence makes inserirOuEditarClienteNFe treat a customer as incomplete.
            p.camposRequeridos = {CampoRequerido::cpfCnpj, CampoRequerido::endereco};
            p.clienteVenda = VendaClienteStoreFactory::fromDto(c);
            p.permitirPular = false;
            p.modoNotaFiscal = true;
            // Without a navigator there is nowhere to open the page; the answer is the same as
            // leaving it without a customer.
            if (!modular::Modular::navigator()) return std::nullopt;
            // Answered by the page, or as it leaves the stack by the back action.
            auto resposta = std::make_shared<std::optional<VendaClienteDto>>();
            modular::Modular::awaitAnswer([&](modular::ResultCallback fim) {
                // Set inside awaitAnswer because it needs the callback that ends the wait. A null
                // store leaves the answer empty, and the callback is called in both cases, or the
                // wait would not end through this path.
                p.concluido = [resposta, fim](std::shared_ptr<VendaClienteStore> s) {
                    if (s) *resposta = s->toDto();
                    fim({});
                };
                PdvClienteDeliveryWidget::abrir(std::move(p));
            });
            return *resposta;
        };
    if (!t.confirmarHomologacao) t.confirmarHomologacao = [](QWidget *ctx) { return DialogConfirmarHomologacao::show(ctx, EnumModelo::NFe); };
    if (!t.passos)
        t.passos = [](QWidget *ctx, QList<StepPtr> passos, bool notaConsumidor) {
            // The NFC-e step is left through success, a repair or the offline
            // issue; a failure none of them mends still offers "OK".
            if (notaConsumidor) StepperFinalizarNegociacaoDialog::show(ctx, std::move(passos));
            else StepperLoadingDialog::show(ctx, std::move(passos));
        };
    if (!t.erro) t.erro = [](QWidget *ctx, const QString &mensagem) { ErrorDialog::show(ctx, mensagem); };
    if (!t.reimprimir)
        t.reimprimir = [this](QWidget *ctx, ImpressaoComprovantesDados dados) {
            ImpressaoComprovantesDialog::Dependencias d;
            d.comprovantes = std::move(dados.comprovantes);
            d.config = std::move(dados.config);
            d.empresa = std::move(dados.empresa);
            d.contas = std::move(dados.contas);
            d.venda = std::move(dados.venda);
            d.notaFiscal = std::move(dados.notaFiscal);
            auto vendas = d_.vendaService;
            // Holds the service by its own shared pointer and not the controller, so the callback
            // doesn't depend on this object.
            d.reimprimirVenda = [vendas](const VendaDto &v) { vendas->reimprimirVenda(v); };
            ImpressaoComprovantesDialog::show(ctx, std::move(d));
        };
    telas_ = std::move(t);
}

// ---- reprint and sharing ----

void PdvVendaResumoController::imprimir(QWidget *ctx) {
    // The one copy of the sale the receipts print, without the removed
    // payment lines (the summary keeps them); it goes on to them moved. The
    // record as read: a live sale built of it and turned back would cost a
    // party order a long freeze before anything is shown.
    ImpressaoComprovantesDados dados;
    dados.venda = venda.value();
    auto &formas = dados.venda.pagamento.formasPagamento;
    // remove_if moves the lines to keep to the front and erase cuts off the rest: of three payment
    // lines with one deleted, two remain. This works on the copy, so the sale in the property
    // keeps all three.
    formas.erase(std::remove_if(formas.begin(), formas.end(), [](const VendaFormaPagamentoDto &f) {
                     return f.base.dataHoraDeletado.has_value();
                 }),
                 formas.end());
    // A reference into the data, not another copy. It is good until the data is moved into the
    // dialog at the end, so the queries below must come before that.
    const VendaDto &v = dados.venda;
    tarefa(QStringLiteral("Carregando dados da venda..."), [&] {
        dados.contas = d_.contaPagarReceberService->get(std::nullopt, v.base.id);
        dados.empresa = d_.dadosEmpresaService->getFirst();
        // Thrown inside tarefa, which takes the loading state back before passing the error on;
        // the reprint dialog is then not opened.
        if (!dados.empresa) throw AppException(QStringLiteral("Não foi possível carregar os dados da empresa."));
        if (v.idNotaFiscal) dados.notaFiscal = d_.notaFiscalService->getById(*v.idNotaFiscal);
    });
    dados.comprovantes = d_.comprovanteService;
    // Asked for at this moment, so the current settings apply; without the function the default
    // configuration is used.
    if (d_.configComprovantes) dados.config = d_.configComprovantes();
    telas_.reimprimir(ctx, std::move(dados));
}

// Loads the company and the sale's accounts, then lets the sale service share either the fiscal
// note or the plain receipt. The answer is whatever that service returns; a missing company throws
// before anything is shared.
std::optional<SharePluginResponse> PdvVendaResumoController::compartilhar() {
    const VendaDto v = venda.value();
    std::optional<SharePluginResponse> r;
    tarefa(QStringLiteral("Compartilhando venda..."), [&] {
        const auto empresa = d_.dadosEmpresaService->getFirst();
        if (!empresa) throw AppException(QStringLiteral("Não foi possível carregar os dados da empresa."));
        const auto contas = d_.contaPagarReceberService->get(std::nullopt, v.base.id);
        // A blank note id counts as no note, so such a sale is shared as non-fiscal.
        if (!vazio(v.idNotaFiscal)) r = d_.vendaService->compartilharNFCeOuRecebimento(v, *empresa, contas);
        else r = d_.vendaService->compartilharVendaNaoFiscal(*empresa, contas, v);
    });
    return r;
}

// ---- NFC-e ----

std::shared_ptr<PdvVendaResumoController::EstadoNota> PdvVendaResumoController::novoEstadoNota() const {
    // Reads the properties, so it belongs on the UI thread, before the steps start. Later changes
    // to the properties don't reach this copy: code that changes the sale or a note during a step
    // has to update both.
    auto e = std::make_shared<EstadoNota>();
    e->venda = venda.value();
    e->cliente = clienteNFe;
    e->nfce = nfce.value();
    e->nfe = nfe.value();
    return e;
}

// Decides which customer the NFC-e goes out with. It answers the sale's customer, an updated one
// or a new one holding just the document, and leaves it to the caller to put the result on the
// sale.
std::optional<VendaClienteDto> PdvVendaResumoController::informarCnpjCpfNotaAntesDeFinalizar(QWidget *ctx) {
    const VendaDto v = venda.value();
    const bool pedir = d_.solicitarCpf && d_.solicitarCpf();
    // Nothing is asked when the setting is off or missing, or when the customer already has a CPF
    // or CNPJ. The answer may be none, for a sale without customer.
    if (!pedir || (v.cliente && (!vazio(v.cliente->cpfCliente) || !vazio(v.cliente->cnpjCliente)))) return v.cliente;
    const auto resposta = telas_.informarCpfCnpj(ctx);
    // Closing or cancelling stops the whole emission, whereas confirming an empty field, handled
    // next, goes on without a document.
    if (!resposta || resposta->cancelado) throw AppException(kCancelada);
    if (resposta->cpfCnpj.trimmed().isEmpty()) return v.cliente;
    if (v.cliente) {
        // With a customer on the sale, the service updates it with the typed document; if it
        // answers nothing, the sale's customer stays as it was.
        const auto store = d_.clienteService->atualizarCnpjCpfCliente(resposta->cpfCnpj, VendaClienteStoreFactory::fromDto(v.cliente));
        return store ? std::optional(store->toDto()) : v.cliente;
    }
    VendaClienteDto novo;
    // Eleven digits are taken as a CPF and any other length as a CNPJ: "123.456.789-09" counts 11,
    // "12.345.678/0001-95" counts 14. The text is kept as typed, mask included.
    if (digitos(resposta->cpfCnpj).size() == 11) novo.cpfCliente = resposta->cpfCnpj;
    else novo.cnpjCliente = resposta->cpfCnpj;
    return novo;
}

// Settles the customer, asks for confirmation and runs the emission step. The step's closures
// share one EstadoNota, so a retry or the offline issue starts from what the attempt before it
// left behind.
void PdvVendaResumoController::emitirNFCe(QWidget *ctx) {
    {
        VendaDto v = venda.value();
        v.cliente = informarCnpjCpfNotaAntesDeFinalizar(ctx);
        // Must come before novoEstadoNota, which copies the sale from this property; otherwise the
        // step would issue the note without the customer just given.
        venda = v;
    }
    if (!telas_.confirmar(ctx, QStringLiteral("Emitir NFC-e?"), QStringLiteral("EMITIR"))) return;

    auto estado = novoEstadoNota();
    auto emitir = [this, estado](bool offline, bool tentarNovamente) {
        VendaDto v{BaseDtoFields{}, {}, 1};
        OpcoesEmissaoNotaFiscal o;
        {
            // The lock covers the copying alone. The service call below can take long, and holding
            // the mutex through it would block the UI thread whenever that needs the state.
            std::lock_guard l(estado->mutex);
            v = estado->venda;
            if (offline) o.cliente = estado->cliente;
        }
        o.emitirNotaOffline = offline;
        o.tentarNovamente = tentarNovamente;
        std::optional<NotaFiscalDto> nota;
        std::exception_ptr erro;
        try {
            nota = d_.vendaNotaFiscalService->emitirNotaFiscal(v, o);
        } catch (...) {
            // Held back instead of passed on at once: the note id and version in v must be stored
            // after a failure too. It is rethrown at the end so that the step still sees the
            // failure.
            erro = std::current_exception();
        }
        // The record keeps the note it sent (and its new version), so that a retry finds it.
        {
            std::lock_guard l(estado->mutex);
            estado->venda.idNotaFiscal = v.idNotaFiscal;
            estado->venda.versao = v.versao;
        }
        naUi([&] {
            // Just the two fields the emission changed are put on the current record, so anything
            // else changed in the property meanwhile survives.
            VendaDto atual = venda.value();
            atual.idNotaFiscal = v.idNotaFiscal;
            atual.versao = v.versao;
            venda = atual;
            if (nota) nfce = *nota;
        });
        if (erro) std::rethrow_exception(erro);
    };
    auto trail = std::make_shared<StepNotaFiscalTrail>(
        ctx, StepNotaFiscalTrail::Servicos{d_.produtoService, d_.vendaService, d_.clienteService, d_.cidadeService});
    // A sale saved during a repair replaces the one in the state, which the next attempt reads,
    // and the one on the page. Updating one alone would make the retry issue from old data or the
    // page show it.
    trail->onVendaSalva = [this, estado](const VendaDto &v) {
        {
            std::lock_guard l(estado->mutex);
            estado->venda = v;
        }
        naUi([&] { venda = v; });
    };
    // Turns null if the widget is destroyed while the step's closures still hold it, where a plain
    // pointer would dangle.
    QPointer<QWidget> contexto(ctx);
    auto step = std::make_shared<StepNotaFiscal>(
        [this, contexto, emitir] {
            // Shown here and not passed on.
            try {
                emitir(true, false);
            } catch (const std::exception &e) {
                telas_.erro(contexto, exceptionText(e));
            }
        },
        StepNotaFiscalHelper{}, [emitir](StepStore &, bool tentarNovamente) { emitir(false, tentarNovamente); }, trail);
    telas_.passos(ctx, {step}, true);
}

// ---- NF-e ----

void PdvVendaResumoController::verificarAmbiente() const {
    // Compares the NFC-e's environment with the application's. For example, a note issued in
    // homologation while the application runs in production is refused. Without an NFC-e there is
    // nothing to compare, and without modoHomologacao the application counts as production.
    const auto &n = nfce.value();
    if (!n) return;
    const EnumAmbiente app = d_.modoHomologacao && d_.modoHomologacao() ? EnumAmbiente::homologacao : EnumAmbiente::producao;
    if (ambienteDe(*n) != app)
        throw AppException(QStringLiteral("Ambiente de emissão da NF-e não pode ser diferente da NFC-e.\nNFC-e: ") +
                           enumDescricao(ambienteDe(*n)) + QStringLiteral("\nNF-e: ") + enumDescricao(app) + QStringLiteral("."));
}

// An authorized NF-e blocks another; a cancelled one, or one whose batch is in processing, passes.
// The NFC-e's presence is checked before its model and situation, which dereference it.
void PdvVendaResumoController::validarEmissaoNFe() const {
    if (situacao(nfe.value()) == EnumSituacaoNotaFiscal::autorizada)
        throw AppException(QStringLiteral("Já existe uma NF-e emitida para essa venda."));
    if (!nfce.value()) throw AppException(QStringLiteral("NFC-e não encontrada para esta venda."));
    verificarAmbiente();
    if (nfce.value()->modelo != EnumModelo::NFCe) throw AppException(QStringLiteral("Venda não possui NFC-e emitida."));
    if (situacao(nfce.value()) != EnumSituacaoNotaFiscal::autorizada)
        throw AppException(QStringLiteral("NFC-e da venda não está na situação Autorizada."));
}

void PdvVendaResumoController::validarCliente() const { validarClienteDe(venda.value(), clienteNFe); }

void PdvVendaResumoController::carregarClienteDoCadastro() {
    const VendaDto v = venda.value();
    // A customer typed just for the sale has no register id, so the sale's own data stays in use;
    // likewise when the register doesn't know the id.
    if (!v.cliente || vazio(v.cliente->idCliente) || !d_.clienteService) return;
    const auto registrado = d_.clienteService->getById(v.cliente->idCliente, true);
    if (!registrado) return;
    if (registrado->fields.dataHoraDeletado) throw ClienteVendaExcluidoException();
    VendaDto n = v;
    // Rebuilds the customer from the register but keeps the address id chosen on the sale.
    n.cliente = VendaClienteStoreFactory::fromClienteDto(*registrado, v.cliente->idClienteEndereco)->toDto();
    venda = n;
}

// Picks the customer in three stages: none at all, incomplete data, then complete. Declining the
// first question answers none; backing out of the other two throws. The jaEscolhido flag says that
// the customer comes from an earlier NF-e attempt and not from the sale.
std::optional<VendaClienteDto> PdvVendaResumoController::inserirOuEditarClienteNFe(QWidget *ctx,
                                                                                   const std::optional<VendaClienteDto> &cliente,
                                                                                   bool jaEscolhido) {
    // The customer page; without an answer, what it was given.
    auto pagina = [&](const std::optional<VendaClienteDto> &c) -> std::optional<VendaClienteDto> {
        const auto r = telas_.paginaCliente(ctx, c.value_or(VendaClienteDto{}));
        return r ? r : c;
    };
    using P = PerguntaCliente;
    if (!cliente) {
        // Comparing with an optional true puts "false" and "closed" together: neither opens the
        // page.
        if (telas_.perguntarCliente(ctx, P::vendaSemCliente, VendaClienteDto{}) == std::optional(true)) return pagina(cliente);
        return std::nullopt;
    }
    const bool semDocumento = vazio(cliente->cpfCliente) && vazio(cliente->cnpjCliente);
    if (semDocumento || !cliente->endereco || cliente->endereco->incompleto()) {
        if (telas_.perguntarCliente(ctx, P::dadosIncompletos, *cliente) == std::optional(true)) return pagina(cliente);
        throw AppException(kCancelada);
    }
    // The sale's own complete customer is accepted without a question; one chosen earlier is shown
    // first, so the user can confirm or edit it.
    if (!jaEscolhido) return cliente;
    const auto r = telas_.perguntarCliente(ctx, P::clienteInformado, *cliente);
    if (!r) throw AppException(kCancelada);
    return *r ? pagina(cliente) : cliente;
}

// Called by the step to correct the customer between attempts. The mutex is free while the page is
// open, so nobody waits on the user. The answer goes to the state, for the retry, and to
// clienteNFe, for a later emission; without one, both stay unchanged.
bool PdvVendaResumoController::editarClienteNFe(QWidget *ctx, EstadoNota &estado) {
    std::optional<VendaClienteDto> atual;
    {
        std::lock_guard l(estado.mutex);
        atual = estado.cliente;
    }
    const auto r = telas_.paginaCliente(ctx, atual.value_or(VendaClienteDto{}));
    if (!r) return false;
    clienteNFe = r;
    std::lock_guard l(estado.mutex);
    estado.cliente = r;
    return true;
}

NotaFiscalDto PdvVendaResumoController::setNFe(const NotaFiscalDto &nota) {
    nfe = nota;
    return nota;
}

// Builds the step that either issues the NF-e or queries its batch. With somenteConsulta it goes
// straight to the query, with no customer check, since nothing new is issued.
StepPtr PdvVendaResumoController::stepNFe(QWidget *ctx, std::shared_ptr<EstadoNota> estado, bool somenteConsulta) {
    QPointer<QWidget> contexto(ctx);
    // Stores a note in the state for the next attempt, then on the page. The inner block frees the
    // mutex before the switch to the UI thread, as naUi requires.
    auto guardar = [this, estado](const NotaFiscalDto &n) {
        {
            std::lock_guard l(estado->mutex);
            estado->nfe = n;
        }
        naUi([&] { setNFe(n); });
    };
    auto step = std::make_shared<StepNFe>(
        [this, contexto, estado] { return editarClienteNFe(contexto, *estado); }, StepNotaFiscalHelper{},
        [this, estado, guardar, somenteConsulta](StepStore &, bool) {
            VendaDto v{BaseDtoFields{}, {}, 1};
            std::optional<VendaClienteDto> cliente;
            std::optional<NotaFiscalDto> nfceAtual, nfeAtual;
            {
                std::lock_guard l(estado->mutex);
                v = estado->venda;
                cliente = estado->cliente;
                nfceAtual = estado->nfce;
                nfeAtual = estado->nfe;
            }
            const bool emProcessamento = nfeAtual && nfeAtual->situacao == EnumSituacaoNotaFiscal::loteEmProcessamento;
            if (somenteConsulta) {
                guardar(d_.vendaNotaFiscalService->consultarLoteNFe(nfeAtual.value_or(NotaFiscalDto{}).copyWith()));
                return;
            }
            validarClienteDe(v, cliente);
            // A batch already sent is queried again, not issued twice. This is the path a retry
            // takes once the catch below has stored a note in processing.
            if (emProcessamento) {
                guardar(d_.vendaNotaFiscalService->consultarLoteNFe(nfeAtual->copyWith()));
                return;
            }
            NotaFiscalDto r;
            try {
                r = d_.vendaNotaFiscalService->emitirNovaNotaFiscal(v, EnumModelo::NFe, cliente, nfceAtual);
            } catch (...) {
                // A batch the authority kept in processing is stored by the
                // note service: keep it so that it can be queried later.
                if (nfceAtual && nfceAtual->fields.id) {
                    const auto guardada = d_.notaFiscalService->getByIdNotaFiscalReferenciada(*nfceAtual->fields.id);
                    if (guardada && guardada->situacao == EnumSituacaoNotaFiscal::loteEmProcessamento) guardar(*guardada);
                }
                throw;
            }
            guardar(r);
        });
    if (somenteConsulta) {
        step->label = QStringLiteral("Consultar lote NF-e");
        step->labelLoading = QStringLiteral("Consultando lote NF-e...");
        step->labelSuccess = QStringLiteral("Lote consultado");
    }
    return step;
}

// The order matters: the checks come before any question, and the register is read before the
// customer is picked, so that venda already holds the current data when it is used below.
void PdvVendaResumoController::emitirNFe(QWidget *ctx) {
    validarEmissaoNFe();
    carregarClienteDoCadastro();
    if (!nfeLoteEmProcessamento()) {
        // Taken before the assignment overwrites clienteNFe: a customer left from an earlier
        // attempt has priority over the sale's and brings up the confirming question.
        const bool escolhido = clienteNFe.has_value();
        clienteNFe = inserirOuEditarClienteNFe(ctx, escolhido ? clienteNFe : venda.value().cliente, escolhido);
    }
    if (d_.modoHomologacao && d_.modoHomologacao() && !telas_.confirmarHomologacao(ctx)) return;
    telas_.passos(ctx, {stepNFe(ctx, novoEstadoNota(), false)}, false);
}

void PdvVendaResumoController::validarConsultaLoteNFe() const {
    // The check looks names up, which may take seconds: not on the screen's thread.
    if (!waitOffUi(QStringLiteral("Consultando lote NF-e..."), [] { return ConnectivityUtils::isOnline(); }))
        throw ConnectionException();
    verificarAmbiente();
    // The receipt number identifies the batch to query; a missing note and a blank number are
    // refused alike.
    if (!nfe.value() || vazio(nfe.value()->nRec)) throw AppException(QStringLiteral("Nota fiscal não possui número de recibo."));
}

void PdvVendaResumoController::consultarLoteNFe(QWidget *ctx) {
    validarConsultaLoteNFe();
    telas_.passos(ctx, {stepNFe(ctx, novoEstadoNota(), true)}, false);
}

void PdvVendaResumoController::cancelarNFe() {
    if (!nfe.value()) throw AppException(QStringLiteral("NF-e não encontrada."));
    if (situacao(nfe.value()) != EnumSituacaoNotaFiscal::autorizada)
        throw AppException(QStringLiteral("Somente NF-e na situação Autorizada pode ser cancelada."));
    tarefa(QStringLiteral("Cancelando NF-e..."), [&] {
        // The service gets a copy, so whatever it does to its argument can't change the note on
        // the page. The page takes the result only when it comes back cancelled; otherwise the
        // note shown stays as it was.
        NotaFiscalDto copia = nfe.value()->copyWith();
        const NotaFiscalDto r = d_.notaFiscalService->cancelar(copia);
        if (r.situacao == EnumSituacaoNotaFiscal::cancelada) setNFe(r);
    });
}
