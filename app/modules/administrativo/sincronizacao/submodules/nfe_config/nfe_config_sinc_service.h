#pragma once

#include "app/modules/administrativo/nfe_config/repositories/nfe_config_repository_local.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"

// The company's NF-e and NFC-e settings on the cloud wire: the certificate
// (password encrypted, file in Base64), the CSC and the shared choices. The
// series, numbers, environment and contingency state stay on each terminal:
// a record read here carries defaults there.
class NfeConfigContract : public contrato::Contrato<NfeConfigDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

class INfeConfigSincService : public ICadastroSincService<NfeConfigDto> {};

// A pulled record keeps this terminal's numbering and state, read and merged
// in the transaction that writes it; after the initial download the global
// fiscal state and certificate are reloaded.
class NfeConfigSincService
    : public BaseSincService<NfeConfigDto, NfeConfigContract, NfeConfigRepositoryLocal, INfeConfigSincService> {
public:
    explicit NfeConfigSincService(std::shared_ptr<NfeConfigRepositoryLocal> r = std::make_shared<NfeConfigRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("NfeConfigs"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("certificado digital"); }
    int dadosPorRequisicao() const override { return 20; }
    void antesDeSalvar(NfeConfigDto &pulled) override;
    void guardarDaNuvem(NfeConfigDto &pulled, const QString &operacao) override;
    using BaseSincService::buscarCargaInicial;
    void buscarCargaInicial(LoadingDialogController &controller) override;
};
