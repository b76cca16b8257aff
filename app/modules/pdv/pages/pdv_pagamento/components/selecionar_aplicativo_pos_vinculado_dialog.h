#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_pagamento_dto.h"

#include <QString>

#include <optional>
#include <vector>

class QWidget;

// One linked terminal as the chooser lists it.
struct TerminalVinculado {
    QString nome;
    bool possuiPix = false;
};

// "Selecione o POS que realizará a cobrança:": answers the position of the
// chosen terminal, kIgnorar for "IGNORAR", none when closed otherwise. A
// terminal without Pix is refused for a Pix payment.
struct SelecionarAplicativoPOSVinculadoDialog {
    static constexpr int kIgnorar = -1;
    static std::optional<int> show(QWidget *ctx, const std::vector<TerminalVinculado> &terminais, const QString &titulo,
                                   const std::optional<VendaFormaPagamentoDto> &formaPagamento = std::nullopt,
                                   const std::optional<QString> &identificacao = std::nullopt, bool possuiIgnorar = false);
};
