/*
 * Holds the state behind the PIX settings form and connects it to the services. load() fills the
 * existing stores from the first record of each service, and saving sends a DTO taken from the PIX
 * store, then reads the saved record back into it. The `enabled` property is derived from the two
 * switches, so it is never set by hand. The digital-account store is kept beside it to tell
 * whether PIX is already taken there.
 */
#pragma once

#include "app/modules/administrativo/config_conta_digital/services/conta_digital_config_service.h"
#include "platform/observable/observable.h"
#include "app/modules/administrativo/config_conta_digital/stores/conta_digital_config_store.h"
#include "app/modules/administrativo/pix_config/services/pix_config_service.h"
#include "app/modules/administrativo/pix_config/stores/pix_config_store.h"
#include "app/shared/components/scaffolds/scaffold_form.h"

#include <QMetaType>
#include <QProperty>

#include <functional>
#include <memory>

// Lets the store travel inside a QVariant, which is how the page hands it back as its result.
Q_DECLARE_METATYPE(std::shared_ptr<PixConfigStore>)

// The PIX page's state (and, in its own instance, the checkout QR dialog's page index).
class PixConfigController : public IScaffoldFormController {
public:
    explicit PixConfigController(std::shared_ptr<IPixConfigService> service,
                                 std::shared_ptr<IContaDigitalConfigService> contaDigitalService = nullptr)
        : service_(std::move(service)), contaDigitalService_(std::move(contaDigitalService)) {
        // Both switches are read before the `||`, which would otherwise skip the catalogue one
        // whenever the counter one is on. The stores already exist here, as member initialisers
        // run before the constructor body.
        observable::bind(enabled, [this] {
            const bool caixa = pixConfigStore->caixaHabilitado.value();
            const bool catalogo = pixConfigStore->catalogoHabilitado.value();
            return caixa || catalogo;
        });
    }

    QProperty<int> pageActive{0};
    // The page's handlers keep the raw pointer of this store, so it is refilled through fromDto()
    // and not replaced.
    std::shared_ptr<PixConfigStore> pixConfigStore = std::make_shared<PixConfigStore>(false, false);
    QProperty<bool> enabled;
    bool alterado = false;
    // The digital-account settings: whether the account already takes PIX in the catalogue.
    std::shared_ptr<ContaDigitalConfigStore> contaDigitalConfigStore = ContaDigitalConfigStoreFactory::novo();
    bool pixHabilitadoContaDigital() const { return contaDigitalConfigStore->pixHabilitado.value(); }

    // Opens the digital-account page on both stores; `concluido` runs when it
    // closes, after a store it handed back replaced contaDigitalConfigStore.
    using AbrirContaDigital = std::function<void(std::shared_ptr<ContaDigitalConfigStore>, std::shared_ptr<PixConfigStore>,
                                                 std::function<void(std::shared_ptr<ContaDigitalConfigStore>)>)>;
    // When set, it takes the place of the route push in goToConfigContaDigital().
    AbrirContaDigital abrirContaDigital;
    void goToConfigContaDigital(std::function<void()> concluido = {});

    EnumTipoChave tipoChave() const { return pixConfigStore->tipoChave.value().value_or(EnumTipoChave::cpfOuCnpj); }
    void setPageViewItemActive(int index) { pageActive = index; }

    void load() override {
        isLoading_ = true;
        // Clears the loading flag on each way out of load(), including an exception from a
        // service; otherwise the form would stay in its loading state.
        struct Fim {
            QProperty<bool> &p;
            ~Fim() { p = false; }
        } fim{isLoading_};
        // With no record yet, the store keeps its initial values, both switches off.
        if (auto r = service_->getFirst()) pixConfigStore->fromDto(*r);
        if (contaDigitalService_)
            if (auto c = contaDigitalService_->getFirst()) contaDigitalConfigStore->fromDto(*c);
    }
    void save() override { gravacaoEmEtapas().executarAqui(); }
    // The DTO is taken when this is called, so later edits do not reach the record being saved.
    // The service is captured by shared pointer and outlives the controller if need be, but the
    // last step uses `this`.
    GravacaoEmEtapas gravacaoEmEtapas() override {
        return gravacaoDe(
            pixConfigStore->toDto(), [s = service_](const auto &d) { return s->saveOrUpdate(d); },
            [this](const auto &salvo) { pixConfigStore->fromDto(salvo); });
    }
    void deleteRecord() override {}
    bool canDelete() const override { return false; }
    QBindable<bool> isLoading() override { return QBindable<bool>(&isLoading_); }

private:
    std::shared_ptr<IPixConfigService> service_;
    std::shared_ptr<IContaDigitalConfigService> contaDigitalService_;
    // Starts as true, so the form counts as loading even before load() is called.
    QProperty<bool> isLoading_{true};
};
