#pragma once

#include "app/modules/pdv/components/caixa/valor_digitado.h"
#include "app/shared/components/dialogs/default_dialog.h"

class QLabel;
class QPushButton;

// The amount of one payment form on the keypad, with quick buttons that add
// banknote values. The first key replaces the starting amount.
//
// `faltaSemValor` is what the sale lacks while this form holds nothing (the
// total less the other forms): "Falta pagar" shows what it still lacks with
// the amount typed, never below 0, and follows every key.
class InformarValorFormaPagamentoDialog : public DefaultDialog {
    Q_OBJECT
public:
    InformarValorFormaPagamentoDialog(double faltaSemValor, double valorInicial, bool exibirBotoesRapidos,
                                      QWidget *parent = nullptr);
    using DefaultDialog::show;
    // The confirmed amount; none when cancelled.
    static std::optional<double> show(QWidget *ctx, double faltaSemValor, double valorInicial, bool exibirBotoesRapidos);

    double valor() const { return valor_.valor(); }
    void tecla(const std::optional<QString> &k);
    void botaoRapido(double n);
    void confirmar();

private:
    void atualizar();
    ValorDigitado valor_;
    ErroDigitacao erro_;
    bool editado_ = false;
    double faltaSemValor_;
    QLabel *falta_ = nullptr;
    QLabel *valorLabel_ = nullptr;
};
