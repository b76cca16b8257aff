#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/sinc_auxiliares.h"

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

int contarLinhas(const QString &tabela, bool deleted) {
    // The table name is one of the program's own, never outside input.
    QString sql = QStringLiteral("SELECT COUNT(*) AS n FROM ") + tabela;
    if (!deleted) sql += QStringLiteral(" WHERE data_hora_deletado IS NULL");
    const auto rows = SQFLiteHelper::getDb()->query(sql);
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("n")).toInt();
}

QString caminho(const QString &endPoint, const QString &id) { return endPoint + QLatin1Char('/') + Api::encodeSegment(id); }

}  // namespace sinc_base
