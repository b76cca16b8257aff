#pragma once

#include "app/shared/utils/gravacao_em_etapas.h"

#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/dtos/integracoes_pedido_error_dto.h"

#include <QObject>
#include <QProperty>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class IntegracoesPedidoErrorService;
class IOrderIFoodService;
class IPedidoCatalogoOnlineMenuDigitalService;
class QWidget;
namespace modular {
class Injector;
}
struct ImportarPedidoCatalogoDto;
struct Order;

// A reason the shop gives iFood for not serving an order.
struct MotivoCancelamentoIFood {
    int codigo = 0;
    QString descricao;
};

// The failed-orders list: the records of the origins asked for, their retry
// (imported again with the import's own failure passed back), their removal
// and the iFood cancellation request. One instance serves every opening of
// the list within its module.
//
// The list and the flags live on the UI thread; the imports and the
// cancellation block (network) and are called from a worker.
class _IntegracoesPedidoErrorControllerBase {
public:
    struct Dependencias {
        std::shared_ptr<IntegracoesPedidoErrorService> service;
        std::shared_ptr<IOrderIFoodService> orderIFood;
        std::shared_ptr<IPedidoCatalogoOnlineMenuDigitalService> pedidoCatalogo;
        // Imports an iFood order as a delivery sale and accepts it when the
        // settings ask for it; empty while this version imports none.
        std::function<void(const Order &)> importarPedidoIFood;
        // The cancellation-reason question of an iFood order (UI thread);
        // none when the user leaves without a reason.
        std::function<std::optional<MotivoCancelamentoIFood>(QWidget *ctx, const QString &displayId)> escolherMotivo;
    };
    explicit _IntegracoesPedidoErrorControllerBase(Dependencias d);
    virtual ~_IntegracoesPedidoErrorControllerBase();

    QProperty<bool> loading{false};
    QProperty<std::vector<IntegracoesPedidoErrorDto>> pedidosComErro;
    QProperty<std::vector<IntegracoesPedidoErrorDto>> pedidosIFoodComErro;
    QProperty<std::vector<IntegracoesPedidoErrorDto>> pedidosCatalogoComErro;
    QProperty<std::vector<IntegracoesPedidoErrorDto>> pedidosMenuDigitalComErro;
    QProperty<bool> temPedidosComErro;

    // Starts reading the records on a worker; the list changes when they
    // arrive. A failure keeps the previous list and goes to the error log.
    void load(const std::vector<EnumIntegrador> &integradores);
    void setLoading(bool v) { loading = v; }
    void removerPedido(const IntegracoesPedidoErrorDto &registro);
    // The same, the record deleted from a worker and the list updated after.
    GravacaoEmEtapas remocaoPedido(const IntegracoesPedidoErrorDto &registro);
    void sincronizarPedidoCatalogo(const ImportarPedidoCatalogoDto &pedido);
    void sincronizarPedidoMenuDigital(const ImportarPedidoCatalogoDto &pedido);
    void sincronizarPedidoIFood(const Order &pedido);
    // The order's details read again from iFood.
    Order buscarPedidoIFood(const QString &id) const;
    void cancelarPedidoIFood(const MotivoCancelamentoIFood &motivo, const Order &pedido);
    std::optional<MotivoCancelamentoIFood> escolherMotivo(QWidget *ctx, const QString &displayId) const;

    QString toString() const;

private:
    Dependencias d_;
    QObject contexto_;
    int geracao_ = 0;
};

class IntegracoesPedidoErrorController : public _IntegracoesPedidoErrorControllerBase {
public:
    using _IntegracoesPedidoErrorControllerBase::_IntegracoesPedidoErrorControllerBase;

    // The binding the modules that list failed orders share (a lazy singleton each).
    static std::shared_ptr<IntegracoesPedidoErrorController> criar(modular::Injector &i);
    // The active module's instance; outside those modules a new one.
    static std::shared_ptr<IntegracoesPedidoErrorController> doModulo();
};
