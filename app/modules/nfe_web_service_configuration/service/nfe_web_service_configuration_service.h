/*
 * Offers the address lookup through an interface, with an implementation that joins two sources:
 * the local address table and the company's registration data.
 */
#pragma once

#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/nfe_web_service_configuration/repositories/nfe_web_service_configuration_repository_local.h"

#include <memory>

class INFeWebServiceConfigurationService {
public:
    virtual ~INFeWebServiceConfigurationService() = default;
    // The row of the company's state for the model and environment, or none.
    virtual std::optional<NFeWebServiceConfigurationDto> getWebServiceNFe(EnumAmbiente ambiente, EnumModelo modelo) const = 0;
};

class NFeWebServiceConfigurationService : public INFeWebServiceConfigurationService {
public:
    // Both pointers must be set, since the lookup dereferences them directly; ownership is shared
    // with whoever else holds them.
    NFeWebServiceConfigurationService(std::shared_ptr<NFeWebServiceConfigurationRepositoryLocal> repository,
                                      std::shared_ptr<IDadosEmpresaService> dadosEmpresaService)
        : repository_(std::move(repository)), dadosEmpresaService_(std::move(dadosEmpresaService)) {}

    // Throws AppException when the company, its city or the state is not filled in. None means the
    // state is known but the table has no matching row.
    std::optional<NFeWebServiceConfigurationDto> getWebServiceNFe(EnumAmbiente ambiente, EnumModelo modelo) const override;

private:
    std::shared_ptr<NFeWebServiceConfigurationRepositoryLocal> repository_;
    std::shared_ptr<IDadosEmpresaService> dadosEmpresaService_;
};
