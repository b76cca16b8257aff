/*
 * Works out how a delivery order moves forward, from its status, delivery type and payment data,
 * without keeping any state. The result of proximoStatus() is what descricao() expects: it words
 * the move into a status, so passing the current status would name the step already taken.
 * existeProximaAcao() is a separate check on the whole sale, because proximoStatus() knows nothing
 * of deletion or cancellation.
 */
#include "app/modules/integracoes/delivery/helper/delivery_pedido_status.h"

#include "app/modules/pdv/submodules/venda/stores/venda_store.h"

namespace delivery_status {

std::optional<EnumDeliveryPedidoStatus> proximoStatus(std::optional<EnumDeliveryPedidoStatus> atual,
                                                      std::optional<EnumDeliveryTipoEntrega> tipoEntrega) {
    using S = EnumDeliveryPedidoStatus;
    if (!atual) return S::aberto;
    switch (*atual) {
    case S::aguardandoConfirmacao: return S::aberto;
    case S::aberto: return S::emPreparo;
    case S::emPreparo:
        // The delivery type matters only here. A missing type counts as pick-up, and that path
        // goes from prontoParaRetirar straight to finalizado without passing saiuParaEntrega.
        return tipoEntrega == EnumDeliveryTipoEntrega::entregaNoEndereco ? S::prontoParaEntregar : S::prontoParaRetirar;
    case S::prontoParaRetirar: return S::finalizado;
    case S::prontoParaEntregar: return S::saiuParaEntrega;
    case S::saiuParaEntrega: return S::finalizado;
    case S::finalizado: break;
    }
    return std::nullopt;
}

QString descricao(std::optional<EnumDeliveryPedidoStatus> proximo) {
    using S = EnumDeliveryPedidoStatus;
    if (!proximo) return {};
    switch (*proximo) {
    case S::aberto: return QStringLiteral("CONFIRMAR PEDIDO");
    case S::emPreparo: return QStringLiteral("INICIAR PREPARO");
    case S::prontoParaRetirar:
    case S::prontoParaEntregar: return QStringLiteral("CONCLUIR PREPARO");
    case S::saiuParaEntrega: return QStringLiteral("ENTREGAR");
    case S::finalizado: return QStringLiteral("FINALIZAR");
    // proximoStatus() never returns this status, so it has no action text.
    case S::aguardandoConfirmacao: break;
    }
    return {};
}

bool existeProximaAcao(const VendaStore &venda) {
    const auto &d = venda.delivery.value();
    if (!d) return false;
    // A missing status is not `finalizado`, so such an order still has an action, in line with
    // proximoStatus() answering `aberto` for it.
    if (d->status.value() == EnumDeliveryPedidoStatus::finalizado) return false;
    if (venda.dataHoraDeletado.value()) return false;
    const auto &ifood = d->iFood.value();
    return !(ifood && ifood->canceladoPeloIFood.value().value_or(false));
}

bool ofereceOrdemPagamento(EnumDeliveryPedidoStatus destino, std::optional<EnumDeliveryMomentoCobranca> momento,
                           std::optional<EnumDeliveryFormaPagamentoEntrega> forma) {
    if (destino == EnumDeliveryPedidoStatus::prontoParaRetirar) return momento == EnumDeliveryMomentoCobranca::cobrancaNaEntrega;
    // A missing `momento` is accepted here but refused for pick-up above: with `cartao` and no
    // `momento`, saiuParaEntrega gives true and prontoParaRetirar gives false.
    if (destino == EnumDeliveryPedidoStatus::saiuParaEntrega)
        return (forma == EnumDeliveryFormaPagamentoEntrega::cartao || forma == EnumDeliveryFormaPagamentoEntrega::pix) &&
               momento != EnumDeliveryMomentoCobranca::cobrancaAntecipada;
    return false;
}

}  // namespace delivery_status
