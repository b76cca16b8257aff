#include "app/shared/components/dialogs/confirm_dialog.h"

#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/values/styles/app_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
QLabel *plainText(const QString &text) {
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("dialog message"));
    label->setWordWrap(true);
    label->setMinimumWidth(260);
    label->setMaximumWidth(560);
    return label;
}
}  // namespace

ConfirmDialog::ConfirmDialog(const std::optional<QString> &title, const QString &message, const QString &confirmLabel,
                             const std::optional<QString> &cancelLabel, bool showCancel, QWidget *parent)
    : DefaultDialog(plainText(message),
                    [&] {
                        DefaultDialogOptions o;
                        o.title = title;
                        o.isConfirmation = true;
                        o.showCancelButton = showCancel;
                        if (cancelLabel) o.textCancelButton = *cancelLabel;
                        o.actions = QList<DialogAction>{
                            DialogAction::text(confirmLabel, [this] { closeWith(true); }, QStringLiteral("btn confirmar"))};
                        return o;
                    }(),
                    parent) {}

bool ConfirmDialog::confirm(QWidget *ctx, const std::optional<QString> &title, const QString &message,
                            const std::optional<QString> &textConfirmButton,
                            const std::optional<QString> &textCancelButton) {
    ConfirmDialog d(title, message, textConfirmButton.value_or(QStringLiteral("CONFIRMAR")), textCancelButton, true, ctx);
    return d.execAnswer().toBool();
}

bool ConfirmDialog::ok(QWidget *ctx, const QString &message, const std::optional<QString> &title) {
    ConfirmDialog d(title, message, QStringLiteral("OK"), std::nullopt, false, ctx);
    return d.execAnswer().toBool();
}

InfoDialog::InfoDialog(const QString &title, const QString &message, const QString &buttonLabel, QWidget *parent)
    : DefaultDialog(plainText(message),
                    [&] {
                        DefaultDialogOptions o;
                        o.title = title;
                        o.isConfirmation = true;
                        o.showCancelButton = false;
                        o.actions = QList<DialogAction>{
                            DialogAction::text(buttonLabel, [this] { closeWith(true); }, QStringLiteral("btn ok"))};
                        return o;
                    }(),
                    parent) {}

bool InfoDialog::ok(QWidget *ctx, const QString &message) {
    InfoDialog d(QStringLiteral("Cancelamento aceito"), message, QStringLiteral("OK"), ctx);
    return d.execAnswer().toBool();
}

namespace {
QWidget *successContent(const QString &message) {
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(15);
    auto *icon = new QLabel;
    icon->setPixmap(app_icons::pixmap(AppIcon::checkCircle, 65, QColor(0x4C, 0xAF, 0x50)));
    icon->setAlignment(Qt::AlignCenter);
    col->addWidget(icon);
    auto *text = plainText(message);
    text->setAlignment(Qt::AlignCenter);
    col->addWidget(text);
    return w;
}
}  // namespace

SuccessDialog::SuccessDialog(const QString &message, const QString &buttonLabel, QList<DialogAction> extraActions,
                             QWidget *parent)
    : DefaultDialog(successContent(message),
                    [&] {
                        DefaultDialogOptions o;
                        o.isConfirmation = true;
                        o.showCancelButton = false;
                        extraActions << DialogAction::text(buttonLabel, [this] { closeWith(true); },
                                                           QStringLiteral("btn ok success"));
                        o.actions = extraActions;
                        return o;
                    }(),
                    parent) {}

void SuccessDialog::ok(QWidget *ctx, const QString &message) {
    SuccessDialog d(message, QStringLiteral("OK"), {}, ctx);
    runModal(&d);
}
