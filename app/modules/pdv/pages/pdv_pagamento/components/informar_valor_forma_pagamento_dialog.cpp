/*
 * Lets the user enter an amount by keypad or quick buttons and returns it when confirmed. Keys and
 * quick buttons both change valor_ and then call atualizar, which redraws the amount, the
 * remaining debt and the state of the confirm button. editado_ separates the starting amount,
 * which the first input replaces, from one the user is already building. confirmar checks the
 * amount a last time before closing with it.
 */
#include "app/modules/pdv/pages/pdv_pagamento/components/informar_valor_forma_pagamento_dialog.h"

#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/values/styles/app_theme.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr double kRapidos[] = {2, 5, 10, 20, 50, 100};
}

InformarValorFormaPagamentoDialog::InformarValorFormaPagamentoDialog(double faltaSemValor, double valorInicial,
                                                                     bool exibirBotoesRapidos, QWidget *parent)
    : DefaultDialog(new QWidget,
                    [this] {
                        auto o = opcoesDialogoValor(QStringLiteral("informar valor forma pagamento dialog"),
                                                    QStringLiteral("CONFIRMAR"), QStringLiteral("Btn Confirmar"),
                                                    [this] { confirmar(); });
                        // Enter on release, as the keypad hands the press on.
                        o.onKey = [this](QKeyEvent *e) {
                            // Repeats from a held key are ignored, so holding Enter does not
                            // confirm over and over.
                            if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat())
                                confirmar();
                        };
                        return o;
                    }(),
                    parent),
      faltaSemValor_(faltaSemValor) {
    auto *col = new QVBoxLayout(content());
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    content()->setFixedWidth(360);
    falta_ = new QLabel;
    falta_->setObjectName(QStringLiteral("falta"));
    falta_->setFont(AppTheme::font(TextStyle::bodySmall));
    col->addWidget(falta_);
    valorLabel_ = new QLabel;
    valorLabel_->setObjectName(QStringLiteral("valor"));
    valorLabel_->setFont(AppTheme::font(TextStyle::bodyLarge, QFont::Bold, 30));
    col->addWidget(valorLabel_);
    if (exibirBotoesRapidos) {
        auto *rapidos = new QGridLayout;
        rapidos->setSpacing(6);
        int i = 0;
        for (double n : kRapidos) {
            auto *b = new QPushButton(QStringLiteral("+ ") + ext::moneyWithoutSymbol(n));
            b->setObjectName(QStringLiteral("Btn +%1").arg(n));
            // Without this a click would take the focus from the keypad, and typed keys would stop
            // reaching it.
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QPushButton::clicked, this, [this, n] { botaoRapido(n); });
            // Three buttons per row: the fourth value, 20, has i = 3 and lands in row 1, column 0.
            rapidos->addWidget(b, i / 3, i % 3);
            ++i;
        }
        col->addLayout(rapidos);
    }
    auto *teclado = new NumericKeyboardWidget([this](const std::optional<QString> &k) { tecla(k); }, 25, true, true);
    setInitialFocus(teclado);
    col->addWidget(teclado);
    // editado_ stays false here, which is what makes the first input replace this amount.
    valor_.setDigitos(ValorDigitado::digitosDe(valorInicial));
    atualizar();
}

std::optional<double> InformarValorFormaPagamentoDialog::show(QWidget *ctx, double faltaSemValor, double valorInicial,
                                                              bool exibirBotoesRapidos) {
    InformarValorFormaPagamentoDialog dialog(faltaSemValor, valorInicial, exibirBotoesRapidos, DefaultDialog::hostFor(ctx));
    const QVariant r = dialog.execAnswer();
    if (!r.isValid()) return std::nullopt;
    return r.toDouble();
}

void InformarValorFormaPagamentoDialog::atualizar() {
    // With 50.00 lacking, typing 20.00 shows 30.00 and typing 60.00 shows 0.00. Rounding to two
    // places removes the residue of subtracting doubles.
    falta_->setText(QStringLiteral("Falta pagar: ") + ext::money(std::max(0.0, ext::toRound(faltaSemValor_ - valor_.valor(), 2))));
    const QFontMetrics fm(valorLabel_->font());
    valorLabel_->setText(fm.elidedText(ext::money(valor_.valor()), Qt::ElideRight, 360));
    // The button belongs to the base dialog and is found by the object name given in the
    // constructor; the two names must stay equal.
    if (auto *b = findChild<QPushButton *>(QStringLiteral("Btn Confirmar"))) b->setEnabled(valor_.valor() > 0);
}

// A missing key value clears the whole starting amount, but once the user has edited it is handed
// to valor_ as an ordinary key.
void InformarValorFormaPagamentoDialog::tecla(const std::optional<QString> &k) {
    try {
        if (!k) {
            if (editado_) valor_.tecla(std::nullopt);
            else valor_.setDigitos(QString());
        } else {
            // Checked before anything is changed: when it throws, the error is shown and the
            // amount and editado_ stay as they were.
            ValorDigitado::verificarMaximo(valor_.digitos() + *k);
            if (editado_) {
                valor_.tecla(k);
            } else {
                valor_.setDigitos(*k);
                editado_ = true;
            }
        }
    } catch (const std::exception &e) {
        erro_.mostrar(this, e);
    }
    atualizar();
}

void InformarValorFormaPagamentoDialog::botaoRapido(double n) {
    // With a starting amount of 35, pressing +10 gives 10, not 45; pressing +20 after that gives
    // 30.
    const double novo = editado_ ? valor_.valor() + n : n;
    editado_ = true;
    valor_.setDigitos(ValorDigitado::digitosDe(novo));
    atualizar();
}

void InformarValorFormaPagamentoDialog::confirmar() {
    // Enter reaches this method without going through the button, so the disabled button alone
    // would not stop a zero amount.
    if (valor_.valor() == 0) return;
    try {
        // The quick buttons add without checking the maximum, so it is checked here; a refused
        // amount leaves the dialog open.
        ValorDigitado::verificarMaximo(valor_.digitos());
    } catch (const std::exception &e) {
        erro_.mostrar(this, e);
        return;
    }
    closeWith(valor_.valor());
}
