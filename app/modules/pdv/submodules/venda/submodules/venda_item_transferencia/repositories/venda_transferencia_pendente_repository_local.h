#pragma once

#include "app/shared/dtos/base_dto_fields.h"
#include "app/shared/repositories/single_table_repository_local.h"

#include <QString>
#include <QStringList>

#include <optional>

// A move of items between services posted to the cloud and not yet stored
// here: its answer was lost, so the cloud may hold it or not. It stays in the
// shop's file (a restart or another screen must not post it twice) until it is
// settled against the cloud.
struct VendaTransferenciaPendenteDto : IBaseDto {
    BaseDtoFields fields;
    QString idVendaOrigem;
    QString idVendaDestino;
    std::optional<QString> idMesaOrigem;
    std::optional<QString> idMesaDestino;
    // "Mesa 1", "Comanda 5", "#1001": for the messages.
    QString descricaoOrigem;
    QString descricaoDestino;
    // What was asked (the lines and quantities and the destination), to know
    // the same move tried again.
    QString pedido;
    // The lines the move makes in the destination: the cloud holds the move
    // when its destination holds all of them.
    QStringList itensDestino;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};

// Table venda_transferencia_pendente: this terminal's own, never synchronised.
// A settled move is soft-deleted.
class VendaTransferenciaPendenteRepositoryLocal : public SingleTableRepositoryLocal<VendaTransferenciaPendenteDto> {
public:
    QString getTableName() const override { return QStringLiteral("venda_transferencia_pendente"); }
    QVariantMap toMap(const VendaTransferenciaPendenteDto &record) const override;
    VendaTransferenciaPendenteDto fromMap(const QVariantMap &row) const override;

    // The unsettled moves whose origin or destination is one of these sales
    // or tables (every one when both lists are empty), oldest first.
    std::vector<VendaTransferenciaPendenteDto> pendentes(const QStringList &idsVenda = {}, const QStringList &idsMesa = {}) const;

    static void create(Batch &batch);
};
