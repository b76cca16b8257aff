#pragma once

#include "app/modules/administrativo/config_conta_digital/repositories/conta_digital_config_repository_local.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/administrativo/catalogo_online/services/i_configuracao_catalogo_formas_pagamento_service.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

// Resource "configContaDigital" of the central cloud base.
class IContaDigitalConfigSincService : public ICadastroSincService<ContaDigitalConfigDto> {};

class IContaDigitalConfigService {
public:
    virtual ~IContaDigitalConfigService() = default;
    virtual std::optional<ContaDigitalConfigDto> getFirst() const = 0;
    // Registers the application with the account by its activation code;
    // answers the account's access token. Blocking (network).
    virtual QString registrarAplicativo(const QString &codigoAtivacao) = 0;
    // Blocking (network).
    virtual ContaDigitalSaldoDto getSaldo(const QString &token) = 0;
    virtual ContaDigitalConfigDto saveOrUpdateConfig(ContaDigitalConfigDto record) = 0;
    // The halves of a save, for a caller that writes this record together with
    // another one: the checks, the cloud write, the local write.
    // (Defaults for readers that never write through them.)
    virtual void verificar(const ContaDigitalConfigDto &) const {}
    virtual ContaDigitalConfigDto saveOrUpdateCloud(ContaDigitalConfigDto record) { return record; }
    virtual ContaDigitalConfigDto saveOrUpdateInTransaction(ContaDigitalConfigDto, Transaction &) {
        throw AppException(QStringLiteral("Gravação da Conta Digital indisponível."));
    }
};

// The digital-account settings, written cloud-first while sync is on, and the
// two requests to the account service (ContaDigitalApi).
class ContaDigitalConfigService : public CadastroSincService<ContaDigitalConfigDto, ContaDigitalConfigRepositoryLocal>,
                                  public IContaDigitalConfigService {
public:
    using Json = nlohmann::ordered_json;
    struct Api {
        std::function<Json(const Json &body)> registrar;   // default: ContaDigitalApi::post
        std::function<Json(const QString &token)> saldo;  // default: ContaDigitalApi::get
    };

    ContaDigitalConfigService(std::shared_ptr<ContaDigitalConfigRepositoryLocal> repository,
                              std::shared_ptr<IDadosEmpresaService> dadosEmpresa,
                              std::shared_ptr<IConfiguracaoCatalogoFormasPagamentoService> catalogo,
                              std::shared_ptr<IContaDigitalConfigSincService> sinc = nullptr, Api api = {});

    std::optional<ContaDigitalConfigDto> getFirst() const override { return CadastroSincService::getFirst(); }
    QString registrarAplicativo(const QString &codigoAtivacao) override;
    ContaDigitalSaldoDto getSaldo(const QString &token) override;
    ContaDigitalConfigDto saveOrUpdateConfig(ContaDigitalConfigDto record) override;
    void verificar(const ContaDigitalConfigDto &record) const override;
    ContaDigitalConfigDto saveOrUpdateCloud(ContaDigitalConfigDto record) override {
        return CadastroSincService::saveOrUpdateCloud(std::move(record));
    }
    ContaDigitalConfigDto saveOrUpdateInTransaction(ContaDigitalConfigDto record, Transaction &txn) override {
        return CadastroSincService::saveOrUpdateInTransaction(std::move(record), txn);
    }

private:
    std::shared_ptr<IDadosEmpresaService> dadosEmpresa_;
    std::shared_ptr<IConfiguracaoCatalogoFormasPagamentoService> catalogo_;
    Api api_;
};
