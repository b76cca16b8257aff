#pragma once

#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/components/pedido_error_detalhe.h"

// One failed iFood order in full, with its import again, its cancellation
// request to iFood and its removal from the list.
class PedidoIFoodErrorDialog : public PedidoErrorDetalheDialog {
    Q_OBJECT
public:
    PedidoIFoodErrorDialog(std::shared_ptr<IntegracoesPedidoErrorController> controller, IntegracoesPedidoErrorDto registro,
                           Remover remover, QWidget *parent = nullptr);

    static void show(QWidget *ctx, std::shared_ptr<IntegracoesPedidoErrorController> controller,
                     const IntegracoesPedidoErrorDto &registro, Remover remover);

private:
    void sincronizar();
    void cancelar();
};
