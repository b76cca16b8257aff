/*
 * Drives the quantity dialog through key presses and clicks, and checks the quantity, the answer
 * and whether the dialog stays open. The constructor takes the starting quantity, the minimum, the
 * number of decimals and the options. Where a second modal dialog or a blocking call is expected,
 * a callback is registered beforehand to inspect and close it, as the test cannot continue until
 * then. The beeper and the large-quantity confirmation are static hooks, so tests that replace
 * them clear them before ending.
 */
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/informar_quantidade_dialog.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "tests/components/dialog_driver.h"
#include "tests/support/window_input.h"
#include "tests/support/guardado.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include <stdexcept>

#include <gtest/gtest.h>

using namespace testing_ui;

namespace {
// Buttons are found by object name, and a missing name gives null, which the tests use unchecked;
// renaming a button means updating these helpers.
QPushButton *confirmButton(QWidget *d) { return d->findChild<QPushButton *>("Btn Confirmar"); }
QToolButton *minusButton(QWidget *d) { return d->findChild<QToolButton *>("Btn remove"); }
}  // namespace

TEST(QuantidadeDialog, DigitsFillFromTheRight) {
    InformarQuantidadeDialog d(3, 1, 0, {});
    d.show();
    EXPECT_EQ(d.quantityText(), "3");
    // The first digit replaces the starting quantity: 3 followed by 5 gives 5, not 35.
    QTest::keyClick(&d, Qt::Key_5);
    EXPECT_EQ(d.quantity(), 5);
    QTest::keyClick(&d, Qt::Key_Backspace);
    EXPECT_EQ(d.quantity(), 0);
    // Erasing at zero must leave zero.
    QTest::keyClick(&d, Qt::Key_Backspace);
    EXPECT_EQ(d.quantity(), 0);
    auto *pad = d.findChild<NumericKeyboardWidget *>();
    ASSERT_TRUE(pad);
    // The result must be 7 and not 77, so a key reaching both the keypad and the dialog is counted
    // once.
    QTest::keyClick(pad, Qt::Key_7);  // the keypad has the focus: its keys and the dialog's
    EXPECT_EQ(d.quantity(), 7);
    QTest::keyClick(pad, Qt::Key_Plus);
    EXPECT_EQ(d.quantity(), 8);

    QList<double> changes;
    InformarQuantidadeDialog three(2, 1, 3, {.onChanged = [&](double q) { changes << q; }});
    three.show();
    // Digits enter at the last decimal place and push the others left: 1 gives 0.001, 5 gives
    // 0.015, then two zeros give 0.150 and 1.500. Each click reports a change.
    for (const char *k : {"1", "5", "0", "0"}) QTest::mouseClick(three.findChild<QPushButton *>(QString("btn teclado ") + k), Qt::LeftButton);
    EXPECT_EQ(three.quantityText(), "1,500");
    EXPECT_EQ(changes, (QList<double>{0.001, 0.015, 0.15, 1.5}));
    QTest::keyClick(&three, Qt::Key_Return);
    EXPECT_EQ(three.answer(), QVariant(1.5));
}

TEST(QuantidadeDialog, BoundsStepsAndLimits) {
    InformarQuantidadeDialog d(1, 1, 2, {});
    d.show();
    // Already at the minimum of 1, so there is no step down.
    EXPECT_FALSE(minusButton(&d)->isEnabled());
    // With two decimals, 5 gives 0.05 and the following 0 gives 0.50.
    QTest::keyClick(&d, Qt::Key_5);
    QTest::keyClick(&d, Qt::Key_0);  // 0,50
    EXPECT_TRUE(confirmButton(&d)->isEnabled()) << "0.5 > minimum - 1";
    // One less would be -0.5, so the key is ignored; plus then adds a whole unit and keeps the
    // fraction.
    QTest::keyClick(&d, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(d.quantity(), 0.5) << "minus would go negative";
    QTest::keyClick(&d, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(d.quantity(), 1.5);

    // With a minimum of 0 the button is enabled, since 0 is above -1, but Enter has its own check
    // and leaves the dialog open.
    InformarQuantidadeDialog stock(0, 0, 0, {});
    stock.show();
    EXPECT_TRUE(confirmButton(&stock)->isEnabled());
    QTest::keyClick(&stock, Qt::Key_Return);
    EXPECT_TRUE(stock.isVisible()) << "Enter at 0 does nothing";

    ErrorDialog::setBeeper([] {});
    InformarQuantidadeDialog big(0, 0, 0, {});
    big.show();
    for (int i = 0; i < 12; ++i) QTest::keyClick(&big, Qt::Key_9);
    QString error;
    // Registered before the key press because the error dialog blocks inside it; the callback
    // reads the message and then closes the dialog.
    whenModal([&](QWidget *e) {
        error = e->findChild<QLabel *>("error message")->text();
        QTest::mouseClick(e->findChild<QPushButton *>("BtnOkErrorDialog"), Qt::LeftButton);
    }, &big);
    QTest::keyClick(&big, Qt::Key_9);
    EXPECT_EQ(big.quantity(), 999999999999.0) << "the 13th digit is refused";
    EXPECT_TRUE(error.startsWith("O valor máximo é ")) << error.toStdString();
    ErrorDialog::setBeeper({});
}

TEST(QuantidadeDialog, ValidationAndLargeQuantityConfirmation) {
    ErrorDialog::setBeeper([] {});
    int asked = 0;
    // An empty optional stands for a confirmation left unanswered. The stub returns that for 1000
    // alone and accepts other quantities unchanged.
    InformarQuantidadeDialog::setConfirmarQuantidade([&](QWidget *, int, double q) -> std::optional<double> {
        ++asked;
        return q == 1000 ? std::optional<double>() : std::optional<double>(q);
    });
    // 999 is accepted without asking, while 1000 below triggers the confirmation.
    InformarQuantidadeDialog d(999, 1, 0, {});
    d.show();
    QTest::mouseClick(confirmButton(&d), Qt::LeftButton);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(d.answer(), QVariant(999.0));

    InformarQuantidadeDialog k(1000, 1, 0, {});
    k.show();
    QTest::mouseClick(confirmButton(&k), Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(k.isVisible()) << "the confirmation answered nothing";

    // The exception thrown by the validator ends up in an error dialog, and the quantity dialog
    // stays open with its 5 intact.
    InformarQuantidadeDialog v(5, 1, 0, {.onValidate = [](double) { throw std::runtime_error("Estoque insuficiente."); }});
    v.show();
    whenModal([](QWidget *e) { QTest::mouseClick(e->findChild<QPushButton *>("BtnOkErrorDialog"), Qt::LeftButton); }, &v);
    QTest::mouseClick(confirmButton(&v), Qt::LeftButton);
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.quantity(), 5);
    // The hook captures a local counter by reference, so it must not outlive this test.
    InformarQuantidadeDialog::setConfirmarQuantidade({});
    ErrorDialog::setBeeper({});
}

// Opened from the counter's window: sized to what it holds (no scroll bar, no
// key cut off) and centred over the window.
TEST(QuantidadeDialog, FitsItsKeypadAndOpensCentredOverTheWindow) {
    QWidget window;
    window.setGeometry(30, 20, 740, 560);  // inside the offscreen screen (800 x 600)
    window.show();
    // Positions are compared with this window later, so it has to be really on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (bool comResumo : {false, true}) {
        SCOPED_TRACE(comResumo ? "with the item summary" : "alone");
        QRect dialogo;
        QStringList cortadas;
        // Starts as true so that the check fails if the callback never runs.
        bool barras = true;
        whenModal([&](Guardado<QWidget> d) {
            waitFor([d] { return d->isVisible(); });
            // Lets pending layout work finish before anything is measured.
            QCoreApplication::processEvents();
            dialogo = d->frameGeometry();
            barras = false;
            for (auto *bar : d->findChildren<QScrollBar *>()) barras = barras || bar->isVisible();
            for (auto *k : d->findChildren<QPushButton *>()) {
                if (!k->objectName().startsWith("btn teclado") || !k->isVisible()) continue;
                // Two ways to be cut off: the key reaches outside the dialog, or a widget in
                // between clips it, leaving its visible region smaller than the key.
                const QRect onDialog(k->mapTo(d, QPoint(0, 0)), k->size());
                if (!d->rect().contains(onDialog) || k->visibleRegion().boundingRect() != k->rect()) cortadas << k->text();
            }
            // Closes the dialog; without it the blocking call below would not return.
            window_input::key(d, Qt::Key_Escape);
        });
        InformarQuantidadeDialog::Options o;
        if (comResumo) {
            // The summary takes up extra height, which is what could bring in a scroll bar or push
            // keys out.
            auto *resumo = new QLabel(QStringLiteral("Refrigerante lata 350 ml\nR$ 6,50 x 1 = R$ 6,50"));
            o.child = resumo;
        }
        InformarQuantidadeDialog::show(&window, 1, 1, 0, std::move(o));
        EXPECT_FALSE(barras) << "the dialog scrolls its own content";
        EXPECT_TRUE(cortadas.isEmpty()) << "keys cut off: " << cortadas.join(' ').toStdString();
        // The tolerance of two pixels absorbs the rounding of centres to whole pixels.
        EXPECT_NEAR(dialogo.center().x(), window.geometry().center().x(), 2);
        EXPECT_NEAR(dialogo.center().y(), window.geometry().center().y(), 2);
    }
}
