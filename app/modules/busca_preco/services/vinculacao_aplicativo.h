#pragma once

#include "app/modules/administrativo/ponto_impressao_config/services/ponto_impressao_config_service.h"
#include "app/shared/api/api.h"

#include <functional>

// The one link request of the companion apps: checks, then POST of the body
// that `corpo` builds from the upper-cased code, the company and its customer
// number; answers the reply's "idVinculacaoAplicativo".
QString vincularAplicativo(const QString &codigo, const VinculacaoKdsContexto &contexto,
                           const std::function<Api::Json(const std::string &codigo, const DadosEmpresaDto &empresa,
                                                         qint64 idCliente)> &corpo);
