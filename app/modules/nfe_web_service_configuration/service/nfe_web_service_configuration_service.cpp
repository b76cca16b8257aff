/*
 * Finds the web-service addresses for the company's own state: it takes the state from the
 * company's city, then scans the address table for the first row of that state, model and
 * environment in version 4.00.
 */
#include "app/modules/nfe_web_service_configuration/service/nfe_web_service_configuration_service.h"

std::optional<NFeWebServiceConfigurationDto> NFeWebServiceConfigurationService::getWebServiceNFe(EnumAmbiente ambiente,
                                                                                                 EnumModelo modelo) const {
    const auto empresa = dadosEmpresaService_->getFirst();
    // The conditional yields a temporary, which the const reference keeps alive until the function
    // ends.
    const auto &cidade = empresa ? empresa->endereco.cidade : nullptr;
    if (!cidade || !cidade->siglaEstado || cidade->siglaEstado->isEmpty())
        throw AppException(QString::fromUtf8("Cidade da empresa não configurada"));
    for (auto &row : repository_->getAll()) {
        // A row whose modelo or ambiente is none equals no requested value and is passed over.
        if (row.modelo == modelo && row.ambiente == ambiente && row.versao == QStringLiteral("4.00") &&
            row.uf == *cidade->siglaEstado)
            return std::move(row);
    }
    return std::nullopt;
}
