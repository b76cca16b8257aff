/*
 * Holds the state behind the checkout-scale page: the store being edited, the lists of choices and
 * the loading flag. load can swap the store for another object, so code that runs after a load
 * must go through balancaCheckoutConfig again instead of keeping an older pointer.
 */
#pragma once

#include "app/modules/administrativo/balanca_checkout_config/services/balanca_checkout_config_service.h"
#include "app/modules/administrativo/balanca_checkout_config/stores/balanca_checkout_config_store.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/routing/pagina_com_controlador.h"

#include <QProperty>
#include <QStringList>

#include <functional>
#include <memory>

// The checkout-scale settings page: the stored row (or the defaults) and the
// ports, baud rates and data bits offered.
class BalancaCheckoutConfigController : public IScaffoldFormController {
public:
    explicit BalancaCheckoutConfigController(std::shared_ptr<IBalancaCheckoutConfigService> service,
                                             std::function<void()> fechar = {});

    QProperty<bool> loading{false};
    // Starts with the defaults, which stay in place when no row is stored.
    std::shared_ptr<BalancaCheckoutConfigStore> balancaCheckoutConfig = BalancaCheckoutConfigStoreFactory::padrao();
    QProperty<QStringList> portasDisponiveis;
    QProperty<QList<int>> baudRatesDisponiveis;
    QProperty<QList<int>> bitsDisponiveis;

    void load() override;
    void save() override;
    void deleteRecord() override;
    // Goes with deleteRecord, which throws on every call.
    bool canDelete() const override { return false; }
    // A view of loading itself, so observers see the changes made by load and save.
    QBindable<bool> isLoading() override { return QBindable<bool>(&loading); }

    void carregarPortasSeriais();
    void carregarBaudRates();
    void carregarBits();

    void servirPagina(QWidget *pagina) { fechar_.servir(pagina); }

private:
    std::shared_ptr<IBalancaCheckoutConfigService> service_;
    FecharPagina fechar_;
};
