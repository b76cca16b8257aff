#pragma once

#include "app/modules/estoque/submodules/nota_fiscal_compra/dtos/nota_fiscal_compra_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class INotaFiscalCompraRepositoryLocal {
public:
    virtual ~INotaFiscalCompraRepositoryLocal() = default;
    // Rows of the list, newest emission first. Refuses an inverted period.
    virtual std::vector<NotaFiscalCompraSimpleDto> filtrar(const std::optional<QDateTime> &dataHoraInicial,
                                                           const std::optional<QDateTime> &dataHoraFinal,
                                                           const std::vector<EnumSituacaoNotaFiscalCompra> &situacoes,
                                                           bool deleted = false,
                                                           const std::optional<QString> &id = std::nullopt) const = 0;
    // The live invoice whose key is exactly this text (no trimming).
    virtual std::optional<NotaFiscalCompraDto> getByChaveAcesso(const QString &chaveAcesso) const = 0;
    // Summaries still waiting for their manifestation.
    virtual std::vector<NotaFiscalCompraDto> getAllNotasSemManifestacao() const = 0;
    virtual void updateManifestacaoRealizada(const QString &idNotaFiscalCompra, Transaction &txn, bool realizada) = 0;
};

// Purchase invoices (table nota_fiscal_compra). A live access key is unique
// after trimming (its triggers), and a deleted row keeps no document.
class NotaFiscalCompraRepositoryLocal : public SingleTableRepositoryLocal<NotaFiscalCompraDto>,
                                        public INotaFiscalCompraRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("nota_fiscal_compra"); }
    QVariantMap toMap(const NotaFiscalCompraDto &record) const override;
    NotaFiscalCompraDto fromMap(const QVariantMap &row) const override;

    std::vector<NotaFiscalCompraSimpleDto> filtrar(const std::optional<QDateTime> &dataHoraInicial,
                                                   const std::optional<QDateTime> &dataHoraFinal,
                                                   const std::vector<EnumSituacaoNotaFiscalCompra> &situacoes,
                                                   bool deleted = false,
                                                   const std::optional<QString> &id = std::nullopt) const override;
    std::optional<NotaFiscalCompraDto> getByChaveAcesso(const QString &chaveAcesso) const override;
    std::vector<NotaFiscalCompraDto> getAllNotasSemManifestacao() const override;
    void updateManifestacaoRealizada(const QString &idNotaFiscalCompra, Transaction &txn, bool realizada) override;

    static void create(Batch &batch);
    static void createTrigger(Batch &batch);
};
