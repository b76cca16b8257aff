#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/order/dtos/order.h"
#include "app/modules/integracoes/delivery/submodules/ifood/polling/polling_event_type.h"
#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/dtos/integracoes_pedido_error_dto.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

class ICidadeRepositoryLocal;
class IClienteService;
class IComprovanteService;
class IConfigComprovantesService;
class IFechamentoCaixaService;
class IProdComposicaoItemRepositoryLocal;
class IVendaService;
class IntegracoesPedidoErrorRepositoryLocal;
class ProdComplementoRepositoryLocal;
class ProdutoRepositoryLocal;
class TaxaServicoService;
class VendaItemStore;
class VendaRepositoryLocal;
class VendaStore;
class Transaction;
class VendaTaxaServicoStore;
struct ProdComplementoDto;
struct ProdComplementoItemDto;
struct ProdutoDto;
struct VendaDto;

// The service of single iFood orders: reading one, the shop's actions sent to
// iFood, the local sale moved forward by iFood's status events, and the
// records of orders whose import failed. Blocking: run it off the UI thread.
class IOrderIFoodService {
public:
    virtual ~IOrderIFoodService() = default;
    virtual Order get(const QString &id) = 0;
    virtual void readyToPickup(const std::optional<QString> &id) = 0;
    virtual void dispatch(const std::optional<QString> &id) = 0;
    // The outcome arrives later through the event feed.
    virtual void requestCancellation(const std::optional<QString> &id, const std::optional<QString> &cancellationCode,
                                     const std::optional<QString> &reason) = 0;
    virtual void updateOrderStatus(const Order &order, const PollingEventType &type) = 0;
    virtual void saveOrderError(const Order &order, const QString &error) = 0;
    // The record of an order whose details did not read, with the text received.
    virtual void saveOrderErrorIlegivel(const QString & /*idPedido*/, const std::string & /*texto*/, const QString & /*error*/) {
        throw AppException(QStringLiteral("Pedidos do iFood com erro não podem ser guardados nesta versão."));
    }
    virtual std::optional<IntegracoesPedidoErrorDto> getOrderErrorByOrderId(const QString &idPedido) = 0;
    virtual void updateOrderError(IntegracoesPedidoErrorDto record) = 0;
    virtual void deleteOrderErrorByOrderId(const QString &idPedido) = 0;

    // The order as a new delivery sale waiting for the shop, saved; fails
    // with the reason in Portuguese and then stores nothing of the sale.
    virtual VendaDto placed(const Order &order) = 0;
    // Confirms, opens and prints the order when the shop accepts
    // automatically and the order is not scheduled.
    virtual void autoAccept(const VendaDto &venda) = 0;
    virtual void confirm(const std::optional<QString> &id) = 0;
    // A sale iFood cancelled, back after iFood refused the cancellation: the
    // sale restored with "O iFood recusou o cancelamento deste pedido." and
    // the reason in front of its observation, stored through the sale service.
    virtual VendaDto restoreOrder(const VendaDto &cancelada, const QString &motivo);
};

// A status event this service does not move a sale for.
class MetodoNaoImplementadoException : public AppException {
public:
    using AppException::AppException;
};

// The order's details arrived but do not read; `texto` is the reply as received.
class PedidoIFoodIlegivelException : public AppException {
public:
    PedidoIFoodIlegivelException(const QString &message, std::string texto) : AppException(message), texto(std::move(texto)) {}
    std::string texto;
};

// The order has its sale already, live or deleted: nothing to import.
class PedidoIFoodJaImportadoException : public AppException {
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

        // What the import reads and writes besides the sale.
        std::shared_ptr<ProdutoRepositoryLocal> produtos;
        std::shared_ptr<ProdComplementoRepositoryLocal> complementos;
        std::shared_ptr<IProdComposicaoItemRepositoryLocal> composicaoItens;
        std::shared_ptr<ICidadeRepositoryLocal> cidades;
        std::shared_ptr<IClienteService> clientes;
        std::shared_ptr<TaxaServicoService> taxas;
        std::shared_ptr<IFechamentoCaixaService> caixas;
        std::shared_ptr<IComprovanteService> comprovantes;
        std::shared_ptr<IConfigComprovantesService> configComprovantes;
        // The white-label name quoted for products not linked by the menu push.
        std::function<QString()> nomeApp;
        // This device in the cloud base: id and code.
        std::function<std::pair<QString, int>()> dispositivo;
    };
    explicit OrderIFoodService(Dependencias d);

    Order get(const QString &id) override;
    void readyToPickup(const std::optional<QString> &id) override;
    void dispatch(const std::optional<QString> &id) override;
    void requestCancellation(const std::optional<QString> &id, const std::optional<QString> &cancellationCode,
                             const std::optional<QString> &reason) override;
    // Only forward: aguardandoConfirmacao ranks below aberto, the two "ready" statuses rank alike.
    void updateOrderStatus(const Order &order, const PollingEventType &type) override;
    void saveOrderError(const Order &order, const QString &error) override;
    void saveOrderErrorIlegivel(const QString &idPedido, const std::string &texto, const QString &error) override;
    std::optional<IntegracoesPedidoErrorDto> getOrderErrorByOrderId(const QString &idPedido) override;
    void updateOrderError(IntegracoesPedidoErrorDto record) override;
    void deleteOrderErrorByOrderId(const QString &idPedido) override;
    VendaDto placed(const Order &order) override;
    void autoAccept(const VendaDto &venda) override;
    void confirm(const std::optional<QString> &id) override;
    VendaDto restoreOrder(const VendaDto &cancelada, const QString &motivo) override;

    // Spreads one pizza over its flavour lines so that they add up to `alvo`:
    // fractions of one, the crust or edge share, then cent by cent.
    static void _tratarDiferencasItensMultissabor(const QList<std::shared_ptr<VendaItemStore>> &itens, double alvo);

    // The reader the failed-order table uses for its iFood rows.
    static std::shared_ptr<const IIntegracoesPedido> lerPedidoGuardado(const nlohmann::ordered_json &json);

private:
    void acao(const char *path, const std::optional<QString> &id, const ApiIFoodOptions &extra = {});
    QString nomeApp() const;
    // Steps of the import: a pizza's lines, the hidden additional-fee definition, a complement option.
    void _itensMultissabor(const ifood::Items &item, ProdutoDto produto, VendaStore &venda);
    // The fee of the sale and the hidden definition it names, stored later in the sale's transaction.
    std::shared_ptr<VendaTaxaServicoStore> _taxaAdicional(double valor, const std::optional<QString> &idVenda,
                                                          std::function<void(Transaction &)> &gravar);
    std::optional<std::pair<ProdComplementoItemDto, ProdComplementoDto>> _complementoItem(const QString &id) const;
    std::pair<QString, int> dispositivo() const;
    Dependencias d_;
};
