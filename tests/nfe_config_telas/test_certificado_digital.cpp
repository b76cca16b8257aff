// Choosing the certificate file (the picker and the password replaced, the
// real plug-in opening openssl-made files) and the account service's two
// calls against a local fake.
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/administrativo/nfe_config/certificado_digital_api/certificado_digital_api_service.h"
#include "app/modules/administrativo/nfe_config/widgets/senha_certificado_dialog.h"
#include "app/shared/api/quelto_api.h"
#include "app/shared/api/remote_context.h"
#include "app/shared/components/form/senha_fields.h"
#include "app/shared/utils/certificado_digital_utils.h"
#include "libs/ostrel/plugin/certstore_plugin.h"
#include "libs/ostrel/src/certificate.h"
#include "platform/engine/engine.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/ostrel/test_certificates.h"
#include "tests/nfe_config_telas/telas.h"
#include "tests/primeiros_passos/ui_helpers.h"
#include "tests/support/guardado.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Company service that holds one record or none, so a test picks the CNPJ that the owner check
// compares with the certificate. Both getters give that record whatever id is asked for, and a
// save hands its argument back without keeping it.
class EmpresaFixa : public IDadosEmpresaService {
public:
    // nullopt leaves `empresa` empty, which stands for no company record at all, not for a record
    // without a CNPJ.
    explicit EmpresaFixa(std::optional<QString> cnpj) {
        if (!cnpj) return;
        DadosEmpresaDto e;
        e.cpfCnpj = cnpj;
        empresa = e;
    }
    std::optional<DadosEmpresaDto> getFirst() const override { return empresa; }
    std::optional<DadosEmpresaDto> getById(const std::optional<QString> &, bool) const override { return empresa; }
    DadosEmpresaDto saveOrUpdate(DadosEmpresaDto r) override { return r; }
    std::optional<DadosEmpresaDto> empresa;
};

// ASSERT_TRUE needs a function that returns void, and on a failed open it leaves this helper
// alone: the test is marked as failed, but the caller carries on. The file is flushed and closed
// when `f` goes out of scope, so openssl can read it right after the call.
void gravar(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An expired e-CNPJ certificate and one of another company, beside the
// shared test files.
const TestCertificates &certificados() {
    // The initializer of a static local runs once per process, so the slow key generation is paid
    // for by the first caller and later calls just return the shared instance.
    static const bool feito = [] {
        const auto &c = TestCertificates::instance();
        // `openssl ca` keeps a register of what it signed: the index may be empty and the serial
        // needs a first number, but both must exist before the command runs. The folder comes
        // first because opening a file for writing does not create it.
        QDir().mkpath(c.path("db"));
        gravar(c.path("db/index"), {});
        gravar(c.path("db/serial"), "01\n");
        // The paths in here are relative, like those in the commands below, so openssl has to run
        // in the folder that path() builds on. The policy asks for a common name only, the one
        // field the subjects here have.
        gravar(c.path("ca.cnf"), "[ca]\ndefault_ca=d\n[d]\ndatabase=db/index\nnew_certs_dir=db\nserial=db/serial\n"
                                 "default_md=sha256\npolicy=p\nunique_subject=no\n[p]\ncommonName=supplied\n");
        c.openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "velho.key", "-out", "velho.csr", "-subj",
                   "/CN=EMPRESA TESTE LTDA:12345678000195"});
        // `ca` is used because it takes explicit start and end dates; -selfsign signs the request
        // with its own key, so no separate authority is needed. The validity ended on 2021-01-01,
        // so the certificate is expired whenever the test runs.
        c.openssl({"ca", "-batch", "-config", "ca.cnf", "-selfsign", "-keyfile", "velho.key", "-in", "velho.csr", "-out",
                   "velho.pem", "-startdate", "20200101000000Z", "-enddate", "20210101000000Z"});
        // The password and the CNPJ are the ones the tests use for a good certificate, so the date
        // is the one reason left to refuse this file.
        c.openssl({"pkcs12", "-export", "-in", "velho.pem", "-inkey", "velho.key", "-out", "vencido.pfx", "-passout",
                   "pass:senha123"});
        // Valid from now on, but its CNPJ differs from the test company's within the first eight
        // digits, so it cannot pass as a branch.
        c.openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "outra.key", "-out", "outra.pem", "-days",
                   "365", "-subj", "/CN=OUTRA EMPRESA:98765432000110"});
        c.openssl({"pkcs12", "-export", "-in", "outra.pem", "-inkey", "outra.key", "-out", "outra.pfx", "-passout",
                   "pass:senha123"});
        return true;
    }();
    (void)feito;
    return TestCertificates::instance();
}

// Replaces the three points where the selection meets the user (picker, password, error box) and
// lets the rest run. A test sets `arquivo` and `senha`, calls selecionar() and reads `erros`.
class SelecaoCertificado : public ::testing::Test {
protected:
    void SetUp() override {
        CertstorePluginRegisterWithRegistrar(ZantrelEngineGetPluginRegistrar("CertstorePlugin"));
        CertificadoDigitalUtils::Interacao i;
        // The callbacks read the members when they are called, so a test can change the file or
        // the password between two selections without installing them again.
        i.escolherArquivo = [this](QWidget *) { return arquivo; };
        i.pedirSenha = [this](QWidget *) { return senha; };
        i.mostrarErro = [this](QWidget *, const QString &t) { erros << t; };
        CertificadoDigitalUtils::setInteracaoForTesting(i);
    }
    // The callbacks hold `this` and are kept in static state, so they must go before the fixture
    // is destroyed; a later selection would otherwise call into a dead object.
    void TearDown() override { CertificadoDigitalUtils::setInteracaoForTesting(std::nullopt); }

    // The company lives only for this call. A nullopt CNPJ means that no company is registered.
    std::optional<ostrel::Certificate> selecionar(const std::optional<QString> &cnpjEmpresa) {
        EmpresaFixa empresa(cnpjEmpresa);
        return CertificadoDigitalUtils::selecionarCertificadoDigital(nullptr, &empresa);
    }

    // Without a value the picker counts as cancelled, which is also the starting state.
    std::optional<QString> arquivo;
    std::optional<QString> senha = QStringLiteral("senha123");
    QStringList erros;
};

}  // namespace

TEST_F(SelecaoCertificado, MessagesOfTheSelection) {
    const auto &c = certificados();
    // `erro` is compared for refused rows only; an accepted row must leave no message at all.
    struct Caso {
        const char *arquivo;
        const char *senha;
        const char *cnpjEmpresa;
        bool aceito;
        const char *erro;
    };
    // The company CNPJ may carry punctuation, and its first eight digits decide: 12345678000999
    // and the certificate's 12345678000195 share 12345678, so the pair passes. 1234567 has only
    // seven digits and is refused although the certificate's number begins with it.
    const Caso casos[] = {
        {"aes.pfx", "senha123", "12.345.678/0001-95", true, ""},
        {"aes.pfx", "senha123", "12345678000999", true, ""},  // another branch of the same company
        {"aes.pfx", "errada", "12345678000195", false, "Senha inválida"},
        {"outra.pfx", "senha123", "12345678000195", false,
         "O CNPJ deste certificado não confere com o da empresa cadastrada."},
        {"aes.pfx", "senha123", "1234567", false, "O CNPJ deste certificado não confere com o da empresa cadastrada."},
        {"vencido.pfx", "senha123", "12345678000195", false, "Certificado digital está vencido."},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.arquivo + std::string(" ") + k.cnpjEmpresa);
        // The messages pile up in the fixture, so without this the count below would include those
        // of earlier rows.
        erros.clear();
        arquivo = c.path(QString::fromLatin1(k.arquivo));
        senha = QString::fromLatin1(k.senha);
        const auto cert = selecionar(QString::fromUtf8(k.cnpjEmpresa));
        EXPECT_EQ(cert.has_value(), k.aceito);
        if (k.aceito) {
            EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
            // The subject is the certificate's own, so it shows ...0195 even in the row where the
            // company is ...0999. A missing subject becomes an empty string and fails here without
            // throwing.
            EXPECT_EQ(cert->subject().value_or(QString()).contains(QStringLiteral("12345678000195")), true);
        } else {
            // Exactly one message per refusal; the fatal check also keeps first() from running on
            // an empty list.
            ASSERT_EQ(erros.size(), 1);
            EXPECT_EQ(erros.first(), QString::fromUtf8(k.erro));
        }
    }
    // No company record at all refuses an e-CNPJ.
    erros.clear();
    // The last row left the expired file selected, so a good file and password are set again to
    // make the missing company the only reason to refuse.
    arquivo = c.path("aes.pfx");
    senha = QStringLiteral("senha123");
    EXPECT_FALSE(selecionar(std::nullopt).has_value());
    EXPECT_EQ(erros.value(0), QStringLiteral("O CNPJ deste certificado não confere com o da empresa cadastrada."));
}

// Covers both places to cancel: at the picker, then at the password with a file already chosen.
// `erros` is not cleared in between, so the last check speaks for both.
TEST_F(SelecaoCertificado, CancellingAnswersNothingQuietly) {
    arquivo = std::nullopt;
    EXPECT_FALSE(selecionar(QStringLiteral("12345678000195")).has_value());
    arquivo = certificados().path("aes.pfx");
    senha = std::nullopt;
    EXPECT_FALSE(selecionar(QStringLiteral("12345678000195")).has_value());
    EXPECT_TRUE(erros.isEmpty());
}

TEST(CertificadoDigitalUtilsCheck, PersonCertificateSkipsOwnerCheckAndExpiryCompares) {
    // A DER with no ":" and fourteen digits: no CNPJ, any company passes.
    const QString semCnpj = QString::fromLatin1(QByteArray("CN=JOAO DA SILVA 12345678901").toBase64());
    EXPECT_FALSE(CertificadoDigitalUtils::cnpjDoCertificado(semCnpj).has_value());
    // Neither the missing expiry date nor a company number as short as 99 stops a certificate that
    // carries no CNPJ.
    EXPECT_NO_THROW(CertificadoDigitalUtils::verificar(std::nullopt, semCnpj, QStringLiteral("99")));
    // The decoded bytes are plain text between filler letters, not a real certificate, so this
    // passes only if the PEM lines are stripped and the CNPJ is searched for in the raw bytes.
    const QString comCnpj = QStringLiteral("-----BEGIN CERTIFICATE-----\n") +
                            QString::fromLatin1(QByteArray("xxCN=LOJA:11222333000181yy").toBase64()) +
                            QStringLiteral("\n-----END CERTIFICATE-----\n");
    EXPECT_EQ(CertificadoDigitalUtils::cnpjDoCertificado(comCnpj), QStringLiteral("11222333000181"));
    // A fixed "now" keeps the result independent of the clock. The first expiry lies 12 hours and
    // one second before it and throws; the second lies 12 hours after it and passes.
    const QDateTime agora(QDate(2026, 6, 1), QTime(12, 0));
    EXPECT_THROW(CertificadoDigitalUtils::verificar(QStringLiteral("2026-05-31T23:59:59.000"), comCnpj,
                                                    QStringLiteral("11.222.333/0001-81"), agora),
                 ExpiredCertificateException);
    EXPECT_NO_THROW(CertificadoDigitalUtils::verificar(QStringLiteral("2026-06-02T00:00:00.000"), comCnpj,
                                                       QStringLiteral("11.222.333/0001-81"), agora));
}

// ---- password dialog --------------------------------------------------------

namespace {
// Runs `f` on the dialog once it shows, and answers what the dialog answered.
std::optional<QString> comDialogo(const std::function<void(SenhaCertificadoDialog *)> &f) {
    // The timer has to be queued before show(), which blocks in its own event loop; the callback
    // then runs inside that loop.
    QTimer::singleShot(0, [f] {
        ui_teste::waitFor([] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<SenhaCertificadoDialog *>(w) && w->isVisible()) return true;
            return false;
        });
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<SenhaCertificadoDialog *>(w); d && d->isVisible()) {
                // `f` may close the dialog, so the search ends right after it.
                f(d);
                return;
            }
    });
    return SenhaCertificadoDialog::show(nullptr);
}
}  // namespace

TEST(SenhaCertificadoDialogTela, EnterBlanksAndCancel) {
    // Blanks only: the field complains and the dialog stays; then a padded
    // password is answered as typed.
    QString erro;
    const auto r = comDialogo([&erro](SenhaCertificadoDialog *d) {
        const Guardado<QLineEdit> e = d->campoSenha()->edit();
        EXPECT_EQ(e->echoMode(), QLineEdit::Password);
        QTest::keyClicks(e, QStringLiteral("   "));
        QTest::keyClick(e, Qt::Key_Return);
        // Copied out here because the dialog has finished by the time the test can compare it.
        erro = d->campoSenha()->errorText();
        EXPECT_TRUE(d->isVisible());
        salvarTela(d, QStringLiteral("senha_certificado_obrigatorio"));
        // Without clearing, the three blanks would stay in front of the password and change the
        // expected answer.
        e->clear();
        QTest::keyClicks(e, QStringLiteral(" s3nha "));
        QTest::keyClick(e, Qt::Key_Enter);
    });
    EXPECT_EQ(erro, QStringLiteral("Campo obrigatório"));
    // Blanks count as empty only when nothing else is typed; around other characters they may
    // belong to the password, so they are kept.
    EXPECT_EQ(r, QStringLiteral(" s3nha "));

    const auto cancelado = comDialogo([](SenhaCertificadoDialog *d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_FALSE(cancelado.has_value());
}

// ---- account service --------------------------------------------------------

namespace {
// Account service on a local server: one route for the token, one for the newest certificate, one
// for a certificate by id. The answers are members read at each request, so a test can change them
// between calls.
class CertificadoApi : public ::testing::Test {
protected:
    void SetUp() override {
        fake.Post("/public/api/v1/token/generate", [](const httplib::Request &, httplib::Response &res) {
            res.set_content(R"({"token":"tok"})", "application/json");
        });
        fake.Post("/public/api/v1/certificado_digital/latest", [this](const httplib::Request &, httplib::Response &res) {
            res.set_content(latest, "application/json");
        });
        // The pattern takes digits only, so it never catches "latest". The captured id is kept to
        // show which certificate was asked for.
        fake.Post(R"(/public/api/v1/certificado_digital/(\d+))", [this](const httplib::Request &req, httplib::Response &res) {
            pedidoGet = req.matches[1];
            res.status = statusGet;
            res.set_content(get, "application/json");
        });
        fake.start();
        os::InstallationSettings::setForTesting("QUELTO_API_URL", fake.base() + "public/api/");
        os::InstallationSettings::setForTesting("QUELTO_API_SECRET", QString(32, 'b'));
        auto &c = RemoteContext::instance();
        // The token is read and saved through these callbacks, so no stored one is needed; the
        // save reports success and keeps nothing.
        c.tokenApi = []() -> std::optional<std::optional<QString>> { return std::optional<QString>(QString()); };
        c.saveTokenApi = [](const QString &) { return true; };
        QueltoApi::resetTokenForTesting();
        empresa.cpfCnpj = QStringLiteral("12345678000195");
    }
    void TearDown() override {
        // The context is a process-wide singleton, so a fresh one replaces it to keep these
        // callbacks out of later tests.
        RemoteContext::instance() = RemoteContext();
        QueltoApi::resetTokenForTesting();
    }
    FakeHttpServer fake;
    std::string latest = "{}";
    std::string get = "{}";
    std::string pedidoGet;
    int statusGet = 200;
    DadosEmpresaDto empresa;
};
}  // namespace

TEST_F(CertificadoApi, EmptyLatestFullRecordAndBodies) {
    CertificadoDigitalApiService api;
    // The default answer is an empty object, which means no certificate and is not an error.
    EXPECT_FALSE(api.latest(empresa).has_value());

    latest = R"({"id":7,"uuid":"u-7","data_hora":"2026-12-01T10:00:00"})";
    const auto l = api.latest(empresa);
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->id, 7);
    EXPECT_EQ(l->uuid, QStringLiteral("u-7"));

    EXPECT_FALSE(api.get(empresa, 7).has_value());
    // id_csc arrives as text and must come out as the number 1. The file content includes two
    // non-printing bytes, so it has to survive the Base64 round trip as binary.
    get = R"({"id":7,"data_hora":"2026-12-01T10:00:00","nome":"EMPRESA:12345678000195","vencimento":"2027-05-10T14:30:00",)"
          R"("senha":"s3nha","id_csc":"1","csc":"ABC","uuid":"u-7","certificado_digital":")" +
          QByteArray("PFX\x01\x02").toBase64().toStdString() + R"("})";
    const auto g = api.get(empresa, 7);
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(pedidoGet, "7");
    EXPECT_EQ(g->idCsc, 1);
    EXPECT_EQ(g->csc, QStringLiteral("ABC"));
    EXPECT_EQ(g->senha, QStringLiteral("s3nha"));
    EXPECT_EQ(g->certificadoDigital, QByteArray("PFX\x01\x02"));
    // The date in the answer has no zone and is read as local time, which is what this constructor
    // builds.
    EXPECT_EQ(g->vencimento, QDateTime(QDate(2027, 5, 10), QTime(14, 30)));
    // The token request is skipped by its path. value() gives an empty string when the key is
    // missing, so a body without the CNPJ fails the comparison and does not throw.
    for (const auto &r : fake.requests()) {
        if (r.path.find("certificado_digital") != std::string::npos) {
            EXPECT_EQ(nlohmann::json::parse(r.body).value("cnpj", ""), "12345678000195");
        }
    }
}

TEST_F(CertificadoApi, BadAnswersNeverQuoteTheSecret) {
    CertificadoDigitalApiService api;
    // "@" is outside the Base64 alphabet, so decoding fails while the password sits in the same
    // answer.
    get = R"({"id":7,"data_hora":"2026-12-01T10:00:00","senha":"s3nha-secreta","uuid":"u","certificado_digital":"@@@"})";
    try {
        api.get(empresa, 7);
        // Reached only when nothing was thrown.
        FAIL() << "answer with bad Base64 was read";
    } catch (const std::exception &e) {
        // The message must name the field that could not be read, yet leave out the password that
        // came with it.
        EXPECT_FALSE(exceptionText(e).contains(QStringLiteral("s3nha-secreta")));
        EXPECT_TRUE(exceptionText(e).contains(QStringLiteral("certificado_digital")));
    }
}
