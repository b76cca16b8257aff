#include "app/modules/administrativo/sincronizacao/submodules/sincronizacao/sincronizacao_sinc_service.h"

#include <QDebug>

SincronizacaoContract SincronizacaoSincService::postContract(const SincronizacaoDto &) {
    throw AppException(QStringLiteral("Método POST não implementado"));
}

SincronizacaoContract SincronizacaoSincService::putContract(const SincronizacaoDto &) {
    throw AppException(QStringLiteral("Método PUT não implementado"));
}

void SincronizacaoSincService::sincFromCloud(const SincronizacaoContract &) {
    throw AppException(QStringLiteral("Método sincFromCloud não implementado"));
}

std::vector<SincronizacaoContract> SincronizacaoSincService::filtrar(qint64 ultimoIdSincronizado) {
    const QString path = endPoint() + QLatin1Char('/') + QString::number(ultimoIdSincronizado) + QStringLiteral("/filtrar");
    try {
        qInfo().noquote() << QStringLiteral("GET: ") + path;
        validate();
        return lerLista(BaseCentralizadaApi::getAll(path));
    } catch (const std::exception &e) {
        qWarning().noquote() << QString::fromUtf8(e.what());
        throw;
    }
}
