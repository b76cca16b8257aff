#pragma once

#include "app/modules/pdv/components/caixa/i_pdv_caixa_operacoes.h"
#include "app/modules/pdv/components/caixa/valor_digitado.h"
#include "app/modules/pdv/components/i_abertura_caixa_dialog.h"
#include "app/shared/components/dialogs/default_dialog.h"

#include <memory>

class QLabel;
class NumericKeyboardWidget;

// Opens a device's till: the float typed on the keypad, then a step dialog
// that opens the till (the float as its first supply) and, when the receipt
// settings ask for it, prints the supply receipt.
class AberturaCaixaDialog : public DefaultDialog {
    Q_OBJECT
public:
    AberturaCaixaDialog(std::shared_ptr<IPdvCaixaOperacoes> operacoes, QString idDispositivo,
                        QWidget *parent = nullptr);

    // Without a device id, this device's; returns when the dialog closes.
    static void show(QWidget *ctx, std::shared_ptr<IPdvCaixaOperacoes> operacoes,
                     std::optional<QString> idDispositivo = std::nullopt);

    double valor() const { return valor_.valor(); }
    void tecla(const std::optional<QString> &k);
    void confirmar();

private:
    void atualizar();
    std::shared_ptr<IPdvCaixaOperacoes> operacoes_;
    QString idDispositivo_;
    ValorDigitado valor_;
    ErroDigitacao erro_;
    bool ocupado_ = false;
    QLabel *valorLabel_ = nullptr;
};

// The opening dialog as the counter and the till page ask for it; the till
// operations are looked up when it opens (the counter's controller).
class AberturaCaixaDialogService : public IAberturaCaixaDialog {
public:
    explicit AberturaCaixaDialogService(std::function<std::shared_ptr<IPdvCaixaOperacoes>()> operacoes)
        : operacoes_(std::move(operacoes)) {}
    void show(QWidget *ctx) override { AberturaCaixaDialog::show(ctx, operacoes_()); }

private:
    std::function<std::shared_ptr<IPdvCaixaOperacoes>()> operacoes_;
};
