#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_pagamento_dto.h"

#include <QWidget>

// One payment form of a saved sale: its kind, the instalment text of the card
// machine, its value. A removed form is red and struck, except on a sale that
// is cancelled and deleted, where only the forms the user cancelled are.
class ResumoFormaPagamentoWidget : public QWidget {
    Q_OBJECT
public:
    ResumoFormaPagamentoWidget(const VendaFormaPagamentoDto &forma, bool vendaAtiva, QWidget *parent = nullptr);
    bool riscada() const { return riscada_; }
    static bool riscada(const VendaFormaPagamentoDto &forma, bool vendaAtiva) {
        return forma.base.dataHoraDeletado.has_value() && (vendaAtiva || forma.pagamentoCanceladoPeloUsuario);
    }

private:
    bool riscada_;
};
