#pragma once

#include <QString>

#include <optional>

class QWidget;

// "Cancelar pagamentos": asks whether payments made on terminals are to be
// cancelled; true only for "SIM". It cancels nothing itself.
struct CancelarPagamentosDialog {
    static bool show(QWidget *ctx, const std::optional<QString> &mensagem = std::nullopt);
    static QString textoPadrao();
};
