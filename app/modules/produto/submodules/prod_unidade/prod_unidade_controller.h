#pragma once

#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/modules/produto/stores/prod_sub_registros_stores.h"
#include "app/shared/components/list/i_default_list_controller.h"
#include "app/shared/components/scaffolds/scaffold_form.h"

#include <QProperty>

#include <memory>

// The unit list: live units by description (plain character order, absent
// first), searched word by word in the description or the decimal places.
class ProdUnidadeController : public IDefaultListController {
public:
    explicit ProdUnidadeController(std::shared_ptr<ProdUnidadeService> service) : service_(std::move(service)) {}
    Records fetch() override;
    Records where(const Records &all, const QString &search) override;
    void sort(Records &all) override;
    void onTap(const RecordPtr &record) override;
    void addItem() override;

private:
    std::shared_ptr<ProdUnidadeService> service_;
};

// One visit of the unit form.
class ProdUnidadeCadastroController : public IScaffoldFormController {
public:
    ProdUnidadeCadastroController(std::shared_ptr<ProdUnidadeService> service, std::shared_ptr<ProdUnidadeController> lista)
        : service_(std::move(service)), lista_(std::move(lista)) {}

    QProperty<std::shared_ptr<ProdUnidadeStore>> unidade{ProdUnidadeStoreFactory::novo()};
    QProperty<bool> loading{false};

    void load() override {}
    void save() override;
    GravacaoEmEtapas gravacaoEmEtapas() override;
    GravacaoEmEtapas exclusaoEmEtapas() override;
    void deleteRecord() override;
    bool canDelete() const override { return unidade.value()->base.dataHoraCriado.has_value(); }
    QBindable<bool> isLoading() override { return QBindable<bool>(&loading); }
    QString toString() const;
    // Closes the page after a save or delete.
    std::function<void()> aoConcluir;

private:
    std::shared_ptr<ProdUnidadeService> service_;
    std::shared_ptr<ProdUnidadeController> lista_;
};
