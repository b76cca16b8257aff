#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/produto/dtos/prod_foto_dto.h"

// A product photo on the cloud wire. Writing needs the photo; reading keeps
// the device id the wire record was made with.
class ProdFotoContract : public contrato::Contrato<ProdFotoDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};
