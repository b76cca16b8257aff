// Orientation builder and its controller, drag scrolling, the page-state
// bases, and the tinted icon of the action tile.
#include "app/shared/components/layout/default_orientation_builder.h"
#include "app/shared/components/layout/default_scroll_behavior.h"
#include "app/shared/components/layout/default_state.h"
#include "app/shared/components/layout/mobile_will_pop_widget.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "tests/support/guardado.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The folder is relative to the working directory, and mkpath accepts one that already exists, so
// each caller can save straight away.
QString shotPath(const char *name) {
    QDir().mkpath(QStringLiteral("screenshots"));
    return QStringLiteral("screenshots/") + QString::fromLatin1(name) + QStringLiteral(".png");
}

// The label has no parent: whoever receives it takes charge of deleting it, here the orientation
// controller by way of the builder.
QLabel *vista(const QString &texto) {
    auto *l = new QLabel(texto);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("background: #ffe0b2; font-size: 22px;"));
    return l;
}

TEST(OrientationBuilder, BreakpointDecidesAndOnlyAChangeRebuildsAndNotifies) {
    OrientationController controller;
    std::vector<Orientation> ouvidas;
    auto ouvinte = OrientationController::listener([&](Orientation o) { ouvidas.push_back(o); });
    controller.addListener(ouvinte);
    int construidas = 0;
    DefaultOrientationBuilder builder(
        [&](QWidget *, Orientation o) {
            ++construidas;
            return vista(o == Orientation::landscape ? QStringLiteral("Paisagem") : QStringLiteral("Retrato"));
        },
        controller, 680);
    builder.resize(700, 900);  // wider than the breakpoint, though higher than wide
    builder.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller.isLandscape());
    ASSERT_TRUE(controller.view());
    EXPECT_EQ(qobject_cast<QLabel *>(controller.view())->text(), QStringLiteral("Paisagem"));
    EXPECT_TRUE(controller.view()->isVisible());
    builder.grab().save(shotPath("orientacao_paisagem"));

    const Guardado<QWidget> primeira = controller.view();
    builder.resize(690, 300);  // still landscape: nothing rebuilt, nobody told
    QCoreApplication::processEvents();
    EXPECT_EQ(controller.view(), primeira);
    EXPECT_EQ(construidas, 1);

    builder.resize(600, 300);  // below the breakpoint although wider than high
    QCoreApplication::processEvents();
    EXPECT_FALSE(controller.isLandscape());
    EXPECT_EQ(qobject_cast<QLabel *>(controller.view())->text(), QStringLiteral("Retrato"));
    // Two entries for three sizes: 700 announces landscape, 690 changes nothing and 600 announces
    // portrait.
    EXPECT_EQ(ouvidas, (std::vector<Orientation>{Orientation::landscape, Orientation::portrait}));
    builder.grab().save(shotPath("orientacao_retrato"));

    // Without a breakpoint the sides are compared: 500 by 400 is landscape, while the square 400
    // by 400 falls to portrait. With one, height no longer counts, so 400 by 900 is landscape over
    // a breakpoint of 399.
    EXPECT_EQ(DefaultOrientationBuilder::orientationFor({500, 400}, std::nullopt), Orientation::landscape);
    EXPECT_EQ(DefaultOrientationBuilder::orientationFor({400, 400}, std::nullopt), Orientation::portrait);
    EXPECT_EQ(DefaultOrientationBuilder::orientationFor({400, 900}, 399), Orientation::landscape);
}

TEST(OrientationController, ListenersInOrderOnceEachAndTheViewOfTheLastChangeStays) {
    OrientationController controller;
    // Until the first setBuild there is no orientation at all, which is why the first portrait
    // view counts as a change.
    EXPECT_FALSE(controller.orientation());
    QStringList ordem;
    auto a = OrientationController::listener([&](Orientation) { ordem << "a"; });
    auto b = OrientationController::listener([&](Orientation) { ordem << "b"; });
    controller.addListener(a);
    controller.addListener(b);
    try {
        controller.addListener(a);
        ADD_FAILURE() << "accepted twice";
    } catch (const OrientationArgumentError &e) {
        EXPECT_EQ(e.name(), "orientationCallback");
        EXPECT_STREQ(e.what(), "Listener already added");
    }
    controller.removeListener(OrientationController::listener([](Orientation) {}));  // never added: ignored

    // QPointer turns null when its widget is deleted, so the checks below can see which views the
    // controller destroyed.
    QPointer<QWidget> retrato = new QLabel("1"), outro = new QLabel("2"), paisagem = new QLabel("3");
    controller.setBuild(retrato, Orientation::portrait);
    controller.setBuild(outro, Orientation::portrait);  // same orientation: dropped
    EXPECT_EQ(controller.view(), retrato.data());
    // A refused view is deleted inside setBuild itself, with no turn of the event loop in between,
    // so a caller must not use it afterwards.
    EXPECT_TRUE(outro.isNull());
    EXPECT_EQ(ordem, (QStringList{"a", "b"}));
    controller.removeListener(a);
    controller.setBuild(paisagem, Orientation::landscape);
    EXPECT_EQ(controller.view(), paisagem.data());
    // The replaced view goes at once as well: the controller owns the one it shows and keeps no
    // earlier one.
    EXPECT_TRUE(retrato.isNull());
    // The first two entries are from portrait; landscape adds one b, as a was removed before it.
    EXPECT_EQ(ordem, (QStringList{"a", "b", "b"}));

    // Changing the list from inside a notification is refused.
    controller.addListener(OrientationController::listener([&](Orientation) { controller.removeListener(b); }));
    EXPECT_THROW(controller.setBuild(new QLabel("4"), Orientation::portrait), std::logic_error);
}

TEST(ScrollBehavior, TheMouseDragsTheContentAndAPlainClickStillClicks) {
    EXPECT_EQ(DefaultScrollBehavior::dragDevices().size(), 6);
    EXPECT_TRUE(DefaultScrollBehavior::dragDevices().contains(DefaultScrollBehavior::PointerKind::mouse));

    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    auto *botao = new QPushButton(QStringLiteral("Adicionar"));
    int cliques = 0;
    QObject::connect(botao, &QPushButton::clicked, [&] { ++cliques; });
    col->addWidget(botao);
    for (int i = 1; i <= 40; ++i) col->addWidget(new QLabel(QStringLiteral("Linha %1").arg(i)));
    DefaultSingleChildScrollView view(conteudo, Qt::Vertical, QMargins(16, 16, 16, 16));
    view.resize(320, 300);
    view.show();
    QCoreApplication::processEvents();
    const Guardado<QScrollBar> bar = view.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 200);
    EXPECT_EQ(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // A drag on the list (not on the button) moves it by the distance dragged.
    QWidget *vp = view.viewport();
    const QPoint inicio(250, 250);
    QTest::mousePress(vp, Qt::LeftButton, {}, inicio);
    // Eight moves, from 240 down to 100 in steps of 20, with the press at 250: 150 in all.
    for (int y = 240; y >= 100; y -= 20) {
        // A move names no button as its cause but lists the left one as held down, which is how a
        // drag differs from plain pointer travel.
        QMouseEvent move(QEvent::MouseMove, QPointF(250, y), vp->mapToGlobal(QPointF(250, y)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(vp, &move);
    }
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(250, 100));
    EXPECT_EQ(bar->value(), 150);
    view.grab().save(shotPath("rolagem_arrastada"));

    bar->setValue(0);
    QCoreApplication::processEvents();
    QTest::mouseClick(botao, Qt::LeftButton);
    EXPECT_EQ(cliques, 1);
    EXPECT_EQ(bar->value(), 0);
}

TEST(MobileWillPop, ShowsItsChildUnchanged) {
    auto *filho = new QLabel(QStringLiteral("Conteúdo"));
    MobileWillPopWidget w(filho);
    w.resize(200, 80);
    w.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(filho->parentWidget(), &w);
    EXPECT_TRUE(filho->isVisible());
    EXPECT_EQ(filho->geometry(), w.rect());
}

// ---- page states ------------------------------------------------------------

int g_feitos = 0, g_descartados = 0;
// Each instance takes the next number, from 1 up, and dispose counts releases. Both counters are
// shared by the whole program and not reset, so another test making these controllers would upset
// the count checked at the end of PageStates.
struct CadastroController : modular::Disposable {
    int serial = ++g_feitos;
    void dispose() override { ++g_descartados; }
};

// A factory binding makes a new controller for each request; a shared one would give both pages
// the same serial.
struct Paginas : modular::Module {
    void binds(modular::Binds &b) override { b.factory<CadastroController>(); }
};

struct CadastroPage : QLabel, DefaultState<CadastroController>, AfterInitMixin {
    int inicios = 0;
    bool iniciadoNoConstrutor;
    // The bases are built before this member, so initialised() can already be asked here; the
    // answer is kept to prove that construction alone doesn't initialise. attachAfterInit waits
    // for the body, when the page is a whole QLabel.
    CadastroPage() : QLabel(QStringLiteral("Cadastro")), iniciadoNoConstrutor(initialised()) { attachAfterInit(this); }

protected:
    void didInitState() override { ++inicios; }
};

TEST(PageStates, EachVisitHasItsControllerAndTheFirstShowInitialisesOnce) {
    // Stands outside the block below so that it outlives the pages, whose controllers come from
    // its bindings.
    modular::ModularApp app(std::make_shared<Paginas>());
    {
        CadastroPage primeira;
        CadastroPage segunda;
        EXPECT_NE(primeira.controller().serial, segunda.controller().serial);
        EXPECT_FALSE(primeira.iniciadoNoConstrutor);
        EXPECT_FALSE(primeira.initialised());
        primeira.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(primeira.initialised());
        // Neither a second show nor a change of dependencies runs didInitState again: the count
        // stays at 1. The second page was never shown and stays at 0.
        primeira.hide();
        primeira.show();
        primeira.didChangeDependencies();
        EXPECT_EQ(primeira.inicios, 1);
        EXPECT_EQ(segunda.inicios, 0);
    }
    EXPECT_EQ(g_descartados, 2);  // released with their pages
}

// ---- the action tile's icon ---------------------------------------------------

TEST(IconActionButtonColor, TheIconIsPaintedInItsColour) {
    QPixmap forma(35, 35);
    // A new pixmap holds undefined pixels, so it is cleared before the shape is drawn.
    forma.fill(Qt::transparent);
    {
        QPainter p(&forma);
        p.setBrush(Qt::black);
        p.setPen(Qt::NoPen);
        // Leaves a margin of 4, a circle 27 wide centred on pixel 17,17, with the corners
        // untouched.
        p.drawEllipse(forma.rect().adjusted(4, 4, -4, -4));
    }
    IconActionButton botao(QStringLiteral("Sair"), QStringLiteral("Fecha o caixa"), QIcon(forma), nullptr, Qt::blue,
                           QColor(0, 150, 136));
    botao.resize(320, 70);
    botao.show();
    QCoreApplication::processEvents();
    auto *icone = botao.findChild<QLabel *>(QStringLiteral("icon action button icon"));
    ASSERT_TRUE(icone);
    const QImage img = icone->pixmap().toImage();
    // Black in the source, so the exact colour here shows that the tint replaces the shape's own
    // colour instead of blending with it.
    EXPECT_EQ(img.pixelColor(17, 17), QColor(0, 150, 136));
    EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0);  // outside the shape stays clear
    botao.grab().save(shotPath("icon_action_button"));
}

}  // namespace
