#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/cliente/dtos/cliente_dto.h"

// A customer on the cloud wire, its addresses nested in it.
class ClienteContract : public contrato::Contrato<ClienteDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

// One address, only inside its customer: it writes its last-change time and
// ends with "idDispositivo"; any JSON value in "idCidade" names the city.
class ClienteEnderecoContract : public contrato::Contrato<ClienteEnderecoDto> {
public:
    using Contrato::Contrato;
    static ClienteEnderecoContract novo() { return {}; }
    Json toJson() const override;
    void fromJson(const Json &json) override;
};
