// The digital-account settings on a real database file and the two requests
// to a local HTTPS fake of the account service.
#include "app/modules/administrativo/config_conta_digital/repositories/token_protegido.h"
#include "app/modules/administrativo/config_conta_digital/services/conta_digital_config_service.h"
#include "app/modules/administrativo/config_conta_digital/stores/conta_digital_config_store.h"
#include "app/modules/administrativo/dados_empresa/exceptions/dados_empresa_incompleto_exception.h"
#include "app/shared/api/api_exceptions.h"
#include "app/shared/database/sqflite_helper.h"
#include "tests/controller/fakes.h"
#include "tests/api/fake_https.h"
#include "tests/support/temp_dir.h"

#include "app/shared/utils/logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using Json = nlohmann::ordered_json;

namespace {

// Runs the real service over the real local repository, with just the company data faked. The
// record it needs is set before the service is built, and a test can take it away again to see
// what happens without a company.
class ContaDigitalTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::make_unique<ScopedBaseDir>();
        empresa_->record = empresaEm(QStringLiteral("SP"));
        service_ = std::make_shared<ContaDigitalConfigService>(
            repo_, empresa_, nullptr);
    }
    void TearDown() override {
        // Done here and not left to the members' destructors, so that the service goes first, then
        // the connection, then the directory that was set up for the test.
        service_.reset();
        SQFLiteHelper::closeDb();
        dir_.reset();
    }
    // Goes past the service to the column itself, because the service would answer the opened
    // token. Without a row the result is an empty text.
    QString colunaToken() {
        auto rows = SQFLiteHelper::getDb()->query(QStringLiteral("SELECT token FROM config_conta_digital"));
        return rows.isEmpty() ? QString() : rows.first().value(QStringLiteral("token")).toString();
    }
    // The order of the two payment forms matters: the tests compare the list as read back, and the
    // stored codes, in this same order.
    static ContaDigitalConfigDto registro(bool habilitado, const QString &token) {
        ContaDigitalConfigDto r;
        r.habilitado = habilitado;
        r.token = token;
        r.catalogoFormasPagamento = {EnumCatalogoFormaPagamento::cartao, EnumCatalogoFormaPagamento::pix};
        return r;
    }

    std::unique_ptr<ScopedBaseDir> dir_;
    std::shared_ptr<ContaDigitalConfigRepositoryLocal> repo_ = std::make_shared<ContaDigitalConfigRepositoryLocal>();
    std::shared_ptr<FakeDadosEmpresa> empresa_ = std::make_shared<FakeDadosEmpresa>();
    std::shared_ptr<ContaDigitalConfigService> service_;
};

}  // namespace

TEST_F(ContaDigitalTest, TokenIsStoredProtectedAndReadBackInTheClear) {
    service_->saveOrUpdateConfig(registro(true, QStringLiteral("tok-segredo-123")));
    const QString guardado = colunaToken();
    EXPECT_FALSE(guardado.contains(QStringLiteral("tok-segredo-123")));
    // The prefix is what tells a protected value from a plain one: a text without it is read as it
    // stands, as the next test shows.
    EXPECT_TRUE(guardado.startsWith(QStringLiteral("gcm1:")));
    auto lido = service_->getFirst();
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->token, QStringLiteral("tok-segredo-123"));
    EXPECT_TRUE(lido->habilitado);
    EXPECT_EQ(lido->catalogoFormasPagamento,
              (std::vector{EnumCatalogoFormaPagamento::cartao, EnumCatalogoFormaPagamento::pix}));
    // Two protections of one token differ (random nonce); the key file is the user's only.
    EXPECT_NE(TokenProtegido::proteger(QStringLiteral("x")), TokenProtegido::proteger(QStringLiteral("x")));
    // The system call wants the path as bytes in the file system's encoding, hence encodeName.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(TokenProtegido::caminhoChave()).constData(), &st), 0);
    // st_mode also carries the file type, so a regular file reads 0100600; the mask leaves 0600,
    // which is read and write for the owner and nothing for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ContaDigitalTest, ClearTokenOfAnEarlierVersionStillReads) {
    service_->saveOrUpdateConfig(registro(true, QStringLiteral("novo")));
    // Saving first gives a complete row; then the token column alone is overwritten with a text
    // that has no prefix.
    SQFLiteHelper::getDb()->execute(QStringLiteral("UPDATE config_conta_digital SET token = 'antigo-em-claro'"));
    EXPECT_EQ(service_->getFirst()->token, QStringLiteral("antigo-em-claro"));
}

// A token that cannot be opened (the key file lost when the database moved to
// another computer or was restored, or the stored text altered) reads as an
// account not linked; the failure is logged and the reader goes on.
TEST_F(ContaDigitalTest, AnUnreadableTokenReadsAsNotLinkedAndIsLogged) {
    // Each case starts from a good record and spoils one thing: the key needed to open the token,
    // or the stored text itself.
    struct Caso {
        const char *nome;
        std::function<void()> estragar;
    } casos[] = {
        {"chave perdida", [] { ASSERT_TRUE(QFile::remove(TokenProtegido::caminhoChave())); }},
        {"texto alterado",
         [] {
             // One bit of the authentication tag changed.
             QByteArray bruto = QByteArray::fromBase64(TokenProtegido::proteger(QStringLiteral("abc")).mid(5).toLatin1());
             // mid(5) has cut off the five characters of "gcm1:" before decoding. Flipping the
             // lowest bit of the last byte, say 0x2A to 0x2B, keeps the length and gives valid
             // base64 again, so the authentication is what has to reject it and not the decoding.
             bruto[bruto.size() - 1] = char(bruto[bruto.size() - 1] ^ 0x01);
             SQFLiteHelper::getDb()->execute(QStringLiteral("UPDATE config_conta_digital SET token = ?"),
                                             {QStringLiteral("gcm1:") + QString::fromLatin1(bruto.toBase64())});
         }},
    };
    for (const auto &c : casos) {
        // In the second round this also has to work without the key file that the first round
        // removed.
        service_->saveOrUpdateConfig(registro(true, QStringLiteral("tok-segredo-123")));
        c.estragar();
        std::optional<ContaDigitalConfigDto> lido;
        // The assignment sits inside the macro so that a throw is reported with the case name;
        // `lido` then stays empty and the ASSERT below stops before it is dereferenced.
        EXPECT_NO_THROW(lido = service_->getFirst()) << c.nome;
        ASSERT_TRUE(lido) << c.nome;
        // The record was saved enabled, so false here comes from the read, which keeps the row but
        // gives up the link.
        EXPECT_FALSE(lido->habilitado) << c.nome;
        EXPECT_TRUE(lido->token.isEmpty()) << c.nome;
        QString logs;
        // Collects the log files by pattern, so the check does not depend on how the logger names
        // the current one.
        for (const QFileInfo &f : QDir(Logger::loadLogsPath()).entryInfoList({QStringLiteral("*log*")}, QDir::Files)) {
            QFile arquivo(f.filePath());
            if (arquivo.open(QIODevice::ReadOnly)) logs += QString::fromUtf8(arquivo.readAll());
        }
        EXPECT_TRUE(logs.contains(QStringLiteral("Não foi possível ler o código de autorização da Conta Digital."))) << c.nome;
        // The failure belongs in the log, the token does not.
        EXPECT_FALSE(logs.contains(QStringLiteral("tok-segredo-123"))) << c.nome;
        // Empties the table so that the next round begins without the damaged row.
        SQFLiteHelper::getDb()->execute(QStringLiteral("DELETE FROM config_conta_digital"));
    }
}

TEST_F(ContaDigitalTest, ValidationAndStoredCodes) {
    try {
        // Two spaces are not an empty text, yet they must be refused like one. The try block is
        // used instead of EXPECT_THROW because the message is compared too.
        service_->saveOrUpdateConfig(registro(true, QStringLiteral("  ")));
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), "Código de autorização não informado");
    }
    // The refusal must come before the write, so no row may be left behind.
    EXPECT_FALSE(service_->getFirst());
    // A disabled record needs no token.
    service_->saveOrUpdateConfig(registro(false, QString()));
    auto db = SQFLiteHelper::getDb();
    // The payment forms are stored as a JSON text of their codes in list order: cartao is 0 and
    // pix is 2.
    EXPECT_EQ(db->query(QStringLiteral("SELECT catalogo_formas_pagamento FROM config_conta_digital")).first().value(
                  QStringLiteral("catalogo_formas_pagamento")),
              QStringLiteral("[0,2]"));
    // Code 5 belongs to no payment form. One unknown code fails the whole read although 0 is
    // valid, unlike an unreadable token, which is tolerated.
    db->execute(QStringLiteral("UPDATE config_conta_digital SET catalogo_formas_pagamento = '[0,5]'"));
    try {
        service_->getFirst();
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), "Forma de pagamento inválida.");
    }
}

TEST_F(ContaDigitalTest, StoreRules) {
    auto store = ContaDigitalConfigStoreFactory::novo();
    EXPECT_FALSE(store->habilitado.value());
    // Enabling a new store also selects both payment forms, with nothing else set by the caller.
    store->setHabilitado(true);
    EXPECT_EQ(store->catalogoFormasPagamento.value(),
              (std::vector{EnumCatalogoFormaPagamento::cartao, EnumCatalogoFormaPagamento::pix}));
    EXPECT_TRUE(store->pixHabilitado.value());
    store->removeCatalogoFormaPagamento(EnumCatalogoFormaPagamento::pix);
    EXPECT_FALSE(store->pixHabilitado.value());
    EXPECT_TRUE(store->cartaoHabilitado.value());
    // With pix gone already, this removes the last form: the list goes from two entries to one to
    // none, and an empty list switches the account off by itself.
    store->removeCatalogoFormaPagamento(EnumCatalogoFormaPagamento::cartao);
    EXPECT_FALSE(store->habilitado.value());
    store->token = QStringLiteral("segredo");
    // A store printed as text must not show its token.
    EXPECT_FALSE(store->toString().contains(QStringLiteral("segredo")));
    auto copia = store->clone();
    // Compared through the DTOs, so by content: the two stores are separate objects.
    EXPECT_EQ(copia->toDto(), store->toDto());
}

// ---- against the HTTPS fake -----------------------------------------------------

class ContaDigitalHttpsTest : public ContaDigitalTest {
protected:
    void SetUp() override {
        // The base comes first, since it prepares the database and the service that the requests
        // go through.
        ContaDigitalTest::SetUp();
        https_ = std::make_unique<FakeHttps>();
        // The handlers read the members when a request arrives, so a test changes the next answer
        // by assigning to them between two calls, without registering the route again.
        https_->server->Post("/conta/api/aplicativo/registrar", [this](const httplib::Request &, httplib::Response &res) {
            res.status = statusRegistro;
            res.set_content(respostaRegistro, "application/json");
        });
        https_->server->Get("/conta/api/usuario/saldo", [this](const httplib::Request &, httplib::Response &res) {
            res.set_content(respostaSaldo, "application/json");
        });
        https_->server->start();
        // The setting carries the "conta/" prefix, which is why the routes above begin with it.
        os::InstallationSettings::setForTesting("CONTA_DIGITAL_URL", https_->base() + "conta/");
    }
    void TearDown() override {
        // The override outlives the test object unless it is lifted, and later tests would be sent
        // to a server that has stopped.
        os::InstallationSettings::setForTesting("CONTA_DIGITAL_URL", std::nullopt);
        https_.reset();
        ContaDigitalTest::TearDown();
    }
    std::unique_ptr<FakeHttps> https_;
    int statusRegistro = 200;
    std::string respostaRegistro = R"({"token":"tok-da-conta"})";
    std::string respostaSaldo;
};

TEST_F(ContaDigitalHttpsTest, RegisterSendsTheCompanyAndAnswersTheToken) {
    EXPECT_EQ(service_->registrarAplicativo(QStringLiteral("AB12")), QStringLiteral("tok-da-conta"));
    auto req = https_->server->requests().back();
    // Parsing and dumping removes differences in white space, while ordered_json keeps the order
    // of the keys, so the order of the fields is checked as well.
    EXPECT_EQ(Json::parse(req.body).dump(), R"({"nome":"Zantrel","cpf_cnpj":"12345678000195","short_token":"AB12"})");
    // Registration is what obtains the token, so there is none to send yet and the header holds
    // the bare scheme.
    EXPECT_EQ(req.header("Authorization"), "Bearer");

    respostaRegistro = R"({"outro":1})";
    // Status 200 is not enough: an answer without the token field counts as a failure.
    EXPECT_THROW(service_->registrarAplicativo(QStringLiteral("AB12")), AppException);
    statusRegistro = 422;
    respostaRegistro = R"({"message":"Código inválido"})";
    EXPECT_THROW(service_->registrarAplicativo(QStringLiteral("XX")), ApiException);

    // The fake still answers 422, so the exception type shows that the missing company is what
    // ended the call.
    empresa_->record.reset();
    try {
        service_->registrarAplicativo(QStringLiteral("AB12"));
        FAIL();
    } catch (const DadosEmpresaIncompletoException &e) {
        EXPECT_EQ(e.message(), "Os dados da empresa, nas configurações, estão incompletos.");
    }
}

TEST_F(ContaDigitalHttpsTest, BalanceTakesNumbersAndNumericTexts) {
    struct Caso {
        std::string corpo;
        // The available amount and the amount to receive, in that order; nullopt means that
        // getSaldo must throw.
        std::optional<std::pair<double, double>> esperado;
    };
    // The amounts may stand at the top level or inside "data", as numbers or numeric texts: "10.5"
    // becomes 10.5. A missing, null or non-numeric amount fails the whole balance, so "dez" beside
    // a valid 1 gives no partial result.
    const Caso casos[] = {
        {R"({"saldo_disponivel":150.25,"saldo_a_receber":40})", std::pair{150.25, 40.0}},
        {R"({"data":{"saldo_disponivel":"10.5","saldo_a_receber":"0"}})", std::pair{10.5, 0.0}},
        {R"({"saldo_disponivel":"10.5"})", std::nullopt},
        {R"({"saldo_disponivel":"dez","saldo_a_receber":1})", std::nullopt},
        {R"({"saldo_disponivel":null,"saldo_a_receber":1})", std::nullopt},
    };
    for (const Caso &c : casos) {
        respostaSaldo = c.corpo;
        if (c.esperado) {
            auto s = service_->getSaldo(QStringLiteral("tok"));
            EXPECT_DOUBLE_EQ(s.valorDisponivel, c.esperado->first) << c.corpo;
            EXPECT_DOUBLE_EQ(s.valorAReceber, c.esperado->second) << c.corpo;
            EXPECT_EQ(https_->server->requests().back().header("Authorization"), "Bearer tok");
        } else {
            try {
                service_->getSaldo(QStringLiteral("tok"));
                // Unlike FAIL, this does not leave the function, so the remaining bodies are still
                // tried.
                ADD_FAILURE() << c.corpo;
            } catch (const AppException &e) {
                EXPECT_EQ(e.message(), "Não foi possível obter os valores da Conta Digital.") << c.corpo;
            }
        }
    }
}
