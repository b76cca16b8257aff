#pragma once

#include "app/modules/administrativo/catalogo_online/services/configuracao_catalogo_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/catalogo_online/config_catalogo_contract.h"

// Pulled catalogue settings move the catalogue's order poller to the
// terminal they name, and keep the terminal's own order cursor when it is ahead.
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
    // The new-orders cursor moves here first and reaches the cloud later: a
    // copy pulled (or saved elsewhere) before that never takes it back.
    void antesDeSalvar(ConfiguracaoCatalogoDto &config) override;
    void depoisDeSalvar(const ConfiguracaoCatalogoDto &config) override;
    // Only a cursor move queues this row: the cursor goes alone, so that the
    // settings another terminal saved meanwhile are not written over; a row
    // the cloud does not hold yet goes whole.
    void sincToCloud(const SincronizacaoDto &entry) override;
};
