// The iFood settings screen in the program's own root, opened from the
// settings hub and driven through the window against the fake iFood API
// (authorisation, stores, catalogs): the activation that picks the store and
// the catalog, the save that starts or stops this terminal's polling and the
// iFood sound, and the device drop-down that only cloud sync shows.
#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/services/i_dispositivo_cliente_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/cardapio/cardapio_ifood_page.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/components/ifood_ativacao_dialog.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/pages/configuracao_ifood_page.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/services/i_configuracao_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/merchant/merchant_detail_widget.h"
#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood_credenciais.h"
#include "app/shared/components/menu/menu_item_widget.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/components/widgets/list_devices_widget.h"
#include "platform/modular/modular.h"
#include "tests/delivery/canal_audio_gravado.h"
#include "tests/ifood_config/ifood_loja_falsa.h"
#include "tests/ifood_config/produto_raiz.h"
#include "tests/support/ifood_catalogo_falso.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/root_app.h"
#include "tests/support/window_input.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;
using root_app::Root;

void settle() { root_app::settle(5); }

// The pictures are for looking at by eye. The tests here ignore the returned path and compare
// nothing with it.
QString foto(QWidget *w, const QString &nome) {
    const QString p = pastaDeSaida() + QStringLiteral("/") + nome + QStringLiteral(".png");
    w->grab().save(p);
    return p;
}

// Answers the modal dialogs as they come up, each by the first rule that
// takes it; keeps the texts of the ones it saw.
class Respondedor {
public:
    using Regra = std::function<bool(QWidget *)>;
    // The click that opens a modal dialog may not return until the dialog closes, so the test
    // cannot answer it in the next statement. The timer keeps firing inside the dialog's own event
    // loop and answers from there. An answerer therefore has to exist before the click that brings
    // the dialog up.
    explicit Respondedor(std::vector<Regra> regras) : regras_(std::move(regras)) {
        timer_.setInterval(30);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget *m = QApplication::activeModalWidget();
            // A dialog that was answered can stay up for a few more ticks, and ultimo_ keeps it
            // from being answered twice.
            if (!m || !m->isVisible() || m == ultimo_) return;
            // A rule that returns false leaves the dialog open for the following rules and for the
            // next tick, so a rule can also wait for a dialog to become ready.
            for (auto &r : regras_)
                if (r(m)) {
                    ultimo_ = m;
                    return;
                }
        });
        timer_.start();
    }
    QStringList vistos;
    // The texts of a dialog, kept.
    void ver(QWidget *m) {
        QStringList t;
        // Only visible labels count, so hidden texts of a dialog do not get into the record. The
        // texts are joined into one entry per call, which is why the tests look for a part of it
        // with contains.
        for (auto *l : m->findChildren<QLabel *>())
            if (l->isVisible() && !l->text().isEmpty()) t << l->text();
        vistos << t.join(QLatin1Char('|'));
    }

private:
    std::vector<Regra> regras_;
    // Becomes null when the dialog is destroyed, so a later dialog that happens to get the same
    // address is still answered.
    QPointer<QWidget> ultimo_;
    QTimer timer_;
};

// Clicks on the next turn of the event loop, after the rule has returned and ultimo_ is set. A
// click made inside the rule would run the dialog's handler first, and that handler may close the
// dialog or open the next one. Nothing happens when w is null or is destroyed in the meantime.
void clicarDepois(QWidget *w) {
    QPointer<QWidget> alvo(w);
    QTimer::singleShot(0, [alvo] {
        if (alvo) window_input::click(alvo);
    });
}

// A question answered with that button, then the success dialog's OK; the
// texts of both are kept.
class RespondeConfirmacao : public Respondedor {
public:
    // The question is recognised by its confirm button even when the answer is to cancel, so marca
    // and botao differ in that case. The rules capture this before the object is complete, which
    // works because they first run from the timer, once the event loop turns.
    explicit RespondeConfirmacao(const char *botao)
        : Respondedor({[this, botao](QWidget *m) { return responder(m, QStringLiteral("btn confirmar"), QString::fromLatin1(botao)); },
                       [this](QWidget *m) { return responder(m, QStringLiteral("btn ok success"), QStringLiteral("btn ok success")); }}) {}

private:
    bool responder(QWidget *m, const QString &marca, const QString &botao) {
        if (!m->findChild<QWidget *>(marca)) return false;
        // The texts are read before the click, because a closed dialog has no visible labels left.
        ver(m);
        clicarDepois(m->findChild<QWidget *>(botao));
        return true;
    }
};

class ConfiguracaoIFoodTela : public ::testing::Test {
protected:
    void SetUp() override {
        // The routes were bound when the members were built, but they read autorizar on each
        // request. Setting it here is early enough, since the program starts further down.
        loja.autorizar = [this](const httplib::Request &req, httplib::Response &res) { return catalogo.ifood.autorizado(req, res); };
        // The test credential set is the one chosen below.
        os::InstallationSettings::setForTesting("IFOOD_CLIENT_ID_HOMOLOGACAO", QString::fromStdString(catalogo.ifood.clientId));
        os::InstallationSettings::setForTesting("IFOOD_CLIENT_SECRET_HOMOLOGACAO", QString::fromStdString(catalogo.ifood.clientSecret));
        loja.com([&] {
            loja.lojas = Json::array({{{"id", "loja-1"}, {"name", "Pizzaria Centro"}}, {{"id", "loja-2"}, {"name", "Pizzaria Bairro"}}});
            // Only the second store gets details and a status. The details of loja-1 would answer
            // 404, so a restaurant panel that loads also shows that the right store was asked for.
            loja.detalhes["loja-2"] = IFoodLojaFalsa::detalhe("loja-2", "Pizzaria Bairro");
            loja.status["loja-2"] = IFoodLojaFalsa::statusAberta();
            return 0;
        });
        // INDOOR listed first: DEFAULT still wins.
        catalogo.com([&] {
            catalogo.catalogos = {{"cat-salao", {"INDOOR"}}, {"cat-default", {"DEFAULT", "INDOOR"}}};
            return 0;
        });
        root = std::make_unique<Root>();
        root->widget->resize(1000, 760);
        root->widget->show();
        root->widget->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(root->widget.get()));
        root_app::esperarPrimeiraTela(*root);
        // Put in place once the first screen is up, so this is the instance the tests find when
        // they open the settings page.
        ApiIFoodCredenciais::setInstance(ApiIFoodCredenciais(false));
        app = modular::Modular::get<AppController>();
    }
    void TearDown() override {
        // The order counts. The polling stops first, then the program goes, and the wait lets jobs
        // still in the thread pool end while the fake servers exist, since the members are
        // destroyed only after this function.
        if (app && app->pollingIFood) app->pollingIFood->stop();
        app.reset();
        root.reset();
        QThreadPool::globalInstance()->waitForDone();
        // This and the two settings below outlive the fixture, so they are put back for the tests
        // that follow.
        ApiIFoodCredenciais::setInstance(std::nullopt);
        os::InstallationSettings::setForTesting("IFOOD_CLIENT_ID_HOMOLOGACAO", std::nullopt);
        os::InstallationSettings::setForTesting("IFOOD_CLIENT_SECRET_HOMOLOGACAO", std::nullopt);
    }

    // From the hub's "iFood" entry, clicked where it is drawn.
    ConfiguracaoIFoodPage *abrirDoHub() {
        EXPECT_TRUE(root->nav().push("/configuracoes/"));
        // Looked up again on each use instead of kept, so that a menu rebuilt in between does not
        // leave a stale pointer.
        const auto entrada = [&]() -> menu::MenuItemWidget * {
            for (auto *w : root->nav().currentPage()->findChildren<menu::MenuItemWidget *>())
                if (w->item().title == QStringLiteral("iFood") && w->isVisible()) return w;
            return nullptr;
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return entrada() != nullptr; }, 3000));
        settle();
        // The click goes to where the entry is drawn, so the entry is scrolled into view first,
        // and the settle after it lets the new position take effect.
        if (auto *scroll = root->nav().currentPage()->findChild<QScrollArea *>(QStringLiteral("scroll configuracoes")))
            scroll->ensureWidgetVisible(entrada());
        settle();
        window_input::click(entrada());
        Guardado<ConfiguracaoIFoodPage> p = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (p = dynamic_cast<ConfiguracaoIFoodPage *>(root->nav().currentPage())); }, 3000))
            << root->nav().currentPath().toStdString();
        // This function returns a value, so it cannot use ASSERT. It records the failure with
        // EXPECT and returns null, and the callers assert on the result.
        if (!p) return nullptr;
        EXPECT_TRUE(root->nav().currentPath().startsWith(QStringLiteral("/configuracoes/configuracao_ifood"))) << root->nav().currentPath().toStdString();
        // The page is current before its data has arrived. Waiting for the end of the loading
        // keeps a test from clicking options that are about to be replaced.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !p->controller().loading.value() && p->opcao(QStringLiteral("Habilitar integração com o iFood")); }, 10000));
        settle();
        return p;
    }
    // An enabled link stored with that pair (and store and catalog when given).
    void vincular(const char *acesso, const char *renovacao, bool comLoja = true) {
        ConfiguracaoIFoodDto c;
        c.iFoodHabilitado = true;
        c.accessToken = QString::fromLatin1(acesso);
        c.refreshToken = QString::fromLatin1(renovacao);
        // Without a store the record is enabled but incomplete, which is enough for a test that
        // does not look at the restaurant panel.
        if (comLoja) {
            c.merchantId = QStringLiteral("loja-2");
            c.catalogId = QStringLiteral("cat-default");
        }
        modular::Modular::get<IConfiguracaoIFoodService>()->saveOrUpdate(c);
    }
    // Reads the stored record, not the form on the screen, and is empty while nothing was saved.
    // The tests use it to tell a changed form from a saved one.
    std::optional<ConfiguracaoIFoodDto> gravado() { return modular::Modular::get<IConfiguracaoIFoodService>()->getFirst(); }

    IFoodLojaFalsa loja;
    // Declared after loja, whose routes it adds to its own server. Members are destroyed in
    // reverse order, so the server is gone before the store data its handlers use.
    IFoodCatalogoFalso catalogo{[this](FakeHttpServer &s) { loja.rotas(s); }};
    std::unique_ptr<Root> root;
    std::shared_ptr<AppController> app;
};

TEST_F(ConfiguracaoIFoodTela, ActivationPicksStoreAndCatalogThenSavingStartsAndStopsThePolling) {
    const Guardado<ConfiguracaoIFoodPage> p = abrirDoHub();
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->banner()) << "the test credential set is in use";
    EXPECT_EQ(p->banner()->text(), QStringLiteral("USANDO CREDENCIAIS DE HOMOLOGAÇÃO"));
    EXPECT_FALSE(p->opcao(QStringLiteral("Habilitar integração com o iFood"))->isChecked());
    // These options depend on the integration, so they stay disabled while it is off.
    for (const char *o : {"Aceitar pedidos automaticamente", "Habilitar aviso sonoro", "Aviso sonoro contínuo"})
        EXPECT_FALSE(p->opcao(QString::fromUtf8(o))->isEnabled()) << o;
    EXPECT_TRUE(p->secaoRestaurante()->findChild<QLabel *>() != nullptr);
    EXPECT_FALSE(p->dispositivos()) << "no drop-down with cloud sync off";
    foto(root->widget.get(), QStringLiteral("ifood_config_desligado"));

    // A disabled menu item does nothing.
    window_input::click(p->item(QStringLiteral("Cardápio")));
    settle();
    EXPECT_EQ(root->nav().currentPage(), p);

    CanalGravado canal;
    // Starts a continuous iFood sound by hand. Without one, the later checks that the save
    // silences it would prove nothing.
    app->avisoSonoroController->play(true, EnumIntegrador::iFood);

    // The switch: activation, then two stores to choose from, the catalog on its own.
    QStringList escolhas;
    Respondedor r({[&](QWidget *m) {
                       auto *d = qobject_cast<IFoodAtivacaoDialog *>(m);
                       // The dialog shows up before its user code has arrived. Returning false
                       // until then makes the timer try again 30 ms later.
                       if (!d || !d->userCode()) return false;
                       QTest::keyClicks(d->codigo(), QString::fromStdString(catalogo.ifood.codigoAutorizacao));
                       clicarDepois(d->findChild<QPushButton *>(QStringLiteral("btn concluir")));
                       return true;
                   },
                   [&](Guardado<QWidget> m) {
                       if (m->objectName() != QStringLiteral("EscolhaRestauranteDialog")) return false;
                       for (int i = 0; i < 2; ++i) escolhas << m->findChild<QPushButton *>(QStringLiteral("restaurante %1").arg(i))->text();
                       foto(m, QStringLiteral("ifood_escolha_restaurante"));
                       // Takes the second store, so that a program that simply used the first in
                       // the list would store loja-1 and fail the check below.
                       clicarDepois(m->findChild<QPushButton *>(QStringLiteral("restaurante 1")));
                       return true;
                   }});
    window_input::click(p->opcao(QStringLiteral("Habilitar integração com o iFood")));
    // The running polling is the last sign of the whole activation, which goes through several
    // requests and two dialogs, hence the long limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->pollingIFood->isRunning(); }, 20000));
    settle();
    EXPECT_EQ(escolhas, (QStringList{QStringLiteral("Pizzaria Centro"), QStringLiteral("Pizzaria Bairro")}));
    auto row = gravado();
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->iFoodHabilitado);
    EXPECT_EQ(row->merchantId, QStringLiteral("loja-2"));
    // No dialog asks for the catalog: cat-default is taken because it has the DEFAULT context,
    // although cat-salao is listed before it.
    EXPECT_EQ(row->catalogId, QStringLiteral("cat-default"));
    EXPECT_EQ(row->accessToken, QString::fromStdString(catalogo.ifood.accessToken()));
    // The activation has stored its result itself, so the form has nothing left to save.
    EXPECT_FALSE(p->controller().formChanged);

    ASSERT_TRUE(QTest::qWaitFor([&] { return p->painelRestaurante() != nullptr; }, 5000));
    EXPECT_EQ(p->painelRestaurante()->titulo()->text(), QStringLiteral("iFood - Loja aberta"));
    for (const char *o : {"Aceitar pedidos automaticamente", "Habilitar aviso sonoro"})
        EXPECT_TRUE(p->opcao(QString::fromUtf8(o))->isEnabled()) << o;
    EXPECT_FALSE(p->opcao(QStringLiteral("Aviso sonoro contínuo"))->isEnabled()) << "only under the sound alert";
    foto(root->widget.get(), QStringLiteral("ifood_config_ativado"));

    // Options change the form; the continuous alert follows its parent.
    window_input::click(p->opcao(QStringLiteral("Aceitar pedidos automaticamente")));
    settle();
    // The sound alert has to be on before the continuous one can be clicked, since a disabled
    // option ignores the click.
    window_input::click(p->opcao(QStringLiteral("Habilitar aviso sonoro")));
    settle();
    ASSERT_TRUE(p->opcao(QStringLiteral("Aviso sonoro contínuo"))->isEnabled());
    window_input::click(p->opcao(QStringLiteral("Aviso sonoro contínuo")));
    settle();
    EXPECT_TRUE(p->controller().formChanged);

    // Switching off stores nothing until saved; saving the disabled record
    // stops the polling and the iFood sound and forgets store and catalog.
    window_input::click(p->opcao(QStringLiteral("Habilitar integração com o iFood")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p->opcao(QStringLiteral("Aceitar pedidos automaticamente"))->isEnabled(); }, 3000));
    // The form is off while the stored record is still on, and the sound goes on as well. Both
    // change with the save and not with the switch.
    EXPECT_TRUE(gravado()->iFoodHabilitado);
    EXPECT_EQ(app->avisoSonoroController->integradoresContinuos(), std::vector{EnumIntegrador::iFood});
    window_input::click(p->scaffold()->saveButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return root->nav().currentPath() == QStringLiteral("/configuracoes/"); }, 10000))
        << root->nav().currentPath().toStdString();
    row = gravado();
    EXPECT_FALSE(row->iFoodHabilitado);
    EXPECT_FALSE(row->merchantId);
    EXPECT_FALSE(row->catalogId);
    // Only the link to the store is forgotten. The three choices made above are stored even though
    // the integration is off, so they are there when it is switched on again.
    EXPECT_TRUE(row->aceitarPedidoAutomaticamente);
    EXPECT_TRUE(row->avisoSonoro);
    EXPECT_TRUE(row->avisoSonoroContinuo);
    EXPECT_FALSE(app->pollingIFood->isRunning());
    EXPECT_TRUE(app->avisoSonoroController->integradoresContinuos().empty());
    EXPECT_EQ(canal.chamadas.back(), "stop");
}

TEST_F(ConfiguracaoIFoodTela, NeverActivatedSaveStoresNothingAndAFailedRenewalOffersAuthorisation) {
    Guardado<ConfiguracaoIFoodPage> p = abrirDoHub();
    ASSERT_TRUE(p);
    window_input::click(p->scaffold()->saveButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return root->nav().currentPath() == QStringLiteral("/configuracoes/"); }, 10000));
    // The save closed the page without writing a record. An empty result is what tells a terminal
    // that was never activated from one that was switched off.
    EXPECT_FALSE(gravado());
    EXPECT_FALSE(app->pollingIFood->isRunning());

    // A linked store whose tokens iFood no longer takes.
    vincular("velho", "velho-r");
    root_app::settle();
    p = abrirDoHub();
    ASSERT_TRUE(p);
    Guardado<QWidget> erro = nullptr;
    // The predicate also assigns erro, so the widget found by the successful try is the one used
    // below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (erro = p->secaoRestaurante()->findChild<QWidget *>(QStringLiteral("erro restaurante"))); }, 10000));
    QStringList linhas;
    for (auto *l : erro->findChildren<QLabel *>())
        if (!l->text().isEmpty()) linhas << l->text();
    // The second line is the offer to authorise again, and a click on this widget is what opens
    // the activation.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("Não foi possível buscar as informações da loja."),
                                   QStringLiteral("Clique aqui para autorizar o aplicativo novamente.")}));
    foto(root->widget.get(), QStringLiteral("ifood_config_reautorizar"));

    // The tap opens the activation alone; nothing is stored, the form is unchanged.
    bool abriu = false;
    Respondedor r({[&](QWidget *m) {
        if (!qobject_cast<IFoodAtivacaoDialog *>(m)) return false;
        abriu = true;
        QTest::keyClick(m, Qt::Key_Escape);
        return true;
    }});
    window_input::click(erro);
    // Both conditions are needed: abriu is set while the dialog is still open, and having no modal
    // widget is also true before it appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return abriu && !QApplication::activeModalWidget(); }, 10000));
    EXPECT_FALSE(p->controller().formChanged);
    // Leaving the activation with Escape keeps the old pair, even though iFood refuses it.
    EXPECT_EQ(gravado()->accessToken, QStringLiteral("velho"));

    // The menu screen opens from "Cardápio" inside the module.
    window_input::click(p->item(QStringLiteral("Cardápio")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dynamic_cast<CardapioIFoodPage *>(root->nav().currentPage()) != nullptr; }, 5000))
        << root->nav().currentPath().toStdString();
    EXPECT_EQ(root->nav().currentPath().toStdString(), "/configuracoes/configuracao_ifood/cardapio_ifood");
}

// iFood renews the pair while the screen loads the store's data; saving the
// screen afterwards keeps the renewed pair, and the link goes on working.
TEST_F(ConfiguracaoIFoodTela, SavingAfterATokenRenewalKeepsTheRenewedPair) {
    // The fake takes this pair, while the stored record has another access token with the same
    // refresh token. The first request is refused and the renewal succeeds, so the pair changes
    // during the load.
    catalogo.ifood.aceitarTokens("acesso-0", "renovacao-0");
    vincular("acesso-expirado", "renovacao-0");
    root_app::settle();
    Guardado<ConfiguracaoIFoodPage> p = abrirDoHub();
    ASSERT_TRUE(p);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->painelRestaurante() != nullptr; }, 10000));
    const std::string renovado = catalogo.ifood.refreshToken();
    // Guards the point of the test: without a renewal the checks after the save would pass for any
    // behaviour.
    ASSERT_NE(renovado, "renovacao-0") << "the load renewed the pair";
    EXPECT_EQ(gravado()->refreshToken, QString::fromStdString(renovado));

    // Changes the form so that the save has something to write, which the check on this option
    // confirms later.
    window_input::click(p->opcao(QStringLiteral("Aceitar pedidos automaticamente")));
    settle();
    foto(root->widget.get(), QStringLiteral("ifood_config_depois_da_renovacao"));
    window_input::click(p->scaffold()->saveButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return root->nav().currentPath() == QStringLiteral("/configuracoes/"); }, 10000))
        << root->nav().currentPath().toStdString();
    const auto row = gravado();
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->aceitarPedidoAutomaticamente) << "the form was saved";
    // Compared with what the fake holds now. A save that wrote back the pair read when the page
    // opened would show acesso-expirado and renovacao-0 here.
    EXPECT_EQ(row->accessToken, QString::fromStdString(catalogo.ifood.accessToken()));
    EXPECT_EQ(row->refreshToken, QString::fromStdString(catalogo.ifood.refreshToken()));

    // Reopened: the store's data load works with what was saved.
    p = abrirDoHub();
    ASSERT_TRUE(p);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->painelRestaurante() != nullptr; }, 10000));
    EXPECT_FALSE(p->secaoRestaurante()->findChild<QWidget *>(QStringLiteral("erro restaurante")));
}

TEST_F(ConfiguracaoIFoodTela, WithoutTheStartUpCredentialsTheScreenRefusesToLoad) {
    // Takes away the instance that SetUp put in place. This has to happen before the page opens,
    // because the page looks for the credentials while loading.
    ApiIFoodCredenciais::setInstance(std::nullopt);
    QString erro;
    // Created before the page is opened, since the error dialog can come up while abrirDoHub is
    // still waiting for the load to end.
    Respondedor r({[&](QWidget *m) {
        auto *b = m->findChild<QWidget *>(QStringLiteral("BtnOkErrorDialog"));
        if (!b) return false;
        if (auto *l = m->findChild<QLabel *>(QStringLiteral("error message"))) erro = l->text();
        clicarDepois(b);
        return true;
    }});
    const Guardado<ConfiguracaoIFoodPage> p = abrirDoHub();
    ASSERT_TRUE(p);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !erro.isEmpty() && !QApplication::activeModalWidget(); }, 5000));
    EXPECT_EQ(erro, QStringLiteral("As credenciais do iFood não puderam ser carregadas. Por favor! Reinicie o seu aplicativo."));
    settle();
    EXPECT_FALSE(p->opcao(QStringLiteral("Habilitar integração com o iFood"))->isChecked());
    // The banner belongs to the test credential set, and here no set is loaded at all.
    EXPECT_FALSE(p->banner());
    // Nothing can be stored: the save ends at once and the page closes.
    window_input::click(p->scaffold()->saveButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return root->nav().currentPath() == QStringLiteral("/configuracoes/"); }, 10000));
    EXPECT_FALSE(gravado());
}

TEST_F(ConfiguracaoIFoodTela, MenuPushedAndClearedFromTheScreen) {
    // The stored access token is accepted as it is, so no renewal takes part in this test.
    catalogo.ifood.aceitarTokens("acesso-0", "renovacao-0");
    vincular("acesso-0", "renovacao-0");
    CadastroRaiz cadastro;
    cadastro.vendidoNoIFood(QStringLiteral("Pizza Calabresa"), 42);
    // Counts the rows in the program's own database on each call, so the same lambda shows the
    // queue before and after a push.
    const auto fila = [&] { return cadastro.primeiro("SELECT COUNT(*) FROM sincronizacao_ifood").toInt(); };
    // Saving the product has queued it. With an empty queue the push would send nothing and the
    // checks below would say little.
    ASSERT_GT(fila(), 0);
    const Guardado<ConfiguracaoIFoodPage> pagina = abrirDoHub();
    ASSERT_TRUE(pagina);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pagina->painelRestaurante() != nullptr; }, 10000));

    // Declining pushes nothing; confirming pushes and tells so.
    for (const char *botao : {"btn cancelar", "btn confirmar"}) {
        // A new answerer for each turn starts with no texts, so the count below covers one answer
        // only.
        RespondeConfirmacao r(botao);
        window_input::click(pagina->item(QStringLiteral("Sincronizar cardápio")));
        // Cancelling shows the question alone, so one text is kept. Confirming shows the question
        // and the success message, so two are. Waiting for the last dialog to close keeps the next
        // click from landing on a blocked window.
        ASSERT_TRUE(QTest::qWaitFor([&] { return r.vistos.size() == (std::string(botao) == "btn cancelar" ? 1 : 2) &&
                                                 !QApplication::activeModalWidget(); }, 20000));
        EXPECT_TRUE(r.vistos.first().contains(QStringLiteral("Sincronizar todas as informações com o iFood")));
        if (std::string(botao) == "btn cancelar") {
            // The product is still queued and the fake has received none, so the refusal stopped
            // the push before its first step.
            EXPECT_GT(fila(), 0);
            EXPECT_TRUE(catalogo.com([&] { return catalogo.produtos.empty(); }));
        } else {
            EXPECT_TRUE(r.vistos.last().contains(QStringLiteral("Sincronização realizada com sucesso."))) << r.vistos.last().toStdString();
            EXPECT_EQ(fila(), 0);
            EXPECT_EQ(catalogo.com([&] { return catalogo.produtos.size(); }), 1u);
        }
    }

    // The clearing empties the iFood menu and queues the local one again.
    RespondeConfirmacao r("btn confirmar");
    window_input::click(pagina->item(QStringLiteral("Limpar cardápio no iFood")));
    // The second text is kept while the success dialog is still open, so the count alone does not
    // show that it has closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.vistos.size() == 2 && !QApplication::activeModalWidget(); }, 20000));
    EXPECT_TRUE(r.vistos.first().contains(QStringLiteral("Limpar todos os dados no iFood?")));
    EXPECT_TRUE(r.vistos.last().contains(QStringLiteral("Cardápio excluído.")));
    EXPECT_TRUE(catalogo.com([&] { return catalogo.produtos.empty(); }));
    // The local product is queued again, so the next push would rebuild the menu that was just
    // removed.
    EXPECT_GT(fila(), 0);
}

TEST_F(ConfiguracaoIFoodTela, DeviceDropDownOnlyWithCloudSyncOn) {
    catalogo.ifood.aceitarTokens("acesso-0", "renovacao-0");
    vincular("acesso-0", "renovacao-0", false);
    auto dispositivos = modular::Modular::get<IDispositivoClienteService>();
    // A registered terminal; the settings name nobody (the nil id) yet.
    const QString eu = QStringLiteral("disp-eu");
    // Gives this terminal an identity, which the label below uses to mark one of the two devices
    // as its own.
    app->baseCentralizada.idDispositivo = eu;
    for (const auto &[id, nome] : {std::pair{eu, QStringLiteral("Caixa 1")}, std::pair{QStringLiteral("outro-disp"), QStringLiteral("Caixa 2")}}) {
        DispositivoClienteDto d;
        d.idDispositivo = id;
        d.nome = nome;
        dispositivos->saveOrUpdate(d);
    }
    Guardado<ConfiguracaoIFoodPage> p = abrirDoHub();
    ASSERT_TRUE(p);
    // Two devices are registered already, so the missing drop-down comes from cloud sync being off
    // and not from an empty list.
    EXPECT_FALSE(p->dispositivos());
    // Leaves by Escape instead of saving, so the record stays as vincular stored it.
    QTest::keyClick(root->widget.get(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return root->nav().currentPath() == QStringLiteral("/configuracoes/"); }, 5000));

    // Changed while the page is closed, so the page opened next is built with cloud sync on.
    app->baseCentralizada.ativada = true;
    p = abrirDoHub();
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->dispositivos());
    QStringList nomes;
    // The label adds the mark when the id equals eu, so "Caixa 1" becomes "Caixa 1 (Meu
    // dispositivo)" and the other device keeps its plain name.
    for (const auto &d : p->controller().dispositivos.value())
        nomes << ListDevicesWidget::label({d.nome, d.idDispositivo}, eu);
    // Sorted because the order of the devices is not what is being checked.
    nomes.sort();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Caixa 1 (Meu dispositivo)"), QStringLiteral("Caixa 2")}));
    foto(root->widget.get(), QStringLiteral("ifood_config_dispositivos"));
    // Switched off again before the teardown, so the program closes in the state it started in.
    app->baseCentralizada.ativada = false;
}

}  // namespace
