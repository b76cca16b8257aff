/*
 * Joins the JSON contract of the digital account to its sync service, which adds only a path piece
 * and a label to the BaseSincService engine.
 */
#pragma once

#include "app/modules/administrativo/config_conta_digital/repositories/conta_digital_config_repository_local.h"
#include "app/modules/administrativo/config_conta_digital/services/conta_digital_config_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"

// The digital account that takes the online catalogue's payments, on the cloud wire.
class ContaDigitalConfigContract : public contrato::Contrato<ContaDigitalConfigDto> {
public:
    using Contrato::Contrato;
    // Writes the account token in clear text, so the resulting JSON should not be copied into
    // logs.
    Json toJson() const override;
    // Requires the enabled switch and the token; a missing one throws ConversaoException.
    void fromJson(const Json &json) override;
};

class ContaDigitalConfigSincService : public BaseSincService<ContaDigitalConfigDto, ContaDigitalConfigContract,
                                                             ContaDigitalConfigRepositoryLocal, IContaDigitalConfigSincService> {
public:
    // The default argument makes a new repository for each service; pass one in to share it.
    explicit ContaDigitalConfigSincService(
        std::shared_ptr<ContaDigitalConfigRepositoryLocal> r = std::make_shared<ContaDigitalConfigRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("configContaDigital"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("configurações da Conta Digital"); }
};
