#pragma once

#include "app/modules/administrativo/balanca_etiquetadora_config/repositories/config_balanca_etiquetadora_repository_local.h"
#include "app/modules/administrativo/balanca_etiquetadora_config/services/config_balanca_etiquetadora_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"

// The label-printing scale's settings on the cloud wire (the last-change time
// between the creation and deletion times).
class ConfigBalancaEtiquetadoraContract : public contrato::Contrato<ConfigBalancaEtiquetadoraDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

class ConfigBalancaEtiquetadoraSincService
    : public BaseSincService<ConfigBalancaEtiquetadoraDto, ConfigBalancaEtiquetadoraContract, ConfigBalancaEtiquetadoraRepositoryLocal,
                             IConfigBalancaEtiquetadoraSincService> {
public:
    explicit ConfigBalancaEtiquetadoraSincService(
        std::shared_ptr<ConfigBalancaEtiquetadoraRepositoryLocal> r = std::make_shared<ConfigBalancaEtiquetadoraRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("configBalancaEtiquetadora"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("configurações da balança etiquetadora"); }
};
