#pragma once

#include "app/modules/integracoes/delivery/helper/delivery_pedido_motivo_cancelamento.h"
#include "app/shared/components/dialogs/default_dialog.h"

#include <optional>

class QButtonGroup;
class QRadioButton;

// "Cancelar pedido - <code>": the reason an iFood order cannot be served,
// from the list that fits its status. Answers the reason, or none on VOLTAR.
class CancelarPedidoIFoodDialog : public DefaultDialog {
    Q_OBJECT
public:
    CancelarPedidoIFoodDialog(const std::optional<QString> &codigo, std::optional<EnumDeliveryPedidoStatus> status,
                              QWidget *parent = nullptr);
    using DefaultDialog::show;
    // A fresh dialog each time; returns when it closes.
    static std::optional<DeliveryPedidoMotivoCancelamento> show(const std::optional<QString> &codigo, QWidget *ctx,
                                                                std::optional<EnumDeliveryPedidoStatus> status);

    const std::vector<DeliveryPedidoMotivoCancelamento> &motivos() const { return motivos_; }
    QList<QRadioButton *> linhas() const;
    std::optional<DeliveryPedidoMotivoCancelamento> selecionado() const;
    void cancelarPedido();

private:
    std::vector<DeliveryPedidoMotivoCancelamento> motivos_;
    QButtonGroup *grupo_ = nullptr;
};
