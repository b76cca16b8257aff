// The root view's ribbons and its global keys.
#include "app/app_controller.h"
#include "app/app_widget.h"
#include "platform/modular/modular.h"
#include "tests/primeiros_passos/ui_helpers.h"

#include <QKeyEvent>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Smallest module the root view can start on: two routes whose page is a label showing the path it
// was opened with, so no database or real screen takes part.
struct Raiz : modular::Module {
    void binds(modular::Binds &b) override { b.singleton<AppController>(); }
    void routes(modular::RouteTable &r) override {
        r.child("/", [](const modular::RouteArgs &a) { return new QLabel(a.path); });
        r.child("/outra", [](const modular::RouteArgs &a) { return new QLabel(a.path); });
    }
};

// Delivers the key synchronously and returns the event's accepted flag; false means no handler
// claimed it, not that nothing happened. `repeticao` marks it as the auto-repeat of a held key.
bool enviar(QWidget *w, Qt::Key key, bool repeticao = false) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeticao);
    QApplication::sendEvent(w, &e);
    return e.isAccepted();
}

}  // namespace

TEST(AppWidgetRaiz, AsDuasFaixasAoMesmoTempo) {
    AppWidget app([] { return std::make_shared<Raiz>(); });
    app.resize(800, 500);
    app.show();
    auto *banner = app.banner();
    EXPECT_FALSE(banner->bottomLeft()->isVisible());
    EXPECT_FALSE(banner->bottomRight()->isVisible());
    app.controller()->setModoOffline(true);
    app.controller()->setModoHomologacao(true);
    EXPECT_TRUE(banner->bottomLeft()->isVisible());
    EXPECT_TRUE(banner->bottomRight()->isVisible());
    EXPECT_EQ(banner->bottomLeft()->text(), "OFFLINE");
    EXPECT_EQ(banner->bottomRight()->text(), "NFC-e HOM");
    // QRect's bottom and right are inclusive, so in an 800 x 500 view the last row is 499 and the
    // last column 799.
    EXPECT_EQ(banner->bottomLeft()->geometry().bottomLeft(), QPoint(0, 499));
    EXPECT_EQ(banner->bottomRight()->geometry().bottomRight(), QPoint(799, 499));
    ui_teste::screenshot(&app, "app_widget_faixas");
    // Each ribbon is a band across its corner: many tinted pixels in the corner
    // square, the very corner and the square's far side left clear.
    const QImage img = app.grab().toImage();
    // The centre lies outside both corner squares, so its colour serves as the untinted reference.
    const QColor fundo = img.pixelColor(QPoint(400, 250));
    // Counts the pixels unlike the background in the 90 x 90 square starting at `x0`, on the
    // bottom rows 410 to 499. The right square starts at 800 - 90 = 710. Of 8100 pixels over 1000
    // must differ, which a thin diagonal line of about 90 would not reach.
    auto tingidos = [&](int x0) {
        int n = 0;
        for (int y = 410; y < 500; ++y)
            for (int x = x0; x < x0 + 90; ++x) n += img.pixelColor(QPoint(x, y)) != fundo;
        return n;
    };
    EXPECT_GT(tingidos(0), 1000);
    EXPECT_GT(tingidos(710), 1000);
    EXPECT_EQ(img.pixelColor(QPoint(1, 498)), fundo);
    EXPECT_EQ(img.pixelColor(QPoint(85, 415)), fundo);
    EXPECT_EQ(img.pixelColor(QPoint(798, 498)), fundo);
    app.controller()->setModoOffline(false);
    EXPECT_FALSE(banner->bottomLeft()->isVisible());
    EXPECT_TRUE(banner->bottomRight()->isVisible());
}

TEST(AppWidgetRaiz, EscVoltaUmaPaginaSemConsumirATecla) {
    AppWidget app([] { return std::make_shared<Raiz>(); });
    app.show();
    EXPECT_FALSE(enviar(&app, Qt::Key_Escape)) << "on the first screen nothing happens";
    EXPECT_EQ(app.navigator().currentPath(), "/");
    // The same path pushed twice stacks two entries, three with the first screen.
    app.navigator().push("/outra");
    app.navigator().push("/outra");
    EXPECT_FALSE(enviar(&app, Qt::Key_Escape, true)) << "a held key closes nothing more";
    EXPECT_EQ(app.navigator().routes().size(), 3u);
    // A fresh press closes just one page, 3 to 2; the stack size shows it, as the flag stays false
    // either way.
    EXPECT_FALSE(enviar(&app, Qt::Key_Escape));
    EXPECT_EQ(app.navigator().routes().size(), 2u);
    EXPECT_FALSE(enviar(&app, Qt::Key_F11));
}
