// Tappable rows, pressed and released through the window as a mouse does.
#include "app/shared/components/layout/default_scroll_behavior.h"
#include "app/shared/components/widgets/tap_filter.h"
#include "tests/support/window_input.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A window with a row (a rich-text title, a plain subtitle, a button) and a
// neighbour below it.
struct Tela {
    // The layouts make the other widgets children of the window, which deletes them with itself.
    // The callbacks hold the address of this object, so it must not be copied or moved.
    QWidget window;
    QWidget *row = new QWidget;
    QLabel *rich = new QLabel(QStringLiteral("<b>Usuários</b> do sistema"));
    QLabel *plain = new QLabel(QStringLiteral("Cadastro de usuários"));
    QPushButton *button = new QPushButton(QStringLiteral("Excluir"));
    QWidget *neighbour = new QWidget;
    int taps = 0;
    int buttonClicks = 0;
    Tela() {
        auto *col = new QVBoxLayout(&window);
        auto *r = new QVBoxLayout(row);
        // Leaves a strip that belongs to the row alone, so a click at (5, 5) meets no child.
        r->setContentsMargins(20, 20, 20, 20);
        // A rich-text label passes mouse events to a text control of its own, unlike a plain one,
        // so both kinds are tried.
        rich->setTextFormat(Qt::RichText);
        r->addWidget(rich);
        r->addWidget(plain);
        r->addWidget(button);
        col->addWidget(row);
        // An empty widget has no size of its own to press on.
        neighbour->setMinimumHeight(60);
        col->addWidget(neighbour);
        TapFilter::install(row, [this] { ++taps; });
        QObject::connect(button, &QPushButton::clicked, [this] { ++buttonClicks; });
        window.resize(400, 300);
        window.show();
        // An ASSERT cannot be used in a constructor, because it returns from the function.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

}  // namespace

TEST(TapFilter, ATapAnywhereInTheRowCountsOnceAndOnlyATap) {
    struct Case {
        const char *name;
        std::function<void(Tela &)> act;
        int taps;
        int buttonClicks;
    };
    // The two numbers are the expected taps of the row and clicks of the button. A click on the
    // button belongs to the button and does not count for the row as well.
    const Case cases[] = {
        {"on the rich-text title", [](Tela &t) { window_input::click(t.rich); }, 1, 0},
        {"on the plain subtitle", [](Tela &t) { window_input::click(t.plain); }, 1, 0},
        {"on the row's margin", [](Tela &t) { window_input::click(t.row, QPoint(5, 5)); }, 1, 0},
        {"on the button inside", [](Tela &t) { window_input::click(t.button); }, 0, 1},
        {"right button", [](Tela &t) { window_input::click(t.rich, QPoint(-1, -1), Qt::RightButton); }, 0, 0},
        {"dragged away and back", [](Tela &t) {
             const QPoint p = window_input::middle(t.plain);
             window_input::press(t.plain, p);
             QTest::mouseMove(window_input::windowOf(t.plain), window_input::inWindow(t.plain, p + QPoint(0, 40)));
             // The release is back at the height of the press, 30 px beside it. A drag remains a
             // drag even when it ends on the row.
             window_input::release(t.plain, p + QPoint(30, 0));
         },
         0, 0},
        // A dialog the window manager places just as it is clicked: the
        // release comes with the window elsewhere on the screen.
        {"the window moved between the press and the release", [](Tela &t) {
             const QPoint p = window_input::middle(t.plain);
             window_input::press(t.plain, p);
             // The pointer keeps its place in the window while its place on the screen shifts by
             // (150, 100). Measured on the screen this would pass for a drag, yet it has to count
             // as a tap.
             t.window.move(t.window.pos() + QPoint(150, 100));
             QCoreApplication::processEvents();
             window_input::release(t.plain, p);
         },
         1, 0},
        {"pressed on the neighbour, released on the row", [](Tela &t) {
             window_input::press(t.neighbour, window_input::middle(t.neighbour));
             // The point lies over the subtitle but is given in the neighbour's coordinates,
             // because the widget that took the press also receives the release.
             window_input::release(t.neighbour, t.neighbour->mapFrom(&t.window, t.plain->mapTo(&t.window, window_input::middle(t.plain))));
         },
         0, 0},
        {"pressed on the row, released outside it", [](Tela &t) {
             window_input::press(t.plain, window_input::middle(t.plain));
             // The reverse case: the middle of the neighbour, brought to window coordinates and
             // then to those of the subtitle.
             window_input::release(t.plain, t.plain->mapFrom(&t.window, window_input::middle(t.neighbour) +
                                                                             t.neighbour->mapTo(&t.window, QPoint())));
         },
         0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a window of its own, so the counters start at 0 and no half-finished
        // press is carried over.
        Tela t;
        c.act(t);
        // Runs what is still queued before the counters are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(t.taps, c.taps);
        EXPECT_EQ(t.buttonClicks, c.buttonClicks);
    }
}

TEST(TapFilter, ADragThatScrollsAListIsNoTapAndRowsAddedLaterAreWatched) {
    auto *column = new QWidget;
    auto *col = new QVBoxLayout(column);
    QList<int> taps(30, 0);
    QList<QLabel *> rows;
    for (int i = 0; i < 30; ++i) {
        auto *row = new QWidget;
        auto *l = new QVBoxLayout(row);
        auto *label = new QLabel(QStringLiteral("Linha %1").arg(i));
        // The index is captured by value, so each row counts in its own slot; the list is captured
        // by reference and must outlive the rows' clicks.
        TapFilter::install(row, [&taps, i] { ++taps[i]; });
        l->addWidget(label);  // added after the filter: still watched
        col->addWidget(row);
        rows << label;
    }
    DefaultSingleChildScrollView scroll(column);
    scroll.resize(300, 200);
    scroll.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scroll));
    QCoreApplication::processEvents();

    // A drag upwards scrolls; the release over a row is no tap.
    QLabel *start = rows[3];
    // Taken once, before the drag: the label scrolls along with the pointer, so working the point
    // out again would follow the label.
    const QPoint p = window_input::inWindow(start, window_input::middle(start));
    QWindow *w = window_input::windowOf(start);
    QTest::mousePress(w, Qt::LeftButton, {}, p);
    // Eight moves of 10 px, as a hand would make them, instead of one jump.
    for (int dy = 10; dy <= 80; dy += 10) QTest::mouseMove(w, p - QPoint(0, dy));
    QTest::mouseRelease(w, Qt::LeftButton, {}, p - QPoint(0, 80));
    EXPECT_GT(scroll.verticalScrollBar()->value(), 0) << "the list followed the drag";
    // Counts the entries that are still 0; all 30 must be.
    EXPECT_EQ(taps.count(0), taps.size()) << "no row was tapped by the drag";

    // Then a plain click on a row that came into view.
    QCoreApplication::processEvents();
    // Looks for the first label visible over its full height. One cut off by the edge of the view
    // has a lower visible region, and a click on its middle could miss it.
    QLabel *visivel = nullptr;
    for (QLabel *r : rows)
        if (!r->visibleRegion().isEmpty() && r->visibleRegion().boundingRect().height() == r->height()) {
            visivel = r;
            break;
        }
    ASSERT_TRUE(visivel);
    window_input::click(visivel);
    // Exactly one also shows that the earlier drag left nothing behind that swallows or doubles
    // the next tap.
    EXPECT_EQ(taps[rows.indexOf(visivel)], 1);
}
