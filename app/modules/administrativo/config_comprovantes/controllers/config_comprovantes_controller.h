/*
 * Connects the form scaffold to the receipt settings: load() and save() go through the service,
 * and the public store holds the edits in between.
 */
#pragma once

#include "app/modules/administrativo/config_comprovantes/factories/config_comprovantes_factory.h"
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/shared/components/scaffolds/scaffold_form.h"

#include <memory>

// The receipt settings page's state: loads the stored row, saves the edits.
class ConfigComprovantesController : public IScaffoldFormController {
public:
    explicit ConfigComprovantesController(std::shared_ptr<IConfigComprovantesService> service,
                                          std::shared_ptr<ConfigComprovantesStore> store = ConfigComprovantesFactory::newStore())
        : service_(std::move(service)), config(std::move(store)) {}

    void load() override;
    void save() override;
    // The settings are never deleted.
    void deleteRecord() override;
    bool canDelete() const override { return false; }
    // Points into this object, so it must not be used after the controller is gone.
    QBindable<bool> isLoading() override { return QBindable<bool>(&isLoading_); }
    QString toString() const;

private:
    std::shared_ptr<IConfigComprovantesService> service_;

public:
    // load() may replace this pointer, so read it again afterwards instead of keeping an earlier
    // copy.
    std::shared_ptr<ConfigComprovantesStore> config;

private:
    QProperty<bool> isLoading_{false};
};
