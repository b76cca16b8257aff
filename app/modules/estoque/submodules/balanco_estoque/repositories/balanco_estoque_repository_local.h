#pragma once

#include "app/modules/estoque/submodules/balanco_estoque/dto/balanco_estoque_dto.h"
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/shared/repositories/parent_table_repository_local.h"

// The counted lines (table balanco_estoque_item); written only with their count.
class BalancoEstoqueItemRepositoryLocal : public ChildTableRepositoryLocal<BalancoEstoqueItemDto, BalancoEstoqueDto> {
public:
    QString getTableName() const override { return QStringLiteral("balanco_estoque_item"); }
    QVariantMap toMap(const BalancoEstoqueItemDto &record) const override;
    // Reads the "balanco_estoque_item_" columns of a joined row, else the plain ones.
    BalancoEstoqueItemDto fromMap(const QVariantMap &row) const override;
    void validate(const BalancoEstoqueItemDto &record, bool isCargaInicial = false) const override;
    std::vector<BalancoEstoqueItemDto *> getItens(BalancoEstoqueDto &balanco) const override;

    static void create(Batch &batch);
};

class IBalancoEstoqueRepositoryLocal {
public:
    virtual ~IBalancoEstoqueRepositoryLocal() = default;
    // Counts with their items and full products, newest first; `limit` and
    // `offset` count whole counts; `where` filters the joined rows.
    virtual std::vector<BalancoEstoqueDto> getFull(const QueryOptions<BalancoEstoqueDto> &options = {}) const = 0;
    virtual std::optional<BalancoEstoqueDto> getById(const std::optional<QString> &id, bool deleted = false) const = 0;
    // Counts created in the period (each end optional) with one of the
    // statuses (none: any) and, given a product, only that product's lines.
    virtual std::vector<BalancoEstoqueDto> filtrar(const std::optional<QDateTime> &dataInicial,
                                                   const std::optional<QDateTime> &dataFinal,
                                                   const std::optional<ProdutoDto> &produto,
                                                   const std::vector<EnumStatusBalancoEstoque> &status) const = 0;
    virtual QString saveInTransaction(BalancoEstoqueDto &balanco, Transaction &txn) = 0;
    virtual int updateInTransaction(BalancoEstoqueDto &balanco, Transaction &txn) = 0;
    virtual int deleteInTransaction(const BalancoEstoqueDto &balanco, Transaction &txn) = 0;
    virtual bool dataExists(const std::optional<QString> &id, SqlExecutor *on = nullptr) const = 0;
};

// Stock counts (table balanco_estoque). A finished count is locked by its
// triggers; the tables are not in the change queue: a pending count stays on
// this terminal and only the finishing reaches the cloud.
class BalancoEstoqueRepositoryLocal : public ParentTableRepositoryLocal<BalancoEstoqueDto>, public IBalancoEstoqueRepositoryLocal {
    using Base = ParentTableRepositoryLocal<BalancoEstoqueDto>;

public:
    explicit BalancoEstoqueRepositoryLocal(
        std::shared_ptr<ProdutoRepositoryLocal> produtos = std::make_shared<ProdutoRepositoryLocal>());

    QString getTableName() const override { return QStringLiteral("balanco_estoque"); }
    QVariantMap toMap(const BalancoEstoqueDto &record) const override;
    // Reads the "balanco_estoque_" columns of a joined row, else the plain ones.
    BalancoEstoqueDto fromMap(const QVariantMap &row) const override;
    void validate(const BalancoEstoqueDto &record, bool isCargaInicial = false) const override;

    std::vector<BalancoEstoqueDto> getFull(const QueryOptions<BalancoEstoqueDto> &options = {}) const override;
    std::optional<BalancoEstoqueDto> getById(const std::optional<QString> &id, bool deleted = false) const override {
        return Base::getById(id, deleted);
    }
    std::vector<BalancoEstoqueDto> filtrar(const std::optional<QDateTime> &dataInicial, const std::optional<QDateTime> &dataFinal,
                                           const std::optional<ProdutoDto> &produto,
                                           const std::vector<EnumStatusBalancoEstoque> &status) const override;
    QString saveInTransaction(BalancoEstoqueDto &balanco, Transaction &txn) override {
        return Base::saveInTransaction(balanco, txn);
    }
    int updateInTransaction(BalancoEstoqueDto &balanco, Transaction &txn) override {
        return Base::updateInTransaction(balanco, txn);
    }
    int deleteInTransaction(const BalancoEstoqueDto &balanco, Transaction &txn) override {
        return Base::deleteInTransaction(balanco, txn);
    }
    bool dataExists(const std::optional<QString> &id, SqlExecutor *on = nullptr) const override {
        return Base::dataExists(id, on);
    }

    static void create(Batch &batch);
    static void createTrigger(Batch &batch);
    // The "grupos" column: [{"id": ..., "descricao": ...}, ...].
    static QString gruposToJson(const std::vector<GrupoBalancoEstoqueDto> &grupos);
    static std::vector<GrupoBalancoEstoqueDto> gruposFromJson(const QString &json);

private:
    std::shared_ptr<ProdutoRepositoryLocal> produtos_;
};
