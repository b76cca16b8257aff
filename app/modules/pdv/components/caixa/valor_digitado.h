#pragma once

#include <QString>

#include <optional>

#include "app/shared/components/dialogs/default_dialog.h"

#include <functional>

class QLabel;
class QVBoxLayout;
class QWidget;

// Money typed on a keypad as cents: each key appends its digits ("00" two),
// backspace drops the last one. A key that would take the amount above
// 9,999,999,999.99 is refused with ValorMaximoException.
class ValorDigitado {
public:
    static constexpr long long kMaximoCentavos = 999999999999LL;

    double valor() const;
    const QString &digitos() const { return digitos_; }
    void setDigitos(QString d) { digitos_ = std::move(d); }
    // A digit or "00"; none is backspace.
    void tecla(const std::optional<QString> &k);
    // Throws ValorMaximoException when these digits would pass the maximum.
    static void verificarMaximo(const QString &digitos);
    // The digits of an amount in cents ("" for 0).
    static QString digitosDe(double valor);

private:
    QString digitos_;
};

// Shows an error raised by typing unless one raised by typing is already on
// screen (a burst of refused keys opens one dialog).
class ErroDigitacao {
public:
    void mostrar(QWidget *ctx, const std::exception &e);

private:
    bool aberto_ = false;
};

// The frame of the till's amount dialogs: no title, CANCELAR, one action, and
// Enter (not repeated) confirming.
DefaultDialogOptions opcoesDialogoValor(const QString &objectName, const QString &acao, const QString &nomeAcao,
                                        std::function<void()> confirmar);
// The small label, the amount in large bold type (named "valor") and the
// keypad that feeds `tecla`; answers the amount label.
QLabel *montarEntradaValor(DefaultDialog *dialog, QVBoxLayout *col, const QString &rotulo,
                           std::function<void(const std::optional<QString> &)> tecla, bool focoAoDesenhar);
