#pragma once

#include "app/shared/components/dialogs/default_dialog.h"

#include <functional>
#include <optional>

class QPlainTextEdit;

// Asks for a free observation after telling what is about to be recorded. The
// text goes to onSaved; the dialog answers true when confirmed.
class ObservationDialog : public DefaultDialog {
    Q_OBJECT
public:
    ObservationDialog(const QString &description, std::function<void(const QString &)> onSaved, const QString &title,
                      QWidget *parent = nullptr);
    using DefaultDialog::show;
    // True when confirmed; nothing when cancelled.
    static std::optional<bool> show(QWidget *ctx, const QString &description,
                                    std::function<void(const QString &)> onSaved, const QString &title);
    QPlainTextEdit *field() const { return field_; }
    void confirm();

private:
    std::function<void(const QString &)> onSaved_;
    QPlainTextEdit *field_;
};
