/*
 * Sends the shop's actions on one iFood order, moves the matching local sale forward when iFood
 * reports progress, and records orders that failed to import. Requests go out through the
 * inherited api object, while sales and failure records go through the collaborators held in d_. A
 * status event passes from its name to a target status, then to a rank comparison, and the sale is
 * saved when the rank rises. A reply that does not read raises its own exception type with the raw
 * text, which saveOrderErrorIlegivel can store where saveOrderError would store an Order.
 */
#include "app/modules/integracoes/delivery/submodules/ifood/order/services/order_ifood_service.h"

#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/dtos/pedido_ilegivel.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/repositories/integracoes_pedido_error_repository_local.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"

using Json = nlohmann::ordered_json;

namespace {

// Text made of spaces counts as empty too; the null test comes first because the trim dereferences
// the optional.
bool vazio(const std::optional<QString> &v) { return !v || v->trimmed().isEmpty(); }

// Stops an action before a request is built, since acao dereferences the id without testing it.
void exigir(const std::optional<QString> &v) {
    if (vazio(v)) throw AppException(QStringLiteral("Must not be null"));
}

int rank(EnumDeliveryPedidoStatus s) {
    switch (s) {
    case EnumDeliveryPedidoStatus::aguardandoConfirmacao: return -1;
    case EnumDeliveryPedidoStatus::aberto: return 0;
    case EnumDeliveryPedidoStatus::emPreparo: return 1;
    case EnumDeliveryPedidoStatus::prontoParaRetirar:
    case EnumDeliveryPedidoStatus::prontoParaEntregar: return 2;
    case EnumDeliveryPedidoStatus::saiuParaEntrega: return 3;
    case EnumDeliveryPedidoStatus::finalizado: return 4;
    }
    // A value outside the listed cases ranks with finalizado, so updateOrderStatus leaves such a
    // sale untouched.
    return 4;
}

// Matches the long event name, not the short code. No event leads to emPreparo or finalizado:
// "CONCLUDED", for example, gives nullopt, which updateOrderStatus turns into an exception.
std::optional<EnumDeliveryPedidoStatus> alvo(const QString &evento) {
    if (evento == QLatin1String("CONFIRMED")) return EnumDeliveryPedidoStatus::aberto;
    if (evento == QLatin1String("READY_TO_PICKUP")) return EnumDeliveryPedidoStatus::prontoParaRetirar;
    if (evento == QLatin1String("READY_TO_DELIVER")) return EnumDeliveryPedidoStatus::prontoParaEntregar;
    if (evento == QLatin1String("DISPATCHED")) return EnumDeliveryPedidoStatus::saiuParaEntrega;
    return std::nullopt;
}

}  // namespace

// The base class is initialised before d_, so it reads configuracao and limiteMs while d is still
// whole; the move comes after.
OrderIFoodService::OrderIFoodService(Dependencias d)
    : ApiSincronizacaoIFoodService(d.configuracao, d.limiteMs), d_(std::move(d)) {}

Order OrderIFoodService::get(const QString &id) {
    ApiIFoodOptions o;
    o.pathVariables = {{QStringLiteral(":id"), id}};
    const Json reply = api.execute(ApiIFoodMethod::GET, QStringLiteral("/order/v1.0/orders/:id"), o);
    // Received but unreadable: told apart from a failed request, so that the
    // order is kept as failed instead of being asked for at every poll.
    const auto texto = [&] { return reply.is_string() ? reply.get<std::string>() : reply.dump(-1, ' ', false, Json::error_handler_t::replace); };
    // A string reply is kept without JSON quoting and any other value is dumped compactly. The
    // replace handler matters because the default one throws on invalid UTF-8, which would hide
    // the real problem.
    if (!reply.is_object())
        throw PedidoIFoodIlegivelException(QStringLiteral("Pedido do iFood inválido: não é um objeto."), texto());
    try {
        return Order::fromJson(reply);
    } catch (const AppException &e) {
        // Keeps the parser's message but changes the type and adds the raw text, so a caller can
        // store both.
        throw PedidoIFoodIlegivelException(e.message(), texto());
    }
}

// Works on a copy of extra: a body set by the caller survives, while pathVariables is overwritten.
// The id must already have passed exigir.
void OrderIFoodService::acao(const char *path, const std::optional<QString> &id, const ApiIFoodOptions &extra) {
    ApiIFoodOptions o = extra;
    o.pathVariables = {{QStringLiteral(":id"), *id}};
    api.execute(ApiIFoodMethod::POST, QString::fromLatin1(path), o);
}

void OrderIFoodService::readyToPickup(const std::optional<QString> &id) {
    exigir(id);
    acao("/order/v1.0/orders/:id/readyToPickup", id);
}

void OrderIFoodService::dispatch(const std::optional<QString> &id) {
    exigir(id);
    acao("/order/v1.0/orders/:id/dispatch", id);
}

void OrderIFoodService::requestCancellation(const std::optional<QString> &id, const std::optional<QString> &cancellationCode,
                                            const std::optional<QString> &reason) {
    exigir(id);
    exigir(cancellationCode);
    ApiIFoodOptions o;
    // Both keys are sent even without a reason, which then travels as an explicit null.
    o.data = Json{{"cancellationCode", cancellationCode->toStdString()},
                  {"reason", reason ? Json(reason->toStdString()) : Json(nullptr)}};
    acao("/order/v1.0/orders/:id/requestCancellation", id, o);
}

void OrderIFoodService::updateOrderStatus(const Order &order, const PollingEventType &type) {
    const auto destino = alvo(type.name);
    if (!destino)
        throw MetodoNaoImplementadoException(
            QStringLiteral("Método não implementado para atualização do pedido. Método Evento: \"%1\".").arg(type.name));
    // An order without an id skips the lookup and ends in the same "não encontrado" error as an
    // unknown one.
    auto venda = order.id ? d_.vendas->getByIdIFood(*order.id) : std::nullopt;
    if (!venda || !venda->delivery)
        throw AppException(QStringLiteral("Pedido nº %1 não encontrado.").arg(order.displayId.value_or(QString())));
    // A sale with no status counts as aguardandoConfirmacao, rank -1, so even CONFIRMED (rank 0)
    // can move it.
    const auto atual = venda->delivery->status.value_or(EnumDeliveryPedidoStatus::aguardandoConfirmacao);
    // Equality also stops here, so repeated or late events change nothing. A sale at
    // saiuParaEntrega (3) ignores READY_TO_PICKUP (2), while one at emPreparo (1) accepts it.
    if (rank(atual) >= rank(*destino)) return;
    venda->delivery->status = *destino;
    venda->delivery->statusDataHora = QDateTime::currentDateTime();
    d_.vendaService()->saveOrUpdate(std::move(*venda));
}

void OrderIFoodService::saveOrderError(const Order &order, const QString &error) {
    if (vazio(order.id)) throw AppException(QStringLiteral("Must not be null"));
    IntegracoesPedidoErrorDto r;
    r.idPedido = *order.id;
    r.integrador = EnumIntegrador::iFood;
    // The record holds its own copy of the order, independent of the caller's object.
    r.pedido = std::make_shared<Order>(order);
    r.error = error;
    d_.pedidosComErro->save(r);
}

void OrderIFoodService::saveOrderErrorIlegivel(const QString &idPedido, const std::string &texto, const QString &error) {
    if (vazio(idPedido)) throw AppException(QStringLiteral("Must not be null"));
    IntegracoesPedidoErrorDto r;
    r.idPedido = idPedido;
    r.integrador = EnumIntegrador::iFood;
    r.pedido = std::make_shared<PedidoIlegivel>(idPedido, texto);
    r.error = error;
    d_.pedidosComErro->save(r);
}

std::optional<IntegracoesPedidoErrorDto> OrderIFoodService::getOrderErrorByOrderId(const QString &idPedido) {
    QueryOptions<IntegracoesPedidoErrorDto> o;
    o.where = QStringLiteral("id_pedido = ?");
    o.whereArgs = {idPedido};
    auto rows = d_.pedidosComErro->getAll(o);
    if (rows.empty()) return std::nullopt;
    // If several rows match, the first one returned is used.
    return std::move(rows.front());
}

void OrderIFoodService::updateOrderError(IntegracoesPedidoErrorDto record) { d_.pedidosComErro->update(record); }

void OrderIFoodService::deleteOrderErrorByOrderId(const QString &idPedido) {
    // Looks the record up first, so no delete is issued for an order without one.
    if (getOrderErrorByOrderId(idPedido)) d_.pedidosComErro->deleteByIdPedido(idPedido);
}

// Default for implementations that do not override it; OrderIFoodService does.
VendaDto IOrderIFoodService::restoreOrder(const VendaDto &, const QString &) {
    throw AppException(QStringLiteral("A restauração de um pedido cancelado pelo iFood não está disponível."));
}

VendaDto OrderIFoodService::restoreOrder(const VendaDto &cancelada, const QString &motivo) {
    VendaDto venda = VendaRepositoryLocal::pedidoIFoodRestaurado(cancelada, QDateTime::currentDateTime());
    // The refusal goes in front of the existing observation, separated by a blank line; a missing
    // observation counts as empty text.
    venda.observacao = QStringLiteral("O iFood recusou o cancelamento deste pedido. Motivo:\n\"%1\"\n\n").arg(motivo) +
                       venda.observacao.value_or(QString());
    // Through the sale service: the cloud copy, deleted with the sale, comes
    // back first; the restore and the note are then stored in one transaction.
    auto vendas = d_.vendas;
    // The lambda holds the repository pointer and a copy of the cancelled sale, so it does not
    // depend on this function's locals when it is called.
    return d_.vendaService()->saveOrUpdateJunto(std::move(venda), [vendas, cancelada](Transaction &) {
        vendas->restorePedidoIFood(cancelada);
    });
}

// Unlike get, this lets the exceptions of Order::fromJson through unchanged.
std::shared_ptr<const IIntegracoesPedido> OrderIFoodService::lerPedidoGuardado(const Json &json) {
    return std::make_shared<Order>(Order::fromJson(json));
}
