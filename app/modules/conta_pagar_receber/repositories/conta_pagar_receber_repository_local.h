#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_auxiliares_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IContaPagarReceberRepositoryLocal {
public:
    virtual ~IContaPagarReceberRepositoryLocal() = default;
    // Open receivables (no live receipt points at them), optionally of one
    // sale and/or one customer, by due date.
    virtual std::vector<ContaPagarReceberDto> getAllContas(const std::optional<QString> &idVenda = std::nullopt,
                                                           SqlExecutor *txn = nullptr,
                                                           const std::optional<QString> &idCliente = std::nullopt) const = 0;
};

// Receivables of sales (table conta_pagar_receber). A partial unique index
// keeps one live receivable per store-credit payment line among the rows
// created after it came into being.
class ContaPagarReceberRepositoryLocal : public SingleTableRepositoryLocal<ContaPagarReceberDto>,
                                         public IContaPagarReceberRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("conta_pagar_receber"); }
    QVariantMap toMap(const ContaPagarReceberDto &record) const override;
    ContaPagarReceberDto fromMap(const QVariantMap &row) const override;
    // A row of the sale query, whose receivable columns carry the
    // "conta_pagar_receber_" prefix and the "_venda" suffix.
    ContaPagarReceberDto fromMapVenda(const QVariantMap &row) const;
    void validate(const ContaPagarReceberDto &record, bool isCargaInicial = false) const override;

    std::vector<ContaPagarReceberDto> getAllContas(const std::optional<QString> &idVenda = std::nullopt,
                                                   SqlExecutor *txn = nullptr,
                                                   const std::optional<QString> &idCliente = std::nullopt) const override;
    // Whether the sale has any live receivable, received or not.
    bool existeContaDaVenda(const QString &idVenda, SqlExecutor *txn = nullptr) const;
    // Removes every receivable that belongs to a sale (the removal of all sales).
    void deleteAllByVendas();

    static void create(Batch &batch);
    // The index statement with its cut-off: rows created earlier are exempt.
    static QString indiceUnico(const QDateTime &corte);
};
