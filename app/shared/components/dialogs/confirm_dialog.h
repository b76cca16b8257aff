#pragma once

#include "app/shared/components/dialogs/default_dialog.h"

#include <optional>

// A yes/no question, or a message with a single OK. Enter confirms while no
// button has the focus.
class ConfirmDialog : public DefaultDialog {
    Q_OBJECT
public:
    ConfirmDialog(const std::optional<QString> &title, const QString &message, const QString &confirmLabel,
                  const std::optional<QString> &cancelLabel, bool showCancel, QWidget *parent = nullptr);

    // True when confirmed; false for CANCELAR or Esc.
    static bool confirm(QWidget *ctx, const std::optional<QString> &title, const QString &message,
                        const std::optional<QString> &textConfirmButton = std::nullopt,
                        const std::optional<QString> &textCancelButton = std::nullopt);
    // Message with OK only: true for OK or Enter, false for Esc.
    static bool ok(QWidget *ctx, const QString &message, const std::optional<QString> &title = std::nullopt);
};

// "Cancelamento aceito" with OK.
class InfoDialog : public DefaultDialog {
    Q_OBJECT
public:
    InfoDialog(const QString &title, const QString &message, const QString &buttonLabel, QWidget *parent = nullptr);
    static bool ok(QWidget *ctx, const QString &message);
};

// A green check and the message; closes on OK or Enter.
class SuccessDialog : public DefaultDialog {
    Q_OBJECT
public:
    SuccessDialog(const QString &message, const QString &buttonLabel, QList<DialogAction> extraActions = {},
                  QWidget *parent = nullptr);
    static void ok(QWidget *ctx, const QString &message);
};
