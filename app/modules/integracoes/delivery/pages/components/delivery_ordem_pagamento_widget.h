#pragma once

#include "app/modules/pdv/submodules/venda/stores/venda_store.h"

#include <QWidget>

// One payment order of a delivery sale as a row of the order's detail: the
// payment-order picture, its creation time and its state label.
class DeliveryOrdemPagamentoWidget : public QWidget {
    Q_OBJECT
public:
    explicit DeliveryOrdemPagamentoWidget(OrdemPagamentoPtr ordem, QWidget *parent = nullptr);

    // "05/03/2026 14:07", or "Data não disponível".
    static QString criadoEm(const VendaOrdemPagamentoStore &ordem);

private:
    OrdemPagamentoPtr ordem_;
};
