#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"

#include "app/modules/administrativo/base_centralizada/dtos/base_centralizada_dto.h"
#include "app/shared/utils/logger.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"

namespace sinc_base {

QString idDispositivoAtual() {
    return BaseDtoFields::currentDeviceId().value_or(BaseCentralizadaDto::idDispositivoNaoRegistrado());
}

void validarConexao() {
    if (!ConnectivityUtils::isOnline()) throw SemConexaoInternetBaseCentralizada();
}

void registroIlegivel(const QString &endPoint, const std::exception &e) {
    AppException erro(QStringLiteral("Registro inválido recebido da nuvem (") + endPoint + QStringLiteral(")."));
    Logger::saveLogFile(e, std::nullopt);
    throw erro;
}

void semRegistro() { throw AppException(QStringLiteral("Erro ao buscar dado na sincronização.")); }

QString caminho(const QString &endPoint, const QString &id) { return endPoint + QLatin1Char('/') + Api::encodeSegment(id); }

}  // namespace sinc_base
