#pragma once

#include "app/modules/administrativo/sincronizacao/dtos/sincronizacao_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

#include <vector>

// The change queue. It is written only by the queue triggers and by the four
// set-based inserts of an initial upload; the sync cycle reads it in key order
// and deletes each entry once sent.
class ISincronizacaoRepositoryLocal {
public:
    virtual ~ISincronizacaoRepositoryLocal() = default;
    // The entries matching the filter (all without one), in key order.
    virtual std::vector<SincronizacaoDto> getFull(const QString &where = {}, const QVariantList &whereArgs = {}) const = 0;
    virtual std::vector<SincronizacaoDto> getByIdEntidade(const QString &idEntidade) const = 0;
    virtual void delete_(const SincronizacaoDto &entry) = 0;
    // On the given transaction, or on the shared connection.
    virtual void deleteAll(Transaction *txn) = 0;
    // The initial entries of an upload, each in the caller's transaction.
    virtual void criarSincronizacaoInicialVendas(Transaction &txn) = 0;
    virtual void criarSincronizacaoInicialContasReceberAvulsas(Transaction &txn) = 0;
    virtual void criarSincronizacaoInicialFotos(Transaction &txn) = 0;
    virtual void criarSincronizacaoInicialVinculoVendasNotasFiscais(Transaction &txn) = 0;
};

class SincronizacaoRepositoryLocal : public SingleTableRepositoryLocal<SincronizacaoDto>, public ISincronizacaoRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("sincronizacao"); }
    QString getIdColumnName() const override { return QStringLiteral("id_sincronizacao"); }
    QVariantMap toMap(const SincronizacaoDto &entry) const override;
    SincronizacaoDto fromMap(const QVariantMap &row) const override;

    static void create(Batch &batch);
    // The queue triggers of one table ("venda" gets the three sale triggers).
    static void createTrigger(Batch &batch, const QString &table);

    // The queue has no soft-delete column: every row is read.
    std::vector<SincronizacaoDto> getFull(const QueryOptions<SincronizacaoDto> &options) const override;
    std::vector<SincronizacaoDto> getFull(const QString &where = {}, const QVariantList &whereArgs = {}) const override;
    std::vector<SincronizacaoDto> getByIdEntidade(const QString &idEntidade) const override;
    void delete_(const SincronizacaoDto &entry) override;
    void deleteAll(Transaction *txn) override;
    void deleteAll() override { deleteAll(nullptr); }
    // The queue is filled by triggers only.
    void saveInBatch(const std::vector<SincronizacaoDto> &, Batch &) override {}

    void criarSincronizacaoInicialVendas(Transaction &txn) override;
    void criarSincronizacaoInicialContasReceberAvulsas(Transaction &txn) override;
    void criarSincronizacaoInicialFotos(Transaction &txn) override;
    void criarSincronizacaoInicialVinculoVendasNotasFiscais(Transaction &txn) override;
};
