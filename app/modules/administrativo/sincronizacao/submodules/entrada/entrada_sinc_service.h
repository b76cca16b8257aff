#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/entrada/entrada_contract.h"
#include "app/modules/estoque/submodules/entrada/repositories/entrada_repository_local.h"
#include "app/modules/estoque/submodules/entrada/services/entrada_sinc_service.h"

// Stock entries through the engine, and the wire records the entry writes
// send to the cloud with their finishing.
class EntradaSincService : public BaseSincService<EntradaDto, EntradaContract, EntradaRepositoryLocal>, public IEntradaSincService {
public:
    using Json = nlohmann::ordered_json;
    explicit EntradaSincService(std::shared_ptr<EntradaRepositoryLocal> r = std::make_shared<EntradaRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("entrada"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("entradas de estoque"); }

    Json entradaToJson(const EntradaDto &entrada, const std::optional<QString> &idDispositivo) const override;
    std::optional<EntradaDto> entradaFromJson(const Json &json) const override;
    // Written with this device's cloud id, as the message that carries it.
    Json ajusteToJson(const ProdAjusteEstoqueDto &ajuste) const override;
    ProdAjusteEstoqueDto ajusteFromJson(const Json &json) const override;
    Json fornecedorToJson(const FornecedorDto &fornecedor, const std::optional<QString> &idDispositivo) const override;
    std::optional<FornecedorDto> fornecedorFromJson(const Json &json) const override;
};
