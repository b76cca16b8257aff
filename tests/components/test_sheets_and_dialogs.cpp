/*
 * Opens each sheet, dialog and menu, answers it as a user would and checks what the caller gets
 * back. The static show() calls return only once answered, so the answering handler or menu
 * chooser is set up first. Other dialogs are built as objects and driven by their own methods,
 * which lets a test look at them after an action. The beeper, the settings error test and the menu
 * chooser are static hooks, so the tests that set them empty them again.
 */
#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/dialogs/app_updating_dialog.h"
#include "app/shared/components/dialogs/ativacao_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/observation_dialog.h"
#include "app/shared/components/dialogs/printer_error_dialog.h"
#include "app/shared/components/popup_menu/default_popup_menu.h"
#include "tests/components/dialog_driver.h"
#include "tests/support/guardado.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <stdexcept>

#include <gtest/gtest.h>

using namespace testing_ui;

namespace {
// Finds the button by its Qt object name, not its caption. A failed ASSERT leaves only this
// helper, so the calling handler goes on after it.
void click(QWidget *root, const char *name) {
    auto *b = root->findChild<QPushButton *>(name);
    ASSERT_TRUE(b) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}
// Silences the error beep for as long as the object lives; the destructor clears the hook even
// when an ASSERT leaves the test early.
struct QuietBeep {
    QuietBeep() { ErrorDialog::setBeeper([] {}); }
    ~QuietBeep() { ErrorDialog::setBeeper({}); }
};
}  // namespace

TEST(Sheets, ConfirmationsAnswer) {
    whenModal([](QWidget *s) {
        EXPECT_EQ(s->findChild<QLabel *>("sheet title")->text(), "Deletar cadastro?");
        click(s, "btn deletar sheet");
    });
    EXPECT_TRUE(DeleteConfirmationWidget::show(nullptr));
    // Escape counts as a refusal, so the caller gets false.
    whenModal([](QWidget *s) { QTest::keyClick(s, Qt::Key_Escape); });
    EXPECT_FALSE(DiscardConfirmationWidget::show(nullptr));

    int saved = 0, discarded = 0;
    whenModal([](QWidget *s) {
        EXPECT_EQ(s->findChildren<QWidget *>("sheet separator").size(), 2);
        click(s, "btn descartar sheet");
    });
    EXPECT_TRUE(FormConfirmationWidget::show(nullptr, [&] { ++saved; }, [&] { ++discarded; }));
    EXPECT_EQ(discarded, 1);

    QString loadingText;
    whenModal([&](Guardado<QWidget> s) {
        // The loading dialog opens on top of the sheet while the save runs, so its handler must be
        // in place before the click that starts the save.
        whenProgress([&](QWidget *loading) { loadingText = loading->findChild<QLabel *>("loading text")->text(); }, s);
        click(s, "btn salvar sheet");
    });
    // Saving answers false although the callback ran, while discarding answered true above. A
    // caller cannot take false to mean that nothing was saved.
    EXPECT_FALSE(FormConfirmationWidget::show(nullptr, [&] {
        // Runs the event loop for 30 ms inside the save, so that the loading text can be read
        // before the save ends.
        QTest::qWait(30);
        ++saved;
    }));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(loadingText, "Salvando...");

    whenModal([](QWidget *s) { QTest::keyClick(s, Qt::Key_Escape); });
    // Closing without a choice gives an empty optional, not a default sharing mode.
    EXPECT_FALSE(ChooseShareDialog::show(nullptr).has_value());
    EXPECT_EQ(toString(EnumSharingMode::AWS), "EnumSharingMode.AWS");
}

TEST(ObservationDialog, ConfirmCancelAndFailingSave) {
    QuietBeep quiet;
    QStringList saved;
    whenModal([](QWidget *d) { click(d, "btn confirmar"); });
    EXPECT_EQ(ObservationDialog::show(nullptr, "Sangria de R$ 10,00", [&](const QString &t) { saved << t; }, "Sangria"),
              std::optional<bool>(true));
    // Confirming with nothing typed still calls the callback, with an empty text: the observation
    // is not mandatory.
    EXPECT_EQ(saved, QStringList{""});
    whenModal([](QWidget *d) { click(d, "btn cancelar"); });
    // Cancelling gives an empty optional and skips the callback, so the list keeps its single
    // entry.
    EXPECT_FALSE(ObservationDialog::show(nullptr, "x", [&](const QString &t) { saved << t; }, "Sangria").has_value());
    EXPECT_EQ(saved.size(), 1);

    ObservationDialog d("x", [](const QString &) { throw std::runtime_error("Caixa fechado."); }, "Suprimento");
    d.show();
    d.field()->setPlainText("troco");
    // The error dialog opens inside confirm(), so the handler that closes it is registered before
    // that call.
    whenModal([](QWidget *err) { click(err, "BtnOkErrorDialog"); }, &d);
    // The exception thrown by the callback ends in the error dialog and does not reach the caller
    // of confirm().
    d.confirm();
    EXPECT_TRUE(d.isVisible()) << "stays open after the error";
}

TEST(PrinterErrorDialog, ChoosesTheDialogAndAnswers) {
    QuietBeep quiet;
    // Decides which dialog is shown: here a logic_error counts as a settings error and anything
    // else does not. Rethrowing is how the type behind an exception_ptr is found, and the
    // catch-all keeps it from escaping.
    PrinterErrorDialog::setSettingsErrorTest([](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::logic_error &) {
            return true;
        } catch (...) {
            return false;
        }
    });
    whenModal([](QWidget *d) {
        EXPECT_EQ(d->findChild<QLabel *>("dialog title")->text(), "Ops!");
        EXPECT_TRUE(d->findChild<QPushButton *>("btn cancelar"));
        click(d, "Btn configurar");
    });
    EXPECT_FALSE(PrinterErrorDialog::show(nullptr, std::make_exception_ptr(std::logic_error("Impressora desabilitada."))));

    // A runtime_error is no settings error, so the other dialog comes up, with a confirm button in
    // place of the one for settings.
    whenModal([](QWidget *d) {
        EXPECT_EQ(d->findChild<QPushButton *>("Btn reimprimir"), nullptr) << "no retry without a callback";
        click(d, "Btn confirmar");
    });
    EXPECT_EQ(PrinterErrorDialog::show(nullptr, std::make_exception_ptr(std::runtime_error("Rede indisponível."))),
              std::optional<bool>(true));

    int retried = 0;
    whenModal([](QWidget *d) { click(d, "Btn reimprimir"); });
    // Reprinting runs the callback once, and the answer differs from the true that confirming
    // gives.
    EXPECT_FALSE(PrinterErrorDialog::show(nullptr, std::make_exception_ptr(std::runtime_error("x")), [&] { ++retried; }));
    EXPECT_EQ(retried, 1);
    PrinterErrorDialog::setSettingsErrorTest({});
}

TEST(AtivacaoDialog, LinkPasteAndFinish) {
    // The label drops the query, so the code in the link is not displayed.
    EXPECT_EQ(AtivacaoDialog::linkLabel("https://portal.exemplo.com/app?codigo=1"), "https://portal.exemplo.com/app");
    auto *code = new QLineEdit;
    AtivacaoDialog d({.title = "Ativar Conta Digital",
                      .firstText = "Acesse o portal",
                      .secondText = "Cole o código",
                      .codeController = code,
                      .inputFormatters = {[](const QString &t) { return t.toUpper().remove(QRegularExpression("[^A-Z0-9]")); }}});
    // The options carry no link, so the button has neither text nor function.
    EXPECT_FALSE(d.linkButton()->isEnabled());
    EXPECT_TRUE(d.linkButton()->text().isEmpty());
    EXPECT_FALSE(d.findChild<QPushButton *>("btn concluir")->isEnabled());
    code->setText("antes");
    // Pasting from an empty clipboard must not wipe what is already in the field.
    QGuiApplication::clipboard()->setText("");
    d.paste();
    EXPECT_EQ(code->text(), "antes");
    // The formatter first makes "AB-12 CD" and then strips the dash and the space. Stripping first
    // would also lose the small letters and leave "12". The result replaces "antes" and is not
    // appended to it.
    QGuiApplication::clipboard()->setText("ab-12 cd");
    d.paste();
    EXPECT_EQ(code->text(), "AB12CD");
}

TEST(AppUpdatingDialog, ProgressAndPercent) {
    UpdateProgressStream stream;
    AppUpdatingDialog d(&stream);
    EXPECT_EQ(d.percentText(), "0%");
    stream.add(0.25, 512, 2048);
    EXPECT_EQ(d.percentText(), "25%");
    // The bar counts in thousandths, so 0.25 is 250.
    EXPECT_EQ(d.findChild<QProgressBar *>("update bar")->value(), 250);
    // 1023 of 2048 is 49.95 percent: the text is rounded, as cutting it off would give 49.
    stream.add(1023.0 / 2048, 1023, 2048);
    EXPECT_EQ(d.percentText(), "50%");
    d.show();
    stream.close();
    // Closing the stream a second time must do no harm, and neither call closes the dialog.
    stream.close();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible()) << "only the owner closes it";
    d.finish();
    EXPECT_FALSE(d.isVisible());
}

TEST(PopupMenu, AnswersTheChosenEntry) {
    QList<DefaultPopupMenuItem> items{{.child = "Editar", .onTap = [] { return QVariant(1); }},
                                      {.child = "Excluir", .enabled = false, .onTap = [] { return QVariant(2); }}};
    // The chooser replaces the real menu and returns the index of the entry taken; -1 below means
    // none.
    setPopupMenuChooserForTesting([](QWidget *) { return 0; });
    EXPECT_EQ(showPopupMenu(nullptr, items, {10, 10}), QVariant(1));
    setPopupMenuChooserForTesting([](QWidget *) { return 1; });
    // The callback of this entry would return 2, so an invalid answer shows that it was not run.
    EXPECT_FALSE(showPopupMenu(nullptr, items, {10, 10}).isValid()) << "a disabled entry cannot be chosen";
    setPopupMenuChooserForTesting([](QWidget *) { return -1; });
    EXPECT_FALSE(showPopupMenu(nullptr, items, {10, 10}).isValid());
    setPopupMenuChooserForTesting({});
}
