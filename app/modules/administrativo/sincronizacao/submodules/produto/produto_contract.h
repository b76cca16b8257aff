#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/produto/dtos/produto_dto.h"

// A product on the cloud wire, with its barcodes, stock adjustments, platform
// prices, its subgroup's complements and its multi-flavour settings. Its stock
// on hand and its photos do not travel.
class ProdutoContract : public contrato::Contrato<ProdutoDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

// A barcode, only inside its product ("idDispositivo" last).
class CodigoBarrasContract : public contrato::Contrato<ProdCodBarrasDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

// A product's price on one sales platform, only inside its product
// ("idDispositivo" last).
class PrecoPlataformaContract : public contrato::Contrato<ProdPrecoPlataformaDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};
