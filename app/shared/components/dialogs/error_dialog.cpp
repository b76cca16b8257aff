/*
 * Shows an error in a modal dialog, with sound and optional logging. The static show() looks for a
 * database exception still being handled and, when its technical text is not already in the
 * message, offers that text behind a DETALHES button; otherwise it opens the plain dialog. Both
 * ways end in runModal(), so the dialog can live on the stack. The beeps go through one
 * replaceable function shared by the whole program.
 */
#include "app/shared/components/dialogs/error_dialog.h"

#include "app/shared/database/sqflite_helper.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/teclas_adiantadas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

#include <cstdio>

namespace {
// A function-local static is constructed on first use, so it is ready even for code that runs
// during static initialization.
std::function<void()> &beeper() {
    static std::function<void()> b;
    return b;
}

// A key refused while typed ahead sounds as an error does.
[[maybe_unused]] const bool g_somDaRecusa = [] {
    teclas_adiantadas::setSomDeRecusa([] { ErrorDialog::beep(); });
    return true;
}();

DefaultDialogOptions errorOptions(std::optional<DialogAction> details, std::function<void()> ok) {
    DefaultDialogOptions o;
    o.title = QStringLiteral("Ops!");
    o.showCancelButton = false;
    o.requestFocus = true;
    o.objectName = QStringLiteral("dialog error");
    QList<DialogAction> actions;
    if (details) actions << *details;
    actions << DialogAction::text(QStringLiteral("OK"), std::move(ok), QStringLiteral("BtnOkErrorDialog"));
    o.actions = actions;
    return o;
}

QLabel *messageLabel(const QString &message) {
    auto *label = new QLabel(ErrorDialog::displayText(message));
    label->setObjectName(QStringLiteral("error message"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Must follow setTextInteractionFlags(), which gives a keyboard-selectable label a click focus
    // policy of its own.
    label->setFocusPolicy(Qt::NoFocus);
    label->setMinimumWidth(260);
    label->setMaximumWidth(560);
    return label;
}
}  // namespace

// The OK callback captures this before the base class is constructed; that holds because it is
// only stored here and runs on a click.
ErrorDialog::ErrorDialog(const QString &message, const std::optional<QString> &stackTrace,
                         std::optional<DialogAction> details, QWidget *parent)
    : DefaultDialog(messageLabel(message), errorOptions(std::move(details), [this] { closeWith(QVariant()); }),
                    parent) {
    if (stackTrace) Logger::saveLogFile(message, stackTrace, true);
    // Nobody types ahead for an error: the keys typed before it are not its.
    teclas_adiantadas::naoPedida(this);
}

QString ErrorDialog::displayText(const QString &message) {
    QString text = message;
    const int at = text.indexOf(QStringLiteral("Exception: "));
    // 11 is the length of "Exception: ", so "Exception: disk full" becomes "disk full". The match
    // may lie anywhere in the text.
    if (at >= 0) text.remove(at, 11);
    return text;
}

void ErrorDialog::show(QWidget *ctx, const QString &message, const std::optional<QString> &stackTrace,
                       std::optional<DialogAction> details) {
    std::fprintf(stderr, "%s\n", stackTrace ? qPrintable(*stackTrace) : "null");
    // A database failure being handled: the user reads the Portuguese
    // sentence, and SQLite's own text only under DETALHES.
    QString texto = message;
    QString tecnico;
    if (!details) {
        // Non-null only while a catch block is running, so the technical text is found only when
        // show() is called from inside the handler.
        if (const auto atual = std::current_exception()) {
            try {
                std::rethrow_exception(atual);
            } catch (const DatabaseException &e) {
                tecnico = e.message();
                // With message "Exception: X" and technical text X, only X is swapped for the
                // user's sentence; a message that lacks X stays as it is.
                if (!tecnico.isEmpty() && texto.contains(tecnico)) texto.replace(tecnico, SQFLiteHelper::mensagemUsuario(e));
            } catch (const ErroBancoDados &e) {
                tecnico = e.detalhes();
            } catch (...) {
            }
        }
    }
    if (tecnico.isEmpty() || texto.contains(tecnico)) {
        ErrorDialog dialog(texto, stackTrace, std::move(details), ctx);
        runModal(&dialog);
        return;
    }
    // Logged here with the technical text, which the dialog's constructor does not know; the
    // dialog below gets no stack trace, so nothing is logged twice.
    if (stackTrace) Logger::saveLogFile(texto + QStringLiteral("\n") + tecnico, stackTrace, true);
    // The button's action has to exist before the dialog does, so it shares this pointer, which is
    // filled in once the dialog is constructed.
    auto dialogo = std::make_shared<QPointer<ErrorDialog>>();
    const auto mostrar = [dialogo, texto, tecnico] {
        ErrorDialog *d = *dialogo;
        if (!d) return;
        if (auto *label = d->findChild<QLabel *>(QStringLiteral("error message")))
            label->setText(displayText(texto) + QStringLiteral("\n\nDetalhes: ") + tecnico);
        if (QWidget *b = d->findChild<QWidget *>(QStringLiteral("Btn detalhes"))) b->hide();
        d->adjustSize();
    };
    ErrorDialog dialog(texto, std::nullopt, DialogAction::text(QStringLiteral("DETALHES"), mostrar, QStringLiteral("Btn detalhes")),
                       ctx);
    *dialogo = &dialog;
    runModal(&dialog);
}

void ErrorDialog::setBeeper(std::function<void()> b) { beeper() = std::move(b); }

void ErrorDialog::beep() {
    if (beeper()) beeper()();
    else QApplication::beep();
}

void ErrorDialog::keyPressEvent(QKeyEvent *e) {
    // A held Enter beeps once, as its repeats are skipped; the base class still receives every
    // press.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) beep();
    DefaultDialog::keyPressEvent(e);
}

void ErrorDialog::showEvent(QShowEvent *e) {
    DefaultDialog::showEvent(e);
    // A dialog hidden and shown again does not repeat the opening beep.
    if (!beeped_) {
        beeped_ = true;
        beep();
    }
}
