/*
 * Plugs two entities into the generic sync service. For each, a contract converts the record to
 * and from JSON, and a service gives BaseSincService the types, the repository, the end point and
 * a description to work with.
 */
#pragma once

// The price-checker app's settings (its password enciphered for the app) and
// its linked devices, on the cloud wire and with their sync services.
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/busca_preco/repositories/busca_preco_config_repository.h"
#include "app/modules/busca_preco/repositories/busca_preco_vinculacao_repository.h"
#include "app/modules/busca_preco/services/busca_preco_config_service.h"
#include "app/modules/busca_preco/services/busca_preco_vinculacao_service.h"
#include "app/modules/busca_preco/utils/encrypter_aes_cbc.h"
#include "app/shared/database/sqflite_helper.h"

// The password is plain in the record and enciphered in the JSON, so both conversions have to go
// through the cipher.
class BuscaPrecoConfigContract : public contrato::Contrato<BuscaPrecoConfigDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;

private:
    // Shared by toJson and fromJson, so what one enciphers the other can decipher; a change to it
    // affects both directions.
    BuscaPrecoEncrypterAes encrypter_;
};

// Holds no cipher: the link's id and device name travel as ordinary text.
class BuscaPrecoVinculacaoContract : public contrato::Contrato<BuscaPrecoVinculacaoDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

class BuscaPrecoConfigSincService
    : public BaseSincService<BuscaPrecoConfigDto, BuscaPrecoConfigContract, BuscaPrecoConfigRepository, IBuscaPrecoConfigSincService> {
public:
    // Without an argument the service makes a repository of its own; pass one to share it with
    // other code.
    explicit BuscaPrecoConfigSincService(std::shared_ptr<BuscaPrecoConfigRepository> r = std::make_shared<BuscaPrecoConfigRepository>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("BuscaPrecoConfig"); }
    // Built at each call, since the app's name comes from SQFLiteHelper and is not fixed here.
    QString getDescricaoEntidade() const override { return QStringLiteral("configurações do ") + SQFLiteHelper::nomeAppBuscaPreco(); }
};

class BuscaPrecoVinculacaoSincService : public BaseSincService<BuscaPrecoVinculacaoDto, BuscaPrecoVinculacaoContract,
                                                               BuscaPrecoVinculacaoRepository, IBuscaPrecoVinculacaoSincService> {
public:
    // Takes a repository on the same terms as the settings service above.
    explicit BuscaPrecoVinculacaoSincService(
        std::shared_ptr<BuscaPrecoVinculacaoRepository> r = std::make_shared<BuscaPrecoVinculacaoRepository>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("BuscaPrecoVinculacao"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("vinculação do ") + SQFLiteHelper::nomeAppBuscaPreco(); }
};
