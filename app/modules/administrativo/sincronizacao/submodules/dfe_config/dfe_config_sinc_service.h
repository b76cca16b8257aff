/*
 * Binds the DF-e cursor's record, contract and local repository to the shared sync engine, and
 * supplies the endpoint and the description for it.
 */
#pragma once

#include "app/modules/administrativo/dfe_config/services/dfe_config_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/dfe_config/dfe_config_contract.h"

class DfeConfigSincService
    : public BaseSincService<DfeConfigDto, DfeConfigContract, DfeConfigRepositoryLocal, IDfeConfigSincService> {
public:
    explicit DfeConfigSincService(std::shared_ptr<DfeConfigRepositoryLocal> r = std::make_shared<DfeConfigRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("dfeconfig"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("configurações de notas fiscais"); }
    // The engine's whole-resource read, records only.
    std::vector<DfeConfigDto> getConfigsDispositivos() override {
        // Keeps the order getAll() gives; the device id each contract carries as its own member is
        // left behind.
        std::vector<DfeConfigDto> out;
        for (const DfeConfigContract &c : getAll()) out.push_back(registro(c));
        return out;
    }
};
