#pragma once

// The automatic-weighing app's settings (password enciphered for the app,
// the weighed products nested) and its linked devices, on the cloud wire and
// with their sync services.
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/pesagem_automatica/repositories/pesagem_automatica_config_repository.h"
#include "app/modules/pesagem_automatica/repositories/pesagem_automatica_vinculacao_repository.h"
#include "app/modules/pesagem_automatica/services/pesagem_automatica_config_service.h"
#include "app/modules/pesagem_automatica/services/pesagem_automatica_vinculacao_service.h"
#include "app/modules/pesagem_automatica/utils/pesagem_automatica_encrypter_aes.h"
#include "app/shared/database/sqflite_helper.h"

class PesagemAutomaticaProdutoContract : public contrato::Contrato<PesagemAutomaticaProdutoDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

class PesagemAutomaticaConfigContract : public contrato::Contrato<PesagemAutomaticaConfigDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;

private:
    PesagemAutomaticaEncrypterAes encrypter_;
};

// The link id is written "IdVinculacao" and read "idVinculacao", as the cloud base keeps it.
class PesagemAutomaticaVinculacaoContract : public contrato::Contrato<PesagemAutomaticaVinculacaoDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

class PesagemAutomaticaConfigSincService : public BaseSincService<PesagemAutomaticaConfigDto, PesagemAutomaticaConfigContract,
                                                                  PesagemAutomaticaConfigRepository, IPesagemAutomaticaConfigSincService> {
public:
    explicit PesagemAutomaticaConfigSincService(
        std::shared_ptr<PesagemAutomaticaConfigRepository> r = std::make_shared<PesagemAutomaticaConfigRepository>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("PesagemAutomaticaConfig"); }
    QString getDescricaoEntidade() const override {
        return QStringLiteral("configurações do ") + SQFLiteHelper::nomeAppPesagemAutomatica();
    }
};

class PesagemAutomaticaVinculacaoSincService
    : public BaseSincService<PesagemAutomaticaVinculacaoDto, PesagemAutomaticaVinculacaoContract, PesagemAutomaticaVinculacaoRepository,
                             IPesagemAutomaticaVinculacaoSincService> {
public:
    explicit PesagemAutomaticaVinculacaoSincService(
        std::shared_ptr<PesagemAutomaticaVinculacaoRepository> r = std::make_shared<PesagemAutomaticaVinculacaoRepository>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("PesagemAutomaticaVinculacao"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("vinculação do ") + SQFLiteHelper::nomeAppPesagemAutomatica(); }
};
