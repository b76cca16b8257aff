/*
 * Gives the entry-writing code the JSON forms of entries, stock adjustments and suppliers, by
 * wrapping each record in its contract. Entries and suppliers that cannot be read come back as
 * none, with the error logged. An unreadable adjustment throws to the caller instead.
 */
#include "app/modules/administrativo/sincronizacao/submodules/entrada/entrada_sinc_service.h"

#include "app/modules/administrativo/sincronizacao/submodules/fornecedor/fornecedor_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/prod_ajuste_estoque/prod_ajuste_estoque_contract.h"
#include "app/shared/utils/logger.h"

namespace {

// The record a wire record reads, or none when it cannot be read (logged).
template <class C>
std::optional<typename C::Record> lerOuNada(const nlohmann::ordered_json &json) {
    try {
        C c;
        c.fromJson(json);
        return c.dto;
    } catch (const std::exception &e) {
        // A bad record is logged and reported as none, so a caller must test the result before
        // using it.
        Logger::saveLogFile(e, std::nullopt);
        return std::nullopt;
    }
}

}  // namespace

EntradaSincService::Json EntradaSincService::entradaToJson(const EntradaDto &entrada, const std::optional<QString> &idDispositivo) const {
    // No device id becomes an empty one, which the contract writes as null.
    return EntradaContract(entrada, idDispositivo.value_or(QString())).toJson();
}

std::optional<EntradaDto> EntradaSincService::entradaFromJson(const Json &json) const {
    return lerOuNada<EntradaContract>(json);
}

EntradaSincService::Json EntradaSincService::ajusteToJson(const ProdAjusteEstoqueDto &ajuste) const {
    return ProdAjusteEstoqueContract(ajuste, sinc_base::idDispositivoAtual()).toJson();
}

ProdAjusteEstoqueDto EntradaSincService::ajusteFromJson(const Json &json) const {
    ProdAjusteEstoqueContract c;
    c.fromJson(json);
    // The dereference counts on fromJson having either set a record or thrown.
    return *c.dto;
}

EntradaSincService::Json EntradaSincService::fornecedorToJson(const FornecedorDto &fornecedor,
                                                              const std::optional<QString> &idDispositivo) const {
    return FornecedorContract(fornecedor, idDispositivo.value_or(QString())).toJson();
}

std::optional<FornecedorDto> EntradaSincService::fornecedorFromJson(const Json &json) const {
    return lerOuNada<FornecedorContract>(json);
}
