#pragma once

#include "app/shared/components/dialogs/default_dialog.h"

#include <functional>
#include <optional>

class QPlainTextEdit;

// Edits a free observation (of an item or of the whole sale). The text goes,
// as typed, to aoSalvar; trimming it is the caller's work.
class ObservacaoVendaDialog : public DefaultDialog {
    Q_OBJECT
public:
    ObservacaoVendaDialog(const QString &titulo, const std::optional<QString> &observacao,
                          std::function<void(const QString &)> aoSalvar, QWidget *parent = nullptr);

    using DefaultDialog::show;
    // Returns when the dialog closes; cancelling never calls aoSalvar.
    static void show(QWidget *ctx, const QString &titulo, const std::optional<QString> &observacao,
                     std::function<void(const QString &)> aoSalvar);

    QPlainTextEdit *field() const { return field_; }
    void salvar();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(const QString &)> aoSalvar_;
    QPlainTextEdit *field_;
};
