#pragma once

#include "app/modules/estoque/submodules/entrada/dtos/entrada_dto.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/repositories/nota_fiscal_compra_repository_local.h"
#include "app/modules/fornecedor/repositories/fornecedor_repository_local.h"
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/shared/repositories/parent_table_repository_local.h"

// The items of an entry (table entrada_item).
class EntradaItemRepositoryLocal : public ChildTableRepositoryLocal<EntradaItemDto, EntradaDto> {
public:
    QString getTableName() const override { return QStringLiteral("entrada_item"); }
    QVariantMap toMap(const EntradaItemDto &record) const override;
    // Reads the "entrada_item_" columns of a joined row, else the plain ones.
    EntradaItemDto fromMap(const QVariantMap &row) const override;
    void validate(const EntradaItemDto &record, bool isCargaInicial = false) const override;
    std::vector<EntradaItemDto *> getItens(EntradaDto &entrada) const override;

    static void create(Batch &batch);
};

// A version of an entry that a later finalisation or a deletion already
// replaced: a screen that still holds it must read the entry again.
class EntradaAlteradaException : public AppException {
public:
    EntradaAlteradaException() : AppException(QStringLiteral("Esta entrada foi alterada em outra tela. Abra-a novamente.")) {}
};

class IEntradaRepositoryLocal {
public:
    virtual ~IEntradaRepositoryLocal() = default;
    // Entries with their live items (all of them with `deleted`), supplier,
    // invoice and products, newest first; `limit` and `offset` count entries.
    virtual std::vector<EntradaDto> getFull(const QueryOptions<EntradaDto> &options = {}) const = 0;
    virtual std::optional<EntradaDto> getById(const std::optional<QString> &id, bool deleted = false) const = 0;
    // The list of one kind of entry; refuses an inverted period.
    virtual std::vector<EntradaSimpleDto> getEntradasSimple(const std::optional<QDateTime> &dataHoraInicial,
                                                            const std::optional<QDateTime> &dataHoraFinal,
                                                            const std::optional<QString> &idFornecedor,
                                                            EnumTipoEntrada tipoEntrada) const = 0;
    virtual std::optional<EntradaDto> getByIdNotaFiscal(const QString &idNotaFiscalCompra, SqlExecutor *txn = nullptr) const = 0;
    virtual QString saveInTransaction(EntradaDto &entrada, Transaction &txn) = 0;
    virtual int deleteInTransaction(const EntradaDto &entrada, Transaction &txn) = 0;
    virtual bool dataExists(const std::optional<QString> &id, SqlExecutor *on = nullptr) const = 0;
    // Fails with EntradaAlteradaException when the entry's row is soft-deleted.
    virtual void exigirVersaoAtual(const std::optional<QString> &id, SqlExecutor *on = nullptr) const = 0;
};

// Stock entries (table entrada) with their items. Written by the
// finalisation and soft-deleted with their reversing adjustments; not in the
// change queue (the cloud hears of them through its own calls).
class EntradaRepositoryLocal : public ParentTableRepositoryLocal<EntradaDto>, public IEntradaRepositoryLocal {
    using Base = ParentTableRepositoryLocal<EntradaDto>;

public:
    explicit EntradaRepositoryLocal(
        std::shared_ptr<NotaFiscalCompraRepositoryLocal> notas = std::make_shared<NotaFiscalCompraRepositoryLocal>(),
        std::shared_ptr<FornecedorRepositoryLocal> fornecedores = std::make_shared<FornecedorRepositoryLocal>(),
        std::shared_ptr<ProdutoRepositoryLocal> produtos = std::make_shared<ProdutoRepositoryLocal>());

    QString getTableName() const override { return QStringLiteral("entrada"); }
    QVariantMap toMap(const EntradaDto &record) const override;
    // Reads the "entrada_" columns of a joined row, else the plain ones.
    EntradaDto fromMap(const QVariantMap &row) const override;
    void validate(const EntradaDto &record, bool isCargaInicial = false) const override;

    std::vector<EntradaDto> getFull(const QueryOptions<EntradaDto> &options = {}) const override;
    std::optional<EntradaDto> getById(const std::optional<QString> &id, bool deleted = false) const override {
        return Base::getById(id, deleted);
    }
    std::vector<EntradaSimpleDto> getEntradasSimple(const std::optional<QDateTime> &dataHoraInicial,
                                                    const std::optional<QDateTime> &dataHoraFinal,
                                                    const std::optional<QString> &idFornecedor,
                                                    EnumTipoEntrada tipoEntrada) const override;
    std::optional<EntradaDto> getByIdNotaFiscal(const QString &idNotaFiscalCompra, SqlExecutor *txn = nullptr) const override;
    QString saveInTransaction(EntradaDto &entrada, Transaction &txn) override { return Base::saveInTransaction(entrada, txn); }
    int deleteInTransaction(const EntradaDto &entrada, Transaction &txn) override {
        return Base::deleteInTransaction(entrada, txn);
    }
    bool dataExists(const std::optional<QString> &id, SqlExecutor *on = nullptr) const override {
        return Base::dataExists(id, on);
    }
    void exigirVersaoAtual(const std::optional<QString> &id, SqlExecutor *on = nullptr) const override;

    static void create(Batch &batch);

private:
    std::shared_ptr<NotaFiscalCompraRepositoryLocal> notas_;
    std::shared_ptr<FornecedorRepositoryLocal> fornecedores_;
    std::shared_ptr<ProdutoRepositoryLocal> produtos_;
};
