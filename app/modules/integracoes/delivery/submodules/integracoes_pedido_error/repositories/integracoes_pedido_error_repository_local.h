#pragma once

#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/dtos/integracoes_pedido_error_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

#include <functional>
#include <vector>

// The failed imports of every integration (table integracoes_pedido_error).
// Not synchronised: each terminal keeps its own. A second live row of the same
// order and origin is refused by the table's trigger.
class IntegracoesPedidoErrorRepositoryLocal : public SingleTableRepositoryLocal<IntegracoesPedidoErrorDto> {
public:
    using Json = nlohmann::ordered_json;
    // Reads a stored iFood order; none until the iFood integration gives it,
    // and then an iFood row cannot be listed.
    using LeitorPedido = std::function<std::shared_ptr<const IIntegracoesPedido>(const Json &)>;

    explicit IntegracoesPedidoErrorRepositoryLocal(LeitorPedido leitorIFood = {}) : leitorIFood_(std::move(leitorIFood)) {}

    QString getTableName() const override { return QStringLiteral("integracoes_pedido_error"); }
    QVariantMap toMap(const IntegracoesPedidoErrorDto &record) const override;
    IntegracoesPedidoErrorDto fromMap(const QVariantMap &row) const override;

    // Live rows of the given origins (every origin for an empty list).
    int getQtdPedidosComErro(const std::vector<EnumIntegrador> &integradores) const;
    std::vector<IntegracoesPedidoErrorDto> getByIntegradores(const std::vector<EnumIntegrador> &integradores) const;
    // Marks deleted every row of that order id, of any origin, removed or not;
    // answers the rows changed.
    int deleteByIdPedido(const QString &idPedido);

    static void create(Batch &batch);
    static void createTrigger(Batch &batch);

private:
    LeitorPedido leitorIFood_;
};
