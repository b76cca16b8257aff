/*
 * Reports a failed print in one of two ways, chosen by a test registered from outside. An error
 * the test recognises as a settings problem gets a dialog leading to the printer settings page;
 * other errors get the general failure dialog, with the message behind a details button and an
 * optional retry. The static show function makes that choice, runs the dialog and answers true
 * only when the user chose to continue.
 */
#include "app/shared/components/dialogs/printer_error_dialog.h"

#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QLabel>
#include <QVBoxLayout>

const QString ImpressoraErroDialog::title = QStringLiteral("Não foi possível realizar a impressão");

namespace {
// Holds the single registered test; a function-local static is created on first use, so
// registration does not depend on initialisation order between source files.
std::function<bool(std::exception_ptr)> &settingsTest() {
    static std::function<bool(std::exception_ptr)> t;
    return t;
}

QWidget *printerContent() {
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto *icon = new QLabel;
    icon->setPixmap(app_icons::pixmap(AppIcon::printerOff, 65, QColor(0xFF, 0x17, 0x44)));
    icon->setAlignment(Qt::AlignCenter);
    icon->setContentsMargins(0, 15, 0, 15);
    col->addWidget(icon);
    col->addSpacing(15);
    auto *t = new QLabel(ImpressoraErroDialog::title);
    t->setFont(AppTheme::font(TextStyle::bodyLarge, QFont::Normal, 15));
    t->setAlignment(Qt::AlignCenter);
    col->addWidget(t);
    col->addSpacing(15);
    auto *s = new QLabel(QStringLiteral("Ocorreu algum problema na impressão.\nAcesse \"DETALHES\" para mais informações."));
    s->setFont(AppTheme::font(TextStyle::bodySmall));
    s->setAlignment(Qt::AlignCenter);
    col->addWidget(s);
    col->addSpacing(15);
    return w;
}
}  // namespace

ImpressoraErroDialog::ImpressoraErroDialog(const QString &message, std::function<void()> retry, QWidget *parent)
    : DefaultDialog(printerContent(),
                    [&] {
                        DefaultDialogOptions o;
                        o.showCancelButton = false;
                        o.objectName = QStringLiteral("impressora erro dialog");
                        QList<DialogAction> actions;
                        // The details open over this dialog, which stays to be answered
                        // afterwards.
                        actions << DialogAction::text(
                            QStringLiteral("DETALHES"), [this, message] { ErrorDialog::show(this, message); },
                            QStringLiteral("Btn detalhes"));
                        // Without a retry function the button is left out.
                        if (retry)
                            actions << DialogAction::text(
                                QStringLiteral("TENTAR NOVAMENTE"),
                                [this, retry] {
                                    // An exception must not leave a button handler and pass
                                    // through Qt's event loop, so a failing retry is reported
                                    // here.
                                    try {
                                        retry();
                                    } catch (const std::exception &e) {
                                        ErrorDialog::show(this, exceptionText(e), captureStackTrace());
                                    }
                                },
                                QStringLiteral("Btn reimprimir"));
                        actions << DialogAction::text(QStringLiteral("CONTINUAR"), [this] { closeWith(true); },
                                                      QStringLiteral("Btn confirmar"));
                        o.actions = actions;
                        return o;
                    }(),
                    parent) {}

void PrinterErrorDialog::setSettingsErrorTest(std::function<bool(std::exception_ptr)> test) {
    settingsTest() = std::move(test);
}

// With no test registered the answer is false, and show() then treats errors as general print
// failures.
bool PrinterErrorDialog::isSettingsError(std::exception_ptr error) { return settingsTest() && settingsTest()(error); }

// The caller owns the returned dialog and must run it; show() holds it in a unique_ptr.
DefaultDialog *PrinterErrorDialog::settingsDialog(const QString &message, QWidget *parent) {
    auto *label = new QLabel(message);
    label->setWordWrap(true);
    label->setMinimumWidth(260);
    label->setMaximumWidth(560);
    DefaultDialogOptions o;
    o.title = QStringLiteral("Ops!");
    o.objectName = QStringLiteral("printer settings dialog");
    // The action is written before the dialog exists, so it reaches it through this shared holder,
    // filled in once the dialog is created. The QPointer inside turns null if the dialog is
    // destroyed first.
    auto holder = std::make_shared<QPointer<DefaultDialog>>();
    o.actions = QList<DialogAction>{DialogAction::text(
        QStringLiteral("CONFIGURAR"),
        [holder] {
            // The dialog goes; the printer settings page opens over the screen.
            if (*holder) (*holder)->closeWith(QVariant());
            modular::Navigator *nav = modular::Modular::navigator();
            // With no navigator the button merely closes the dialog.
            if (!nav) return;
            try {
                nav->push(QStringLiteral("/configuracoes/impressora_config"));
            } catch (const std::exception &e) {
                // No parent is given, as the settings dialog has already been told to close.
                ErrorDialog::show(nullptr, exceptionText(e), captureStackTrace());
            }
        },
        QStringLiteral("Btn configurar"))};
    auto *d = new DefaultDialog(label, o, parent);
    *holder = d;
    return d;
}

std::optional<bool> PrinterErrorDialog::show(QWidget *ctx, std::exception_ptr error, std::function<void()> retry) {
    const QString message = currentExceptionText(error);
    if (isSettingsError(error)) {
        std::unique_ptr<DefaultDialog> d(settingsDialog(message, ctx));
        d->execAnswer();
        // The settings case answers nothing whichever button was used.
        return std::nullopt;
    }
    std::optional<bool> answer;
    // The wrapped retry is needed to construct the dialog it closes, so it captures this pointer
    // by reference and the pointer is set right after construction. The wrapper is therefore valid
    // only during this call.
    ImpressoraErroDialog *self = nullptr;
    std::function<void()> wrapped;
    if (retry)
        wrapped = [&self, retry] {
            // The retry closes this dialog first, then repeats the job.
            if (self) self->closeWith(QVariant());
            // Runs inside the button's handler while the dialog object still exists, so an error
            // raised here is caught and shown by the handler in ImpressoraErroDialog.
            retry();
        };
    ImpressoraErroDialog d(message, wrapped, ctx);
    self = &d;
    // Only CONTINUAR closes with true. A retry closes with an invalid variant, which reads as
    // false and leaves the answer empty.
    if (d.execAnswer().toBool()) answer = true;
    return answer;
}
