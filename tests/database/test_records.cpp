/*
 * Checks records and stores in memory, and the configuration and tax rows through a real database.
 * The address and loading tests need no database: they compare the text, flags and notifications
 * that the objects give back. The DatabaseTest cases write through a service or loader and then
 * read the table directly, so what is stored and what the service returns are checked apart. Steps
 * within a test build on each other, for instance the RJ load runs over the rows the SP load left.
 */
#include "app/modules/app_config/services/app_config_service.h"
#include "app/shared/data_loader/ncm_config_data_loader.h"
#include "app/shared/stores/endereco_store.h"
#include "app/shared/stores/loading_store.h"
#include "tests/database/fixture.h"

namespace {

// Each call builds a new address with its own city object, so a test can blank a part of one copy
// without touching another. The reference point is the one text part left unset.
EnderecoDto completo() {
    EnderecoDto e;
    e.logradouro = QStringLiteral("Rua das Flores");
    e.numero = QStringLiteral("120");
    e.complemento = QStringLiteral("Sala 2");
    e.bairro = QStringLiteral("Centro");
    e.cep = QStringLiteral("88010-000");
    e.cidade = std::make_shared<CidadeDto>();
    e.cidade->codigoCidade = 4205407;
    e.cidade->descricao = QStringLiteral("Florianópolis");
    e.cidade->siglaEstado = QStringLiteral("SC");
    return e;
}

}  // namespace

TEST(Endereco, CompletenessAndDisplayText) {
    EXPECT_EQ(completo().enderecoCompleto(),
              QStringLiteral("Rua das Flores, 120, Sala 2\nCentro, Florianópolis, SC - CEP: 88010-000\n"));
    // Only the parts present are joined.
    auto semComplementoNemBairro = completo();
    // The two parts are removed in different ways, one by a null string and one by having no
    // value. Both must vanish from the text along with their separator.
    semComplementoNemBairro.complemento = QString();
    semComplementoNemBairro.bairro.reset();
    EXPECT_EQ(semComplementoNemBairro.enderecoCompleto(),
              QStringLiteral("Rua das Flores, 120\nFlorianópolis, SC - CEP: 88010-000\n"));
    EXPECT_FALSE(completo().incompleto());

    EnderecoDto vazio;
    for (auto *f : {&vazio.logradouro, &vazio.numero, &vazio.cep, &vazio.complemento, &vazio.bairro, &vazio.pontoReferencia})
        *f = QString(QLatin1String(""));
    EXPECT_TRUE(vazio.isEmpty());
    // A field with no value does not count as empty: one reset is enough to turn isEmpty false,
    // while incompleto still holds.
    vazio.numero.reset();
    EXPECT_FALSE(vazio.isEmpty());
    EXPECT_TRUE(vazio.incompleto());

    auto semCodigo = completo();
    // A city object alone is not enough. This one has nothing filled in, so the address is
    // incomplete although the pointer is set.
    semCodigo.cidade = std::make_shared<CidadeDto>();
    EXPECT_TRUE(semCodigo.incompleto());

    EnderecoDto soCep;
    soCep.cep = QStringLiteral("88010-000");
    // The street line is empty but its line break stays, and the dash before CEP goes because no
    // city precedes it.
    EXPECT_EQ(soCep.enderecoCompleto(), QStringLiteral("\nCEP: 88010-000\n"));
    soCep.pontoReferencia = QStringLiteral("Perto da praça");
    EXPECT_TRUE(soCep.enderecoCompleto().endsWith(QStringLiteral("\nReferência: Perto da praça")));
}

TEST(Endereco, StoreConvertsComparesAndNotifies) {
    EnderecoStore store;
    int changes = 0;
    auto notifier = store.logradouro.addNotifier([&] { ++changes; });
    // Loading a whole address sets logradouro once, so the listener runs a single time.
    store.fromDto(completo());
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(store.cidade.value());
    // The display text joins the description and the state of the city: Florianópolis and SC give
    // Florianópolis-SC.
    EXPECT_EQ(store.cidade.value()->display.value(), QStringLiteral("Florianópolis-SC"));
    EXPECT_EQ(store.toDto().enderecoCompleto(), completo().enderecoCompleto());
    EXPECT_EQ(store.toDto().cidade->siglaEstado, QStringLiteral("SC"));
    store.fromDto(std::nullopt);  // nothing happens
    EXPECT_EQ(store.logradouro.value(), QStringLiteral("Rua das Flores"));

    EnderecoStore other;
    other.fromDto(completo());
    // Blanks around the text must not make two stores differ, whereas a missing city must.
    other.setLogradouro(QStringLiteral("  Rua das Flores "));
    EXPECT_TRUE(store == other);
    other.setCidade(nullptr);
    EXPECT_FALSE(store == other);
    EXPECT_TRUE(store.toString().startsWith(QStringLiteral("logradouro: Rua das Flores,\nnumero: 120,")));
}

TEST(LoadingStoreTest, RunResetsAfterSuccessAndFailure) {
    LoadingStore store;
    EXPECT_FALSE(store.isLoading.value());
    EXPECT_EQ(store.message.value(), QStringLiteral("Aguarde..."));
    // The flag is already set when the callback starts, and a message set inside it lasts until
    // run returns, when the default text comes back.
    store.run([](LoadingStore &s) {
        EXPECT_TRUE(s.isLoading.value());
        s.setMessage(QStringLiteral("Enviando..."));
        EXPECT_EQ(s.message.value(), QStringLiteral("Enviando..."));
    });
    EXPECT_EQ(store.message.value(), QStringLiteral("Aguarde..."));
    // The exception must reach the caller, and the flag and message must be reset on that way out
    // too. Otherwise a failed operation would leave the store loading.
    EXPECT_THROW(store.run([](LoadingStore &s) {
        s.setMessage(QStringLiteral("x"));
        throw AppException(QStringLiteral("falhou"));
    }),
                 AppException);
    EXPECT_FALSE(store.isLoading.value());
    EXPECT_EQ(store.message.value(), QStringLiteral("Aguarde..."));
    EXPECT_EQ(store.toString(), QStringLiteral("isLoading: false,\nmessage: Aguarde...\n    "));
}

TEST_F(DatabaseTest, AppConfigRowReadsDefaultsAndKeepsThePasswordEncrypted) {
    SQFLiteHelper::getDb();
    AppConfigService service;
    auto config = service.getFirst();
    ASSERT_TRUE(config);
    ASSERT_TRUE(config->appConfigDefaultUfs);
    EXPECT_EQ(config->appConfigDefaultUfs->size(), 27u);
    // No limit has been set on the configuration itself yet, so the value comes from the defaults
    // of the state. A state that has none, such as XX, gives no value.
    EXPECT_EQ(config->valorLimiteCpfOrDefault(QStringLiteral("CE")), 200.0);
    EXPECT_EQ(config->definirLimiteValorOrDefault(QStringLiteral("CE")), true);
    EXPECT_FALSE(config->valorLimiteCpfOrDefault(QStringLiteral("XX")));
    EXPECT_EQ(config->customizacaoApp, CustomizacaoApp::padrao());
    EXPECT_EQ(config->customizacaoApp.appName, QStringLiteral("Zantrel"));
    EXPECT_TRUE(config->solicitarCpf);
    EXPECT_TRUE(config->exibirProdutosPdvEmGrid);

    config->valorLimiteCpf = 350.0;
    config->definirLimiteCpf = false;
    config->senhaOperadorLogado = QStringLiteral("segredo");
    service.saveOrUpdate(*config);
    // The row is read past the service, because getFirst returns the password in plain form and
    // could not show how it is stored.
    const auto row = SQFLiteHelper::getDb()->query(QStringLiteral("SELECT * FROM app_config")).first();
    EXPECT_NE(row.value("senha_operador_logado").toString(), QStringLiteral("segredo"));
    EXPECT_EQ(row.value("app_name").toString(), QStringLiteral("Zantrel"));  // defaults now stored
    config = service.getFirst();
    EXPECT_EQ(config->senhaOperadorLogado, QStringLiteral("segredo"));
    // The configuration's own values win over those of the state: 350 replaces 200 and false
    // replaces true. A stored false therefore counts as set, not as missing.
    EXPECT_EQ(config->valorLimiteCpfOrDefault(QStringLiteral("CE")), 350.0);
    EXPECT_EQ(config->definirLimiteValorOrDefault(QStringLiteral("CE")), false);

    service.saveExibirProdutosPDVEmGrid(false);
    EXPECT_FALSE(service.getFirst()->exibirProdutosPdvEmGrid);
}

TEST(AppConfig, PasswordRecoveryResendWindow) {
    // The current time is passed in, so the results do not depend on when the test runs.
    const QDateTime now(QDate(2024, 1, 1), QTime(12, 0));
    AppConfigDto c;
    c.qtdReenvioEmailRecuperarSenha = 3;
    c.dataHoraUltimoReenvioEmailRecuperarSenha = now.addSecs(-10 * 60);
    EXPECT_TRUE(c.isReenvioEmailRecuperacaoSenhaBloqueado(now));
    // The window is one hour from the last resend: 10 minutes have passed, so 50 remain.
    EXPECT_EQ(c.tempoRestanteLiberacaoReenvioEmailRecuperacaoSenha(now), std::chrono::minutes(50));
    // At 59 minutes and 30 seconds the block is already lifted, half a minute before the full
    // hour.
    c.dataHoraUltimoReenvioEmailRecuperarSenha = now.addSecs(-(59 * 60 + 30));
    EXPECT_FALSE(c.isReenvioEmailRecuperacaoSenhaBloqueado(now));
    // With two resends there is no block, even when the last one was sent at this very moment. The
    // count of 3 used above does block.
    c.qtdReenvioEmailRecuperarSenha = 2;
    c.dataHoraUltimoReenvioEmailRecuperarSenha = now;
    EXPECT_FALSE(c.isReenvioEmailRecuperacaoSenhaBloqueado(now));
}

TEST_F(DatabaseTest, TaxTableIsReplacedPerStateInOneTransaction) {
    auto db = SQFLiteHelper::getDb();
    NcmConfigDataLoader loader(std::make_shared<AppConfigService>());
    // Without a state the load is refused.
    EXPECT_THROW(loader.updateIbptaxFromCsvFile(std::nullopt), AppException);

    loader.updateIbptaxFromCsvFile(QStringLiteral("SP"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ncm_config WHERE sigla_estado = 'SP'")), 5);  // 4-digit row skipped
    const auto row = db->query(QStringLiteral("SELECT * FROM ncm_config WHERE codigo_ncm = ? AND excecao = ?"),
                               {QStringLiteral("22021000"), QString(QLatin1String(""))});
    ASSERT_EQ(row.size(), 1);
    EXPECT_DOUBLE_EQ(row[0].value("valor_tributos_nacional_federal").toDouble(), 19.68);
    EXPECT_DOUBLE_EQ(row[0].value("valor_tributos_estadual").toDouble(), 18.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ncm_config WHERE excecao = '01'")), 1);

    // Loading another state removes the rows of the previous one: the five SP rows are gone and
    // the three left are all RJ, so the table holds one state at a time.
    loader.updateIbptaxFromCsvFile(QStringLiteral("RJ"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ncm_config")), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ncm_config WHERE sigla_estado <> 'RJ'")), 0);
    EXPECT_EQ(AppConfigService().getFirst()->fonteNcm, QStringLiteral("IBPT/empresometro.com.br"));

    const QString header = QStringLiteral("codigo;ex;tipo;descricao;nf;if;est;mun;i;f;chave;versao;fonte");
    // Builds a file of a header and one data line. Values are found by position, so each line
    // below must keep the 13 columns of the header.
    auto rows = [&](const QString &line) { return std::vector<QStringList>{header.split(';'), line.split(';')}; };
    // The code has nine digits, one more than the 22021000 accepted above, so the line is skipped
    // without an error.
    EXPECT_TRUE(loader.readNcmsConfigFromFile(rows("220210001;;0;x;1;2;3;4;a;b;c;d;fonte"), "SP").ncms.empty());
    // The mun column is blank here, and that also skips the line quietly.
    EXPECT_TRUE(loader.readNcmsConfigFromFile(rows("22021000;;0;x;1;2;3;;a;b;c;d;fonte"), "SP").ncms.empty());
    // A value that is present but unreadable is treated more strictly than a blank one: the
    // decimal comma in 4,5 raises an exception.
    EXPECT_THROW(loader.readNcmsConfigFromFile(rows("22021000;;0;x;1;2;4,5;1;a;b;c;d;fonte"), "SP"), AppException);
    std::vector<NcmConfigLinha> many(1001);
    // Three scripts for 1001 rows fit a limit of 500 rows each: 500, 500 and a last one with a
    // single row.
    EXPECT_EQ(loader.getInsertOrUpdateScripts(many).size(), 3u);
}
