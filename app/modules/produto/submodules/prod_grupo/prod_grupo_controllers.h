#pragma once

#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/modules/produto/stores/prod_sub_registros_stores.h"
#include "app/shared/components/list/i_default_list_controller.h"
#include "app/shared/components/scaffolds/scaffold_form.h"

#include <QProperty>

#include <functional>
#include <memory>

// Queues a stored record for the next iFood menu push ("prod_grupo",
// "prod_subgrupo"). The iFood integration supplies it; without one nothing
// is queued.
class IFilaSincronizacaoIFood {
public:
    virtual ~IFilaSincronizacaoIFood() = default;
    virtual void gerarSincronizacaoIFood(const QString &nomeEntidade, const QString &idEntidade) = 0;
};

// The group list: groups by description (plain character order, absent
// first), searched word by word in the description or a subgroup's whole
// description.
class ProdGrupoController : public IDefaultListController {
public:
    explicit ProdGrupoController(std::shared_ptr<ProdGrupoService> service) : service_(std::move(service)) {}
    Records fetch() override;
    Records where(const Records &all, const QString &search) override;
    void sort(Records &all) override;
    void onTap(const RecordPtr &record) override;
    void addItem() override;

private:
    std::shared_ptr<ProdGrupoService> service_;
};

// The subgroups of one group, for choosing one; a new subgroup is stored at
// once with its whole group.
class ProdSubgrupoController : public IDefaultListController {
public:
    ProdSubgrupoController(std::shared_ptr<ProdGrupoService> service, ProdGrupoDto grupo)
        : service_(std::move(service)), grupo_(std::move(grupo)) {}
    Records fetch() override;
    Records where(const Records &all, const QString &search) override;
    void sort(Records &all) override;
    void onTap(const RecordPtr &) override {}
    void addItem() override {}
    // Appends the subgroup to the group and stores the group; answers the
    // stored subgroup. On failure the held group stays as it was.
    ProdSubgrupoDto saveOrUpdate(const ProdSubgrupoDto &subgrupo);
    // saveOrUpdate in two steps: the group written with the subgroup (any
    // thread; nothing held changes), then taken as the held group.
    ProdGrupoDto gravar(const ProdSubgrupoDto &subgrupo) const;
    ProdSubgrupoDto aplicar(const ProdGrupoDto &salvo, const ProdSubgrupoDto &subgrupo);
    const ProdGrupoDto &grupo() const { return grupo_; }

private:
    std::shared_ptr<ProdGrupoService> service_;
    ProdGrupoDto grupo_;
};

// One visit of the group form. Subgroup changes stay in memory until save.
class ProdGrupoCadastroController : public IScaffoldFormController {
public:
    ProdGrupoCadastroController(std::shared_ptr<ProdGrupoService> service, std::shared_ptr<ProdGrupoController> lista,
                                std::shared_ptr<ProdutoRepositoryLocal> produtos, std::shared_ptr<IFilaSincronizacaoIFood> ifood)
        : service_(std::move(service)), lista_(std::move(lista)), produtos_(std::move(produtos)), ifood_(std::move(ifood)) {}

    QProperty<std::shared_ptr<ProdGrupoStore>> grupo{ProdGrupoStoreFactory::novo()};
    QProperty<bool> loading{false};

    void load() override {}
    void save() override;
    void deleteRecord() override;
    GravacaoEmEtapas gravacaoEmEtapas() override;
    GravacaoEmEtapas exclusaoEmEtapas() override;
    bool canDelete() const override { return grupo.value()->base.dataHoraCriado.has_value(); }
    QBindable<bool> isLoading() override { return QBindable<bool>(&loading); }

    // "Já existe um subgrupo com esta descrição." for a live subgroup's
    // description (case and surrounding blanks ignored).
    void validaDescricaoSubgrupo(const QString &descricao) const;
    bool existeSubgrupo(const QString &descricao) const;
    void adicionarSubgrupo(const std::shared_ptr<ProdSubgrupoStore> &subgrupo);
    // Refused while a live product uses the subgroup; otherwise marked
    // deleted (soft-deleted when the group is saved).
    void removerSubgrupo(const std::shared_ptr<ProdSubgrupoStore> &subgrupo);
    bool deveSincronizarGrupoComIFood(const ProdGrupoDto &g) const;
    bool deveSincronizarSubgrupoComIFood(const ProdSubgrupoDto &s) const;
    QString toString() const;
    std::function<void()> aoConcluir;

private:
    void filaIFood(const ProdGrupoDto &g);
    std::shared_ptr<ProdGrupoService> service_;
    std::shared_ptr<ProdGrupoController> lista_;
    std::shared_ptr<ProdutoRepositoryLocal> produtos_;
    std::shared_ptr<IFilaSincronizacaoIFood> ifood_;
};
