#pragma once

#include "app/modules/pdv/submodules/fechamento_caixa/dtos/fechamento_caixa_operacao_item.h"

#include <QWidget>

// One till operation: its time, description and value (red when negative)
// and, for a credit card, its instalment kind.
class OperacaoFormaPagamentoWidget : public QWidget {
    Q_OBJECT
public:
    explicit OperacaoFormaPagamentoWidget(const FechamentoCaixaOperacaoItem &operacao, QWidget *parent = nullptr);
};
