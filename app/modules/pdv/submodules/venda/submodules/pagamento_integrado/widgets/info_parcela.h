#pragma once

#include "app/modules/pdv/submodules/venda/stores/venda_pagamento_store.h"

#include <QWidget>

// Which payment form is being charged: "Valor" over its amount, its kind on
// the right and a line of text below.
class InfoParcela : public QWidget {
    Q_OBJECT
public:
    InfoParcela(const VendaFormaPagamentoStore &forma, const QString &texto, QWidget *parent = nullptr);
};
