#pragma once

#include "app/modules/estoque/submodules/entrada/dtos/entrada_dto.h"
#include "app/shared/exceptions/shared_exceptions.h"

#include <nlohmann/json.hpp>

// The wire records the stock-entry writes send to and read from the central
// cloud base ("estoqueFinalizacaoEntrada", "entrada"): the entry with its
// items, and the stock adjustments and supplier that travel with it. The
// services make the calls; this only translates.
class IEntradaSincService {
public:
    using Json = nlohmann::ordered_json;
    virtual ~IEntradaSincService() = default;

    // The entry's wire record with its items, stamped with the device.
    virtual Json entradaToJson(const EntradaDto &entrada, const std::optional<QString> &idDispositivo) const = 0;
    // An entry read from the cloud; none when the record cannot be read.
    virtual std::optional<EntradaDto> entradaFromJson(const Json &json) const = 0;
    virtual Json ajusteToJson(const ProdAjusteEstoqueDto &ajuste) const = 0;
    // Throws when the record cannot be read.
    virtual ProdAjusteEstoqueDto ajusteFromJson(const Json &json) const = 0;
    virtual Json fornecedorToJson(const FornecedorDto &fornecedor, const std::optional<QString> &idDispositivo) const = 0;
    virtual std::optional<FornecedorDto> fornecedorFromJson(const Json &json) const = 0;
};

// Stand-in until the wire records of entries exist: with cloud sync on an
// entry is refused before anything is sent or written.
class EntradaSincServiceAusente : public IEntradaSincService {
public:
    Json entradaToJson(const EntradaDto &, const std::optional<QString> &) const override { throw indisponivel(); }
    std::optional<EntradaDto> entradaFromJson(const Json &) const override { throw indisponivel(); }
    Json ajusteToJson(const ProdAjusteEstoqueDto &) const override { throw indisponivel(); }
    ProdAjusteEstoqueDto ajusteFromJson(const Json &) const override { throw indisponivel(); }
    Json fornecedorToJson(const FornecedorDto &, const std::optional<QString> &) const override { throw indisponivel(); }
    std::optional<FornecedorDto> fornecedorFromJson(const Json &) const override { throw indisponivel(); }

private:
    static GravacaoNuvemIndisponivelException indisponivel() { return GravacaoNuvemIndisponivelException(); }
};
