#pragma once

#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/enums/enum_integrador.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "platform/observable/observable.h"

#include <memory>
#include <optional>
#include <vector>

class IntegracoesPedidoErrorController;
struct IntegracoesPedidoErrorDto;
class QVBoxLayout;

// "Pedidos com erro": the failed orders of its origins, grouped by origin;
// an entry opens the order's own dialog. It closes by itself once the last
// record left the list.
class IntegracoesPedidoErrorDialog : public DefaultDialog {
    Q_OBJECT
public:
    IntegracoesPedidoErrorDialog(std::shared_ptr<IntegracoesPedidoErrorController> controller,
                                 std::vector<EnumIntegrador> integradores, QWidget *parent = nullptr);

    // With the module's controller; answers no count (the boards read theirs again).
    static std::optional<int> show(QWidget *ctx, const std::vector<EnumIntegrador> &integradores);
    static std::optional<int> show(QWidget *ctx, std::shared_ptr<IntegracoesPedidoErrorController> controller,
                                   const std::vector<EnumIntegrador> &integradores);

private:
    void montar();
    void abrir(const IntegracoesPedidoErrorDto &registro);
    void remover(const IntegracoesPedidoErrorDto &registro, DefaultDialog *detalhe);
    QWidget *grupo(const QString &titulo, const std::vector<IntegracoesPedidoErrorDto> &lista);

    std::shared_ptr<IntegracoesPedidoErrorController> controller_;
    QVBoxLayout *corpo_;
    observable::Reactions reacoes_;
};
