#pragma once

#include "app/modules/administrativo/config_mesas_comandas/dtos/config_mesas_comandas_dto.h"
#include "app/modules/administrativo/config_mesas_comandas/dtos/mesa_comanda_config_dto.h"
#include "app/modules/administrativo/config_taxa_servico/dtos/taxa_servico_dto.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"

// The tables-and-tabs settings of the company, one table, one tab number and
// one service fee on the cloud wire; each writes its last-change time between
// its creation and deletion times.
class ConfigMesasComandasContract : public contrato::Contrato<ConfigMesasComandasDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

class MesaConfigContract : public contrato::Contrato<MesaConfigDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

class ComandaConfigContract : public contrato::Contrato<ComandaConfigDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

class TaxaServicoContract : public contrato::Contrato<TaxaServicoDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};
