#pragma once

#include "app/modules/administrativo/catalogo_online/services/configuracao_catalogo_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/catalogo_online/config_catalogo_contract.h"

// Pulled catalogue settings move the catalogue's order poller to the
// terminal they name.
class CatalogoOnlineSincService : public BaseSincService<ConfiguracaoCatalogoDto, ConfigCatalogoContract,
                                                         ConfiguracaoCatalogoRepositoryLocal, ICatalogoOnlineSincService> {
public:
    explicit CatalogoOnlineSincService(
        std::shared_ptr<ConfiguracaoCatalogoRepositoryLocal> r = std::make_shared<ConfiguracaoCatalogoRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("ConfiguracoesCatalogo"); }
    QString getDescricaoEntidade() const override {
        return QStringLiteral("configurações do Catálogo Online e Menu Digital");
    }
    void depoisDeSalvar(const ConfiguracaoCatalogoDto &config) override;
    void patch(const JsonPatchDocument &document) override { updatePatch(document); }
};
