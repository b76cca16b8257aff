#pragma once

#include "app/modules/administrativo/catalogo_online/dtos/configuracao_catalogo_dto.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"

// One opening interval of the online catalogue; its times travel as
// "18:30-03:00" (a time without offset is read at this terminal's offset).
class HorarioAtendimentoContract : public contrato::Contrato<CatalogoHorarioAtendimentoDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

// The catalogue and digital-menu settings with their opening intervals;
// colours travel with a leading "#", which the record does not keep.
class ConfigCatalogoContract : public contrato::Contrato<ConfiguracaoCatalogoDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};
