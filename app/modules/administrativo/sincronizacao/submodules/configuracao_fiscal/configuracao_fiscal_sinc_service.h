/*
 * Pairs the JSON form of the fiscal settings with the service that syncs them: the contract
 * converts a record, and BaseSincService uses it together with the local repository.
 */
#pragma once

#include "app/modules/administrativo/fiscal/dtos/configuracao_fiscal_dto.h"
#include "app/modules/administrativo/fiscal/repositories/configuracao_fiscal_repository_local.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"

// The company's default tax situations and effective ICMS figures on the
// cloud wire; its sender is required.
class ConfiguracaoFiscalContract : public contrato::Contrato<ConfiguracaoFiscalDto> {
public:
    using Contrato::Contrato;
    // Accepts a contract without a record and writes nulls for the fiscal keys.
    Json toJson() const override;
    // Replaces the held record and sender together, after the whole object has been read without a
    // throw.
    void fromJson(const Json &json) override;
};

// Adds no method; it gives this service a distinct interface type.
class IConfiguracaoFiscalSincService : public ICadastroSincService<ConfiguracaoFiscalDto> {};

class ConfiguracaoFiscalSincService : public BaseSincService<ConfiguracaoFiscalDto, ConfiguracaoFiscalContract,
                                                             ConfiguracaoFiscalRepositoryLocal, IConfiguracaoFiscalSincService> {
public:
    explicit ConfiguracaoFiscalSincService(
        std::shared_ptr<ConfiguracaoFiscalRepositoryLocal> r = std::make_shared<ConfiguracaoFiscalRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("configuracoesfiscais"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("configuração fiscal"); }
};
