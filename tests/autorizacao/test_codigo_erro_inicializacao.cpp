// The e-mailed code that guards a reset from the start-up error page.
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/services/erro_inicializacao_app_service.h"
#include "app/shared/database/sqflite_helper.h"
#include "platform/os/installation_settings.h"
#include "tests/administrativo/administrativo_fixture.h"
#include "tests/api/fake_https.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

class CodigoErroInicializacao : public ::testing::Test {
protected:
    void SetUp() override {
        fake.Post("/public/api/v1/token/generate", [this](const httplib::Request &, httplib::Response &res) {
            ++tokens;
            res.set_content(R"({"token":"tok"})", "application/json");
        });
        fake.Post("/public/api/v1/email/confirmar_email", [this](const httplib::Request &req, httplib::Response &res) {
            if (req.get_header_value("token") != "tok" || status == 401) {
                res.status = 401;
                return;
            }
            if (status == 500) {
                res.status = 500;
                return;
            }
            assuntos.push_back(req.get_param_value("assunto") + "|" + req.get_param_value("cnpj") + "|" +
                               req.get_param_value("appName"));
            res.set_content(codigo.empty() ? std::string(R"({"data":{}})") : R"({"data":{"code":")" + codigo + R"("}})",
                            "application/json");
        });
        fake.start();
        os::InstallationSettings::setForTesting("QUELTO_API_URL", tls.base() + "public/api/");
        os::InstallationSettings::setForTesting("QUELTO_API_SECRET", QString(32, 'b'));
        SQFLiteHelper::getDb();
    }
    void TearDown() override { SQFLiteHelper::closeDb(); }

    ScopedBaseDir base;
    FakeHttps tls;
    FakeHttpServer &fake = *tls.server;
    std::atomic<int> tokens{0};
    std::atomic<int> status{200};
    std::string codigo = "4821";
    std::vector<std::string> assuntos;
    QDateTime agora = QDateTime(QDate(2026, 12, 1), QTime(9, 0));
};

}  // namespace

TEST_F(CodigoErroInicializacao, TresEmailsEntaoUmaHoraDeEspera) {
    auto service = std::make_shared<ErroInicializacaoAppService>();
    ErroInicializacaoAppController c(service, [this] { return agora; });
    c.load();
    EXPECT_EQ(AdministrativoFixture::erro([&] { c.enviarEmail("Redefinição de Dados"); }), "CPF/CNPJ não encontrado.");
    c.empresa.cpfCnpj = QStringLiteral("11222333000181");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.enviarEmail("Redefinição de Dados"), "4821");
    EXPECT_EQ(tokens, 1) << "one token for the life of the service";
    EXPECT_EQ(assuntos.front(), "Redefinição de Dados|11222333000181|Zantrel");
    agora = agora.addSecs(59 * 60);
    EXPECT_EQ(AdministrativoFixture::erro([&] { c.enviarEmail("Redefinição de Dados"); }),
              "Você ultrapassou o limite permitido de reenvio de e-mails. Aguarde 60 minuto(s).");
    // The count is in the configuration row: a new page reads it again.
    ErroInicializacaoAppController outra(service, [this] { return agora; });
    outra.load();
    outra.empresa.cpfCnpj = c.empresa.cpfCnpj;
    EXPECT_FALSE(AdministrativoFixture::erro([&] { outra.enviarEmail("x"); }).isEmpty());
    agora = agora.addSecs(2 * 60);
    EXPECT_EQ(outra.enviarEmail("Restauração de Backup"), "4821");
    EXPECT_EQ(service->getInfoReenvioEmailRestauracaoBackup().qtdReenvio, 1);
}

TEST_F(CodigoErroInicializacao, RespostasDoServicoDeConta) {
    auto service = std::make_shared<ErroInicializacaoAppService>();
    ErroInicializacaoAppController c(service, [this] { return agora; });
    c.load();
    c.empresa.cpfCnpj = QStringLiteral("11222333000181");
    codigo.clear();
    EXPECT_EQ(AdministrativoFixture::erro([&] { c.enviarEmail("x"); }), "Não foi possível gerar o código de verificação.");
    for (int s : {401, 500}) {
        SCOPED_TRACE(s);
        status = s;
        EXPECT_FALSE(AdministrativoFixture::erro([&] { c.enviarEmail("x"); }).isEmpty());
    }
    EXPECT_EQ(service->getInfoReenvioEmailRestauracaoBackup().qtdReenvio, 1) << "failed requests are not counted";
}
