// The catalogue and digital-menu pages and the sync screen as the settings hub
// opens them in the program's own root, driven through the window: each
// entry opens its page, the switches refuse what the settings cannot take and
// the address row opens and copies the shown address.
#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/pages/base_centralizada_page.h"
#include "app/modules/administrativo/catalogo_online/components/habilitar_base_dialog.h"
#include "app/modules/administrativo/catalogo_online/components/subdominio_widget.h"
#include "app/modules/administrativo/catalogo_online/pages/catalogo_habilitar_page.h"
#include "app/modules/administrativo/catalogo_online/repositories/configuracao_catalogo_repository_local.h"
#include "app/modules/administrativo/catalogo_online/services/i_configuracao_catalogo_formas_pagamento_service.h"
#include "app/modules/administrativo/config_conta_digital/pages/conta_digital_config_page.h"
#include "app/modules/administrativo/config_mesas_comandas/utils/qr_code_mesas_comandas_utils.h"
#include "app/shared/components/menu/menu_item_widget.h"
#include "platform/modular/modular.h"
#include "platform/os/installation_settings.h"
#include "tests/support/root_app.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/url_recorder.h"
#include "tests/support/window_input.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using root_app::Root;

// Fixes the shared helper's argument at one value, so the pauses of these tests change together
// here.
void settle() { root_app::settle(5); }

// Polls for up to three seconds until the current page casts to P; the condition itself stores the
// pointer, so the last poll's result is what returns. A timeout records a failure without stopping
// the test and returns null, so a caller has to assert the result before using it.
template <class P>
P *pagina(Root &root) {
    P *p = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (p = dynamic_cast<P *>(root.nav().currentPage())) != nullptr; }, 3000))
        << "on " << root.nav().currentPath().toStdString();
    settle();
    return p;
}

// Writes the picture to the screenshots folder beside the test binary and hands the image back, so
// a caller can also look for text drawn in it.
QImage foto(QWidget *w, const QString &nome) {
    return screenshot::save(w, QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/") + nome + QStringLiteral(".png"));
}

// The fixed size keeps the layout, and so the click positions, the same from run to run. A fatal
// assertion here leaves this helper alone, not the test that called it.
void abrir(Root &root) {
    root.widget->resize(1000, 720);
    root.widget->show();
    root.widget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(root.widget.get()));
    root_app::esperarPrimeiraTela(root);
}

// The hub's entry of that title, looked up fresh (the hub rebuilds them) and
// clicked where it is drawn.
void tocarNoHub(Root &root, const QString &titulo) {
    // Hidden widgets of the same title are passed over, and null means the entry is not there at
    // this moment. It is called again for each use instead of keeping a pointer across an
    // event-loop turn.
    const auto entrada = [&]() -> menu::MenuItemWidget * {
        for (auto *w : root.nav().currentPage()->findChildren<menu::MenuItemWidget *>())
            if (w->item().title == titulo && w->isVisible()) return w;
        return nullptr;
    };
    // Stops before the lines below dereference an entry that never appeared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return entrada() != nullptr; }, 3000)) << titulo.toStdString();
    settle();
    // An entry below the visible part of the hub could not take a click at its drawn position, so
    // it is scrolled into view first. Without a scroll area of this name the step is skipped.
    if (auto *scroll = root.nav().currentPage()->findChild<QScrollArea *>(QStringLiteral("scroll configuracoes")))
        scroll->ensureWidgetVisible(entrada());
    // Lets the scrolling take effect before the entry's position is used for the click.
    settle();
    window_input::click(entrada());
}

// Answers the next modal dialog with a click on its control of that name,
// keeping its message.
struct Resposta {
    // One line per label of the dialog, read just before it is answered; empty until then.
    QString texto;
    QTimer timer;
    // Build it before the click that opens the dialog: a modal dialog may run its own event loop
    // inside that click, and then only a timer already running can reach it. The handler captures
    // this object, and its connection ends with the member timer.
    explicit Resposta(const QString &botao) {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this, botao] {
            QWidget *m = QApplication::activeModalWidget();
            // No dialog yet, or one not shown yet: the timer keeps running and the next tick, 20
            // ms later, looks again. The same goes for a dialog that lacks the named control,
            // which is left alone.
            if (!m || !m->isVisible()) return;
            QWidget *b = m->findChild<QWidget *>(botao);
            if (!b || !b->isVisible()) return;
            // Stopped before the text is read, so one object answers one dialog and gathers its
            // labels once.
            timer.stop();
            for (auto *l : m->findChildren<QLabel *>()) texto += l->text() + QLatin1Char('\n');
            // The dialog may be gone by the time the posted click runs; the guarded pointer then
            // reads null and nothing is clicked.
            QPointer<QWidget> alvo(b);
            // Posted instead of clicked here, so the timer's handler has returned before the click
            // starts closing the dialog or opening another one.
            QTimer::singleShot(0, [alvo] {
                if (alvo) window_input::click(alvo);
            });
        });
        timer.start();
    }
    // Both halves are needed. The stopped timer says a dialog was found, but the click is still
    // pending at that point; no modal widget left says it has closed. If no dialog ever comes, the
    // timer goes on running and the caller's wait times out.
    bool respondida() const { return !timer.isActive() && !QApplication::activeModalWidget(); }
};

// Each round starts on the hub and has to end there, because the entry is looked up on the current
// page. Sync stays off throughout, which is why both feature switches are met by the question
// instead of being turned on.
TEST(CatalogoHabilitar, TheHubOpensEveryPageAndTheSwitchesAskForSyncFirst) {
    Root root;
    abrir(root);
    ASSERT_TRUE(root.nav().push("/configuracoes/"));
    struct Caso {
        const char *titulo;
        const char *rota;
    };
    // The titles hold accented letters and are read as UTF-8; the routes are compared as prefixes
    // of the current path.
    for (const Caso &c : {Caso{"Sincronização", "/configuracoes/base_centralizada"},
                          Caso{"Catálogo Online", "/configuracoes/catalogo_online_menu_digital/catalogo_online"},
                          Caso{"Menu Digital", "/configuracoes/catalogo_online_menu_digital/menu_digital"}}) {
        // Names the entry in any failure of this round, since the three share the same assertions.
        SCOPED_TRACE(c.titulo);
        tocarNoHub(root, QString::fromUtf8(c.titulo));
        ASSERT_TRUE(QTest::qWaitFor([&] { return root.nav().currentPath().startsWith(QString::fromUtf8(c.rota)); }, 3000))
            << root.nav().currentPath().toStdString();
        settle();
        QWidget *page = root.nav().currentPage();
        // The sync page is told apart by its type; the other two share a base class, so one branch
        // checks both through it.
        if (auto *sinc = dynamic_cast<BaseCentralizadaPage *>(page)) {
            EXPECT_FALSE(sinc->switchSincronizacao()->isChecked());
            QTest::keyClick(root.widget.get(), Qt::Key_Escape);
        } else {
            const Guardado p = dynamic_cast<CatalogoHabilitarPage *>(page);
            ASSERT_TRUE(p);
            // The switch may not exist yet when the page arrives, so the poll tests the pointer
            // before asking whether it is visible.
            ASSERT_TRUE(QTest::qWaitFor([&] { return p->habilitar() && p->habilitar()->isVisible(); }, 3000));
            EXPECT_FALSE(p->subdominio()) << "no address without a subdomain";
            ASSERT_TRUE(p->entrada(QStringLiteral("Produtos")));
            EXPECT_EQ(p->entrada(QStringLiteral("Produtos"))->subtitulo()->text(), QStringLiteral("Nenhum produto selecionado."));
            // Compares presence with expectation in one line: the opening-hours entry has to exist
            // for the catalogue and be absent for the menu. The title is wrapped in a string
            // because comparing two char pointers would compare addresses.
            EXPECT_EQ(p->entrada(QStringLiteral("Horário de atendimento")) != nullptr, std::string(c.titulo) == "Catálogo Online");
            foto(root.widget.get(), QString::fromUtf8(c.titulo) == QStringLiteral("Menu Digital") ? QStringLiteral("menu_digital_habilitar")
                                                                                                 : QStringLiteral("catalogo_online_habilitar"));
            // Sync off: "Atenção" names the page's feature, and CANCELAR saves nothing.
            Resposta r(QStringLiteral("btn cancelar"));
            // The answering object above is already waiting when this click brings the question
            // up.
            window_input::click(p->habilitar());
            ASSERT_TRUE(QTest::qWaitFor([&] { return r.respondida(); }, 5000));
            const QString recurso = std::string(c.titulo) == "Menu Digital" ? QStringLiteral("Menu Digital") : QStringLiteral("Catálogo Online");
            EXPECT_TRUE(r.texto.contains(HabilitarBaseDialog::texto(recurso))) << r.texto.toStdString();
            EXPECT_FALSE(p->habilitar()->isChecked());
            // No row at all, not merely a switched-off one: declining must not write default
            // settings either. The later rounds rely on this too, as they expect a page without a
            // subdomain.
            EXPECT_FALSE(modular::Modular::get<ConfiguracaoCatalogoRepositoryLocal>()->getFirst().has_value());
            QTest::keyClick(root.widget.get(), Qt::Key_Escape);
        }
        // Compared in full, unlike the prefix test above, because the paths of the opened pages
        // begin with the hub's own path as well.
        ASSERT_TRUE(QTest::qWaitFor([&] { return root.nav().currentPath() == QStringLiteral("/configuracoes/"); }, 3000))
            << root.nav().currentPath().toStdString();
        settle();
    }
    // The PIX page's way to the digital-account settings still stands.
    ASSERT_TRUE(root.nav().push(QStringLiteral("/configuracoes/catalogo_online_menu_digital/conta_digital_config/"),
                                QVariant::fromValue(ContaDigitalConfigArgs{std::make_shared<ContaDigitalConfigStore>(),
                                                                           std::make_shared<PixConfigStore>()})));
    // The push reports only that the route was taken; the cast confirms which page was built from
    // the two stores passed along.
    EXPECT_TRUE(pagina<ContaDigitalConfigPage>(root));
}

// Meets three refusals in turn, each reached by curing the one before: no subdomain, then a shop
// that would be closed, then no payment method. The stored flag has to stay off throughout.
TEST(CatalogoHabilitar, TheCatalogueSwitchRefusesWhatTheSettingsCannotTake) {
    Root root;
    abrir(root);
    auto app = modular::Modular::get<AppController>();
    // Set straight on the controller, so the sync question of the test above does not come first
    // and hide the refusals checked here.
    app->baseCentralizada.ativada = true;
    ASSERT_TRUE(root.nav().push("/configuracoes/catalogo_online_menu_digital/catalogo_online"));
    auto *p = pagina<CatalogoOnlinePage>(root);
    ASSERT_TRUE(p);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->habilitar() && p->habilitar()->isVisible(); }, 3000));
    {
        // The block ends this object, and with it its timer, before the next dialog is expected.
        Resposta r(QStringLiteral("BtnOkErrorDialog"));
        window_input::click(p->habilitar());
        ASSERT_TRUE(QTest::qWaitFor([&] { return r.respondida(); }, 5000));
        EXPECT_TRUE(r.texto.contains(QStringLiteral("Preencha um subdomínio no menu \"Identificação\".")));
    }
    // A subdomain, no payment method, orders blocked out of hours and no hours.
    ConfiguracaoCatalogoDto c;
    c.subdominio = QStringLiteral("lojadaana");
    // Colours are stored as eight hex digits with the opacity first: ffff5252 is opaque, red ff,
    // green 52, blue 52.
    c.corPrimaria = QStringLiteral("ffff5252");
    c.corSecundaria = QStringLiteral("ff000000");
    c.bloquearPedidosForaDoHorario = true;
    // Written behind the open page, so the page is popped and pushed again to load it. The old
    // pointer belongs to the popped page and is fetched anew below.
    modular::Modular::get<ConfiguracaoCatalogoRepositoryLocal>()->save(c);
    root.nav().popPage(root.nav().currentPage());
    settle();
    ASSERT_TRUE(root.nav().push("/configuracoes/catalogo_online_menu_digital/catalogo_online"));
    p = pagina<CatalogoOnlinePage>(root);
    ASSERT_TRUE(p);
    // The address row exists only with a subdomain, so its arrival shows that the saved settings
    // have reached the page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->subdominio() != nullptr; }, 3000));
    EXPECT_EQ(p->entrada(QStringLiteral("Identificação"))->subtitulo()->text(), QStringLiteral("lojadaana"));
    {
        Resposta r(QStringLiteral("btn cancelar"));
        window_input::click(p->habilitar());
        ASSERT_TRUE(QTest::qWaitFor([&] { return r.respondida(); }, 5000));
        EXPECT_TRUE(r.texto.contains(QStringLiteral("Loja fechada"))) << r.texto.toStdString();
        EXPECT_FALSE(modular::Modular::get<ConfiguracaoCatalogoRepositoryLocal>()->getFirst()->catalogoHabilitado);
    }
    {
        // Confirmed, the service refuses: no payment method is set.
        Resposta loja(QStringLiteral("btn confirmar"));
        // Two objects wait at the same time, each for a different control name, so the first
        // leaves the error dialog to the second.
        Resposta erro(QStringLiteral("BtnOkErrorDialog"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return p->habilitar()->isVisible(); }, 3000));
        window_input::click(p->habilitar());
        // While either dialog is open both conditions are false, so this passes only once the
        // question and the error that follows it are closed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return loja.respondida() && erro.respondida(); }, 10000));
        EXPECT_TRUE(erro.texto.contains(CatalogoFormasPagamentoException::texto())) << erro.texto.toStdString();
        EXPECT_FALSE(p->habilitar()->isChecked()) << "the switch stays on the stored state";
        EXPECT_FALSE(modular::Modular::get<ConfiguracaoCatalogoRepositoryLocal>()->getFirst()->catalogoHabilitado);
    }
    app->baseCentralizada.ativada = false;
}

// The domain is set under the key of the tables' QR code and then expected in the menu page's
// address, which ties the two to one setting.
TEST(CatalogoHabilitar, TheMenuAddressIsTheTablesQrCodeDomainAndOpensAndCopies) {
    Root root;
    abrir(root);
    // Overridden before the page is pushed, so the address is built from this domain from the
    // start.
    os::InstallationSettings::setForTesting(QRCodeMesasComandasUtils::chaveDominio(), QStringLiteral("menu.exemplo.com.br"));
    ConfiguracaoCatalogoDto c;
    c.subdominio = QStringLiteral("lojadaana");
    c.corPrimaria = QStringLiteral("ffff5252");
    c.corSecundaria = QStringLiteral("ff000000");
    modular::Modular::get<ConfiguracaoCatalogoRepositoryLocal>()->save(c);
    ASSERT_TRUE(root.nav().push("/configuracoes/catalogo_online_menu_digital/menu_digital"));
    auto *p = pagina<MenuDigitalPage>(root);
    ASSERT_TRUE(p);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->subdominio() != nullptr && p->subdominio()->isVisible(); }, 3000));
    const Guardado<SubdominioWidget> s = p->subdominio();
    EXPECT_EQ(s->subdominioCompleto(), QStringLiteral("https://lojadaana.menu.exemplo.com.br"));
    // The added slash makes the domain end where the address ends; a longer domain with the same
    // beginning would not match.
    EXPECT_TRUE((_QRCodeContent{QStringLiteral("lojadaana"), 3, true}.montarUrl()).startsWith(s->subdominioCompleto() + QLatin1Char('/')));
    const QImage shot = foto(root.widget.get(), QStringLiteral("menu_digital_endereco"));
    EXPECT_TRUE(screenshot::textDrawn(root.widget.get(), shot, QStringLiteral("Opções de pedido")));

    // Has to exist before the click, so that the opened address lands in its list.
    UrlRecorder urls;
    window_input::click(s->abrirButton());
    ASSERT_EQ(urls.opened.size(), 1);
    EXPECT_EQ(urls.opened[0].toString(), s->subdominioCompleto());
    window_input::click(s->copiarButton());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), s->subdominioCompleto());
    EXPECT_TRUE(s->copiado());
    EXPECT_FALSE(s->copiarButton()->isVisible()) << "no second copy while the check shows";
    // The check grows in over 200 ms.
    EXPECT_LT(s->escala(), 1.0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return s->escala() == 1.0; }, 1000));
    // The check goes away by itself, and only then is the copy button expected back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !s->copiado(); }, 5000));
    EXPECT_TRUE(s->copiarButton()->isVisible());
    // Removes the override, so tests that run later in the same process do not inherit this
    // domain.
    os::InstallationSettings::setForTesting(QRCodeMesasComandasUtils::chaveDominio(), std::nullopt);
}

}  // namespace
