#include "app/shared/api/quelto_api.h"
#include "app/shared/database/sqflite_helper.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/controller/fakes.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

// The usage summary against a local account service: a token is generated
// first (carrying the device information of the state), then the entry
// information is posted with the summary as its headers.
TEST(UsageSummary, PostsTheCompanyWithTheSummaryAndTheDeviceHeaders) {
    ScopedBaseDir base;
    FakeHttpServer fake;
    fake.Post("/public/api/v1/token/generate",
              [](const httplib::Request &, httplib::Response &res) { res.set_content(R"({"token":"t-1"})", "application/json"); });
    fake.Post("/public/api/v1/quelto/cadastrar_info_entrada",
              [](const httplib::Request &, httplib::Response &res) { res.set_content("{}", "application/json"); });
    fake.start();
    os::InstallationSettings::setForTesting("QUELTO_API_URL", fake.base() + "public/api/");
    os::InstallationSettings::setForTesting("QUELTO_API_SECRET", QString(32, 'b'));
    QueltoApi::resetTokenForTesting();

    // Stand-ins of the tables the summary reads whose owners have not created them yet.
    for (const char *sql : {"CREATE TABLE IF NOT EXISTS config_nfe (nfc_habilitada INTEGER, ultimo_numero_nfe INTEGER)",
                            "CREATE TABLE IF NOT EXISTS config_ifood (ifood_habilitado INTEGER)",
                            "CREATE TABLE IF NOT EXISTS config_pix (caixa_habilitado INTEGER)",
                            "CREATE TABLE IF NOT EXISTS impressora_config (impressora_habilitada INTEGER)",
                            "CREATE TABLE IF NOT EXISTS config_mesas_comandas (habilitado INTEGER, tipo_atendimento INTEGER)",
                            "CREATE TABLE IF NOT EXISTS venda (tipo_venda INTEGER, data_hora_criado TEXT)",
                            "CREATE TABLE IF NOT EXISTS venda_forma_pagamento (forma_pagamento INTEGER, data_hora_criado TEXT)"})
        SQFLiteHelper::getDb()->execute(QString::fromLatin1(sql));

    AppFixture f;
    f.empresa->record = empresaEm("SC");
    auto s = f.servicos();
    auto appConfig = std::make_shared<AppConfigService>();
    s.appConfig = appConfig;
    AppController::Plataforma p = AppController::Plataforma::padrao(appConfig);
    p.deviceInfo = f.plataforma().deviceInfo;
    p.checkUpdate = {};
    auto app = std::make_shared<AppController>(s, p);
    app->instalarGanchos();
    app->carregarDadosEmpresa();
    app->enviarLogsApi();
    EXPECT_TRUE(app->logsEnviados());

    auto requests = fake.waitFor(2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/public/api/v1/token/generate");
    EXPECT_EQ(requests[0].header("cnpj"), "12345678000195");  // the device information after the company load
    EXPECT_EQ(requests[0].header("serialDispositivo"), "S1");
    const RecordedRequest &entrada = requests[1];
    EXPECT_EQ(entrada.path, "/public/api/v1/quelto/cadastrar_info_entrada");
    EXPECT_EQ(entrada.header("token"), "t-1");
    EXPECT_EQ(nlohmann::json::parse(entrada.body)["cnpj"], "12345678000195");
    EXPECT_TRUE(entrada.hasHeader("nfceHabilitado"));
    EXPECT_EQ(appConfig->getFirst()->tokenApi, QString("t-1"));  // kept through the state's hook

    // Without a company the summary is not sent, and a later call tries again.
    AppFixture g;
    auto s2 = g.servicos();
    s2.appConfig = appConfig;
    AppController semEmpresa(s2, p);
    semEmpresa.enviarLogsApi();
    EXPECT_FALSE(semEmpresa.logsEnviados());
    EXPECT_EQ(fake.requests().size(), 2u);

    os::InstallationSettings::setForTesting("QUELTO_API_URL", std::nullopt);
    os::InstallationSettings::setForTesting("QUELTO_API_SECRET", std::nullopt);
    QueltoApi::resetTokenForTesting();
    SQFLiteHelper::closeDb();
}
