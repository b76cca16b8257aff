#pragma once

#include "app/modules/administrativo/pix_config/services/pix_config_service.h"
#include "app/modules/administrativo/pix_config/repositories/pix_config_repository_local.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/pix_config/pix_config_contract.h"

class PixConfigSincService : public BaseSincService<PixConfigDto, PixConfigContract, PixConfigRepositoryLocal, IPixConfigSincService> {
public:
    explicit PixConfigSincService(std::shared_ptr<PixConfigRepositoryLocal> r = std::make_shared<PixConfigRepositoryLocal>()) : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("PixConfig"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("configurações do pix"); }
};
