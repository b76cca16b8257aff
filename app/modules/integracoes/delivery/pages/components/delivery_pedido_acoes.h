#pragma once

#include "app/modules/administrativo/base_centralizada/dtos/dispositivo_cliente_dto.h"
#include "app/modules/cliente/dtos/cliente_dto.h"
#include "app/modules/integracoes/delivery/helper/delivery_pedido_helper.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"

#include <QPointer>

#include <functional>
#include <optional>

class AppController;
class DeliveryController;
class QWidget;

// The dialogs and pages the order card and the detail view open; tests give
// their own through `atuais`.
struct DeliveryPedidoAcoesGanchos {
    // The progress dialog around the cloud check. The check may replace the
    // order's values, so it runs on the UI thread.
    std::function<void(QWidget *, const QString &, const std::function<void()> &)> verificando;
    std::function<void(QWidget *, const QString &)> erro;
    std::function<void(QWidget *, const QString &)> aviso;
    std::function<void(QWidget *, const QString &)> sucesso;
    // The customer search page; answers the chosen customer, or none.
    std::function<void(QWidget *, std::function<void(std::optional<ClienteDto>)>)> buscarCliente;
    std::function<DeliveryPedidoHelperGanchos(const std::shared_ptr<AppController> &)> helper;

    static DeliveryPedidoAcoesGanchos padrao();
    // What every card and detail view created from now on uses.
    static DeliveryPedidoAcoesGanchos &atuais();
};

// The operations behind the buttons of one order, shared by its card and
// the detail view. Each shows its own failure in the error dialog.
class DeliveryPedidoAcoes {
public:
    DeliveryPedidoAcoes(DeliveryController &controller, QWidget *ctx, VendaPtr pedido, DeliveryPedidoAcoesGanchos ganchos);

    // Cloud check, then the counter page on the order.
    void editar();
    // Cloud check, then the deletion or iFood cancellation.
    void excluir();
    // The NFC-e of a finished order, with no cloud check.
    void transmitirNFCe();
    // Cloud check, then the order's next status, worked out again from the
    // order as the check left it.
    void avancarStatus();
    // The answer to an iFood customer's cancellation request, which is given
    // at iFood: it only says so.
    void responderCancelamento();
    // The customer search page, for an iFood order without a usable address.
    void selecionarCliente();

private:
    bool executar(const std::function<void()> &f);
    // The cloud check, and `depois` in the same wait.
    void verificarNuvem(const std::function<void()> &depois = {});
    DeliveryPedidoHelper helper();
    QString idPedido() const;

    DeliveryController &c_;
    QPointer<QWidget> ctx_;
    VendaPtr pedido_;
    DeliveryPedidoAcoesGanchos g_;
};

namespace delivery_pedido {

// The terminal that created the order, when it is not this one; empty when
// it is this one or the terminal is not in the list.
QString nomeDispositivo(const VendaStore &pedido, const QList<DispositivoClienteDto> &dispositivos);
// EDITAR on the card: waiting or in preparation, not from iFood, nothing paid.
bool podeEditarNoCard(const VendaStore &pedido);
// EDITAR in the detail view also takes an open order.
bool podeEditarNoDetalhe(const VendaStore &pedido);
bool podeExcluir(const VendaStore &pedido);
bool consumidorSolicitouCancelamento(const VendaStore &pedido);
// The next status while the order has a next action.
std::optional<EnumDeliveryPedidoStatus> proximaAcao(const VendaStore &pedido);

}  // namespace delivery_pedido
