#pragma once

#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "platform/observable/observable.h"

#include <QColor>
#include <QLabel>

// The state of one payment order of a delivery sale in a rounded label:
// red when cancelled, orange while pending, green otherwise.
class DeliveryStatusOrdemPagamentoWidget : public QLabel {
    Q_OBJECT
public:
    explicit DeliveryStatusOrdemPagamentoWidget(OrdemPagamentoPtr ordem, QWidget *parent = nullptr);

    static QColor corDe(const VendaOrdemPagamentoStore &ordem);
    QColor cor() const { return cor_; }

private:
    void mostrar();
    OrdemPagamentoPtr ordem_;
    QColor cor_;
    observable::Reaction reacao_;
};
