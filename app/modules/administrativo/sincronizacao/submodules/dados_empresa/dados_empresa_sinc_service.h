#pragma once

#include "app/modules/administrativo/dados_empresa/repositories/dados_empresa_repository_local.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"

// The company profile on the cloud wire, its address flattened into its own
// keys. The logo goes up as an array of byte values and comes back as Base64
// text, as the cloud base keeps it; the sender is required.
class DadosEmpresaContract : public contrato::Contrato<DadosEmpresaDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

class DadosEmpresaSincService
    : public BaseSincService<DadosEmpresaDto, DadosEmpresaContract, DadosEmpresaRepositoryLocal, IDadosEmpresaSincService> {
public:
    explicit DadosEmpresaSincService(std::shared_ptr<DadosEmpresaRepositoryLocal> r = std::make_shared<DadosEmpresaRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("dadosempresas"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("dados da empresa"); }
};
