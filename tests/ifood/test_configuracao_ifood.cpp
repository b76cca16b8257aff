// The iFood link's settings record: its store, and its storage on a database
// the program created, read through the root module as the rest of the
// program reads it.
#include "app/app_controller.h"
#include "app/modules/configuracoes/configuracoes_page.h"
#include "app/modules/integracoes/delivery/submodules/ifood/polling/polling_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/services/configuracao_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/stores/configuracao_ifood_store.h"
#include "app/shared/components/menu/menu_item_habilitado_widget.h"
#include "app/shared/components/menu/menu_item_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/modular/modular.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/root_app.h"
#include "tests/support/guardado.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using root_app::Root;

// Builds an enabled record in which every text field holds a different value, so two columns
// swapped in storage would show up as a mismatch. avisoSonoroContinuo and the fields block are
// left at the DTO's own defaults. The tests below compare against these literals, so a change here
// must be repeated there.
ConfiguracaoIFoodDto ligado() {
    ConfiguracaoIFoodDto c;
    c.iFoodHabilitado = true;
    c.aceitarPedidoAutomaticamente = true;
    c.avisoSonoro = true;
    c.accessToken = QStringLiteral("acesso-1");
    c.refreshToken = QStringLiteral("renovacao-1");
    c.merchantId = QStringLiteral("loja-9");
    c.catalogId = QStringLiteral("cardapio-3");
    c.idDispositivoPolling = QStringLiteral("dispositivo-2");
    return c;
}

// Runs f and turns an AppException into its message, so a refusal can be compared as plain text.
// An empty result means that f returned normally. Any other exception type passes through and
// fails the test.
QString mensagem(const std::function<void()> &f) {
    try {
        f();
    } catch (const AppException &e) {
        return e.message();
    }
    return {};
}

TEST(ConfiguracaoIFoodStore, ComputedFlagDefaultsAndTextForm) {
    struct Caso {
        bool habilitado;
        std::optional<QString> token;
        bool configurado;
    };
    // The flag needs both halves: enabled without a token gives false, a token while disabled
    // gives false, and only enabled with token "t" gives true.
    for (const Caso &c : {Caso{true, std::nullopt, false}, Caso{false, QStringLiteral("t"), false},
                          Caso{true, QStringLiteral("t"), true}}) {
        auto s = ConfiguracaoIFoodStoreFactory::novo();
        s->setHabilitado(c.habilitado);
        // The setter is skipped for nullopt, so that case exercises a store whose token was never
        // touched, not one that was cleared.
        if (c.token) s->setAccessToken(*c.token);
        EXPECT_EQ(s->configurado(), c.configurado) << c.habilitado << c.token.has_value();
    }

    const auto novo = ConfiguracaoIFoodStoreFactory::novo()->toDto();
    EXPECT_FALSE(novo.iFoodHabilitado);
    // A new record has no polling device, and that is expressed by this constant, not by a missing
    // value.
    EXPECT_EQ(novo.idDispositivoPolling, kIdDispositivoPollingIFoodNenhum);
    // Fatal on purpose, because the next line dereferences the optional id.
    ASSERT_TRUE(novo.fields.id);
    EXPECT_FALSE(novo.fields.id->isEmpty());
    // Two new stores must not share an id, since the id becomes the row's key column when the
    // record is saved.
    EXPECT_NE(novo.fields.id, ConfiguracaoIFoodStoreFactory::novo()->toDto().fields.id);
    EXPECT_FALSE(novo.accessToken || novo.refreshToken || novo.merchantId || novo.catalogId);

    auto s = ConfiguracaoIFoodStoreFactory::fromDto(ligado());
    // Passing nullopt must switch a flag off whatever it held before: avisoSonoro arrives as true
    // from the DTO, and avisoSonoroContinuo is first set to true here and then cleared. The text
    // form further down shows the first one as "avisoSonoro: false".
    s->setAvisoSonoro(std::nullopt);
    s->setAvisoSonoroContinuo(true);
    s->setAvisoSonoroContinuo(std::nullopt);
    const auto volta = s->toDto();
    EXPECT_FALSE(volta.avisoSonoro);
    EXPECT_FALSE(volta.avisoSonoroContinuo);
    EXPECT_TRUE(volta.iFoodHabilitado && volta.aceitarPedidoAutomaticamente);
    EXPECT_EQ(volta.refreshToken, QStringLiteral("renovacao-1"));
    EXPECT_EQ(volta.catalogId, QStringLiteral("cardapio-3"));
    EXPECT_EQ(volta.idDispositivoPolling, QStringLiteral("dispositivo-2"));

    // The secrets never reach the text form (it may be logged).
    const QString texto = s->toString();
    EXPECT_FALSE(texto.contains(QStringLiteral("acesso-1")));
    EXPECT_FALSE(texto.contains(QStringLiteral("renovacao-1")));
    // configurado is computed, not copied from the DTO: it is true here because the record is
    // enabled and has an access token.
    for (const char *campo : {"habilitado: true", "merchantId: loja-9", "idDispositivoPolling: dispositivo-2",
                              "avisoSonoro: false", "configurado: true"})
        EXPECT_TRUE(texto.contains(QLatin1String(campo))) << campo << "\n" << texto.toStdString();
    EXPECT_LT(texto.indexOf(QLatin1String("habilitado")), texto.indexOf(QLatin1String("merchantId")));
    EXPECT_LT(texto.indexOf(QLatin1String("avisoSonoroContinuo")), texto.indexOf(QLatin1String("configurado")));
}

// The cloud side of the record, recording what it was sent.
struct NuvemIFood : ICadastroSincService<ConfiguracaoIFoodDto> {
    // Method name and record of each accepted call, in call order. The record is kept as it was
    // sent, before the answer gets its new timestamp.
    std::vector<std::pair<QString, ConfiguracaoIFoodDto>> enviados;
    bool falhar = false;
    // Shared body of post and put. The answer is a copy of the record with a fresh
    // dataHoraUltimaAlteracao, as a server that stamps its own change time would return it.
    ConfiguracaoIFoodDto responder(const char *metodo, const ConfiguracaoIFoodDto &r) {
        // Thrown before the call is recorded, so a refused write leaves the length of enviados
        // unchanged; the cloud test counts on that.
        if (falhar) throw AppException(QStringLiteral("A nuvem recusou."));
        enviados.emplace_back(QLatin1String(metodo), r);
        auto copia = r;
        copia.fields.dataHoraUltimaAlteracao = QDateTime::currentDateTime();
        return copia;
    }
    ConfiguracaoIFoodDto post(const ConfiguracaoIFoodDto &r) override { return responder("POST", r); }
    ConfiguracaoIFoodDto put(const ConfiguracaoIFoodDto &r) override { return responder("PUT", r); }
};

// Runs the tests inside the whole application. The service comes from Modular, so it is the one
// the program itself wires up, while db gives direct SQL access to check what was really stored.
class ConfiguracaoIFoodNoBanco : public ::testing::Test {
protected:
    void SetUp() override {
        root.widget->resize(900, 700);
        root.widget->show();
        root_app::esperarPrimeiraTela(root);
        servico = modular::Modular::get<IConfiguracaoIFoodService>();
        db = SQFLiteHelper::getDb();
    }
    // The query is static and would outlive the fixture, so it is cleared for the tests that
    // follow.
    void TearDown() override { BaseDtoFields::setCloudSyncActiveQuery({}); }
    // Reads the first raw row, going around the service and its mapping. With no row the map is
    // empty, and a lookup in it gives a null QVariant; a test that expects NULL in one column
    // should therefore also check a column that has a value.
    QVariantMap linha() {
        const auto rows = db->query(QStringLiteral("SELECT * FROM config_ifood"));
        return rows.isEmpty() ? QVariantMap{} : rows.first();
    }

    // Declared first so that it is destroyed last, after the service and database handles below
    // have been released.
    Root root;
    std::shared_ptr<IConfiguracaoIFoodService> servico;
    std::shared_ptr<Database> db;
};

TEST_F(ConfiguracaoIFoodNoBanco, SavedRecordReadsBackAndTheHubShowsTheBadge) {
    // The table must start empty, or the later count of one row would prove nothing about this
    // save.
    ASSERT_FALSE(servico->getFirst());
    auto salvo = servico->saveOrUpdate(ligado());
    EXPECT_TRUE(salvo.fields.dataHoraCriado);

    const auto lido = servico->getFirst();
    ASSERT_TRUE(lido);
    EXPECT_TRUE(lido->iFoodHabilitado && lido->aceitarPedidoAutomaticamente && lido->avisoSonoro);
    EXPECT_FALSE(lido->avisoSonoroContinuo);
    EXPECT_EQ(lido->accessToken, QStringLiteral("acesso-1"));
    EXPECT_EQ(lido->refreshToken, QStringLiteral("renovacao-1"));
    EXPECT_EQ(lido->merchantId, QStringLiteral("loja-9"));
    EXPECT_EQ(lido->catalogId, QStringLiteral("cardapio-3"));
    EXPECT_EQ(lido->idDispositivoPolling, QStringLiteral("dispositivo-2"));
    EXPECT_EQ(lido->fields.id, salvo.fields.id);
    EXPECT_EQ(linha().value(QStringLiteral("id_config_ifood")).toString(), salvo.fields.id);
    EXPECT_EQ(servico->getAll().size(), 1u);

    root.nav().push(QStringLiteral("/configuracoes/"));
    Guardado<ConfiguracoesPage> hub = nullptr;
    // Navigation may finish only after events have run, so the page is polled for. The cast gives
    // null while another page is current, which keeps the wait going for up to three seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (hub = dynamic_cast<ConfiguracoesPage *>(root.nav().currentPage())); }, 3000));
    // Finds a menu entry by title and tells whether it contains the badge widget. It also answers
    // false while no such entry exists, so it can be polled as the menu fills.
    const auto marcado = [hub](const QString &titulo) {
        for (auto *w : hub->findChildren<menu::MenuItemWidget *>())
            if (w->item().title == titulo) return w->findChild<MenuItemHabilitadoWidget *>() != nullptr;
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return marcado(QStringLiteral("iFood")); }, 3000));
    EXPECT_FALSE(marcado(QStringLiteral("Mesas e comandas")));
    root_app::settle();
    // The picture is only written to the output folder for a person to look at; no check depends
    // on it.
    for (auto *w : hub->findChildren<menu::MenuItemWidget *>())
        if (w->item().title == QStringLiteral("iFood")) w->grab().save(pastaDeSaida() + QStringLiteral("/ifood_hub_item.png"));
}

TEST_F(ConfiguracaoIFoodNoBanco, DisabledSaveDropsMerchantAndCatalogButKeepsTokens) {
    auto c = servico->saveOrUpdate(ligado());
    // c is the record returned by the first save and carries its identity, so the second save
    // changes the same row instead of adding one.
    c.iFoodHabilitado = false;
    servico->saveOrUpdate(c);
    const auto row = linha();
    EXPECT_EQ(row.value(QStringLiteral("ifood_habilitado")).toInt(), 0);
    // Checked on the raw row to show that the columns are really NULL, not merely hidden when the
    // record is read.
    EXPECT_TRUE(row.value(QStringLiteral("merchant_id")).isNull());
    EXPECT_TRUE(row.value(QStringLiteral("catalog_id")).isNull());
    EXPECT_EQ(row.value(QStringLiteral("access_token")).toString(), QStringLiteral("acesso-1"));
    EXPECT_EQ(row.value(QStringLiteral("refresh_token")).toString(), QStringLiteral("renovacao-1"));
    EXPECT_EQ(row.value(QStringLiteral("id_dispositivo_polling")).toString(), QStringLiteral("dispositivo-2"));
}

TEST_F(ConfiguracaoIFoodNoBanco, MissingTokensAreRefusedAndLeaveTheRowAlone) {
    const QString semAcesso = QStringLiteral("\"token\" deve ser informado para realizar a configuração com o iFood.");
    const QString semRenovacao =
        QStringLiteral("\"refresh_token\" deve ser informado para realizar a configuração com o iFood.");
    struct Caso {
        std::optional<QString> acesso, renovacao;
        QString erro;
    };
    // Missing, empty and whitespace-only tokens all count as not given. The access token is
    // checked first, so the case lacking both reports semAcesso.
    const Caso casos[] = {{std::nullopt, std::nullopt, semAcesso},
                          {QString(), QStringLiteral("r"), semAcesso},
                          {QStringLiteral("   "), QStringLiteral("r"), semAcesso},
                          {QStringLiteral("a"), std::nullopt, semRenovacao},
                          {QStringLiteral("a"), QStringLiteral(" \t"), semRenovacao}};
    const auto guardado = servico->saveOrUpdate(ligado());
    for (const Caso &c : casos) {
        // Each case runs once as an unsaved record and once as the stored one, so the rule is
        // shown to cover both insert and update.
        for (bool existente : {false, true}) {
            auto r = existente ? guardado : ligado();
            r.accessToken = c.acesso;
            r.refreshToken = c.renovacao;
            EXPECT_EQ(mensagem([&] { servico->saveOrUpdate(r); }), c.erro) << existente;
        }
    }
    // A new store's record, never given tokens, is refused too.
    EXPECT_EQ(mensagem([&] { servico->saveOrUpdate(ConfiguracaoIFoodStoreFactory::novo()->toDto()); }), semAcesso);
    // After all the refusals there is still one row, holding the token from the accepted save.
    EXPECT_EQ(servico->getAll().size(), 1u);
    EXPECT_EQ(linha().value(QStringLiteral("access_token")).toString(), QStringLiteral("acesso-1"));
}

TEST_F(ConfiguracaoIFoodNoBanco, RowWrittenWithoutTheNewerColumnsReadsItsDefaults) {
    // Only four columns are named, so everything checked below comes from defaults or NULL: the
    // link reads as enabled, the sound flags as off, the polling device as the "none" constant and
    // the merchant as absent.
    db->execute(QStringLiteral("INSERT INTO config_ifood (id_config_ifood, data_hora_criado, access_token, refresh_token) "
                               "VALUES ('antigo', '2026-01-01T10:00:00', 'a', 'r')"));
    const auto lido = servico->getFirst();
    ASSERT_TRUE(lido);
    EXPECT_TRUE(lido->iFoodHabilitado);
    EXPECT_FALSE(lido->aceitarPedidoAutomaticamente);  // NULL
    EXPECT_FALSE(lido->avisoSonoro || lido->avisoSonoroContinuo);
    EXPECT_EQ(lido->idDispositivoPolling, kIdDispositivoPollingIFoodNenhum);
    EXPECT_FALSE(lido->merchantId);
}

// Builds the service by hand around the fake cloud, without the application root, so it must also
// set up and undo the global state it uses.
TEST(ConfiguracaoIFoodNuvem, WithSyncOnTheFirstSaveIsAPostThenPutsAndAFailedCloudWriteKeepsTheRow) {
    ScopedBaseDir dir;
    // Forced online so that the result does not depend on the network of the machine running the
    // test.
    ConnectivityUtils::setOnlineForTesting(true);
    bool nuvemLigada = false;
    // Captures the local by reference, so flipping nuvemLigada switches sync in mid-test. For the
    // same reason the query must be cleared before this function returns.
    BaseDtoFields::setCloudSyncActiveQuery([&] { return nuvemLigada; });
    auto db = SQFLiteHelper::getDb();
    {
        auto nuvem = std::make_shared<NuvemIFood>();
        ConfiguracaoIFoodService servico(std::make_shared<ConfiguracaoIFoodRepositoryLocal>(), nuvem);

        // Sync off: the local row only.
        auto c = servico.saveOrUpdate(ligado());
        EXPECT_TRUE(nuvem->enviados.empty());

        nuvemLigada = true;
        // c already has a local row, so this goes out as a PUT even though the cloud never
        // received a POST for it.
        servico.saveOrUpdate(c);
        auto novo = ligado();
        novo.iFoodHabilitado = false;
        // Emptying the table makes the next save a first save again. The calls are then PUT for c,
        // POST for novo, and PUT when novo is saved a second time.
        db->execute(QStringLiteral("DELETE FROM config_ifood"));
        novo = servico.saveOrUpdate(novo);
        servico.saveOrUpdate(novo);
        ASSERT_EQ(nuvem->enviados.size(), 3u);
        EXPECT_EQ(nuvem->enviados[0].first, QStringLiteral("PUT"));
        EXPECT_EQ(nuvem->enviados[1].first, QStringLiteral("POST"));
        EXPECT_EQ(nuvem->enviados[2].first, QStringLiteral("PUT"));
        // The cloud is sent the disabled record already without merchant and catalog.
        EXPECT_FALSE(nuvem->enviados[1].second.merchantId || nuvem->enviados[1].second.catalogId);
        EXPECT_EQ(nuvem->enviados[1].second.accessToken, QStringLiteral("acesso-1"));

        // Refused by the cloud, or by the record's own rules: nothing sent, nothing written.
        nuvem->falhar = true;
        // Changes a value that is stored as 1, so the final query can tell whether the refused
        // save reached the table.
        novo.avisoSonoro = false;
        EXPECT_EQ(mensagem([&] { servico.saveOrUpdate(novo); }), QStringLiteral("A nuvem recusou."));
        nuvem->falhar = false;
        // The cloud would accept again here, so the error can only come from the token rule. The
        // count staying at three shows that the check runs before anything is sent.
        novo.refreshToken.reset();
        EXPECT_FALSE(mensagem([&] { servico.saveOrUpdate(novo); }).isEmpty());
        EXPECT_EQ(nuvem->enviados.size(), 3u);
        EXPECT_EQ(db->query(QStringLiteral("SELECT aviso_sonoro FROM config_ifood")).first().value("aviso_sonoro").toInt(), 1);
    }
    BaseDtoFields::setCloudSyncActiveQuery({});
    ConnectivityUtils::setOnlineForTesting(std::nullopt);
    // The handle is dropped and the database closed while dir still exists, since dir, declared
    // first, is destroyed last. The service was already gone at the end of the block above.
    db.reset();
    SQFLiteHelper::closeDb();
}

TEST_F(ConfiguracaoIFoodNoBanco, TheRootHoldsOneIFoodPollerNotTheFallBack) {
    auto app = modular::Modular::get<AppController>();
    ASSERT_TRUE(app->pollingIFood);
    // Checks the concrete type, because a fallback behind the same interface would also pass the
    // null check above.
    EXPECT_NE(dynamic_cast<PollingIFoodService *>(app->pollingIFood.get()), nullptr);
    // Comparing addresses shows that the controller and the module share one instance, so starting
    // or stopping through either acts on the same poller.
    EXPECT_EQ(app->pollingIFood.get(), modular::Modular::get<IPollingIFoodService>().get());
    // No settings row: a start stops again without a timer.
    app->pollingIFood->start();
    // The stop need not have happened by the time start returns, so it is awaited with events
    // running.
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->pollingIFood->stopped(); }, 5000));
}

}  // namespace
