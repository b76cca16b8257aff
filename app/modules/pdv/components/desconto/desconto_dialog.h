#pragma once

#include "app/modules/pdv/components/desconto/desconto_dto.h"
#include "app/shared/components/dialogs/default_dialog.h"

#include <optional>

class AppController;
class QLabel;
class QRadioButton;

// Sets a discount over a base value by the subtotal left, by reais or by
// percentage, typed in cents on a keypad. It edits the record in place and
// answers it; the caller checks the operator's limit and applies it.
class DescontoDialog : public DefaultDialog {
    Q_OBJECT
public:
    // app: for the highlight colour (none: the theme's primary colour).
    DescontoDialog(DescontoDto &desconto, const AppController *app = nullptr, QWidget *parent = nullptr);
    ~DescontoDialog() override;

    using DefaultDialog::show;
    // The changed record when confirmed, nothing when cancelled (the record
    // may have changed meanwhile: a caller that gets nothing ignores it).
    static std::optional<DescontoDto> show(QWidget *ctx, DescontoDto &desconto, const AppController *app = nullptr);

    // One keypad key: "0".."9" or "00"; nothing for backspace.
    void concatTextoDigitado(const std::optional<QString> &key);
    void confirmar();
    const QString &textoDigitado() const { return digitado_; }
    bool busy() const { return busy_; }

private:
    void onTipoDescontoChanged(TipoDesconto tipo);
    void escolher(TipoDesconto tipo);
    void onKey(QKeyEvent *e);
    void atualizar();

    DescontoDto &desconto_;
    const AppController *app_;
    bool instalouCallback_ = false;
    QString digitado_;
    bool busy_ = false;
    QRadioButton *radios_[3] = {};
    QLabel *valores_[3] = {};
};
