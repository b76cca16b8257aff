#pragma once

#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "platform/observable/observable.h"

#include <QWidget>

class QLabel;

// The origin line of an integrated order: "iFood | Código 4821 | Agendado:
// Sex. 19:30 - 20:00", or "Catálogo Online | Código ..." (two lines at most).
class DeliveryPedidoInformacoesAuxiliares : public QWidget {
    Q_OBJECT
public:
    explicit DeliveryPedidoInformacoesAuxiliares(DeliveryPtr delivery, QWidget *parent = nullptr);

    static QString texto(const VendaDeliveryStore &delivery);
    QString textoMostrado() const;

private:
    DeliveryPtr delivery_;
    QLabel *label_;
    observable::Reaction reacao_;
};
