#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/order/dtos/order.h"
#include "app/modules/integracoes/delivery/submodules/ifood/polling/polling_event_type.h"
#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/dtos/integracoes_pedido_error_dto.h"

#include <functional>
#include <memory>
#include <optional>

class IVendaService;
class IntegracoesPedidoErrorRepositoryLocal;
class VendaRepositoryLocal;

// The service of single iFood orders: reading one, the shop's actions sent to
// iFood, the local sale moved forward by iFood's status events, and the
// records of orders whose import failed. Blocking: run it off the UI thread.
class IOrderIFoodService {
public:
    virtual ~IOrderIFoodService() = default;
    virtual Order get(const QString &id) = 0;
    virtual void confirm(const std::optional<QString> &id) = 0;
    virtual void readyToPickup(const std::optional<QString> &id) = 0;
    virtual void dispatch(const std::optional<QString> &id) = 0;
    // The outcome arrives later through the event feed.
    virtual void requestCancellation(const std::optional<QString> &id, const std::optional<QString> &cancellationCode,
                                     const std::optional<QString> &reason) = 0;
    virtual void updateOrderStatus(const Order &order, const PollingEventType &type) = 0;
    virtual void saveOrderError(const Order &order, const QString &error) = 0;
    virtual std::optional<IntegracoesPedidoErrorDto> getOrderErrorByOrderId(const QString &idPedido) = 0;
    virtual void updateOrderError(IntegracoesPedidoErrorDto record) = 0;
    virtual void deleteOrderErrorByOrderId(const QString &idPedido) = 0;
};

// A status event this service does not move a sale for.
class MetodoNaoImplementadoException : public AppException {
public:
    using AppException::AppException;
};

class OrderIFoodService : public ApiSincronizacaoIFoodService, public IOrderIFoodService {
public:
    struct Dependencias {
        std::shared_ptr<IConfiguracaoIFoodService> configuracao;
        std::shared_ptr<IntegracoesPedidoErrorRepositoryLocal> pedidosComErro;
        std::shared_ptr<VendaRepositoryLocal> vendas;
        // The sale service, asked for at each status update.
        std::function<std::shared_ptr<IVendaService>()> vendaService;
        long limiteMs = ApiIFood::kLimiteMs;
    };
    explicit OrderIFoodService(Dependencias d);

    Order get(const QString &id) override;
    void confirm(const std::optional<QString> &id) override;
    void readyToPickup(const std::optional<QString> &id) override;
    void dispatch(const std::optional<QString> &id) override;
    void requestCancellation(const std::optional<QString> &id, const std::optional<QString> &cancellationCode,
                             const std::optional<QString> &reason) override;
    // Only forward: aguardandoConfirmacao ranks below aberto, the two "ready" statuses rank alike.
    void updateOrderStatus(const Order &order, const PollingEventType &type) override;
    void saveOrderError(const Order &order, const QString &error) override;
    std::optional<IntegracoesPedidoErrorDto> getOrderErrorByOrderId(const QString &idPedido) override;
    void updateOrderError(IntegracoesPedidoErrorDto record) override;
    void deleteOrderErrorByOrderId(const QString &idPedido) override;

    // The reader the failed-order table uses for its iFood rows.
    static std::shared_ptr<const IIntegracoesPedido> lerPedidoGuardado(const nlohmann::ordered_json &json);

private:
    void acao(const char *path, const std::optional<QString> &id, const ApiIFoodOptions &extra = {});
    Dependencias d_;
};
