#pragma once

#include <QString>

#include <optional>

namespace tessaly {

// One row of the web-service address table (one model, state and
// environment), as the fiscal settings read it. Only the fields the
// transport uses.
struct NFeWebServiceConfigurationDto {
    std::optional<QString> endereco_nfe_autorizacao;
    std::optional<QString> endereco_nfe_ret_autorizacao;
    std::optional<QString> endereco_nfe_consulta;
    std::optional<QString> endereco_nfe_recepcao_evento;
    std::optional<QString> endereco_nfe_inutilizacao;
    std::optional<QString> endereco_dfe_consulta;
    std::optional<QString> endereco_dfe_recepcao;
    // Base address of the fiscal relay; absent or empty: the services are called directly.
    std::optional<QString> proxy_api;
};

}  // namespace tessaly
