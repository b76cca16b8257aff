/*
 * Holds the table of known iFood order events and finds entries in it by long name or by short
 * code. The two lookups differ on a miss: get throws, while doCodigo returns nullopt and leaves
 * the decision to its caller. The names are also what the order service compares when it picks a
 * sale's new status, so changing one here affects that match.
 */
#include "app/modules/integracoes/delivery/submodules/ifood/polling/polling_event_type.h"

#include "app/shared/exceptions/app_exception.h"

// Builds a new vector on each call, so callers own the entries and may move from them without
// harming later lookups.
std::vector<PollingEventType> PollingEventType::values() {
    const QString grupo = QStringLiteral("Agrupamento de Pedidos - Uso exclusivo iFood");
    // Each row gives code, name and description in that order. Lookups scan from the top and
    // return the first match, so codes and names must stay unique.
    return {
        {"PLC", "PLACED", "Novo pedido"},
        {"REC", "INTEGRATED", "Pedido recebido"},
        {"CFM", "CONFIRMED", "Pedido Confirmado"},
        {"RTP", "READY_TO_PICKUP", "Pedido pronto para ser retirado"},
        {"CAR", "CANCELLATION_REQUESTED", "Solicitação de cancelamento do pedido"},
        {"CAF", "CANCELLATION_REQUEST_FAILED", "Solicitação de cancelamento negada"},
        {"CAN", "CANCELLED", "Pedido Cancelado"},
        {"DRE", "GOING_TO_ORIGIN", "Entregador se deslocando para retirar pedido"},
        {"NRE", "ARRIVED_AT_ORIGIN", "Entregador chegou para retirar o pedido"},
        {"RTD", "READY_TO_DELIVER", "Pedido pronto para ser retirado"},
        {"CLT", "COLLECTED", "Pedido Coletado"},
        {"DCL", "DISPATCHED", "Pedido saiu para entrega"},
        {"NCL", "DELIVERED", "Pedido Entregue"},
        {"CON", "CONCLUDED", "Pedido Concluído"},
        {"PAA", "PICKUP_AREA_ASSIGNED", "Cliente chegou na vaga para retirar pedido"},
        {"DNO", "DELAY_NOTIFICATION", "Notificação de atraso"},
        {"CPT", "CHANGE_PREPARATION_TIME", "Alteração do Tempo de Preparo do Pedido"},
        {"RDA", "REQUEST_DRIVER_AVAILABILITY", "Verificar disponibilidade de entregador iFood"},
        {"RDR", "REQUEST_DRIVER", "Requisitar entregador iFood"},
        {"RDS", "REQUEST_DRIVER_SUCCESS", "Requisição de entregador iFood aprovada"},
        {"RDF", "REQUEST_DRIVER_FAILED", "Requisição de entregador iFood negada"},
        {"ADR", "ASSIGN_DRIVER", "Entregador alocado"},
        {"CCR", "CONSUMER_CANCELLATION_REQUESTED", "Solicitação de cancelamento do pedido pelo cliente"},
        {"CCA", "CONSUMER_CANCELLATION_ACCEPTED", "Solicitação de cancelamento do pedido pelo cliente aceita"},
        {"CCD", "CONSUMER_CANCELLATION_DENIED", "Solicitação de cancelamento do pedido pelo cliente negada"},
        {"ATG", "ADDED_TO_GROUP", grupo},
        {"EWG", "EXECUTED_WITH_GROUP", grupo},
        {"CWG", "CANCELLED_WITH_GROUP", grupo},
        {"CIG", "COLLECTED_IN_GROUP", grupo},
        {"AWG", "ASSIGNED_WITH_GROUP", grupo},
        {"UPR", "UPDATE_REQUESTED", "(ORDER)\tRequisição de alteração de informação do pedido - Uso exclusivo iFood"},
        {"UPD", "UPDATE_DENIED", "(ORDER)\tRequisição de alteração de informação do pedido negada - Uso exclusivo iFood"},
        {"UPT", "UPDATED", "(ORDER)\tPedido alterado - Uso exclusivo iFood"},
        {"BOA", "BOX_ASSIGNED", "Pedido pode ser colocado no Box"},
        {"RPS", "RECOMMENDED_PREPARATION_START", "Recomendação para iniciar o preparo do pedido"},
    };
}

// The comparison is exact and case-sensitive: "PLACED" is found, "placed" throws.
PollingEventType PollingEventType::get(const QString &name) {
    // The temporary vector lives until the loop ends, and the non-const reference lets the
    // matching entry be moved out instead of copied.
    for (PollingEventType &t : values())
        if (t.name == name) return std::move(t);
    throw AppException(QStringLiteral("Tipo de evento do iFood desconhecido: \"%1\".").arg(name));
}

std::optional<PollingEventType> PollingEventType::doCodigo(const QString &code) {
    // "CARF" is looked up as "CAF", so both give CANCELLATION_REQUEST_FAILED, and the entry
    // returned carries the code "CAF".
    const QString procurado = code == QLatin1String("CARF") ? QStringLiteral("CAF") : code;
    for (PollingEventType &t : values())
        if (t.code == procurado) return std::move(t);
    return std::nullopt;
}

// Compares the name alone, ignoring code and description; an empty list gives false.
bool PollingEventType::contains(const QString &name, const std::vector<PollingEventType> &types) {
    for (const PollingEventType &t : types)
        if (t.name == name) return true;
    return false;
}
