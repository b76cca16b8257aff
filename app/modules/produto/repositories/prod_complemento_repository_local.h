/*
 * Declares the storage of complements and their options as a parent repository and a child
 * repository. The parent creates the child and passes it to its base class, while the interface
 * between them exposes the operations specific to complements.
 */
#pragma once

#include "app/modules/produto/dtos/prod_complemento_dto.h"
#include "app/shared/repositories/parent_table_repository_local.h"

// Works on the options of one complement at a time: getItens() hands out the elements held in the
// ProdComplementoDto, so that record must outlive the pointers.
class ProdComplementoItemRepositoryLocal : public ChildTableRepositoryLocal<ProdComplementoItemDto, ProdComplementoDto> {
public:
    QString getTableName() const override { return QStringLiteral("prod_complemento_item"); }
    std::vector<ProdComplementoItemDto *> getItens(ProdComplementoDto &complemento) const override;
    QVariantMap toMap(const ProdComplementoItemDto &record) const override;
    ProdComplementoItemDto fromMap(const QVariantMap &row) const override;
    void removerTodosIdIFood();

    static void create(Batch &batch);
    static void createTrigger(Batch &batch);
};

class IProdComplementoRepositoryLocal {
public:
    virtual ~IProdComplementoRepositoryLocal() = default;
    virtual std::vector<ProdComplementoDto> getByIdSubgrupo(const QString &idSubgrupo, bool deleted = false) const = 0;
    // The default argument is repeated in the override, because C++ takes defaults from the static
    // type of the call; keep both equal.
    virtual void removerTodosIdIFood(const std::optional<QStringList> &idsComplementos = std::nullopt) = 0;
};

// Complements of a subgroup (prod_complemento) with their options
// (prod_complemento_item), stored together.
class ProdComplementoRepositoryLocal : public ParentTableRepositoryLocal<ProdComplementoDto>,
                                       public IProdComplementoRepositoryLocal {
public:
    ProdComplementoRepositoryLocal();
    QString getTableName() const override { return QStringLiteral("prod_complemento"); }
    QVariantMap toMap(const ProdComplementoDto &record) const override;
    ProdComplementoDto fromMap(const QVariantMap &row) const override;
    void validate(const ProdComplementoDto &record, bool isCargaInicial = false) const override;
    // Complements with their options; one whose options are all deleted is
    // left out unless `deleted`.
    std::vector<ProdComplementoDto> getFull(const QueryOptions<ProdComplementoDto> &options = {}) const override;
    std::vector<ProdComplementoDto> getByIdSubgrupo(const QString &idSubgrupo, bool deleted = false) const override;
    void removerTodosIdIFood(const std::optional<QStringList> &idsComplementos = std::nullopt) override;

    static void create(Batch &batch);
    static void createTrigger(Batch &batch);

private:
    // The same object as the first child held by the base class, kept under its concrete type
    // because removerTodosIdIFood() is declared there.
    std::shared_ptr<ProdComplementoItemRepositoryLocal> itens_;
};
