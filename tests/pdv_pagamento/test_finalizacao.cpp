/*
 * Exercises finishing a sale through PdvController: the questions asked beforehand, the charges
 * and refunds sent to payment terminals, and the note and discount of the sale. The Finalizacao
 * fixture swaps services and interface hooks for recording fakes, so a test adds payment forms,
 * calls finalizarVenda and reads what was asked and saved. FinalizacaoNoHub adds a local hub,
 * whose aoInvocar handler must be set before a charge or refund starts because it produces the
 * answer the client waits for. The hooks read resposta and hub_ when they run, so a test can
 * change either after the controller is built.
 */
#include "app/modules/pagamento_integrado/services/i_pagamento_integrado_pos_service.h"
#include "app/modules/pdv/pdv_controller_pagamento.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "libs/drovik/src/exceptions/printer_exception.h"
#include "tests/caixa/caixa_fakes.h"
#include "tests/pdv/pdv_fixture.h"
#include "tests/pdv_pagamento/pagamento_support.h"
#include "tests/pagamento_integrado/hub_de_teste.h"
#include "tests/venda/venda_fixture.h"
#include "tests/support/guardado.h"
#include "tests/support/espera.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

namespace {

// Serves the linked apps from a list that the test fills directly. Saving hands the record back
// unchanged and deleting has no effect, so neither alters apps.
struct AplicativosFalsos : IPagamentoIntegradoPOSService {
    std::vector<PagamentoIntegradoPOSDto> apps;
    std::vector<PagamentoIntegradoPOSDto> getAll() const override { return apps; }
    PagamentoIntegradoPOSDto saveOrUpdate(PagamentoIntegradoPOSDto r) override { return r; }
    void deleteRecord(PagamentoIntegradoPOSDto) override {}
};

// The receipt service with a terminal receipt that fails once.
struct ComprovantePos : FakeComprovante {
    // Number of prints still to fail. A failing print takes one off before throwing, so 1 makes
    // the first receipt fail and lets the next one through.
    int falhas = 0;
    QStringList recibos;
    bool temImpressoraHabilitada() override { return true; }
    void imprimirComprovanteTransacaoPOS(const VendaFormaPagamentoDto &f, bool) override {
        if (falhas > 0) {
            --falhas;
            throw PrinterCommunicationErrorException();
        }
        // Reached when the print did not throw, so recibos lists the successful receipts in order.
        recibos << enumDescricao(f.formaPagamento);
    }
};

// Switches on receipts for terminal transactions in the inherited settings; the receipt test also
// copies these settings into the controller.
struct ConfigPos : FakeConfigComprovantes {
    ConfigPos() { config.habilitadoTransacaoPOS = true; }
};

}  // namespace

// Holds the fakes through shared pointers, so the controller and the test work on the same
// objects. What the hooks are asked to do piles up in perguntas, salvas and clientesPedidos, which
// a test with several cases has to clear between them.
class Finalizacao : public PdvFixture {
protected:
    void SetUp() override {
        PdvFixture::SetUp();
        // Swaps three dependencies for the fakes. The lambda reads the members through this, so it
        // hands over whatever they point to when it runs.
        ajustar_ = [this](PdvController::Dependencias &d) {
            d.pagamentoIntegradoPOSService = apps_;
            d.comprovanteService = comprovante_;
            d.configComprovantesService = config_;
        };
    }
    // Builds a controller whose sale has a single item priced at total, so the amount due is known
    // exactly. The hooks start from padrao and three are replaced by versions that answer at once
    // without opening a window.
    PdvController &controlador(double total) {
        PdvController &c = criar();
        c.venda = VendaStoreFactory::fromDto(fixture::venda({fixture::item(QStringLiteral("a"), total)}));
        auto g = PdvPagamentoGanchos::padrao();
        // Recorded as title and text joined by a bar. The reply is read when the question comes,
        // which lets a test set resposta after building the controller and adding the forms.
        g->confirmar = [this](QWidget *, const QString &t, const QString &texto, const QString &, const std::optional<QString> &) {
            perguntas << t + QStringLiteral("|") + texto;
            return resposta;
        };
        // Records finalizar, emitir and the presence of a finishing date as 0 or 1, so a plain
        // save reads "0 0 0". Returning the same sale plays a successful save.
        g->finalizacao = [this](QWidget *, bool finalizar, bool emitir, const VendaDto &dto) -> std::optional<VendaDto> {
            salvas << QStringLiteral("%1 %2 %3").arg(finalizar).arg(emitir).arg(dto.dataHoraFinalizada.has_value());
            return dto;
        };
        // Counts the request and picks nobody, so a sale without a customer stays without one.
        g->selecionarCliente = [this](QWidget *) { ++clientesPedidos; };
        c.ganchosPagamento = g;
        return c;
    }
    std::shared_ptr<AplicativosFalsos> apps_ = std::make_shared<AplicativosFalsos>();
    std::shared_ptr<ComprovantePos> comprovante_ = std::make_shared<ComprovantePos>();
    std::shared_ptr<ConfigPos> config_ = std::make_shared<ConfigPos>();
    QStringList perguntas;
    QStringList salvas;
    bool resposta = true;
    int clientesPedidos = 0;
};

// The limit is inclusive: on a sale of 100, paying 300 leaves a change of 200 and asks, while
// 299.99 leaves 199.99 and does not.
TEST_F(Finalizacao, TrocoDe200PerguntaE19999Nao) {
    struct Caso {
        double pago;
        bool pergunta;
    };
    for (const Caso &caso : {Caso{300, true}, Caso{299.99, false}}) {
        perguntas.clear();
        PdvController &c = controlador(100);
        c.adicionarFormaPagamento(nullptr, EnumFormaPagamento::dinheiro, caso.pago);
        resposta = false;
        const bool ok = c.finalizarVenda(nullptr, true);
        // The reply is set to no in both cases, so the sale that asks is not finished and the one
        // that does not ask goes through.
        EXPECT_EQ(ok, !caso.pergunta) << caso.pago;
        EXPECT_EQ(perguntas.size(), caso.pergunta ? 1 : 0) << caso.pago;
        if (caso.pergunta) {
            EXPECT_EQ(perguntas[0], QStringLiteral("Confirmar troco|Você está finalizando uma negociação com o troco de ") +
                                        ext::money(200) + QStringLiteral("."));
            // A declined question leaves the sale unfinished and unsaved.
            EXPECT_FALSE(c.venda.value()->dataHoraFinalizada.value());
            EXPECT_TRUE(salvas.isEmpty());
        }
    }
}

// Checks two rules about the customer. A Crediário form without one is refused with an error and a
// single request to pick a customer; with NFC-e enabled, a total above 10000 raises a question
// about selecting one.
TEST_F(Finalizacao, CrediarioSemClienteENotaAcimaDe10000) {
    PdvController &c = controlador(50);
    c.adicionarFormaPagamento(nullptr, EnumFormaPagamento::crediario, 50);
    EXPECT_FALSE(c.finalizarVenda(nullptr, true));
    EXPECT_EQ(clientesPedidos, 1);
    EXPECT_EQ(dialogos_->erros, QStringList{QStringLiteral(
                                    "O cliente deve ser informado para negociações com a forma de pagamento \"Crediário\".")});
    EXPECT_FALSE(c.venda.value()->dataHoraFinalizada.value());

    NfeConfigDto nfe;
    nfe.isNfcHabilitada = true;
    // Set before the loop builds its controllers; the Crediário part above ran without these
    // settings.
    app_->bindableNfeConfigDto().setValue(nfe);
    // Here the limit is exclusive: 10000.00 is saved without a question, while 10000.01 asks and,
    // with the reply no, makes finalizarVenda return false.
    for (double total : {10000.0, 10000.01}) {
        perguntas.clear();
        salvas.clear();
        PdvController &d = controlador(total);
        d.adicionarFormaPagamento(nullptr, EnumFormaPagamento::dinheiro, total);
        resposta = false;
        // Comparing doubles with == works here because total is a copy of the same literal, not
        // the result of a calculation.
        EXPECT_EQ(d.finalizarVenda(nullptr, false), total == 10000.0) << total;
        EXPECT_EQ(perguntas.size(), total == 10000.0 ? 0 : 1) << total;
        if (!perguntas.isEmpty()) {
            EXPECT_TRUE(perguntas[0].startsWith(QStringLiteral("Selecionar Cliente|")));
        }
        // Saving a paid sale without finishing leaves it unfinished.
        if (total == 10000.0) {
            EXPECT_EQ(salvas, QStringList{QStringLiteral("0 0 0")});
        }
    }
}

// The charges go through the program's hub client to a local payment hub
// that answers as the linked app would.
class FinalizacaoNoHub : public Finalizacao {
public:
    using Json = nlohmann::ordered_json;
    // The certificate authority is created once for the suite and shared by its hubs. It has to
    // exist before SetUp runs, since CaDoHub::ca is dereferenced there.
    static void SetUpTestSuite() { CaDoHub::criar(); }
    static void TearDownTestSuite() { CaDoHub::destruir(); }

protected:
    // The base SetUp comes first, then a hub and one linked app are added. The id app-1 is what a
    // transaction stores to name the app that charged it, and the serial pos-1 is what the
    // requests to the hub carry.
    void SetUp() override {
        Finalizacao::SetUp();
        hub_ = std::make_unique<FakeHub>(*CaDoHub::ca, PagamentoHubEncryterAes(kChaveHub, kIvHub));
        PagamentoIntegradoPOSDto app;
        app.fields.id = QStringLiteral("app-1");
        app.nome = QStringLiteral("POS balcão");
        app.serial = QStringLiteral("pos-1");
        apps_->apps = {app};
    }
    PdvController &comHub(double total) {
        PdvController &c = controlador(total);
        // Looks up hub_ when a connection is wanted, not when the hook is set, so the client
        // reaches the hub that the fixture holds at that moment.
        c.ganchos().novoHub = [this] { return conectarAoHub(*hub_); };
        return c;
    }
    // The app's answer to a charge request: paid by a Mastercard through Stone.
    static Json pago(const Json &pedido, const char *serialCliente = "serial-balcao") {
        // Copies terminal serial, amount, type and external code from the request, so the answer
        // fits whichever form is being charged. With the default serialCliente the client accepts
        // the answer; a different one makes it refuse.
        return {{"serialPOS", pedido["serialPOS"]}, {"serialCliente", serialCliente}, {"origemConexaoId", nullptr},
                {"valor", pedido["valor"]}, {"id", "tx-9"}, {"codigoAutorizacao", "AUT1"}, {"codigoTransacao", nullptr},
                {"nsu", "NSU7"}, {"parcelas", 1}, {"nomeAdquirente", "Stone"}, {"bandeiraCartao", 2},
                {"codigoExterno", pedido["codigoExterno"]}, {"cnpjInstituicaoFinanceira", "16501555000157"},
                {"dataHoraCancelada", nullptr}, {"tipo", pedido["tipo"]},
                {"pdv", {{"codigo", 9}, {"nome", "Zantrel"}, {"versao", "1.0.0"}}}};
    }
    // Acts once the charging steps' dialog shows a failed step. It polls from
    // the event loop instead of waiting inside it: the charge itself waits in
    // a loop of its own, which must be free to end.
    static void quandoFalhar(std::function<void(StepperLoadingDialog *)> acao) {
        // The timer has no parent, so its own callback must dispose of it, through deleteLater
        // because it is still running at that point.
        auto *timer = new QTimer;
        timer->setInterval(10);
        // Shared because the callback goes on using the clock after this function has returned.
        auto relogio = std::make_shared<QElapsedTimer>();
        relogio->start();
        QObject::connect(timer, &QTimer::timeout, [timer, acao, relogio] {
            auto *d = qobject_cast<StepperLoadingDialog *>(QApplication::activeModalWidget());
            const auto passo = d ? d->controller()->stepCurrent.value() : nullptr;
            // A tick that finds no failed step returns and tries again 10 ms later. After 15 s the
            // polling ends without calling acao.
            if (passo && passo->statusError()) acao(d);
            else if (relogio->elapsed() < 15000) return;
            timer->stop();
            timer->deleteLater();
        });
        timer->start();
    }
    // The app's answer to a refund request, `ms` after it: refunded or not
    // (`*cancela` read as it comes; no answer at all with a null one).
    void responderExclusao(const bool *cancela, int ms) {
        // The handler keeps the pointer, so the bool behind it must live as long as requests can
        // arrive. Requests with another method name get no answer from here.
        hub_->aoInvocar = [this, cancela, ms](const FakeHub::Invocacao &i) {
            if (i.metodo != QLatin1String("SolicitarExclusaoPagamento") || !cancela) return;
            // The answer is the request's own record sent back. A filled dataHoraCancelada marks
            // the refund as done; without it the client gets a reply but reports that the
            // transaction could not be cancelled.
            Json resposta = i.registro;
            if (*cancela) resposta["dataHoraCancelada"] = "2026-12-01T10:00:00.000";
            hub_->emitirEm(ms, QStringLiteral("PagamentoExcluido"), resposta);
        };
    }
    // A debit card of the whole sale, charged by the app `idApp`.
    static FormaPagamentoPtr cartaoCobrado(PdvController &c, double valor, const std::optional<QString> &idApp) {
        // The form is fetched from position 0 afterwards, so this must be called on a sale that
        // has no forms yet.
        c.adicionarFormaPagamento(nullptr, EnumFormaPagamento::cartaoDebito, valor);
        auto forma = c.venda.value()->pagamento.value()->formasPagamentos()[0];
        forma->setBandeiraCartao(EnumBandeiraCartao::mastercard);
        auto t = std::make_shared<VendaFormaPagamentoTransacaoStore>();
        t->base = BaseStoreFields();
        t->modeloPos = EnumModeloPOS::stone;
        t->codigoAutorizacao = QStringLiteral("AUT-9");
        t->idTransacao = QStringLiteral("tx-9");
        t->nsuTransacao = QStringLiteral("NSU7");
        // This id decides whether a refund can find its app: app-1 matches the one linked in
        // SetUp, and an id missing from that list is refused before the hub is contacted.
        t->idConfigPagamentoIntegradoPos = idApp;
        forma->transacao = t;
        return forma;
    }
    // Lists the charge requests in order of arrival as type and amount, leaving out other hub
    // calls, so a test can compare the whole list at once.
    QStringList cobrancasNoHub() const {
        QStringList r;
        for (const auto &i : hub_->invocacoes)
            if (i.metodo == QLatin1String("SolicitarPagamento"))
                r << QStringLiteral("%1 %2").arg(i.registro["tipo"].get<int>()).arg(i.registro["valor"].get<double>());
        return r;
    }

    std::unique_ptr<FakeHub> hub_;
};

// Cash of 20, debit of 50 and Pix of 30 cover the 100. Cash is not charged through the hub but
// still counts in the numbering, so the two steps are labelled 2/3 and 3/3.
TEST_F(FinalizacaoNoHub, CobrancaGuardaBandeiraECnpjEReciboQueFalhaNaoImpedeAProxima) {
    hub_->aoInvocar = [this](const FakeHub::Invocacao &i) {
        if (i.metodo == QLatin1String("SolicitarPagamento")) hub_->emitirEm(50, QStringLiteral("PagamentoEfetuado"), pago(i.registro));
    };
    // One failure is enough: the debit receipt throws, the count drops to 0 and the Pix receipt is
    // the one recorded.
    comprovante_->falhas = 1;
    PdvController &c = comHub(100);
    c.configComprovantes = config_->config;
    c.adicionarFormaPagamento(nullptr, EnumFormaPagamento::dinheiro, 20);
    c.adicionarFormaPagamento(nullptr, EnumFormaPagamento::cartaoDebito, 50);
    c.adicionarFormaPagamento(nullptr, EnumFormaPagamento::pix, 30);
    QStringList titulos;
    // The first receipt fails: OK skips it and the Pix form is still charged.
    quandoFalhar([&](Guardado<StepperLoadingDialog> d) {
        // The labels are copied while the dialog is open, because they are compared after
        // finalizarVenda has returned.
        for (const auto &p : d->controller()->steps.value()) titulos << p->label;
        pagamento_teste::foto(d, QStringLiteral("cobranca_falha_recibo"));
        // The debit charge has already been answered as paid when its receipt fails, so this
        // button gives up the receipt and not the payment. That is why finalizarVenda still
        // returns true.
        d->findChild<QPushButton *>(QStringLiteral("Btn Cancelar Cobranca"))->click();
    });
    EXPECT_TRUE(c.finalizarVenda(nullptr, true));
    EXPECT_EQ(titulos, QStringList({QStringLiteral("Pagamento 2/3 de ") + ext::money(50),
                                    QStringLiteral("Pagamento 3/3 de ") + ext::money(30)}));
    EXPECT_EQ(cobrancasNoHub(), QStringList({QStringLiteral("%1 50").arg(enumValor(EnumFormaPagamento::cartaoDebito)),
                                             QStringLiteral("%1 30").arg(enumValor(EnumFormaPagamento::pix))}));
    EXPECT_EQ(comprovante_->recibos, QStringList{QStringLiteral("Pix")});
    // The finished sale is read from ultimaVendaStore, not from c.venda as in the tests where
    // finishing is refused.
    const auto formas = c.ultimaVendaStore.value()->venda.value()->pagamento.value()->formasPagamentos();
    ASSERT_EQ(formas.size(), 3);
    EXPECT_EQ(formas[1]->bandeiraCartao.value(), EnumBandeiraCartao::mastercard);
    EXPECT_EQ(formas[1]->cnpjInstituicaoFinanceira.value(), QStringLiteral("16501555000157"));
    EXPECT_EQ(formas[1]->transacao.value()->codigoAutorizacao, QStringLiteral("AUT1"));
    // The app's id is stored with the transaction because a later refund has to go to the app that
    // made the charge.
    EXPECT_EQ(formas[1]->transacao.value()->idConfigPagamentoIntegradoPos, QStringLiteral("app-1"));
    EXPECT_TRUE(formas[1]->transacaoAtiva());
    EXPECT_TRUE(formas[2]->transacaoAtiva());
}

// The hub answers a charge with another counter's transaction: the client
// refuses it, the step shows why and the sale is not finished.
TEST_F(FinalizacaoNoHub, RecusaDaCobrancaParaAFinalizacao) {
    hub_->aoInvocar = [this](const FakeHub::Invocacao &i) {
        if (i.metodo == QLatin1String("SolicitarPagamento"))
            hub_->emitirEm(50, QStringLiteral("PagamentoEfetuado"), pago(i.registro, "outro-caixa"));
    };
    PdvController &c = comHub(80);
    c.adicionarFormaPagamento(nullptr, EnumFormaPagamento::cartaoDebito, 80);
    QString erro;
    quandoFalhar([&](StepperLoadingDialog *d) {
        // The message is copied before the click, as the step belongs to a dialog that is about to
        // close.
        erro = d->controller()->stepCurrent.value()->messageError();
        d->findChild<QPushButton *>(QStringLiteral("Btn Cancelar Cobranca"))->click();
    });
    EXPECT_FALSE(c.finalizarVenda(nullptr, true));
    EXPECT_EQ(erro, QStringLiteral("Transação recebida diferente da transação esperada."));
    // A single request shows that the refused charge was not sent a second time.
    EXPECT_EQ(cobrancasNoHub().size(), 1);
    EXPECT_TRUE(salvas.isEmpty());
    EXPECT_FALSE(c.venda.value()->dataHoraFinalizada.value());
    EXPECT_FALSE(c.venda.value()->pagamento.value()->formasPagamentos()[0]->transacaoAtiva());
}

// Takes one card through four situations: app not linked, answer without a refund, refund done,
// and no app id. Here t points to the form's own transaction, so changing its app id alters what
// the next call sees.
TEST_F(FinalizacaoNoHub, CancelamentoDaTransacaoAoRemover) {
    bool cancela = false;
    responderExclusao(&cancela, 50);
    PdvController &c = comHub(60);
    auto forma = cartaoCobrado(c, 60, QStringLiteral("outro-app"));
    const auto t = forma->transacao.value();
    // The app that charged is no longer linked: nothing reaches the hub.
    EXPECT_EQ(erroDe([&] { c.cancelarTransacoesPOS(nullptr, forma); }),
              QStringLiteral("O aplicativo que realizou a transação \"AUT-9\" não está mais vinculado com este dispositivo."));
    EXPECT_TRUE(hub_->invocacoes.empty());
    // The app answers without cancelling.
    t->idConfigPagamentoIntegradoPos = QStringLiteral("app-1");
    EXPECT_EQ(erroDe([&] { c.cancelarTransacoesPOS(nullptr, forma); }), QStringLiteral("Não foi possível cancelar a transação."));
    EXPECT_TRUE(forma->transacaoAtiva());
    // The hub handler holds the address of this variable, so flipping it is enough to make the
    // next answer a refund.
    cancela = true;
    EXPECT_EQ(erroDe([&] { c.cancelarTransacoesPOS(nullptr, forma); }), QString());
    EXPECT_FALSE(forma->transacaoAtiva());
    // The attempt with outro-app stopped before the hub, so the two requests are the one answered
    // without a refund and the one that succeeded.
    ASSERT_EQ(hub_->invocacoes.size(), 2u);
    EXPECT_EQ(hub_->invocacoes[1].metodo, QStringLiteral("SolicitarExclusaoPagamento"));
    EXPECT_EQ(hub_->invocacoes[1].registro["codigoAutorizacao"], "AUT-9");
    EXPECT_EQ(hub_->invocacoes[1].registro["serialPOS"], "pos-1");
    // A transaction of a terminal attached to the device cannot be refunded here.
    t->idConfigPagamentoIntegradoPos = std::nullopt;
    t->base = BaseStoreFields();
    EXPECT_EQ(erroDe([&] { c.cancelarTransacoesPOS(nullptr, forma); }), QStringLiteral("Não foi possível cancelar a transação."));
}

// A card's refund asked from a click (an event of the screen's thread) under
// the payment page's progress, the app answering 2 s late or never: the hub
// is spoken to as events come, so the loop turns and the progress is on
// screen at once; the answer refunds the card, no answer ends in the hub's
// Portuguese message with the card kept.
TEST_F(FinalizacaoNoHub, OCancelamentoEsperaOAplicativoComAJanelaGirando) {
    struct Caso {
        const char *nome;
        bool responde;
        QString erro;
    };
    const Caso casos[] = {
        {"the app 2 s late", true, {}},
        {"no answer", false, QStringLiteral("A operação excedeu o tempo limite.")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new hub for each case starts with no recorded requests and no handler from the case
        // before.
        hub_ = std::make_unique<FakeHub>(*CaDoHub::ca, PagamentoHubEncryterAes(kChaveHub, kIvHub));
        const bool cancela = true;
        // A null pointer makes the handler return without replying, so the client has to reach its
        // own time limit.
        responderExclusao(caso.responde ? &cancela : nullptr, 2000);
        PdvController &c = comHub(60);
        auto forma = cartaoCobrado(c, 60, QStringLiteral("app-1"));
        ASSERT_TRUE(forma->transacaoAtiva());
        // The loop's longest stop, and when the progress first stood on screen.
        QElapsedTimer desde, ultima;
        // Longest gap between two ticks of a 10 ms timer. If the thread were blocked during the 2
        // s wait, the next tick would measure about 2000 ms, far over the limit of 500 before
        // scaling by espera.
        int maiorParadaMs = 0;
        std::optional<qint64> progressoEmMs;
        QTimer pulso;
        pulso.setInterval(10);
        QObject::connect(&pulso, &QTimer::timeout, [&] {
            maiorParadaMs = std::max<int>(maiorParadaMs, int(ultima.restart()));
            QWidget *m = QApplication::activeModalWidget();
            // Keeps the first sighting and ignores later ones, so the value is the delay until the
            // progress appeared.
            if (!progressoEmMs && m && m->isVisible() && qobject_cast<LoadingDialog *>(m)) progressoEmMs = desde.elapsed();
        });
        // Both clocks must be running before the first tick, which restarts one and may read the
        // other.
        desde.start();
        ultima.start();
        pulso.start();
        bool feito = false;
        QString erro;
        // Queued so that the refund starts from the event loop, as it would after a click, and not
        // from the test's own code.
        QTimer::singleShot(0, [&] {
            // erroDe turns an exception into its message, so feito is set after a failure too and
            // the wait below can end.
            erro = erroDe([&] {
                LoadingDialog::inProgressOnUi<void>(nullptr, QStringLiteral("Cancelando pagamentos..."),
                                                    [&](LoadingDialogController &l) { c.cancelarTransacoesPOS(nullptr, forma, l.shared_from_this()); });
            });
            feito = true;
        });
        // The wait keeps the event loop turning, which the queued refund, the pulse timer and the
        // hub's answer depend on. It must last longer than the client's own time limit, or the
        // case without an answer would stop here.
        ASSERT_TRUE(QTest::qWaitFor([&] { return feito; }, espera(30000)));
        pulso.stop();
        EXPECT_EQ(erro.toStdString(), caso.erro.toStdString());
        EXPECT_LT(maiorParadaMs, espera(500)) << "the window stood still";
        ASSERT_TRUE(progressoEmMs);
        EXPECT_LE(*progressoEmMs, espera(200)) << "the progress came late";
        // A refund that was answered leaves the transaction inactive; without an answer it stays
        // active and can be refunded later.
        EXPECT_EQ(forma->transacaoAtiva(), !caso.responde);
        ASSERT_FALSE(hub_->invocacoes.empty());
        EXPECT_EQ(hub_->invocacoes.back().metodo, QStringLiteral("SolicitarExclusaoPagamento"));
    }
}

// The dialog fake hands out its prepared answers in order. The first note loses its outer spaces,
// and the second, made of blanks alone, removes the note instead of storing an empty one.
TEST_F(Finalizacao, ObservacaoEDescontoDaVenda) {
    PdvController &c = controlador(100);
    dialogos_->observacoes = {QStringLiteral("  Sem cebola  "), QStringLiteral("   ")};
    c.observacaoVendaOptionMenu(nullptr);
    EXPECT_EQ(c.venda.value()->observacao.value(), QStringLiteral("Sem cebola"));
    c.observacaoVendaOptionMenu(nullptr);
    EXPECT_FALSE(c.venda.value()->observacao.value());
    // An administrator (nobody logged in) gives 10 % at once.
    dialogos_->descontos = {DescontoDto{100, 10, 10, TipoDesconto::DescontoPercentual}};
    c.descontoGlobalOptionMenu(nullptr);
    EXPECT_DOUBLE_EQ(c.venda.value()->descontoPercentual.value(), 10);
    // 10 % off the single item of 100 leaves 90.
    EXPECT_DOUBLE_EQ(c.venda.value()->valorTotal(), 90);
    // With a pending payment order the discount is refused.
    auto ordem = std::make_shared<VendaOrdemPagamentoStore>();
    c.venda.value()->ordensPagamento = QList<OrdemPagamentoPtr>{ordem};
    c.descontoGlobalOptionMenu(nullptr);
    // value(0) gives an empty string when no error was recorded, so a lacking message shows up as
    // a failed comparison and not as an index out of range.
    EXPECT_EQ(dialogos_->erros.value(0), QStringLiteral("Não é permitido alterar o desconto com ordem de pagamento pendente."));
}
