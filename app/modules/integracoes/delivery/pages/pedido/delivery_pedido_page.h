#pragma once

#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "app/shared/components/layout/default_orientation_builder.h"
#include "platform/observable/observable.h"

#include <QPointer>
#include <QProperty>
#include <QWidget>

#include <memory>
#include <vector>

class DeliveryController;
class DeliveryPedidoController;
class QStackedWidget;
class QToolButton;

// One order on its own page, for a board too narrow for two panes; it closes
// itself once the window is wide enough for the board to show the order.
class DeliveryPedidoPage : public QWidget {
    Q_OBJECT
public:
    DeliveryPedidoPage(VendaPtr pedido, std::shared_ptr<DeliveryController> controller,
                       std::shared_ptr<DeliveryPedidoController> pedidoController, QWidget *parent = nullptr);
    ~DeliveryPedidoPage() override;

    void imprimir();
    void compartilhar();
    OrientationController &orientacao() { return orientacao_; }

private:
    QWidget *construir();
    void atualizar();
    void aoMudarOrientacao(Orientation o);

    VendaPtr argumento_;
    std::shared_ptr<DeliveryController> controller_;
    std::shared_ptr<DeliveryPedidoController> pedidoController_;
    OrientationController orientacao_;
    OrientationController::Listener ouvinte_;
    QToolButton *compartilhar_;
    QToolButton *imprimir_;
    QPointer<QStackedWidget> vista_;
    std::vector<QPropertyNotifier> notifiers_;
    observable::Reaction acoes_;
};
