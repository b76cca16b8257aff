#pragma once

#include "app/modules/produto/dtos/prod_grupo_dto.h"
#include "app/shared/repositories/parent_table_repository_local.h"

class IProdSubgrupoRepositoryLocal {
public:
    virtual ~IProdSubgrupoRepositoryLocal() = default;
    virtual void removerTodosIdIFood() = 0;
};

class ProdSubgrupoRepositoryLocal : public ChildTableRepositoryLocal<ProdSubgrupoDto, ProdGrupoDto>,
                                    public IProdSubgrupoRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("prod_subgrupo"); }
    std::vector<ProdSubgrupoDto *> getItens(ProdGrupoDto &grupo) const override;
    QVariantMap toMap(const ProdSubgrupoDto &record) const override;
    ProdSubgrupoDto fromMap(const QVariantMap &row) const override;
    void validate(const ProdSubgrupoDto &record, bool isCargaInicial = false) const override;
    void removerTodosIdIFood() override;

    static void create(Batch &batch);
    static void createTrigger(Batch &batch);
};

class IProdGrupoRepositoryLocal {
public:
    virtual ~IProdGrupoRepositoryLocal() = default;
    virtual void removerTodosIdIFood() = 0;
    virtual void updateIdIFood(const ProdGrupoDto &grupo) = 0;
};

// Groups (prod_grupo) stored together with their subgroups (prod_subgrupo).
// A group whose subgroups are all deleted is still read (with an empty list),
// so it stays visible and can be given new subgroups.
class ProdGrupoRepositoryLocal : public ParentTableRepositoryLocal<ProdGrupoDto>, public IProdGrupoRepositoryLocal {
public:
    ProdGrupoRepositoryLocal();
    QString getTableName() const override { return QStringLiteral("prod_grupo"); }
    QVariantMap toMap(const ProdGrupoDto &record) const override;
    ProdGrupoDto fromMap(const QVariantMap &row) const override;
    void validate(const ProdGrupoDto &record, bool isCargaInicial = false) const override;
    // `where` is SQL from code over prod_grupo / prod_subgrupo columns; it
    // restricts the subgroups listed in each group.
    std::vector<ProdGrupoDto> getFull(const QueryOptions<ProdGrupoDto> &options = {}) const override;
    void removerTodosIdIFood() override;
    void updateIdIFood(const ProdGrupoDto &grupo) override;

    static void create(Batch &batch);
    static void createTrigger(Batch &batch);

private:
    std::shared_ptr<ProdSubgrupoRepositoryLocal> subgrupos_;
};
