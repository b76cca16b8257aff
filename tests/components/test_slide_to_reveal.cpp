// Sliding rows: the shared pane motion and a row opened by drag and by call.
#include "app/shared/components/slidable/action_pane_motion_behavior.h"
#include "app/shared/components/slidable/slide_to_reveal_item.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The path is relative to the working directory. The folder is made first because saving a picture
// does not create it.
QString shot(const char *name) {
    QDir().mkpath(QStringLiteral("screenshots"));
    return QStringLiteral("screenshots/") + QString::fromLatin1(name) + QStringLiteral(".png");
}

// Two equal buttons share half of the row: in a 400 px item the pane is 200 px wide and each
// button 100. The callbacks keep the pointers, so the counters must outlive the item.
ActionPane paneDeDois(int *excluir, int *editar) {
    ActionPane p;
    p.extentRatio = 0.5;
    p.motion = std::make_shared<ActionPaneMotionBehavior>();
    p.children << SlidableAction{QStringLiteral("EXCLUIR"), {}, QColor(0xc6, 0x28, 0x28), QColor(198, 40, 40, 26), [excluir] { ++*excluir; }}
               << SlidableAction{QStringLiteral("EDITAR"), {}, QColor(0x15, 0x65, 0xc0), QColor(21, 101, 192, 26), [editar] { ++*editar; }};
    return p;
}

}  // namespace

TEST(ActionPaneMotionBehavior, ComesFromThePaneSideDuringTheFirstHalf) {
    ActionPaneMotionBehavior m;
    EXPECT_TRUE(m.behind());
    // The offset falls as 1 - 2t until half way and then stays at 0, so 0.25 gives 0.5. A value
    // below 0 is clamped: -0.2 gives 1.0, not 1.4.
    const struct {
        qreal t;
        qreal x;
    } casos[] = {{0.0, 1.0}, {0.25, 0.5}, {0.5, 0.0}, {0.75, 0.0}, {1.0, 0.0}, {-0.2, 1.0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.t);
        EXPECT_DOUBLE_EQ(m.offset(QPointF(1, 0), c.t).x(), c.x);
        // For a pane on the other side the same motion is mirrored.
        EXPECT_DOUBLE_EQ(m.offset(QPointF(-1, 0), c.t).x(), -c.x);
        EXPECT_DOUBLE_EQ(m.offset(QPointF(1, 0), c.t).y(), 0.0);
    }
}

TEST(SlideToRevealItem, ButtonsComeInBehindTheRowAndCloseItWhenPressed) {
    int excluir = 0, editar = 0;
    auto *linha = new QLabel(QStringLiteral("Pedido 12 - Ana - R$ 35,00"));
    // The buttons lie behind the row, so the row needs an opaque background to cover them.
    linha->setAutoFillBackground(true);
    linha->setStyleSheet(QStringLiteral("background: white; padding-left: 12px;"));
    SlideToRevealItem item(linha);
    item.resize(400, 56);
    item.setEndActionPane(paneDeDois(&excluir, &editar));
    item.show();

    item.setAnimation(SlideToRevealItem::Lado::fim, 0.25);
    ASSERT_EQ(item.botoes().size(), 2);
    // The animation value is a fraction of the pane, not of the row: 0.25 of 200 px.
    EXPECT_EQ(linha->x(), -50);
    // A quarter open: each button still half its width towards the side.
    EXPECT_EQ(item.botoes()[0]->x(), 50);
    // Its resting place is x = 100 within the pane, plus the 50 px still to go.
    EXPECT_EQ(item.botoes()[1]->x(), 150);
    // From half way on the buttons stay in place and only the row keeps moving.
    item.setAnimation(SlideToRevealItem::Lado::fim, 0.5);
    EXPECT_EQ(item.botoes()[0]->x(), 0);
    item.setAnimation(SlideToRevealItem::Lado::fim, 1.0);
    EXPECT_EQ(linha->x(), -200);
    EXPECT_EQ(item.botoes()[1]->geometry(), QRect(100, 0, 100, 56));
    item.grab().save(shot("linha_deslizante_aberta"));

    QTest::mouseClick(item.botoes()[1], Qt::LeftButton);
    EXPECT_EQ(editar, 1);
    EXPECT_EQ(excluir, 0);
    // The row slides back over some time after the press, so the test polls instead of checking at
    // once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return item.ladoAberto() == SlideToRevealItem::Lado::nenhum; }, 2000));
    EXPECT_EQ(linha->x(), 0);
}

TEST(SlideToRevealItem, DragOpensPastHalfAndASideWithoutPaneStaysShut) {
    int excluir = 0, editar = 0;
    auto *linha = new QLabel(QStringLiteral("Pedido 13"));
    SlideToRevealItem item(linha);
    item.resize(400, 56);
    item.setEndActionPane(paneDeDois(&excluir, &editar));
    item.show();

    // Rightwards: no start pane, nothing moves.
    QTest::mousePress(linha, Qt::LeftButton, {}, QPoint(100, 20));
    QTest::mouseMove(linha, QPoint(200, 20));
    // The pane given is at the end side only, so a pull of 100 px to the right opens no side at
    // all.
    EXPECT_EQ(item.ladoAberto(), SlideToRevealItem::Lado::nenhum);
    EXPECT_EQ(linha->x(), 0);
    QTest::mouseRelease(linha, Qt::LeftButton, {}, QPoint(200, 20));

    // Leftwards a little: falls back shut.
    QTest::mousePress(linha, Qt::LeftButton, {}, QPoint(300, 20));
    QTest::mouseMove(linha, QPoint(240, 20));
    EXPECT_EQ(item.ladoAberto(), SlideToRevealItem::Lado::fim);
    // From 300 to 240 is 60 px, which is 0.3 of the 200 px pane and short of half.
    EXPECT_NEAR(item.animation(), 0.3, 0.01);
    QTest::mouseRelease(linha, Qt::LeftButton, {}, QPoint(240 + linha->x(), 20));
    EXPECT_TRUE(QTest::qWaitFor([&] { return item.ladoAberto() == SlideToRevealItem::Lado::nenhum; }, 2000));
    EXPECT_EQ(linha->x(), 0);

    // Past half way: opens fully.
    QTest::mousePress(linha, Qt::LeftButton, {}, QPoint(300, 20));
    // 140 px of 200 is 0.7, so the release lets the row run on to fully open.
    QTest::mouseMove(linha, QPoint(160, 20));
    QTest::mouseRelease(linha, Qt::LeftButton, {}, QPoint(160 + linha->x(), 20));
    EXPECT_TRUE(QTest::qWaitFor([&] { return item.animation() >= 1.0; }, 2000));
    EXPECT_EQ(linha->x(), -200);
    // The drag passes over the place of the buttons, yet neither callback may run.
    EXPECT_EQ(excluir + editar, 0) << "a drag is not a press";
}
