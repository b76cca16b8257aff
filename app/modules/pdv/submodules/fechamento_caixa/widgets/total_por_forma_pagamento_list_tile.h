#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_forma_pagamento.h"

#include <QWidget>

#include <functional>

// One breakdown line under a total: a description, its amount and, when
// marked, an information icon.
struct TotalPorOperacaoFormaPagamentoListTile {
    QString descricao;
    double valor = 0;
    bool marcado = false;
};

// The row of one payment kind's total: kind and amount, the breakdown lines
// under them and an arrow; it can be tapped only when the amount is above 0.
class TotalPorFormaPagamentoListTile : public QWidget {
    Q_OBJECT
public:
    TotalPorFormaPagamentoListTile(EnumFormaPagamento formaPagamento, double valor,
                                   std::vector<TotalPorOperacaoFormaPagamentoListTile> linhas, std::function<void()> onTap,
                                   QWidget *parent = nullptr);
    EnumFormaPagamento formaPagamento() const { return formaPagamento_; }
    double valor() const { return valor_; }
    bool podeTocar() const { return valor_ > 0; }

private:
    EnumFormaPagamento formaPagamento_;
    double valor_;
    std::function<void()> onTap_;
};
