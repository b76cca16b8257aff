#pragma once

#include "app/shared/components/dialogs/default_dialog.h"

#include <functional>
#include <optional>

// "Ops!": shows an error. With a stack trace it writes both to the day's message
// log. It beeps when it opens and on every Enter: Enter never dismisses an
// error by itself, the user presses OK (or Esc).
class ErrorDialog : public DefaultDialog {
    Q_OBJECT
public:
    ErrorDialog(const QString &message, const std::optional<QString> &stackTrace = std::nullopt,
                std::optional<DialogAction> details = std::nullopt, QWidget *parent = nullptr);

    using DefaultDialog::show;
    // Shows the dialog modally over ctx and returns when it closes.
    static void show(QWidget *ctx, const QString &message, const std::optional<QString> &stackTrace = std::nullopt,
                     std::optional<DialogAction> details = std::nullopt);

    // The message as shown: its first "Exception: " removed.
    static QString displayText(const QString &message);

    // The error sound; QApplication::beep until the beep plug-in is plugged in here.
    static void setBeeper(std::function<void()> beeper);
    static void beep();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    bool beeped_ = false;
};
