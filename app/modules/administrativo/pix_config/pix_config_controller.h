#pragma once

#include "app/modules/administrativo/pix_config/services/pix_config_service.h"
#include "app/modules/administrativo/pix_config/stores/pix_config_store.h"
#include "app/shared/components/scaffolds/scaffold_form.h"

#include <QProperty>

#include <functional>
#include <memory>

// The PIX page's state (and, in its own instance, the checkout QR dialog's page index).
class PixConfigController : public IScaffoldFormController {
public:
    explicit PixConfigController(std::shared_ptr<IPixConfigService> service) : service_(std::move(service)) {
        enabled.setBinding([this] {
            return pixConfigStore->caixaHabilitado.value() || pixConfigStore->catalogoHabilitado.value();
        });
    }

    QProperty<int> pageActive{0};
    std::shared_ptr<PixConfigStore> pixConfigStore = std::make_shared<PixConfigStore>(false, false);
    QProperty<bool> enabled;
    bool alterado = false;
    // Whether the digital account already takes PIX in the catalogue (the digital-account settings answer it).
    std::function<bool()> pixHabilitadoContaDigital = [] { return false; };

    EnumTipoChave tipoChave() const { return pixConfigStore->tipoChave.value().value_or(EnumTipoChave::cpfOuCnpj); }
    void setPageViewItemActive(int index) { pageActive = index; }

    void load() override {
        isLoading_ = true;
        struct Fim {
            QProperty<bool> &p;
            ~Fim() { p = false; }
        } fim{isLoading_};
        if (auto r = service_->getFirst()) pixConfigStore->fromDto(*r);
    }
    void save() override { pixConfigStore->fromDto(service_->saveOrUpdate(pixConfigStore->toDto())); }
    void deleteRecord() override {}
    bool canDelete() const override { return false; }
    QBindable<bool> isLoading() override { return QBindable<bool>(&isLoading_); }

private:
    std::shared_ptr<IPixConfigService> service_;
    QProperty<bool> isLoading_{true};
};
