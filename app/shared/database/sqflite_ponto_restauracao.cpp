#include "app/shared/database/sqflite_ponto_restauracao.h"

#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/rotinas_utils.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QThread>

#include <mutex>

namespace {

struct Estado {
    std::mutex mutex;
    QString arquivoBanco;
    QString pasta;
    QString atual;
    QString datado;
    int pausaCopiaMs = 2000;
    int pausaRenomeacaoMs = 1000;
};

Estado &estado() {
    static Estado e;
    return e;
}

[[noreturn]] void falhaArquivo(const QString &acao, const QString &path, const QString &erro) {
    throw AppException(QStringLiteral("Falha ao %1 \"%2\": %3").arg(acao, path, erro));
}

void pausa(int ms) {
    if (ms > 0) QThread::msleep(ulong(ms));
}

// The start-up housekeeping prunes the restore points listed here.
const bool registrado = [] {
    RotinasUtils::setPontosRestauracaoProvider([] { return SQFlitePontoDeRestauracao::pontosRestauracao(); });
    return true;
}();

}  // namespace

void SQFlitePontoDeRestauracao::setPausaMs(int copia, int renomeacao) {
    std::lock_guard lock(estado().mutex);
    estado().pausaCopiaMs = copia;
    estado().pausaRenomeacaoMs = renomeacao;
}

void SQFlitePontoDeRestauracao::carregar(bool fecharConexao) {
    const QString arquivo = SQFLiteHelper::getFileDb(fecharConexao);
    std::lock_guard lock(estado().mutex);
    Estado &e = estado();
    e.arquivoBanco = arquivo;
    // Taken from the file each time: the same folder for the whole run, and
    // the right one when the data folder is changed (tests).
    e.pasta = QFileInfo(arquivo).absolutePath() + QDir::separator() + QStringLiteral("backup_ativacao_cloud") + QDir::separator();
    if (!QDir().mkpath(e.pasta)) falhaArquivo(QStringLiteral("criar a pasta"), e.pasta, QStringLiteral("sem permissão"));
    e.atual = e.pasta + QStringLiteral("ponto_restauracao.db");
    e.datado = e.pasta + QStringLiteral("ponto_restauracao_") +
               QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".db");
}

QString SQFlitePontoDeRestauracao::pasta() {
    std::lock_guard lock(estado().mutex);
    return estado().pasta;
}
QString SQFlitePontoDeRestauracao::pontoAtual() {
    std::lock_guard lock(estado().mutex);
    return estado().atual;
}
QString SQFlitePontoDeRestauracao::nomeDatado() {
    std::lock_guard lock(estado().mutex);
    return estado().datado;
}

bool SQFlitePontoDeRestauracao::backupJaExiste() { return QFileInfo::exists(pontoAtual()); }

void SQFlitePontoDeRestauracao::criar() {
    carregar(true);
    if (backupJaExiste()) return;
    const QString origem = estado().arquivoBanco;
    QFile file(origem);
    if (!file.copy(pontoAtual())) falhaArquivo(QStringLiteral("copiar"), origem, file.errorString());
    pausa(estado().pausaCopiaMs);
}

void SQFlitePontoDeRestauracao::restaurar() {
    carregar(true);
    if (!backupJaExiste()) throw AppException(QStringLiteral("Arquivo de backup não encontrado."));
    QFile ponto(pontoAtual());
    if (!ponto.open(QIODevice::ReadOnly)) falhaArquivo(QStringLiteral("ler"), ponto.fileName(), ponto.errorString());
    const QByteArray bytes = ponto.readAll();
    ponto.close();
    // Written beside and moved into place: a failure half-way never leaves
    // a truncated database.
    QSaveFile destino(estado().arquivoBanco);
    if (!destino.open(QIODevice::WriteOnly) || destino.write(bytes) != bytes.size() || !destino.commit())
        falhaArquivo(QStringLiteral("gravar"), estado().arquivoBanco, destino.errorString());
    // Journal files of the replaced database would be applied to the restored one.
    QFile::remove(estado().arquivoBanco + QStringLiteral("-journal"));
    QFile::remove(estado().arquivoBanco + QStringLiteral("-wal"));
    QFile::remove(estado().arquivoBanco + QStringLiteral("-shm"));
    pausa(estado().pausaRenomeacaoMs);
    renomearComTimestamp();
}

void SQFlitePontoDeRestauracao::renomearComTimestamp() {
    const QString atual = pontoAtual();
    // Named to the second: a point kept in that same second (a download
    // cancelled and started again, a resume right after a kill) is not
    // overwritten, and the download that just ended does not fail on it.
    QString datado = nomeDatado();
    for (int n = 1; QFileInfo::exists(datado); ++n)
        datado = nomeDatado().chopped(3) + QStringLiteral("_%1.db").arg(n);
    QFile file(atual);
    if (!file.rename(datado)) falhaArquivo(QStringLiteral("renomear"), atual, file.errorString());
    pausa(estado().pausaRenomeacaoMs);
}

QList<QFileInfo> SQFlitePontoDeRestauracao::pontosRestauracao() {
    carregar(false);
    return QDir(pasta()).entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDir::NoSort);
}
