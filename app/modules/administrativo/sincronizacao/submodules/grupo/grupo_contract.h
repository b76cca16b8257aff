#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/produto/dtos/prod_grupo_dto.h"

// A product group on the cloud wire, its subgroups nested in it.
class GrupoContract : public contrato::Contrato<ProdGrupoDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

// A subgroup, only ever inside its group. It writes its complements (null
// when they were not loaded) but never reads them.
class SubgrupoContract : public contrato::Contrato<ProdSubgrupoDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};
