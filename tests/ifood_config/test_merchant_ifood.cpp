// The store's data at iFood against the fake merchant API on a real settings
// row: the records as read and written, the factory's pick among the
// account's stores, the reload, and the status panel with its dialog driven
// through the window.
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/pages/configuracao_ifood_controller.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/services/configuracao_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/merchant/merchant_detail_widget.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/values/styles/app_theme.h"
#include "tests/ifood_config/ifood_loja_falsa.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_input.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

// Joins a settings row, a fake store API and the real service for the tests below. Each test
// starts with two stores in the account, of which only loja-2 has details and a status, so a test
// that reads another store's data must add it first.
class MerchantIFoodTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store routes leave the token check to the iFood fake, so changing the tokens it
        // accepts also changes which store requests are refused.
        loja.autorizar = [this](const httplib::Request &req, httplib::Response &res) { return ifood.autorizado(req, res); };
        // The same pair is written to the settings row below; the two must match or the service's
        // first request is refused.
        ifood.aceitarTokens("acesso-0", "renovacao-0");
        auto config = std::make_shared<ConfiguracaoIFoodService>(std::make_shared<ConfiguracaoIFoodRepositoryLocal>());
        ConfiguracaoIFoodDto c;
        c.iFoodHabilitado = true;
        c.accessToken = QStringLiteral("acesso-0");
        c.refreshToken = QStringLiteral("renovacao-0");
        // The second store of the list, so code that simply took the first one would be noticed.
        c.merchantId = QStringLiteral("loja-2");
        config->saveOrUpdate(c);
        servico = std::make_shared<MerchantIFoodService>(config, 5000);
        loja.com([&] {
            loja.lojas = Json::array({{{"id", "loja-1"}, {"name", "Centro"}}, {{"id", "loja-2"}, {"name", "Bairro"}}});
            loja.detalhes["loja-2"] = IFoodLojaFalsa::detalhe("loja-2", "Bairro");
            loja.status["loja-2"] = IFoodLojaFalsa::statusAberta();
            return 0;
        });
    }
    void TearDown() override {
        // The order matters: work still running on the pool may use the service or the database,
        // so it has to end before the service is released and the database closed.
        QThreadPool::globalInstance()->waitForDone();
        servico.reset();
        SQFLiteHelper::closeDb();
    }

    // Members are built in this order and destroyed in reverse. The routes given to ifood refer to
    // loja, so loja has to be declared before it and outlive it.
    ScopedBaseDir base;
    IFoodLojaFalsa loja;
    IFoodFalso ifood{[this](FakeHttpServer &s) { loja.rotas(s); }};
    std::shared_ptr<MerchantIFoodService> servico;
};

TEST(MerchantIFoodRegistros, ReadAndWrittenWithTheirKeysAndTypes) {
    // An operation without channels reads as an empty list and is written with it.
    const Json detalhe = IFoodLojaFalsa::detalhe("loja-9", "Nove");
    const MerchantIFoodDetail d = MerchantIFoodDetail::fromJson(detalhe);
    ASSERT_TRUE(d.operations);
    ASSERT_EQ(d.operations->size(), 1u);
    EXPECT_TRUE(d.operations->front().salesChannels.empty());
    Json esperado = detalhe;
    esperado["operations"][0]["salesChannels"] = Json::array();
    // ordered_json keeps its keys in sequence and compares them that way, so this equality covers
    // the order of the keys as well as their values.
    EXPECT_EQ(d.toJson(), esperado);
    EXPECT_EQ(d.address->latitude, -22.9);
    EXPECT_EQ(d.averageTicket, 45);

    // Absent nested records are left out; absent values are null.
    const MerchantIFoodStatus s = MerchantIFoodStatus::fromJson(Json::object());
    // Compared as text to pin both rules at once: four keys are present with null, while
    // validations and message do not appear at all.
    EXPECT_EQ(s.toJson().dump(), R"({"operation":null,"salesChannel":null,"available":null,"state":null})");
    // Written in the record's key order, whatever order the reply had.
    const Json escrito = MerchantIFoodStatus::fromJson(IFoodLojaFalsa::statusAberta()[0]).toJson();
    std::vector<std::string> chaves;
    for (const auto &[k, v] : escrito.items()) chaves.push_back(k);
    EXPECT_EQ(chaves, (std::vector<std::string>{"operation", "salesChannel", "available", "state", "validations", "message"}));
    EXPECT_EQ(MerchantIFoodStatus::fromJson(escrito).toJson(), escrito);

    struct Caso {
        const char *json;
        const char *campo;
    };
    // Each case holds one value of the wrong type, and the error must name that field. A nested
    // one is named by its own key: a bad latitude inside address reports "latitude". The average
    // ticket takes whole numbers, so 45 above is read and 4.5 is refused.
    for (const Caso &c : {Caso{R"({"averageTicket": 4.5})", "averageTicket"}, Caso{R"({"exclusive": "sim"})", "exclusive"},
                          Caso{R"({"address": []})", "address"}, Caso{R"({"operations": {}})", "operations"},
                          Caso{R"({"address": {"latitude": "x"}})", "latitude"}}) {
        SCOPED_TRACE(c.json);
        try {
            MerchantIFoodDetail::fromJson(Json::parse(c.json));
            // Reached only when fromJson returns normally; without it a value accepted by mistake
            // would pass unnoticed.
            ADD_FAILURE() << "a value of another type must fail";
        } catch (const AppException &e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.campo))) << e.message().toStdString();
        }
    }

    // The closed block: code in any case, state upper-cased; "ok" is not "OK".
    MerchantIFoodStatusValidation v;
    v.code = QStringLiteral("HAS.Unavailabilities.ACTIVE");
    v.state = QStringLiteral("closed");
    EXPECT_TRUE(v.fechadaPorIndisponibilidade());
    // The code is unchanged and still matches, so the false result shows that the state is
    // required too.
    v.state = QStringLiteral("OPEN");
    EXPECT_FALSE(v.fechadaPorIndisponibilidade());
}

TEST(CatalogoIFoodEscolha, OneIsTakenThenDefaultThenIndoor) {
    const auto cat = [](const char *id, std::optional<QStringList> contexto) {
        CatalogIFood c;
        c.catalogId = QString::fromLatin1(id);
        c.context = std::move(contexto);
        return c;
    };
    struct Caso {
        std::vector<CatalogIFood> lista;
        const char *esperado;
    };
    // A single catalog is taken without looking at its context. With several, DEFAULT wins even
    // when INDOOR is listed first, and INDOOR wins over a catalog without context. Two catalogs
    // with neither raise an error, and an empty list raises a different one.
    for (const Caso &c : {Caso{{}, "Nenhum catálogo do iFood foi encontrado."},
                          Caso{{cat("unico", std::nullopt)}, "unico"},
                          Caso{{cat("salao", QStringList{"INDOOR"}), cat("padrao", QStringList{"DEFAULT"})}, "padrao"},
                          Caso{{cat("x", std::nullopt), cat("salao", QStringList{"INDOOR"})}, "salao"},
                          Caso{{cat("x", std::nullopt), cat("y", QStringList{"OTHER"})}, "Nenhum catálogo foi selecionado."}}) {
        QString obtido;
        try {
            obtido = ConfiguracaoIFoodController::selecionarCatalogo(c.lista);
        } catch (const AppException &e) {
            // The chosen id and the error text land in the same string, so one table can describe
            // both outcomes.
            obtido = e.message();
        }
        EXPECT_EQ(obtido, QString::fromUtf8(c.esperado));
    }
}

TEST_F(MerchantIFoodTest, FactoryTakesTheConfiguredStoreAmongTheAccountsAndReloads) {
    const auto lista = servico->listMerchants();
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[1].name, QStringLiteral("Bairro"));

    auto store = IFoodMerchantDataStoreFactory::get(servico, QStringLiteral("loja-2"));
    ASSERT_TRUE(store);
    EXPECT_EQ(store->merchant.value().id, QStringLiteral("loja-2"));
    EXPECT_EQ(store->details.value()->name, QStringLiteral("Bairro"));
    ASSERT_EQ(store->status.value().size(), 1u);
    EXPECT_TRUE(MerchantDetailWidget::disponivel(*store));
    EXPECT_FALSE(store->recarregando.value());
    // An id outside the account's list gives a null store rather than an exception, so callers
    // have to test the pointer.
    EXPECT_FALSE(IFoodMerchantDataStoreFactory::get(servico, QStringLiteral("loja-7"))) << "not among the account's";

    // Reload: the details change; the status request fails and keeps the old list.
    loja.com([&] {
        loja.detalhes["loja-2"]["name"] = "Bairro Novo";
        // The fake already answers with an empty list here, but the next status request fails. One
        // status is therefore still expected after the first reload, and none after the second.
        loja.status["loja-2"] = Json::array();
        return 0;
    });
    // Covers one request only, which lets the second reload below succeed with nothing to undo.
    loja.falharProximosStatus(1);
    std::exception_ptr erro;
    bool fim = false;
    store->reload([&](std::exception_ptr e) {
        erro = e;
        fim = true;
    });
    // The flag is up as soon as reload() returns; the outcome arrives later, while qWaitFor runs
    // the event loop.
    EXPECT_TRUE(store->recarregando.value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return fim; }, 10000));
    EXPECT_TRUE(erro);
    EXPECT_FALSE(store->recarregando.value());
    // The two reads are independent: the new name is kept although the reload as a whole reports
    // an error.
    EXPECT_EQ(store->details.value()->name, QStringLiteral("Bairro Novo"));
    EXPECT_EQ(store->status.value().size(), 1u);

    // Without this reset the next wait would end at once and the checks would see the first
    // reload's result.
    fim = false;
    store->reload([&](std::exception_ptr e) {
        erro = e;
        fim = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return fim; }, 10000));
    EXPECT_FALSE(erro);
    EXPECT_TRUE(store->status.value().empty());
    EXPECT_TRUE(store->toString().contains(QStringLiteral("recarregando: false")));

    // A refused token that cannot be renewed reaches the caller.
    ifood.aceitarTokens("outro", "outra");
    // The settings row still holds acesso-0 and renovacao-0, so both the request and the attempt
    // to renew are turned down.
    EXPECT_THROW(IFoodMerchantDataStoreFactory::get(servico, QStringLiteral("loja-2")), AtualizacaoTokenException);
}

// Texts of the labels shown in a widget, in order.
QStringList textos(QWidget *w) {
    QStringList out;
    // isVisibleTo() judges visibility relative to w, so a label counts unless it, or a parent
    // below w, was explicitly hidden, even if w itself is not on screen.
    for (auto *l : w->findChildren<QLabel *>())
        if (l->isVisibleTo(w) && !l->text().isEmpty()) out << l->text();
    return out;
}

TEST_F(MerchantIFoodTest, PanelAndStatusDialogThroughTheWindow) {
    Json status = IFoodLojaFalsa::statusAberta();
    // The lower-case code and state must still count as the closed block, which the dialog is
    // expected to show under the name "validacao fechada".
    status[0]["validations"].push_back({{"id", "v2"}, {"code", "has.unavailabilities.active"}, {"state", "closed"},
                                        {"message", {{"title", "Pausa programada"}, {"subtitle", "Até 18h"},
                                                     {"description", "Fechada para almoço"}}}});
    // Two probes in one entry: the state "ok", which must not pass for "OK", and a subtitle with
    // tags, which must appear as typed.
    status[0]["validations"].push_back({{"id", "v3"}, {"code", "is.open"}, {"state", "ok"}, {"message", {{"title", "Horário"}, {"subtitle", "<b>fecha</b> às 23h"}}}});
    loja.com([&] {
        loja.status["loja-2"] = status;
        return 0;
    });
    // Fetched after the status was replaced, because the factory reads the status while building
    // the store.
    auto store = IFoodMerchantDataStoreFactory::get(servico, QStringLiteral("loja-2"));
    ASSERT_TRUE(store);
    QWidget janela;
    // The window owns the panel and, being declared after the store, is destroyed before it.
    auto *painel = new MerchantDetailWidget(store, &janela);
    janela.resize(480, 80);
    painel->resize(480, 80);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    EXPECT_EQ(painel->titulo()->text(), QStringLiteral("iFood - Loja aberta"));
    EXPECT_TRUE(painel->titulo()->styleSheet().contains(AppTheme::css(MerchantDetailWidget::verde())));
    painel->grab().save(pastaDeSaida() + QStringLiteral("/ifood_loja_painel.png"));

    // A tap opens "Status da loja": the closed block, the green line, "ok" in red, the note.
    QStringList vistos;
    // Scheduled before the click, because the click returns only when the dialog has closed.
    QTimer::singleShot(200, [&] {
        const Guardado<QWidget> m = QApplication::activeModalWidget();
        ASSERT_TRUE(m);
        // Copied while the dialog is open; its labels cannot be relied on after the button closes
        // it.
        vistos = textos(m);
        m->grab().save(pastaDeSaida() + QStringLiteral("/ifood_status_loja.png"));
        EXPECT_TRUE(m->findChild<QWidget *>(QStringLiteral("validacao fechada")));
        for (auto *l : m->findChildren<QLabel *>()) {
            if (l->text().startsWith(QLatin1Char('<'))) {
                // A label left on Qt's automatic format would render this subtitle as bold text
                // instead of showing its tags.
                EXPECT_EQ(l->textFormat(), Qt::PlainText) << "iFood's text is not markup";
            }
            if (l->text() == QStringLiteral("Horário")) {
                EXPECT_TRUE(l->styleSheet().contains(AppTheme::css(AppTheme::errorColor())));
            }
        }
        // Closing the dialog is what lets the click on the title return, so this has to be the
        // handler's last step.
        window_input::click(m->findChild<QWidget *>(QStringLiteral("btn ok")));
    });
    window_input::click(painel->titulo());
    // The entries keep the order of the validations, and the fixed note closes the list. An entry
    // without a description, such as "Horário", adds two texts instead of three.
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("Status da loja"), QStringLiteral("Conectada"), QStringLiteral("Pausa programada"),
                                   QStringLiteral("Até 18h"), QStringLiteral("Fechada para almoço"), QStringLiteral("Horário"),
                                   QStringLiteral("<b>fecha</b> às 23h"),
                                   QStringLiteral("Esta informação pode levar até 1 minuto para atualizar depois de ser alterada.")}));

    // The refresh button: disabled while reading, the placeholder instead of the title.
    loja.com([&] {
        loja.status["loja-2"] = Json::array({{{"operation", "DELIVERY"}}});
        return 0;
    });
    window_input::click(painel->recarregar());
    // Checked with no wait after the click: the button and the title must change within the click
    // itself, before the reply is handled.
    EXPECT_FALSE(painel->recarregar()->isEnabled());
    EXPECT_FALSE(painel->titulo()->isVisible());
    // The wait watches the store, not the panel, so the checks that follow also require the panel
    // to be up to date once the flag drops.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store->recarregando.value(); }, 10000));
    // `available` absent: not available, grey.
    EXPECT_TRUE(painel->recarregar()->isEnabled());
    // This status has no message, so nothing follows the dash in the title.
    EXPECT_EQ(painel->titulo()->text(), QStringLiteral("iFood - "));
    EXPECT_TRUE(painel->titulo()->styleSheet().contains(AppTheme::css(grey::shade(600))));
    painel->grab().save(pastaDeSaida() + QStringLiteral("/ifood_loja_painel_fechada.png"));

    // A failed reload shows its text in the error dialog.
    loja.falharProximosStatus(1);
    QString erro;
    QTimer espera;
    // The error dialog appears only after the failed request, at no fixed moment, so the timer
    // looks for it every 50 ms instead of firing once.
    espera.setInterval(50);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        const Guardado<QWidget> m = QApplication::activeModalWidget();
        if (!m) return;
        erro = textos(m).join('\n');
        // Stopped before Escape is sent, so that no later tick overwrites the text or sends a key
        // to another dialog.
        espera.stop();
        QTest::keyClick(m, Qt::Key_Escape);
    });
    espera.start();
    window_input::click(painel->recarregar());
    // Waits for the text rather than for the store's flag, since the dialog may open only after
    // the reload has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !erro.isEmpty(); }, 10000));
    EXPECT_TRUE(erro.contains(QStringLiteral("500"))) << erro.toStdString();
    // A failed reload must lower the flag as well, or the panel would stay in its loading state.
    EXPECT_FALSE(store->recarregando.value());
}

}  // namespace
