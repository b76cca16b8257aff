/*
 * Drives the base dialog, its message variants and the button widget through real key and mouse
 * events. Most dialogs are built on the stack and shown without an event loop of their own, so the
 * test sends a key and reads visibility and answer() right after. The static confirm and ok calls
 * block until answered, so there the reply is scheduled with whenModal before the call. The beeper
 * is shared by every ErrorDialog, which is why the error tests swap it for a counter and put it
 * back.
 */
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/components/widgets/pop_scope_widget.h"
#include "platform/os/paths.h"
#include "tests/components/dialog_driver.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace testing_ui;

namespace {

// One action that does nothing, so a close seen in a test comes from the dialog itself. The cancel
// button is left at its default, which shows it.
DefaultDialogOptions confirmation() {
    DefaultDialogOptions o;
    o.isConfirmation = true;
    o.actions = QList<DialogAction>{DialogAction::text("ok", [] {}, "btn ok")};
    return o;
}

QPushButton *button(QWidget *d, const char *name) { return d->findChild<QPushButton *>(name); }

// The installed callback holds this object's address, so the destructor has to remove it. Declare
// it before the dialogs it counts: they are then destroyed first. Two counters alive at once would
// overwrite each other.
struct BeepCounter {
    int count = 0;
    BeepCounter() { ErrorDialog::setBeeper([this] { ++count; }); }
    ~BeepCounter() { ErrorDialog::setBeeper({}); }
};

}  // namespace

TEST(DefaultDialog, EnterConfirmsOnlyWhileNoButtonHasFocus) {
    {
        DefaultDialog d(new QLabel("x"), confirmation());
        d.show();
        // Sent to the dialog itself, not to its focused child as key() would do, so no button gets
        // the chance to take it.
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.answer(), QVariant(true));
    }
    {
        DefaultDialog d(new QLabel("x"), confirmation());
        d.show();
        QPushButton *cancel = button(&d, "btn cancelar");
        ASSERT_TRUE(cancel);
        EXPECT_EQ(cancel->text(), "CANCELAR");
        cancel->setFocus();
        // key() delivers to the focused widget, here the cancel button, so Enter presses it
        // instead of confirming.
        key(&d, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(d.answer().isValid());  // CANCELAR answered nothing
    }
}

TEST(DefaultDialog, SecondEnterAndKeypadEnterAndDialogsWithoutActions) {
    int closes = 0;
    DefaultDialog d(new QLabel("x"), confirmation());
    QObject::connect(&d, &QDialog::finished, [&] { ++closes; });
    d.show();
    QTest::keyClick(&d, Qt::Key_Return);
    QTest::keyClick(&d, Qt::Key_Return);
    // The second Enter reaches a dialog that is already closing and must not emit finished again.
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(d.isClosing());

    DefaultDialog keypad(new QLabel("x"), confirmation());
    keypad.show();
    QTest::keyClick(&keypad, Qt::Key_Enter);  // the numeric keypad's Enter does not confirm
    EXPECT_TRUE(keypad.isVisible());

    DefaultDialogOptions none;
    none.isConfirmation = true;
    none.showCancelButton = false;
    DefaultDialog empty(new QLabel("x"), none);
    empty.show();
    QTest::keyClick(&empty, Qt::Key_Return);
    // With neither an action nor a cancel button there is nothing for Enter to confirm, even
    // though isConfirmation is set.
    EXPECT_TRUE(empty.isVisible());
}

TEST(DefaultDialog, OnKeyReceivesKeysInsteadOfClosing) {
    DefaultDialogOptions o = confirmation();
    QList<int> keys;
    // Captures the list by reference, so it has to outlive the dialog that holds a copy of these
    // options.
    o.onKey = [&](QKeyEvent *e) { keys << e->key(); };
    DefaultDialog d(new QLabel("x"), o);
    d.show();
    QTest::keyClick(&d, Qt::Key_Return);
    QTest::keyClick(&d, Qt::Key_Plus);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(keys, (QList<int>{Qt::Key_Return, Qt::Key_Plus}));
    button(&d, "btn ok")->setFocus();
    QTest::keyClick(button(&d, "btn ok"), Qt::Key_Plus);
    EXPECT_EQ(keys.size(), 2);  // ignored while a button has the focus
}

TEST(DefaultDialog, EscClosesWithoutAnswerUnlessPopScopeRefuses) {
    DefaultDialog d(new QLabel("x"), confirmation());
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.answer().isValid());

    QList<bool> heard;
    DefaultDialogOptions o;
    o.showCancelButton = false;
    // The false refuses to be closed by the user; the callback then hears false for each refused
    // attempt.
    DefaultDialog locked(new PopScopeWidget(false, [&](bool popped) { heard << popped; }, new QLabel("x")), o);
    locked.show();
    QTest::keyClick(&locked, Qt::Key_Escape);
    locked.close();
    EXPECT_TRUE(locked.isVisible());
    // One entry from Escape and one from close(): both routes ask the scope.
    EXPECT_EQ(heard, (QList<bool>{false, false}));
    // closeWith() does not ask the scope, so code that owns a locked dialog can still end it.
    locked.closeWith(1);  // the owner closes it
    EXPECT_FALSE(locked.isVisible());
}

TEST(DefaultDialog, RebuildKeepsOneCancelAndUpperCasesItsLabel) {
    DefaultDialogOptions o;
    o.textCancelButton = "voltar";
    DefaultDialog d(new QLabel("x"), o);
    d.rebuild();
    d.rebuild();
    // Rebuilding must replace the button, not add to it: three would be found here if each build
    // left its own behind.
    EXPECT_EQ(d.findChildren<QPushButton *>("btn cancelar").size(), 1);
    EXPECT_EQ(button(&d, "btn cancelar")->text(), "VOLTAR");
    EXPECT_EQ(d.actions().size(), 1);
}

TEST(ButtonWidget, DisabledStylesAndShadows) {
    int pressed = 0;
    ButtonWidget none(nullptr, "A");
    // A null callback alone disables the button, with no style given.
    EXPECT_FALSE(none.isEnabled());
    EXPECT_EQ(none.buttonStyle(), ButtonDefaultStyle::disabled);
    ButtonWidget disabled([&] { ++pressed; }, "B", {.style = ButtonDefaultStyle::disabled});
    QTest::mouseClick(&disabled, Qt::LeftButton);
    EXPECT_EQ(pressed, 0);
    ButtonWidget primary([&] { ++pressed; }, "C");
    primary.show();
    QTest::mouseClick(&primary, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(primary.hasShadow());
    ButtonWidget flat([] {}, "D", {.style = ButtonDefaultStyle::transparent, .shadowEnable = true});
    // The transparent style wins over an explicit shadowEnable.
    EXPECT_FALSE(flat.hasShadow());
    EXPECT_EQ(buttonStyleColors(ButtonDefaultStyle::disabled).background, QColor(0xE0, 0xE0, 0xE0));
}

TEST(MessageDialogs, ConfirmAndOkAnswers) {
    // Has to come before confirm(), which does not return until the dialog closes; the timer fires
    // inside the dialog's own event loop.
    whenModal([](QWidget *d) { QTest::keyClick(d, Qt::Key_Return); });
    EXPECT_TRUE(ConfirmDialog::confirm(nullptr, QString("Título"), "Deseja continuar?"));
    whenModal([](QWidget *d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_FALSE(ConfirmDialog::confirm(nullptr, QString("Título"), "Deseja continuar?", QString("sim")));

    whenModal([](QWidget *d) {
        EXPECT_EQ(d->findChild<QPushButton *>("btn confirmar")->text(), "SIM");
        QTest::mouseClick(d->findChild<QPushButton *>("btn confirmar"), Qt::LeftButton);
    });
    // The label "sim" is shown as "SIM", and the title may be left out.
    EXPECT_TRUE(ConfirmDialog::confirm(nullptr, std::nullopt, "Deseja continuar?", QString("sim")));

    whenModal([](QWidget *d) {
        EXPECT_EQ(d->findChild<QPushButton *>("btn cancelar"), nullptr);
        QTest::keyClick(d, Qt::Key_Return);
    });
    EXPECT_TRUE(ConfirmDialog::ok(nullptr, "Pronto"));
    whenModal([](QWidget *d) { QTest::keyClick(d, Qt::Key_Return); });
    EXPECT_TRUE(InfoDialog::ok(nullptr, "O cancelamento foi aceito."));
    whenModal([](QWidget *d) {
        EXPECT_TRUE(d->findChild<QPushButton *>("btn ok success"));
        QTest::keyClick(d, Qt::Key_Return);
    });
    SuccessDialog::ok(nullptr, "Salvo com sucesso.");
}

TEST(ErrorDialog, EnterBeepsWithoutClosingAndOkCloses) {
    BeepCounter beeps;
    ErrorDialog d("Exception: falhou Exception: de novo");
    // Just the leading "Exception: " is cut; the second one is part of the message.
    EXPECT_EQ(d.findChild<QLabel *>("error message")->text(), "falhou Exception: de novo");
    EXPECT_EQ(d.objectName(), "dialog error");
    d.show();
    EXPECT_EQ(beeps.count, 1);
    // Hiding and showing again must not count as another opening.
    d.hide();
    d.show();
    EXPECT_EQ(beeps.count, 1) << "beeps once per dialog when it opens";
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    // Enter on the dialog itself adds the second beep and leaves it open.
    EXPECT_EQ(beeps.count, 2);
    QPushButton *ok = d.findChild<QPushButton *>("BtnOkErrorDialog");
    ok->setFocus();
    key(&d, Qt::Key_Return);  // Enter on OK presses it, and beeps
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(beeps.count, 3);
}

TEST(ErrorDialog, LogsOnlyWithStackTrace) {
    BeepCounter beeps;
    const QString file = os::Paths::logsDir() + "/" + QDate::currentDate().toString("yyyy-MM-dd") + "-message.txt";
    // The log is one file per day, so an earlier run or test may have created it already and would
    // spoil the check that follows.
    QFile::remove(file);
    { ErrorDialog d("sem rastro"); }
    EXPECT_FALSE(QFile::exists(file));
    { ErrorDialog d("com rastro", QString("frame #1")); }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("com rastro"));
    EXPECT_TRUE(text.contains("frame #1"));
}
