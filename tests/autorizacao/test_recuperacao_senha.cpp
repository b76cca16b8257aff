// Password recovery: the e-mail limit on a fake clock against a local HTTPS fake
// account service, the code dialog and the new password.
#include "app/app_controller.h"
#include "app/modules/administrativo/operadores/components/dialogs/confirmar_email_dialog.h"
#include "app/modules/administrativo/operadores/pages/recuperar_senha_page.h"
#include "app/modules/administrativo/operadores/services/operador_service.h"
#include "app/modules/administrativo/operadores/submodules/login/login_controller.h"
#include "app/shared/api/quelto_api.h"
#include "app/shared/api/remote_context.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/database/sqflite_helper.h"
#include "platform/os/installation_settings.h"
#include "tests/administrativo/administrativo_fixture.h"
#include "tests/api/fake_https.h"
#include "tests/primeiros_passos/ui_helpers.h"
#include "tests/support/temp_dir.h"

#include <QTest>

#include <gtest/gtest.h>

#include <atomic>

using namespace ui_teste;

namespace {

class RecuperacaoSenha : public ::testing::Test {
protected:
    void SetUp() override {
        fake.Post("/public/api/v1/token/generate", [](const httplib::Request &, httplib::Response &res) {
            res.set_content(R"({"token":"tok"})", "application/json");
        });
        fake.Post("/public/api/v1/operador/confirmar_email", [this](const httplib::Request &req, httplib::Response &res) {
            if (status != 200) {
                res.status = status;
                res.set_content(R"({"message":"recusado"})", "application/json");
                return;
            }
            const auto body = nlohmann::json::parse(req.body);
            cnpjs.push_back(body.value("cnpj", ""));
            res.set_content(codigo.empty() ? std::string(R"({"code":null})") : R"({"code":")" + codigo + R"("})",
                            "application/json");
        });
        fake.start();
        os::InstallationSettings::setForTesting("QUELTO_API_URL", tls.base() + "public/api/");
        os::InstallationSettings::setForTesting("QUELTO_API_SECRET", QString(32, 'b'));
        auto &c = RemoteContext::instance();
        c.tokenApi = []() -> std::optional<std::optional<QString>> { return std::optional<QString>(QString()); };
        c.saveTokenApi = [](const QString &) { return true; };
        QueltoApi::resetTokenForTesting();
        operadores = std::make_shared<OperadorService>();
        ana = operadores->saveOrUpdate(OperadorDto(std::nullopt, "Ana", "ana", "velha", EnumFuncaoOperador::admin));
    }
    void TearDown() override {
        RemoteContext::instance() = RemoteContext();
        os::InstallationSettings::setForTesting(LoginController::kCnpjIsentoSetting, std::nullopt);
        SQFLiteHelper::closeDb();
    }

    std::shared_ptr<LoginController> controller() {
        LoginController::Servicos s;
        s.login = std::make_shared<LoginService>();
        s.operador = operadores;
        s.appConfig = std::make_shared<AppConfigService>();
        s.agora = [this] { return agora; };
        s.dadosEmpresa = [] {
            DadosEmpresaDto e;
            e.cpfCnpj = QStringLiteral("11222333000181");
            e.email = QStringLiteral("padaria@exemplo.com");
            return std::optional<DadosEmpresaDto>(e);
        };
        auto c = std::make_shared<LoginController>(s);
        c->load();
        return c;
    }
    static QString erro(const std::function<void()> &f) { return AdministrativoFixture::erro(f); }
    int contador() { return AppConfigService().getFirst()->qtdReenvioEmailRecuperarSenha; }

    ScopedBaseDir base;
    FakeHttps tls;
    FakeHttpServer &fake = *tls.server;
    std::atomic<int> status{200};
    std::string codigo = "1234";
    std::vector<std::string> cnpjs;
    std::shared_ptr<OperadorService> operadores;
    OperadorDto ana;
    QDateTime agora = QDateTime(QDate(2026, 12, 1), QTime(10, 0));
};

}  // namespace

TEST_F(RecuperacaoSenha, TresEmailsDepoisAEsperaNoRelogio) {
    auto c = controller();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c->enviarEmail(), "1234");
        agora = agora.addSecs(5);
    }
    EXPECT_EQ(cnpjs, std::vector<std::string>(3, "11222333000181"));
    EXPECT_EQ(erro([&] { c->enviarEmail(); }),
              "Você ultrapassou o limite permitido de reenvio de e-mails. Aguarde 59 minuto(s).");
    // The count survives a new login screen (it lives in the configuration row).
    agora = agora.addSecs(30 * 60);
    EXPECT_EQ(erro([&] { controller()->enviarEmail(); }),
              "Você ultrapassou o limite permitido de reenvio de e-mails. Aguarde 29 minuto(s).");
    agora = QDateTime(QDate(2026, 12, 1), QTime(10, 0, 10)).addSecs(59 * 60 + 1);
    c = controller();
    EXPECT_EQ(c->enviarEmail(), "1234");
    EXPECT_EQ(contador(), 1) << "less than a whole minute left: the count starts again";
    EXPECT_EQ(cnpjs.size(), 4u);
}

TEST_F(RecuperacaoSenha, RespostasDoServicoDeConta) {
    auto c = controller();
    codigo.clear();
    EXPECT_EQ(erro([&] { c->enviarEmail(); }), "Não foi possível gerar o código de verificação.");
    EXPECT_EQ(contador(), 1) << "an answer without code still counts";
    for (int s : {401, 500}) {
        SCOPED_TRACE(s);
        status = s;
        EXPECT_FALSE(erro([&] { c->enviarEmail(); }).isEmpty());
        EXPECT_EQ(contador(), 1) << "a failed request is not counted";
    }
    os::InstallationSettings::setForTesting(LoginController::kCnpjIsentoSetting, QStringLiteral("11222333000181"));
    status = 200;
    codigo = "4321";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c->enviarEmail(), "4321") << "the exempt company is never refused";
}

TEST_F(RecuperacaoSenha, UmReenvioTrocaOCodigoEsperado) {
    EXPECT_EQ(ConfirmarEmailDialog::mascararEmail("padaria12@exemplo.com"), "pa*****@exemplo.com");
    int reenvios = 0;
    ConfirmarEmailDialog d("1111", "padaria12@exemplo.com", [&] {
        ++reenvios;
        return QStringLiteral("2222");
    });
    d.open();
    QTest::qWait(20);
    screenshot(&d, "confirmar_email_dialog");
    d.reenviar();
    EXPECT_EQ(reenvios, 1);
    QTest::keyClicks(d.codigoField()->edit(), "111199");
    EXPECT_EQ(d.codigoField()->text(), "1111") << "digits only, at most four";
    d.confirmar();
    EXPECT_EQ(d.codigoField()->errorText(), "Código inválido.");
    EXPECT_TRUE(d.isVisible());
    d.codigoField()->edit()->clear();
    QTest::keyClicks(d.codigoField()->edit(), "2222");
    d.confirmar();
    EXPECT_TRUE(d.answer().toBool());
}

TEST_F(RecuperacaoSenha, ANovaSenhaSegueNaSenhaLembrada) {
    LoginService login;
    OperadorDto lembrado = ana;
    login.saveOrUpdate(LoginDto(lembrado));
    AppConfigDto config = *AppConfigService().getFirst();
    config.idOperador = ana.fields.id;
    config.senhaOperadorLogado = QStringLiteral("velha");
    AppConfigService().saveOrUpdate(config);

    auto app = std::make_shared<AppController>();
    RecuperarSenhaController c(operadores, std::make_shared<LoginService>(), std::make_shared<AppConfigService>(), app);
    c.operador = ana;
    c.setNovaSenha("nova");
    c.save();
    EXPECT_TRUE(c.trocouSenha);
    EXPECT_TRUE(operadores->getByLoginAndSenha("ana", "nova").has_value());
    EXPECT_EQ(login.buscarOperadores().size(), 1u) << "the remembered password is valid with the new one";
    EXPECT_EQ(login.buscarOperadores().front().operador.senha, "nova");
    EXPECT_EQ(AppConfigService().getFirst()->senhaOperadorLogado, "nova");
    EXPECT_EQ(app->operador.value()->login, "ana");
}
