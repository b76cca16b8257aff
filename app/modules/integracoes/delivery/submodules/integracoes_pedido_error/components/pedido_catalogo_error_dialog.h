#pragma once

#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/components/pedido_error_detalhe.h"

// One failed online-catalogue or digital-menu order in full, with its retry
// and its removal from the list.
class PedidoCatalogoErrorDialog : public PedidoErrorDetalheDialog {
    Q_OBJECT
public:
    PedidoCatalogoErrorDialog(std::shared_ptr<IntegracoesPedidoErrorController> controller, IntegracoesPedidoErrorDto registro,
                              Remover remover, QWidget *parent = nullptr);

    // Returns once the dialog has closed.
    static void show(QWidget *ctx, std::shared_ptr<IntegracoesPedidoErrorController> controller,
                     const IntegracoesPedidoErrorDto &registro, Remover remover);

private:
    void tentarNovamente();
};
