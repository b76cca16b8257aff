/*
 * Holds the fee being edited and turns a save or a deletion into staged operations: the service
 * does the writing, then a finishing step updates this state, tells the list and closes the page.
 * The direct save and deleteRecord run those same stages on the spot, so both ways end alike. The
 * fee must be set before the form reads its initial values.
 */
#pragma once

#include "app/modules/integracoes/delivery/submodules/taxa/controllers/taxa_delivery_busca_controller.h"
#include "app/modules/integracoes/delivery/submodules/taxa/stores/taxa_delivery_store.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/routing/pagina_com_controlador.h"

#include <functional>

// The fee form's state: a save or deletion is told to the list, then the
// form page closes. A refused one leaves both as they were.
class TaxaDeliveryCadastroController : public IScaffoldFormController {
public:
    TaxaDeliveryCadastroController(std::shared_ptr<ITaxaDeliveryService> service,
                                   std::shared_ptr<OnDataChangedController> lista = nullptr, std::function<void()> fechar = {})
        : service_(std::move(service)), lista_(std::move(lista)), fechar_(std::move(fechar)) {}

    std::shared_ptr<TaxaDeliveryStore> taxa = TaxaDeliveryStoreFactory::novo();

    // Replaces the whole store, so a pointer taken from taxa earlier no longer follows the form.
    std::shared_ptr<TaxaDeliveryStore> setTaxaFromDto(const TaxaDeliveryDto &d) {
        taxa = TaxaDeliveryStoreFactory::fromDto(d);
        return taxa;
    }

    void load() override {}
    void save() override { gravacaoEmEtapas().executarAqui(); }
    void deleteRecord() override { exclusaoEmEtapas().executarAqui(); }
    GravacaoEmEtapas gravacaoEmEtapas() override {
        // The fee is copied from the store as the stages are built, so the fields must already be
        // written into it. The write step holds its own reference to the service, while the
        // finishing step uses this controller.
        return gravacaoDe(
            taxa->toDto(), [s = service_](const TaxaDeliveryDto &d) { return s->saveOrUpdate(d); },
            [this](const TaxaDeliveryDto &salva) {
                // Rebuilt from what the service returned, not from what was sent, so the store and
                // the list get the same saved record.
                taxa = TaxaDeliveryStoreFactory::fromDto(salva);
                if (lista_) lista_->notifyOnDataChanged(std::make_shared<TaxaDeliveryDto>(salva), false);
                formChanged = false;
                fechar_();
            });
    }
    GravacaoEmEtapas exclusaoEmEtapas() override {
        return exclusaoDe(
            taxa->toDto(), [s = service_](const TaxaDeliveryDto &d) { s->deleteRecord(d); },
            [this](const TaxaDeliveryDto &d) {
                // The true flag tells the list that the fee is gone; a save passes false.
                if (lista_) lista_->notifyOnDataChanged(std::make_shared<TaxaDeliveryDto>(d), true);
                formChanged = false;
                fechar_();
            });
    }
    // The creation time is what tells a stored fee from a new one.
    bool canDelete() const override { return taxa->base.dataHoraCriado.has_value(); }
    void servirPagina(QWidget *pagina) { fechar_.servir(pagina); }
    QBindable<bool> isLoading() override { return QBindable<bool>(&isLoading_); }
    std::string toString() const {
        return std::string("isLoading: false\nformChanged: ") + (formChanged ? "true" : "false") + "\ntaxa: " +
               taxa->toString() + "\ncanDelete: " + (canDelete() ? "true" : "false");
    }

private:
    std::shared_ptr<ITaxaDeliveryService> service_;
    std::shared_ptr<OnDataChangedController> lista_;
    FecharPagina fechar_;
    QProperty<bool> isLoading_{false};
};
