#pragma once

#include "app/shared/components/dialogs/default_dialog.h"

#include <optional>

class QLabel;
class VendaItemStore;

// Asks the unit price of a product sold at zero, typed in cents as on a cash
// register. The item is edited in place, so its line follows every key.
class InformarPrecoVendaDialog : public DefaultDialog {
    Q_OBJECT
public:
    explicit InformarPrecoVendaDialog(VendaItemStore &item, QWidget *parent = nullptr);

    using DefaultDialog::show;
    // The unit price (above zero), or nothing when cancelled.
    static std::optional<double> show(QWidget *ctx, VendaItemStore &item);

    // One key: "0".."9" or "00"; nothing for backspace.
    void setQuantidade(const std::optional<QString> &key);
    const QString &textoDigitado() const { return digitado_; }
    void salvar();

private:
    void onKey(QKeyEvent *e);
    void atualizar();

    VendaItemStore &item_;
    QString digitado_;
    bool erroAberto_ = false;
    QLabel *valor_;
};
