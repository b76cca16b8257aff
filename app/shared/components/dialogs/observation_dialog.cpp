/*
 * Builds a description with a text box beneath it and hands the typed text to the caller's
 * function on confirmation. The dialog closes with true only after that function returns normally;
 * if it raises, the error is shown and the dialog stays open with the text intact.
 */
#include "app/shared/components/dialogs/observation_dialog.h"

#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/values/styles/app_theme.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
QWidget *observationContent(const QString &description) {
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto *d = new QLabel(description);
    d->setWordWrap(true);
    col->addWidget(d);
    col->addSpacing(15);
    auto *label = new QLabel(QStringLiteral("Observação"));
    label->setFont(AppTheme::font(TextStyle::bodySmall));
    col->addWidget(label);
    auto *field = new QPlainTextEdit;
    field->setObjectName(QStringLiteral("observacao"));
    // Tab moves on to the buttons instead of being typed into the text.
    field->setTabChangesFocus(true);
    const int line = QFontMetrics(field->font()).lineSpacing();
    // Room for four lines plus 16 pixels: a line spacing of 15 gives a height of 76.
    field->setFixedHeight(line * 4 + 16);
    col->addWidget(field);
    return w;
}
}  // namespace

ObservationDialog::ObservationDialog(const QString &description, std::function<void(const QString &)> onSaved,
                                     const QString &title, QWidget *parent)
    : DefaultDialog(observationContent(description),
                    [&] {
                        DefaultDialogOptions o;
                        o.title = title;
                        o.objectName = QStringLiteral("observation dialog");
                        o.width = 400;
                        o.actions = QList<DialogAction>{DialogAction::text(
                            QStringLiteral("CONFIRMAR"), [this] { confirm(); }, QStringLiteral("btn confirmar"))};
                        return o;
                    }(),
                    parent),
      onSaved_(std::move(onSaved)) {
    // The content is built before this object's members exist, so the box is fetched afterwards by
    // the object name set in observationContent; the two names must match.
    field_ = findChild<QPlainTextEdit *>(QStringLiteral("observacao"));
    setInitialFocus(field_);
}

void ObservationDialog::confirm() {
    try {
        // The text is passed as typed, and an empty observation is accepted too.
        if (onSaved_) onSaved_(field_->toPlainText());
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e), captureStackTrace());
        return;
    }
    closeWith(true);
}

std::optional<bool> ObservationDialog::show(QWidget *ctx, const QString &description,
                                            std::function<void(const QString &)> onSaved, const QString &title) {
    ObservationDialog d(description, std::move(onSaved), title, ctx);
    const QVariant v = d.execAnswer();
    // No valid answer means the user left without confirming, so false is not used for a cancel.
    if (!v.isValid()) return std::nullopt;
    return v.toBool();
}
