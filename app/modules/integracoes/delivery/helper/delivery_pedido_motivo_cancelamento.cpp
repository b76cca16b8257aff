/*
 * Keeps the fixed table of cancellation reasons and derives two sorted sublists from it, split at
 * code 800. Each sublist is filtered from values() on first use and then kept for the rest of the
 * run, so callers get a reference that stays valid and the sorting is done once. paraStatus() only
 * picks between the two.
 */
#include "app/modules/integracoes/delivery/helper/delivery_pedido_motivo_cancelamento.h"

#include <algorithm>

namespace {

// Form D splits a letter such as "Á" into "A" and a combining mark; dropping the marks turns "ÁREA
// DE RISCO" into "AREA DE RISCO".
QString semAcentos(const QString &s) {
    QString r;
    for (const QChar c : s.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) r += c;
    return r;
}

std::vector<DeliveryPedidoMotivoCancelamento> filtrar(bool confirmado) {
    std::vector<DeliveryPedidoMotivoCancelamento> r;
    // A text may stand under two codes: 503 fails the test and 803 passes it, so "ITEM
    // INDISPONÍVEL" lands once in each list.
    for (const auto &m : DeliveryPedidoMotivoCancelamento::values())
        if ((m.codigo >= 800) == confirmado) r.push_back(m);
    // QString compares by character code, which would put "ÁREA DE RISCO" after the unaccented
    // texts; stripped, it comes before "CARDÁPIO DESATUALIZADO".
    std::stable_sort(r.begin(), r.end(), [](const auto &a, const auto &b) {
        return semAcentos(a.descricao) < semAcentos(b.descricao);
    });
    return r;
}

}  // namespace

const std::vector<DeliveryPedidoMotivoCancelamento> &DeliveryPedidoMotivoCancelamento::values() {
    static const std::vector<DeliveryPedidoMotivoCancelamento> v{
        {501, QStringLiteral("PROBLEMAS DE SISTEMA")},
        {502, QStringLiteral("PEDIDO EM DUPLICIDADE")},
        {503, QStringLiteral("ITEM INDISPONÍVEL")},
        {504, QStringLiteral("RESTAURANTE SEM MOTOBOY")},
        {505, QStringLiteral("CARDÁPIO DESATUALIZADO")},
        {506, QStringLiteral("PEDIDO FORA DA ÁREA DE ENTREGA")},
        {507, QStringLiteral("CLIENTE GOLPISTA / TROTE")},
        {508, QStringLiteral("FORA DO HORÁRIO DO DELIVERY")},
        {509, QStringLiteral("DIFICULDADES INTERNAS DO RESTAURANTE")},
        {511, QStringLiteral("ÁREA DE RISCO")},
        {512, QStringLiteral("RESTAURANTE ABRIRÁ MAIS TARDE")},
        {513, QStringLiteral("RESTAURANTE FECHOU MAIS CEDO")},
        {803, QStringLiteral("ITEM INDISPONÍVEL")},
        {805, QStringLiteral("RESTAURANTE SEM MOTOBOY")},
        {801, QStringLiteral("PROBLEMAS DE SISTEMA")},
        {804, QStringLiteral("CADASTRO DO CLIENTE INCOMPLETO - CLIENTE NÃO ATENDE")},
        {807, QStringLiteral("PEDIDO FORA DA ÁREA DE ENTREGA")},
        {808, QStringLiteral("CLIENTE GOLPISTA / TROTE")},
        {809, QStringLiteral("FORA DO HORÁRIO DO DELIVERY")},
        {815, QStringLiteral("DIFICULDADES INTERNAS DO RESTAURANTE")},
        {818, QStringLiteral("TAXA DE ENTREGA INCONSISTENTE")},
        {820, QStringLiteral("ÁREA DE RISCO")},
    };
    return v;
}

const std::vector<DeliveryPedidoMotivoCancelamento> &DeliveryPedidoMotivoCancelamento::valuesDeliveryPlaced() {
    static const auto v = filtrar(false);
    return v;
}

const std::vector<DeliveryPedidoMotivoCancelamento> &DeliveryPedidoMotivoCancelamento::valuesDeliveryConfirmed() {
    static const auto v = filtrar(true);
    return v;
}

const std::vector<DeliveryPedidoMotivoCancelamento> &
DeliveryPedidoMotivoCancelamento::paraStatus(std::optional<EnumDeliveryPedidoStatus> status) {
    // An empty optional never equals `aberto`, so an order without a status gets the confirmed
    // list.
    return status == EnumDeliveryPedidoStatus::aberto ? valuesDeliveryPlaced() : valuesDeliveryConfirmed();
}
