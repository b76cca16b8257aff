/*
 * Holds the fee being edited in an observable store and turns it into the save and delete
 * operations of the form. Both operations start from a DTO taken from the store, hand it to the
 * service and finish with a step that informs the list. save and deleteRecord run these same
 * operations on the spot.
 */
#pragma once

#include "app/modules/administrativo/config_taxa_servico/services/taxa_servico_service.h"
#include "app/modules/administrativo/config_taxa_servico/stores/taxa_servico_store.h"
#include "app/shared/components/list/on_data_changed_controller.h"
#include "app/shared/components/scaffolds/scaffold_form.h"

// The fee edit page's state; saves and deletions are reported to the list.
class ConfigTaxaServicoCadastroController : public IScaffoldFormController {
public:
    ConfigTaxaServicoCadastroController(std::shared_ptr<ITaxaServicoService> service,
                                        std::shared_ptr<OnDataChangedController> lista = nullptr)
        : service_(std::move(service)), lista_(std::move(lista)) {}

    std::shared_ptr<TaxaServicoStore> taxa = TaxaServicoStoreFactory::novo();

    void setTaxaFromDto(const TaxaServicoDto &d) { taxa = TaxaServicoStoreFactory::fromDto(d); }

    void load() override {}
    void save() override { gravacaoEmEtapas().executarAqui(); }
    void deleteRecord() override { exclusaoEmEtapas().executarAqui(); }
    GravacaoEmEtapas gravacaoEmEtapas() override {
        // The work step holds its own copy of the service pointer and doesn't touch the
        // controller. The completion step captures this, so the controller must still be alive
        // when it runs.
        return gravacaoDe(
            taxa->toDto(), [s = service_](const TaxaServicoDto &d) { return s->saveOrUpdateTaxa(d); },
            [this](const TaxaServicoDto &salvo) {
                // The whole store object is replaced by one built from the service's answer, so a
                // further save starts from the stored base fields. Don't keep a pointer to the old
                // store across a save.
                taxa = TaxaServicoStoreFactory::fromDto(salvo);
                if (lista_) lista_->notifyOnDataChanged(std::make_shared<TaxaServicoDto>(salvo), false);
            });
    }
    GravacaoEmEtapas exclusaoEmEtapas() override {
        return exclusaoDe(
            taxa->toDto(), [s = service_](const TaxaServicoDto &d) { s->deleteTaxa(d); },
            [this](const TaxaServicoDto &d) {
                // The flag tells the list that the fee was removed; a save passes false.
                if (lista_) lista_->notifyOnDataChanged(std::make_shared<TaxaServicoDto>(d), true);
            });
    }
    // A fee without a creation time counts as not yet stored and can't be deleted.
    bool canDelete() const override { return taxa->base.dataHoraCriado.has_value(); }
    QBindable<bool> isLoading() override { return QBindable<bool>(&isLoading_); }

private:
    std::shared_ptr<ITaxaServicoService> service_;
    std::shared_ptr<OnDataChangedController> lista_;
    QProperty<bool> isLoading_{false};
};
