/*
 * Declares the local store of products: an interface with the product-specific reads and writes,
 * and a class that implements it on top of the generic parent-table repository. Records and rows
 * are converted by toMap and fromMap, while getFull and getFullJoin answer products together with
 * their related data. Writes that take a Transaction join a unit of work the caller has opened;
 * those without one are called on their own. Schema creation and triggers are queued on a Batch
 * through static functions, so they need no repository instance.
 */
#pragma once

#include "app/modules/produto/dtos/produto_dto.h"
#include "app/modules/produto/repositories/prod_cod_barras_repository_local.h"
#include "app/modules/produto/repositories/prod_preco_plataforma_repository_local.h"
#include "app/shared/repositories/parent_table_repository_local.h"

// New costs of a product from a stock entry.
struct ProdutoGerenciaCustoDto {
    QString idProduto;
    // The amounts start at 0, so an entry declared without values does not hold indeterminate
    // doubles. A 0 here therefore cannot be told apart from an amount that was not filled in.
    double precoCusto = 0;
    double margem = 0;
    double precoVenda = 0;
};

// Extra tables the product query may join; each is a fixed fragment of code.
enum class ProdutoJoin { nenhum, ncmInvalido };

class IProdutoRepositoryLocal {
public:
    // Virtual, so that deleting an implementation through a pointer to this interface runs the
    // derived destructor.
    virtual ~IProdutoRepositoryLocal() = default;
    virtual qlonglong getProximoCodigoProduto(SqlExecutor *txn = nullptr) const = 0;
    // An empty answer is distinct from a code of 0, so test for presence and not for the value.
    virtual std::optional<int> getCodigoProdutoBalancaEtiquetadoraById(const QString &idProduto,
                                                                       SqlExecutor *txn = nullptr) const = 0;
    // Both filters are optional and independent. ProdutoService passes std::nullopt as the
    // subgroup to ask about a barcode alone.
    virtual bool existsProdutoAtivo(const std::optional<QString> &idSubgrupo,
                                    const std::optional<QString> &codBarras = std::nullopt) const = 0;
    virtual std::vector<ProdutoDto> getByFilters(const std::optional<QString> &codigoBarras,
                                                 bool somenteComEstoqueAbaixoMinimo = false) const = 0;
    virtual std::vector<ProdutoDto> getByListCodigoBarras(const QStringList &codigos) const = 0;
    virtual std::vector<ProdutoDto> getProdutosByIdPontoImpressao(const QString &id) const = 0;
    virtual std::vector<ProdutoDto> produtosConfiguradosEmOutroPontoImpressao(const QString &id) const = 0;
    virtual std::vector<ProdutoDto> getProdutosComNcmInvalido() const = 0;
    virtual std::vector<ProdutoDto> getProdutosVendidoNoIFood() const = 0;
    // The transaction is a required reference: ProdutoService updates a whole list of products
    // inside a single one.
    virtual void updateNcm(const ProdutoDto &produto, Transaction &txn) = 0;
    virtual void updateCest(const ProdutoDto &produto, Transaction &txn) = 0;
    virtual void updateIdIFood(const ProdutoDto &produto) = 0;
    virtual void removerTodosIdIFood() = 0;
    // Leaving the list out is how ProdutoService asks for the general clearing. When it clears
    // chosen products it first checks that its list has entries, so it does not call this with an
    // empty one.
    virtual void removerTodosIdPizzaIFood(const std::optional<QStringList> &idsProdutos = std::nullopt) = 0;
    virtual void recarregarProdutosParaSincronizacaoIFood() = 0;
    virtual void salvarGerenciaCusto(const std::vector<ProdutoGerenciaCustoDto> &custos, Transaction &txn) = 0;
    // The barcode is taken by non-const reference, so the call can write into the caller's record.
    virtual void salvarCodigoBarras(ProdCodBarrasDto &codigo, Transaction &txn) = 0;
    virtual void deletarCodigosBarras(const std::vector<ProdCodBarrasDto> &codigos, Transaction &txn) = 0;
};

// Products (table produto) with their barcodes and platform prices, read with
// unit, group, subgroup and printing point in one query.
class ProdutoRepositoryLocal : public ParentTableRepositoryLocal<ProdutoDto>, public IProdutoRepositoryLocal {
    using Base = ParentTableRepositoryLocal<ProdutoDto>;

public:
    ProdutoRepositoryLocal();

    // Conditions passed to the reads prefix their columns with this name, because the query joins
    // other tables.
    QString getTableName() const override { return QStringLiteral("produto"); }
    QVariantMap toMap(const ProdutoDto &record) const override;
    ProdutoDto fromMap(const QVariantMap &row) const override;
    void validate(const ProdutoDto &record, bool isCargaInicial = false) const override;

    // `where` is SQL written in code with `?` for every value (whereArgs).
    std::vector<ProdutoDto> getFull(const QueryOptions<ProdutoDto> &options = {}) const override;
    // The extra join is picked from an enum, not passed as text, so the caller's SQL is limited to
    // the condition in the options.
    std::vector<ProdutoDto> getFullJoin(const QueryOptions<ProdutoDto> &options, ProdutoJoin join) const;
    // The product row query the full read runs (joins and every column), without its conditions.
    static QString consultaProdutos();

    // The record is a non-const reference in the save and update methods, so what is settled while
    // storing can be written back to the caller's object.
    QString save(ProdutoDto &record, bool isSincronizacao = false) override;
    QString saveInTransaction(ProdutoDto &record, Transaction &txn) override;
    int update(ProdutoDto &record) override;
    int updateInTransaction(ProdutoDto &record, Transaction &txn) override;

    // Pass the open transaction when the number is needed in the middle of one, so that the read
    // can belong to the same unit of work as the rows being written.
    qlonglong getProximoCodigoProduto(SqlExecutor *txn = nullptr) const override;
    std::optional<int> getCodigoProdutoBalancaEtiquetadoraById(const QString &idProduto,
                                                               SqlExecutor *txn = nullptr) const override;
    bool existsProdutoAtivo(const std::optional<QString> &idSubgrupo,
                            const std::optional<QString> &codBarras = std::nullopt) const override;
    std::vector<ProdutoDto> getByFilters(const std::optional<QString> &codigoBarras,
                                         bool somenteComEstoqueAbaixoMinimo = false) const override;
    std::vector<ProdutoDto> getByListCodigoBarras(const QStringList &codigos) const override;
    std::vector<ProdutoDto> getProdutosByIdPontoImpressao(const QString &id) const override;
    std::vector<ProdutoDto> produtosConfiguradosEmOutroPontoImpressao(const QString &id) const override;
    std::vector<ProdutoDto> getProdutosComNcmInvalido() const override;
    std::vector<ProdutoDto> getProdutosVendidoNoIFood() const override;
    void updateNcm(const ProdutoDto &produto, Transaction &txn) override;
    void updateCest(const ProdutoDto &produto, Transaction &txn) override;
    void updateIdIFood(const ProdutoDto &produto) override;
    void removerTodosIdIFood() override;
    void removerTodosIdPizzaIFood(const std::optional<QStringList> &idsProdutos = std::nullopt) override;
    void recarregarProdutosParaSincronizacaoIFood() override;
    void salvarGerenciaCusto(const std::vector<ProdutoGerenciaCustoDto> &custos, Transaction &txn) override;
    void salvarCodigoBarras(ProdCodBarrasDto &codigo, Transaction &txn) override;
    void deletarCodigosBarras(const std::vector<ProdCodBarrasDto> &codigos, Transaction &txn) override;

    static void create(Batch &batch);
    // Has to run after the table exists, since SQLite refuses to create a trigger on a missing
    // table.
    static void createTrigger(Batch &batch);

private:
    // SQL can bind values but not column names, so `column` must be a name fixed in code and not
    // something a user typed.
    void updateFiscal(const ProdutoDto &produto, Transaction &txn, const QString &column,
                      const std::optional<QString> &value);
    // Const for the repository but not for the record, which is the object that receives the
    // result.
    void readBackCodigoBalanca(ProdutoDto &record, SqlExecutor *txn) const;
    std::shared_ptr<ProdCodBarrasRepositoryLocal> codBarras_;
};
