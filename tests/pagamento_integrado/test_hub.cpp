/*
 * Runs the program's hub client against the fake hub and checks encryption, record reading,
 * charges, aborts, refunds, linking, reconnection and the linking screen. Client and hub share the
 * test's thread, so esperar() has to spin an event loop for either to make progress. A test
 * scripts the hub through aoInvocar, starts an operation with the shortened times of tempos(), and
 * then compares the result, or the message from erroDe(), with what the hub recorded. Timings are
 * real milliseconds, so the delays in the scripts and the limits in tempos() must be changed
 * together.
 */
#include "app/modules/pagamento_integrado/hub/pagamento_hub_services.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "tests/pagamento_integrado/fake_hub.h"
#include "tests/pagamento_integrado/hub_contexto_falso.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Json = nlohmann::ordered_json;

namespace {

// The hub clock scaled 1:20: a 10 s window lasts 500 ms.
TemposOperacaoHub tempos() { return {std::chrono::milliseconds(500), std::chrono::milliseconds(900), std::chrono::milliseconds(500)}; }

// Waits for `f` by running a local event loop, since blocking the thread would also stop the fake
// hub that has to answer. The loop ends when the future finishes or after `limite` milliseconds.
// An exception stored in the future is thrown again here, which is how erroDe() gets to see it.
template <class T>
T esperar(QFuture<T> f, int limite = 15000) {
    QEventLoop loop;
    QFutureWatcher<T> w;
    // Connected before setFuture(), so that a future finishing early can't be missed.
    QObject::connect(&w, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    w.setFuture(f);
    QTimer::singleShot(limite, &loop, &QEventLoop::quit);
    if (!f.isFinished()) loop.exec();
    // Still unfinished means the limit ended the loop. The text differs from the program's own
    // messages, so a hang is not mistaken for an expected timeout.
    if (!f.isFinished()) throw std::runtime_error("no answer");
    if constexpr (std::is_void_v<T>) f.waitForFinished();
    else return f.result();
}

// Turns the outcome of `f` into text that can be compared. Success gives "(sem erro)" and not an
// empty string, so a missing exception shows clearly in a failed expectation.
QString erroDe(const std::function<void()> &f) {
    try {
        f();
    } catch (const AppException &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("(sem erro)");
}

// A paid transaction as it travels on the wire. The tests vary the fields that identify it: the
// payment form (codigoExterno), the counter (serialCliente) and the authorisation code.
// tipoParcelamento and dataHoraCriado are left out on purpose of the reading test, which checks
// what they default to.
Json transacao(const QString &codigoExterno, const QString &serialCliente, const QString &autorizacao = QStringLiteral("AUT1")) {
    return {{"serialPOS", "pos-1"}, {"serialCliente", serialCliente.toStdString()}, {"origemConexaoId", nullptr},
            {"valor", 25.5}, {"id", "tx-9"}, {"codigoAutorizacao", autorizacao.toStdString()}, {"codigoTransacao", nullptr},
            {"nsu", "NSU7"}, {"parcelas", 1}, {"nomeAdquirente", "Stone"}, {"bandeiraCartao", 2},
            {"codigoExterno", codigoExterno.toStdString()}, {"cnpjInstituicaoFinanceira", "16501555000157"},
            {"dataHoraCancelada", nullptr}, {"tipo", 4}, {"pdv", {{"codigo", 9}, {"nome", "Zantrel"}, {"versao", "1.0.0"}}}};
}

// Its serial is the serialPOS of transacao(), and its id is what a converted transaction must
// refer to.
PagamentoIntegradoPOSDto posVinculado() {
    PagamentoIntegradoPOSDto p;
    p.fields.id = QStringLiteral("cfg-pos-1");
    p.nome = QStringLiteral("POS 1");
    p.serial = QStringLiteral("pos-1");
    return p;
}

// The id "forma-1" is sent as the charge's external code, and an answer has to bring the same one
// back.
VendaFormaPagamentoDto formaDebito() {
    VendaFormaPagamentoDto f;
    f.base.id = QStringLiteral("forma-1");
    f.formaPagamento = EnumFormaPagamento::cartaoDebito;
    f.valor = 25.5;
    return f;
}

}  // namespace

TEST(PagamentoHubEncryter, MatchesOpensslAndKeepsAccents) {
    PagamentoHubEncryterAes aes(kChaveHub, kIvHub);
    const QByteArray texto = R"({"mensagem":"Transação aprovada – não há ação"})";
    QProcess p;
    // The tool takes key and IV in hex, hence toHex() on the raw bytes. -A keeps the base64 on one
    // line, so the outputs can be compared as whole strings.
    p.start(QStringLiteral("openssl"), {"enc", "-aes-256-cbc", "-base64", "-A", "-K", QString::fromLatin1(kChaveHub.toHex()), "-iv",
                                        QString::fromLatin1(kIvHub.toHex())});
    p.write(texto);
    // openssl finishes only when its input ends; without this the wait below would run out.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(aes.encrypt(texto), QString::fromLatin1(p.readAllStandardOutput()).trimmed());
    // The IV is fixed, so the same text gives the same cipher text each time.
    EXPECT_EQ(aes.encrypt(texto), aes.encrypt(texto));
    EXPECT_EQ(aes.decryptJson(aes.encrypt(texto))["mensagem"], "Transação aprovada – não há ação");
    EXPECT_THROW(aes.decryptJson(QStringLiteral("não é base64")), AppException);
    // A five-byte key is refused on construction, before any message is handled.
    EXPECT_THROW(PagamentoHubEncryterAes("curta", kIvHub), AppException);
}

TEST(PagamentoHubRegistros, ReadingDefaultsAndWrittenNulls) {
    Json t = transacao(QStringLiteral("f"), QStringLiteral("s"));
    const auto lida = TransacaoHubDto::fromJson(t);
    EXPECT_EQ(lida.tipoParcelamento, std::nullopt);
    // The wire record says 9 and the reader still yields 1: the code sent by the other side is not
    // taken over.
    EXPECT_EQ(lida.pdv->codigo, 1);
    // With no creation date in the record, the reader uses the current time; five seconds allow
    // for a slow run.
    EXPECT_LE(std::abs(lida.dataHoraCriado.secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_TRUE(lida.toJson()["dataHoraCriado"].is_string());
    EXPECT_TRUE(lida.toJson()["codigoTransacao"].is_null());
    t.erase("nsu");
    // Optional fields have defaults, but a record without its nsu is rejected as a whole.
    EXPECT_THROW(TransacaoHubDto::fromJson(t), AppException);
    // A status number the program doesn't know becomes `desconhecido` and does not fail the
    // reading.
    EXPECT_EQ(POSHubDto::fromJson(Json{{"nome", "A"}, {"status", 7}, {"serial", "s"}, {"possuiPix", true}}).status,
              EnumStatusAplicativoHub::desconhecido);
    PagamentoHubDto p;
    // Unset fields are written as explicit nulls, not left out of the record.
    EXPECT_TRUE(p.toJson()["tipoParcelamento"].is_null());
    EXPECT_TRUE(p.toJson()["pdv"].is_null());

    // An acquirer that names no model is kept, not lost: the customer paid.
    Json outro = transacao(QStringLiteral("forma-1"), QStringLiteral("s"));
    outro["nomeAdquirente"] = "Adquirente Nova";
    const auto dto = TransacaoHubDto::fromJson(outro).toDto(posVinculado());
    EXPECT_EQ(dto.modeloPos, EnumModeloPOS::naoIntegrado);
    EXPECT_EQ(dto.idVendaFormaPagamento, QStringLiteral("forma-1"));
    EXPECT_EQ(dto.idConfigPagamentoIntegradoPos, QStringLiteral("cfg-pos-1"));
    EXPECT_EQ(dto.serialPagamentoIntegradoAplicativo, QStringLiteral("pos-1"));
}

class PagamentoHubFake : public ::testing::Test {
public:
    // Certificates are made once for the suite, since generating RSA keys is slow. The second
    // authority signs nothing the fake hub uses; it serves the test where the client trusts the
    // wrong one.
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir();
        ca_ = new TestCa(TestCa::criar(dir_->path(), QStringLiteral("hub")));
        outraCa_ = new TestCa(TestCa::criar(dir_->path(), QStringLiteral("outra")));
    }
    static void TearDownTestSuite() {
        delete ca_;
        delete outraCa_;
        delete dir_;
    }
    // Several tests call this again in mid-test to start a new case. That replaces the hub
    // together with its records, script, error setting and pending timers, so nothing from the
    // previous case leaks into the next.
    void SetUp() override {
        fake = std::make_unique<FakeHub>(*ca_, PagamentoHubEncryterAes(kChaveHub, kIvHub));
        contexto = std::make_shared<ContextoHubFalso>();
        config = std::make_shared<ConfigHubFalsa>();
    }
    // Needs a live `fake`, whose port was picked when it was made. The default argument is
    // evaluated at each call, after the suite has created the certificates.
    PagamentoHubOpcoes opcoes(const QString &ca = ca_->caFile) {
        PagamentoHubOpcoes o;
        o.url = fake->url() + QStringLiteral("/pagamento");
        o.chave = QString(64, QLatin1Char('a'));
        o.encrypter = std::make_shared<PagamentoHubEncryterAes>(kChaveHub, kIvHub);
        o.caBundleFile = ca;
        // Shortened waits before each reconnection attempt; the dropped-socket test measures the
        // gaps between attempts against these numbers.
        o.reconnectDelays = {std::chrono::milliseconds(0), std::chrono::milliseconds(100), std::chrono::milliseconds(500),
                             std::chrono::milliseconds(1500)};
        return o;
    }
    std::shared_ptr<PagamentoHub> novoHub() { return PagamentoHub::novo(contexto, config, opcoes()); }
    // A charge of the debit form on the fake.
    QFuture<TransacaoHubDto> cobrar(std::shared_ptr<LoadingDialogController> loading, AvisoCallback aviso = {}) {
        PagamentoHubDto p;
        p.valor = 25.5;
        p.tipo = 4;
        p.codigoExterno = QStringLiteral("forma-1");
        // Kept in the fixture so the service outlives this call while its future is pending. The
        // next charge replaces it.
        servico = std::make_unique<PagamentoHubCobrancaService>(p, posVinculado(), novoHub(), tempos());
        return servico->cobrar(std::move(loading), std::move(aviso));
    }
    std::vector<QString> metodos() const {
        std::vector<QString> r;
        for (const auto &i : fake->invocacoes) r.push_back(i.metodo);
        return r;
    }

    static inline QTemporaryDir *dir_ = nullptr;
    static inline TestCa *ca_ = nullptr;
    static inline TestCa *outraCa_ = nullptr;
    std::unique_ptr<FakeHub> fake;
    std::shared_ptr<ContextoHubFalso> contexto;
    std::shared_ptr<ConfigHubFalsa> config;
    std::unique_ptr<PagamentoHubCobrancaService> servico;
};

TEST_F(PagamentoHubFake, StatusEveryEightSecondsKeepsTheChargeAliveUntilPaid) {
    fake->aoInvocar = [this](const FakeHub::Invocacao &i) {
        if (i.metodo != QLatin1String("SolicitarPagamento")) return;
        // Status events arrive at 400, 800, 1200 and 1600 ms and the payment at 1800 ms. Each gap
        // is below the 500 ms window, but the total is far above it, so the charge survives only
        // if each status restarts the wait. The second one has an empty message, for which the
        // dialog must show "PROCESSANDO".
        for (int n = 1; n <= 4; ++n) fake->emitirEm(400 * n, QStringLiteral("StatusPagamento"), Json{{"mensagem", n == 2 ? "" : "Insira o cartão"}});
        fake->emitirEm(1800, QStringLiteral("PagamentoEfetuado"), transacao(QStringLiteral("forma-1"), QStringLiteral("serial-balcao")));
        // A second answer 50 ms after the first must not replace the result, so the authorisation
        // code checked below is still AUT1.
        fake->emitirEm(1850, QStringLiteral("PagamentoEfetuado"), transacao(QStringLiteral("forma-1"), QStringLiteral("serial-balcao"), QStringLiteral("OUTRA")));
    };
    auto loading = std::make_shared<LoadingDialogController>(QStringLiteral("Aguarde..."));
    std::vector<QString> mostrados;
    loading->setMessageCallback([&](const QString &m) { mostrados.push_back(m); });
    const auto t = esperar(cobrar(loading));
    EXPECT_EQ(t.codigoAutorizacao, QStringLiteral("AUT1"));
    EXPECT_GE(fake->agora(), 1700);
    EXPECT_NE(std::find(mostrados.begin(), mostrados.end(), QStringLiteral("PROCESSANDO")), mostrados.end());

    // Headers on the negotiation and on the upgrade.
    ASSERT_GE(fake->pedidos.size(), 2u);
    EXPECT_TRUE(fake->pedidos[0].linha.startsWith(QLatin1String("POST /pagamento/negotiate")));
    for (const auto &p : fake->pedidos) {
        EXPECT_EQ(p.headers.at(QStringLiteral("chave")), QString(64, QLatin1Char('a')));
        EXPECT_TRUE(p.headers.at(QStringLiteral("userid")).startsWith(QLatin1String("group_12345678000195_serial-balcao_")));
    }
    // Exactly one invocation: a charge that ends well sends no abort.
    ASSERT_EQ(metodos(), std::vector<QString>{QStringLiteral("SolicitarPagamento")});
    const Json &pedido = fake->invocacoes[0].registro;
    EXPECT_EQ(pedido["serialPOS"], "pos-1");
    EXPECT_EQ(pedido["serialCliente"], "serial-balcao");
    // The id in the request is the one the connection announced in its headers, which ties the
    // charge to this connection.
    EXPECT_EQ(pedido["origemConexaoId"], fake->pedidos[0].headers.at(QStringLiteral("userid")).toStdString());
    EXPECT_EQ(pedido["numeroParcelas"], 1);
    EXPECT_TRUE(pedido["tipoParcelamento"].is_null());
    EXPECT_EQ(pedido["pdv"]["versao"], "1.0.0");
    // Started with its group id, disposed to an empty one.
    ASSERT_EQ(contexto->conexoes.size(), 2u);
    EXPECT_EQ(contexto->conexoes.back(), QString());
}

TEST_F(PagamentoHubFake, SilentWindowAndHubErrorEndTheCharge) {
    auto loading = std::make_shared<LoadingDialogController>(QStringLiteral("Aguarde..."));
    // No script is set, so the hub completes the invocation and then stays silent. A completed
    // invocation alone is not an answer; the window has to run out.
    EXPECT_EQ(erroDe([&] { esperar(cobrar(loading)); }), QStringLiteral("A operação excedeu o tempo limite."));

    SetUp();
    fake->aoInvocar = [this](const FakeHub::Invocacao &) {
        fake->emitirEm(50, QStringLiteral("Erro"), Json{{"mensagem", "POS ocupado"}, {"codigo", "busy"}});
    };
    EXPECT_EQ(erroDe([&] { esperar(cobrar(std::make_shared<LoadingDialogController>(QStringLiteral("x")))); }),
              QStringLiteral("POS ocupado"));
    // An event that cannot be read publishes nothing.
    SetUp();
    // Neither text decrypts to a record, so the charge must end on the silent window and not on an
    // "Erro" event.
    fake->aoInvocar = [this](const FakeHub::Invocacao &) {
        fake->emitirTexto(QStringLiteral("Erro"), QString());
        fake->emitirTexto(QStringLiteral("Erro"), QStringLiteral("lixo"));
    };
    EXPECT_EQ(erroDe([&] { esperar(cobrar(std::make_shared<LoadingDialogController>(QStringLiteral("x")))); }),
              QStringLiteral("A operação excedeu o tempo limite."));
}

// The hub refuses the charge's request itself: the words of its framework
// (in English) go to the log, not to the cashier; a message the hub's own code
// raised, after them, is what the cashier reads.
TEST_F(PagamentoHubFake, AChargeTheHubRefusesReadsInPortuguese) {
    const QString generica = QString::fromUtf8("O sistema do pagamento integrado não conseguiu atender a solicitação. Tente novamente.");
    // Pairs what the hub puts in the completion with what the cashier reads. Text after
    // "HubException:" is shown on its own, except "Method does not exist.", which comes from the
    // framework and gives the generic sentence. Other exception types give it as well, and a
    // message without any framework wording passes unchanged.
    const struct {
        const char *erro;
        QString lido;
    } casos[] = {
        {"An unexpected error occurred invoking 'SolicitarPagamento' on the server.", generica},
        {"An unexpected error occurred invoking 'SolicitarPagamento' on the server. HubException: POS não encontrado.",
         QString::fromUtf8("POS não encontrado.")},
        {"Failed to invoke 'SolicitarPagamento' due to an error on the server. InvalidDataException: Invocation provides 1 argument(s) "
         "but target expects 2.",
         generica},
        {"Failed to invoke 'SolicitarPagamento' due to an error on the server. HubException: Method does not exist.", generica},
        {"Terminal ocupado", QStringLiteral("Terminal ocupado")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.erro);
        // Each case needs a new hub, and the error must be set after this call because it belongs
        // to the hub just made.
        SetUp();
        fake->erroDaInvocacao = c.erro;
        EXPECT_EQ(erroDe([&] { esperar(cobrar(std::make_shared<LoadingDialogController>(QStringLiteral("x")))); }), c.lido);
    }
}

TEST_F(PagamentoHubFake, AbortTimesOutAndDeeplinkErrorLetsTheUserCancelAgain) {
    std::vector<std::pair<QString, QString>> avisos;
    auto loading = std::make_shared<LoadingDialogController>(QStringLiteral("Aguarde..."));
    // Call the first abort's arrival A. The notice comes at A+100, status at A+400 to A+1300 in
    // steps of 300, and the second cancel at A+1400, followed by more status from A+1600 on. The
    // steps stay under the 500 ms window, so silence can't end the charge in between.
    fake->aoInvocar = [&](const FakeHub::Invocacao &i) {
        if (i.metodo == QLatin1String("SolicitarPagamento")) {
            fake->emitirEm(100, QStringLiteral("StatusPagamento"), Json{{"mensagem", "Aproxime o cartão"}});
            // Plays the cashier pressing cancel, which makes the service send AbortarPagamento.
            QTimer::singleShot(200, [loading] { loading->setCancel(true); });
        }
        // The list is still empty at the first abort only, so the second abort gets no notice and
        // has to time out.
        if (i.metodo == QLatin1String("AbortarPagamento") && avisos.empty()) {
            // The app could not leave its screen: the abort is called off.
            fake->emitirEm(100, QStringLiteral("Aviso"), Json{{"mensagem", "Não foi possível abortar"}, {"titulo", "Atenção"}, {"codigo", "deeplink_error"}});
            for (int n = 1; n <= 4; ++n) fake->emitirEm(100 + 300 * n, QStringLiteral("StatusPagamento"), Json{{"mensagem", "Aguardando"}});
            QTimer::singleShot(1400, [loading] { loading->setCancel(true); });
            // Status keeps coming after the second cancel: not shown, but the wait goes on.
            for (int n = 5; n <= 9; ++n) fake->emitirEm(100 + 300 * n, QStringLiteral("StatusPagamento"), Json{{"mensagem", "Oculto"}});
        }
    };
    qint64 cancelouDeNovo = 0;
    const auto future = cobrar(loading, [&](const QString &m, const QString &t) {
        avisos.push_back({m, t});
        // By the time the notice is shown, the cancel flag is cleared and the last status text is
        // back in the dialog, so the cashier can cancel again.
        EXPECT_FALSE(loading->isCancelled());
        EXPECT_EQ(loading->message(), QStringLiteral("Aproxime o cartão"));
        // Taken at about A+100, this gives A+1200, a little before the second cancel at A+1400, to
        // leave slack for late timers.
        cancelouDeNovo = fake->agora() + 1100;
    });
    EXPECT_EQ(erroDe([&] { esperar(future); }), QStringLiteral("Tempo excedido durante a solicitação de cancelamento."));
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].second, QStringLiteral("Atenção"));
    // The first abort timer was stopped: the failure came from the second one.
    EXPECT_GE(fake->agora(), cancelouDeNovo + 800);
    EXPECT_EQ(metodos(), (std::vector<QString>{QStringLiteral("SolicitarPagamento"), QStringLiteral("AbortarPagamento"),
                                               QStringLiteral("AbortarPagamento")}));
    EXPECT_EQ(fake->invocacoes[1].registro["pdv"]["versao"], "1.0.0");
    // The abort carries the same connection id as the charge it is meant to stop.
    EXPECT_EQ(fake->invocacoes[1].registro["origemConexaoId"], fake->invocacoes[0].registro["origemConexaoId"]);
    EXPECT_NE(loading->message(), QStringLiteral("Oculto"));
}

TEST_F(PagamentoHubFake, AnswerForAnotherCounterOrFormIsRefused) {
    // The answer must match on both payment form and counter; each refused case changes just one
    // of the two.
    struct Caso {
        QString forma, serial;
        bool aceita;
    } casos[] = {{QStringLiteral("forma-1"), QStringLiteral("serial-balcao"), true},
                 {QStringLiteral("forma-1"), QStringLiteral("outro-caixa"), false},
                 {QStringLiteral("forma-2"), QStringLiteral("serial-balcao"), false}};
    for (const auto &c : casos) {
        SetUp();
        fake->aoInvocar = [&](const FakeHub::Invocacao &) {
            fake->emitirEm(50, QStringLiteral("PagamentoEfetuado"), transacao(c.forma, c.serial));
        };
        PdvPagamentoIntegradoTransacao::Escolhas e;
        e.novoHub = [this] { return novoHub(); };
        bool escolheu = false;
        // With one linked app there is nothing to choose, so this function must not be called. It
        // would return no choice if it were.
        e.pos = [&](const auto &) {
            escolheu = true;
            return std::optional<PagamentoIntegradoPOSDto>();
        };
        auto f = PdvPagamentoIntegradoTransacao::cobrar({}, formaDebito(), std::make_shared<LoadingDialogController>(QStringLiteral("x")),
                                                        {posVinculado()}, e, tempos());
        const QString erro = erroDe([&] { esperar(f); });
        EXPECT_FALSE(escolheu);
        if (c.aceita) { EXPECT_EQ(erro, QStringLiteral("(sem erro)")); }
        else EXPECT_EQ(erro, QStringLiteral("Transação recebida diferente da transação esperada."));
    }
    // Two apps and no choice: cancelled before anything is sent.
    PdvPagamentoIntegradoTransacao::Escolhas e;
    // No novoHub is set here: the cancellation is thrown by the call itself, before a hub is
    // needed and without a future to wait for.
    e.pos = [](const auto &) { return std::optional<PagamentoIntegradoPOSDto>(); };
    EXPECT_THROW(PdvPagamentoIntegradoTransacao::cobrar({}, formaDebito(), nullptr, {posVinculado(), posVinculado()}, e),
                 OperationCanceledException);
}

TEST_F(PagamentoHubFake, RefundEndsOnTheMatchingAuthorisationCode) {
    fake->aoInvocar = [this](const FakeHub::Invocacao &i) {
        // At 50 ms comes the removal of some other payment, which the service must pass over. The
        // right one follows at 150 ms, built from the request itself, so its authorisation code is
        // the AUT1 that was sent.
        Json outra = transacao(QStringLiteral("t"), QStringLiteral("serial-balcao"), QStringLiteral("OUTRA"));
        fake->emitirEm(50, QStringLiteral("PagamentoExcluido"), outra);
        Json certa = i.registro;
        certa["dataHoraCancelada"] = "2026-12-01T10:00:00.000";
        fake->emitirEm(150, QStringLiteral("PagamentoExcluido"), certa);
    };
    auto forma = formaDebito();
    forma.bandeiraCartao = EnumBandeiraCartao::mastercard;
    VendaFormaPagamentoTransacaoDto t;
    // `base` is optional and must exist before its id can be set. That id, not the payment form's,
    // is the external code of a refund.
    t.base = BaseDtoFields{};
    t.base->id = QStringLiteral("trans-1");
    t.idTransacao = QStringLiteral("tx-9");
    t.codigoAutorizacao = QStringLiteral("AUT1");
    t.nsuTransacao = QStringLiteral("NSU7");
    t.modeloPos = EnumModeloPOS::stone;
    forma.transacao = t;
    PagamentoHubCancelamentoTransacaoService s(novoHub(), tempos());
    const auto resposta = esperar(s.cancelarTransacao(posVinculado(), forma));
    EXPECT_EQ(resposta.codigoAutorizacao, QStringLiteral("AUT1"));
    EXPECT_TRUE(resposta.dataHoraCancelada);
    const Json &enviado = fake->invocacoes.at(0).registro;
    EXPECT_EQ(fake->invocacoes[0].metodo, QStringLiteral("SolicitarExclusaoPagamento"));
    EXPECT_EQ(enviado["nomeAdquirente"], "Stone");
    EXPECT_EQ(enviado["codigoExterno"], "trans-1");
    EXPECT_EQ(enviado["tipo"], 4);
    EXPECT_EQ(enviado["bandeiraCartao"], 2);

    forma.formaPagamento = EnumFormaPagamento::dinheiro;
    // Cash is refused by the call itself, which is why nothing is awaited here.
    EXPECT_EQ(erroDe([&] { PagamentoHubCancelamentoTransacaoService(novoHub(), tempos()).cancelarTransacao(posVinculado(), forma); }),
              QStringLiteral("Forma de pagamento inválida."));
}

TEST_F(PagamentoHubFake, LinkAnswersTheAppOrTimesOutFromItsStart) {
    fake->aoInvocar = [this](const FakeHub::Invocacao &i) {
        // Only the code ABC is answered. The later request with XYZ is completed but gets no
        // event, so it runs into the time limit.
        if (i.registro["codigoVinculacao"] == "ABC")
            fake->emitirEm(50, QStringLiteral("POSVinculado"), Json{{"nome", "Stone 1"}, {"status", 1}, {"serial", "pos-9"}, {"possuiPix", true}});
    };
    PagamentoHubConexaoPOSService s(novoHub(), tempos());
    const auto pos = esperar(s.vincularPOS(QStringLiteral("ABC")));
    EXPECT_EQ(pos.serial, QStringLiteral("pos-9"));
    EXPECT_TRUE(pos.possuiPix);
    EXPECT_EQ(fake->invocacoes[0].registro["cliente"]["serial"], "serial-balcao");

    QElapsedTimer relogio;
    relogio.start();
    PagamentoHubConexaoPOSService s2(novoHub(), tempos());
    EXPECT_EQ(erroDe([&] { esperar(s2.vincularPOS(QStringLiteral("XYZ"))); }),
              QStringLiteral("Tempo excedido durante a conexão com o aplicativo."));
    // The limit is 500 ms from the start of the request; the rest allows for connecting, which the
    // clock includes.
    EXPECT_LT(relogio.elapsed(), 1000);
}

TEST_F(PagamentoHubFake, DroppedSocketReconnectsAfterTheWaitsThenGivesUp) {
    fake->aoInvocar = [this](const FakeHub::Invocacao &) {
        QTimer::singleShot(50, [this] {
            // Refusal is switched on before the drop because the first retry has no wait and could
            // otherwise get through.
            fake->recusarNegociacao = true;
            fake->derrubar();
        });
    };
    // The retry waits add up to 0 + 100 + 500 + 1500 = 2100 ms. Operation times of 3000 ms keep
    // the charge from timing out before the client gives up on the connection.
    TemposOperacaoHub longos{std::chrono::milliseconds(3000), std::chrono::milliseconds(3000), std::chrono::milliseconds(3000)};
    PagamentoHubDto p;
    p.codigoExterno = QStringLiteral("forma-1");
    PagamentoHubCobrancaService s(p, posVinculado(), novoHub(), longos);
    EXPECT_EQ(erroDe([&] { esperar(s.cobrar(std::make_shared<LoadingDialogController>(QStringLiteral("x")), {})); }),
              QStringLiteral("A conexão com o serviço foi perdida."));
    std::vector<qint64> tentativas;
    for (const auto &pd : fake->pedidos)
        if (pd.linha.contains(QLatin1String("/negotiate"))) tentativas.push_back(pd.ms);
    ASSERT_EQ(tentativas.size(), 5u);  // the first connection and four attempts
    const qint64 esperadas[] = {0, 100, 500, 1500};
    for (int i = 0; i < 3; ++i) {
        // Entry 0 is the first connection and entry 1 the immediate retry, so the gaps start at
        // entry 2: for i = 0, between entries 1 and 2, at least 100 ms. The wait of 0 is not
        // measured, as the hub does not record when the socket dropped. The margins of 20 ms below
        // and 400 ms above allow for coarse timers and connection time.
        const qint64 intervalo = tentativas[i + 2] - tentativas[i + 1];
        EXPECT_GE(intervalo, esperadas[i + 1] - 20) << i;
        EXPECT_LT(intervalo, esperadas[i + 1] + 400) << i;
    }
}

TEST_F(PagamentoHubFake, CertificateOfAnotherAuthorityIsRefused) {
    // The hub's certificate is signed by ca_, while this client is told to trust only the other
    // authority.
    auto hub = PagamentoHub::novo(contexto, config, opcoes(outraCa_->caFile));
    PagamentoHubDto pedido;
    const QString erro = erroDe([&] { esperar(hub->solicitarPagamento(QStringLiteral("pos-1"), pedido)); });
    // Only the failure is checked, not its wording. The empty list below shows that no invocation
    // reached the hub.
    EXPECT_NE(erro, QStringLiteral("(sem erro)"));
    EXPECT_TRUE(fake->invocacoes.empty());
    // Missing company data stops before connecting.
    contexto->cpfCnpj = QStringLiteral(" ");
    EXPECT_EQ(erroDe([&] { PagamentoHub::novo(contexto, config, opcoes()); }),
              QStringLiteral("CPF/CNPJ não preenchido nos dados da empresa."));
    // The company number is filled in again so the check gets as far as the device serial.
    contexto->cpfCnpj = QStringLiteral("1");
    config->row->serialDispositivo = QString();
    EXPECT_EQ(erroDe([&] { PagamentoHub::novo(contexto, config, opcoes()); }),
              QStringLiteral("Serial não preenchido nas configurações do Pagamento Integrado."));
    // Two hubs, two group ids.
    config->row->serialDispositivo = QStringLiteral("s");
    // Same shop and same device, yet the ids differ, so two connections of one counter are not
    // confused.
    EXPECT_NE(PagamentoHub::novo(contexto, config, opcoes())->groupId(), PagamentoHub::novo(contexto, config, opcoes())->groupId());
}

// ---- the linking screen on the fake hub --------------------------------------

#include "app/modules/pagamento_integrado/pages/pagamento_integrado_pos_page.h"
#include "app/modules/pagamento_integrado/services/pagamento_integrado_config_service.h"
#include "app/modules/pagamento_integrado/services/pagamento_integrado_pos_service.h"
#include "app/shared/database/sqflite_helper.h"
#include "tests/pagamento_integrado/ui_driver.h"
#include "tests/support/temp_dir.h"
#include "tests/support/guardado.h"

#include "app/shared/components/dialogs/error_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace testing_ui;


TEST_F(PagamentoHubFake, LinkingScreenLinksNamesRefusesTwiceRemovesAndRenames) {
    // Silences the error dialog's beep during the test; the last line puts the default back.
    ErrorDialog::setBeeper([] {});
    ScopedBaseDir base;
    auto posService = std::make_shared<PagamentoIntegradoPOSService>();
    // The real config service replaces the fixture's fake one. Its last argument supplies the
    // device name the page shows until the user changes it.
    auto configService = std::make_shared<PagamentoIntegradoConfigService>(
        std::make_shared<PagamentoIntegradoConfigRepositoryLocal>(), nullptr, [] { return QStringLiteral("pc-loja"); });
    auto controller = std::make_shared<PagamentoIntegradoPOSController>(posService, configService, nullptr);
    // Answers only the upper-case code, although the test types "abc1", so linking works only if
    // the field converts the input.
    fake->aoInvocar = [this](const FakeHub::Invocacao &i) {
        if (i.metodo == QLatin1String("VincularPOS") && i.registro["codigoVinculacao"] == "ABC1")
            fake->emitirEm(30, QStringLiteral("POSVinculado"), Json{{"nome", "Stone 1"}, {"status", 1}, {"serial", "pos-9"}, {"possuiPix", true}});
    };
    {
        // The inner block destroys the page before the database is closed. The function passed in
        // makes a new hub for each linking attempt.
        PagamentoIntegradoPOSPage page(controller, [&] { return PagamentoHub::novo(contexto, configService, opcoes()); });
        page.resize(700, 520);
        page.show();
        ASSERT_TRUE(waitFor([&] { return !controller->isLoading.value() && controller->nomeDispositivo.value() == "pc-loja"; }));

        // Each dialog's handler is registered before the action that opens it, because the dialog
        // holds up that action until it is closed. The handler for the name is therefore set
        // inside the one for the code, ahead of the click on VINCULAR.
        auto vincular = [&](const QString &nome) {
            quandoDialogo(QStringLiteral("Código de vinculação"), [nome](Guardado<QWidget> d) {
                digitar(d, QStringLiteral("Código de vinculação"), QStringLiteral("abc1"));
                EXPECT_EQ(d->findChild<QLineEdit *>(QStringLiteral("Código de vinculação"))->text(), QStringLiteral("ABC1"));
                quandoDialogo(QStringLiteral("Nome"), [nome](Guardado<QWidget> n) {
                    // The field starts with the name the app reported to the hub, and the user may
                    // type over it.
                    EXPECT_EQ(n->findChild<QLineEdit *>(QStringLiteral("Nome"))->text(), QStringLiteral("Stone 1"));
                    digitar(n, QStringLiteral("Nome"), nome);
                    QTest::mouseClick(n->findChild<QPushButton *>(QStringLiteral("Btn SALVAR")), Qt::LeftButton);
                });
                QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Btn VINCULAR")), Qt::LeftButton);
            });
            page.vincularPOS();
        };
        vincular(QStringLiteral("caixa 1 "));
        ASSERT_EQ(controller->aplicativos.value().size(), 1);
        // The app's name is stored as typed, with its trailing space, unlike the device name
        // further down.
        EXPECT_EQ(controller->aplicativos.value()[0].nome, QStringLiteral("caixa 1 "));
        EXPECT_EQ(fake->invocacoes.back().registro["codigoVinculacao"], "ABC1");
        // Lets the page redraw its list before the avatar is looked up.
        QCoreApplication::processEvents();
        auto *avatar = page.findChild<QLabel *>(QStringLiteral("avatar"));
        ASSERT_TRUE(avatar);
        EXPECT_EQ(avatar->text(), QStringLiteral("C"));
        QDir().mkpath(QStringLiteral("screenshots"));
        page.grab().save(QStringLiteral("screenshots/pagamento_integrado_pos.png"));

        // The same app again: refused by the naming dialog, nothing stored.
        QString erro;
        quandoDialogo(QStringLiteral("error message"), [&](QWidget *e) {
            erro = e->findChild<QLabel *>(QStringLiteral("error message"))->text();
            QTest::mouseClick(e->findChild<QPushButton *>(QStringLiteral("BtnOkErrorDialog")), Qt::LeftButton);
        });
        // The hub reports serial pos-9 again, so the new name makes no difference: the refusal
        // goes by the app itself.
        vincular(QStringLiteral("Outro"));
        EXPECT_EQ(erro, QStringLiteral("Este POS já está vinculado com o seu dispositivo."));
        EXPECT_EQ(posService->getAll().size(), 1u);

        // Removed, then the device renamed (trimmed).
        whenModal([](QWidget *c) {
            // The confirmation button is found by its text, ignoring case. The handler is in place
            // before remover() opens the question.
            for (auto *b : c->findChildren<QPushButton *>())
                if (b->text().compare(QStringLiteral("REMOVER"), Qt::CaseInsensitive) == 0) QTest::mouseClick(b, Qt::LeftButton);
        });
        page.remover(controller->aplicativos.value()[0]);
        EXPECT_TRUE(posService->getAll().empty());
        EXPECT_TRUE(controller->aplicativos.value().isEmpty());
        quandoDialogo(QStringLiteral("Nome"), [](Guardado<QWidget> d) {
            digitar(d, QStringLiteral("Nome"), QStringLiteral("  Balcão 2  "));
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Btn SALVAR")), Qt::LeftButton);
        });
        page.editarNome();
        EXPECT_EQ(configService->getFirst()->nomeDispositivo, QStringLiteral("Balcão 2"));
        QCoreApplication::processEvents();
        page.grab().save(QStringLiteral("screenshots/pagamento_integrado_pos_vazio.png"));
    }
    // Closed while `base` still exists, so the database file is released before its directory goes
    // away at the end of the test.
    SQFLiteHelper::closeDb();
    ErrorDialog::setBeeper({});
}
