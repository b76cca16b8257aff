#pragma once

#include "app/modules/pdv/submodules/venda/repositories/venda_filhos_externos.h"
#include "app/modules/pdv/submodules/venda/services/venda_sinc_service.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/enums/enum_operacao_transferencia.h"

#include <QVariantMap>

class Batch;

// The records of item lines that reached a sale from another sale (table
// venda_item_transferencia). Rows are written by the item move and by the
// merge of services, never changed afterwards. The sale's full load reads
// them through this repository as its transfer reader
// (VendaFilhosExternos::transferencia).
class IVendaItemTransferenciaRepositoryLocal {
public:
    virtual ~IVendaItemTransferenciaRepositoryLocal() = default;
    virtual std::vector<VendaItemTransferenciaDto> getByIdVendaItem(const QString &idVendaItem) const = 0;
    virtual std::optional<VendaItemTransferenciaDto> getById(const QString &id) const = 0;
};

class VendaItemTransferenciaRepositoryLocal : public IVendaItemTransferenciaRepositoryLocal,
                                              public IVendaItemTransferenciaGravacao,
                                              public IVendaLeitorJuncao {
public:
    static QString getTableName() { return QStringLiteral("venda_item_transferencia"); }
    static void create(Batch &batch);
    static QString sqlCreateTable();
    static QString sqlCreateIndex();

    QVariantMap toMap(const VendaItemTransferenciaDto &r) const;
    // A code of `operacao` that no value has fails the read.
    VendaItemTransferenciaDto fromMap(const QVariantMap &row) const;
    // A row of the sale query, whose transfer columns carry the prefix
    // "venda_item_transferencia_".
    VendaItemTransferenciaDto fromMapVendaItem(const QVariantMap &row) const;
    void validate(const VendaItemTransferenciaDto &r) const;

    // The sale query's part: the live record of each item line, prefixed columns.
    QString colunasFull() const override;
    QString juncaoFull(bool deleted) const override;
    // Attaches the joined record to the item line it names.
    void lerFull(VendaDto &venda, const QVariantMap &row) const override;

    // Fills new base fields when it has none; validates first.
    void saveInTransaction(VendaItemTransferenciaDto &registro, Transaction &txn) override;
    std::vector<VendaItemTransferenciaDto> getByIdVendaItem(const QString &idVendaItem) const override;
    std::optional<VendaItemTransferenciaDto> getById(const QString &id) const override;
};
