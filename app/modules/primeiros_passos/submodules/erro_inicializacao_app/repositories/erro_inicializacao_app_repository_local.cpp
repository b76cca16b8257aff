#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/erro_inicializacao_app_repository_local.h"

#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/app_exception.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

QString semExtensao(const QString &path) {
    return path.endsWith(QLatin1String(".db")) ? path.left(path.size() - 3) : path;
}

}  // namespace

QString ErroInicializacaoAppRepositoryLocal::caminhoCorrompido(const QString &p) {
    return semExtensao(p) + QStringLiteral("_corrompido.db");
}
QString ErroInicializacaoAppRepositoryLocal::caminhoScript(const QString &p) { return semExtensao(p) + QStringLiteral(".sql"); }
QString ErroInicializacaoAppRepositoryLocal::caminhoDeletado(const QString &p) {
    const QString hora = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).replace(QLatin1Char(':'), QLatin1Char('-'));
    return semExtensao(caminhoCorrompido(p)) + QStringLiteral("_deletado_") + hora + QStringLiteral(".db");
}

QByteArray ErroInicializacaoAppRepositoryLocal::confirmarDump(QByteArray dump) {
    static const QByteArray rollback("ROLLBACK; -- due to errors");
    const int at = dump.lastIndexOf(rollback);
    if (at >= 0 && dump.mid(at + rollback.size()).trimmed().isEmpty()) dump.replace(at, rollback.size(), "COMMIT;");
    return dump;
}

ErroInicializacaoAppRepositoryLocal::Execucao ErroInicializacaoAppRepositoryLocal::executar(const QString &programa,
                                                                                              const QStringList &argumentos,
                                                                                              int tempoLimiteMs) {
    QProcess p;
    p.setProgram(programa);
    p.setArguments(argumentos);
    p.start(QIODevice::ReadWrite);
    if (!p.waitForStarted(10000))
        throw AppException(QStringLiteral("Não foi possível executar %1: %2").arg(programa, p.errorString()));
    // Without this the tool waits for commands after -init.
    p.closeWriteChannel();
    if (!p.waitForFinished(tempoLimiteMs)) {
        p.kill();
        p.waitForFinished(5000);
        throw AppException(QStringLiteral("O sqlite3 não terminou em %1 segundo(s).").arg(tempoLimiteMs / 1000));
    }
    Execucao e;
    e.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.saida = p.readAllStandardOutput();
    e.erros = p.readAllStandardError();
    return e;
}

void ErroInicializacaoAppRepositoryLocal::restaurarBancoDeDadosCorrompido() {
    try {
        const QString banco = opcoes_.databasePath.isEmpty() ? SQFLiteHelper::getPath() : opcoes_.databasePath;
        const QString corrompido = caminhoCorrompido(banco);
        const QString script = caminhoScript(banco);
        if (!QFileInfo::exists(banco)) throw AppException(QStringLiteral("Banco de dados não encontrado."));
        if (opcoes_.fecharBanco) opcoes_.fecharBanco();
        else SQFLiteHelper::closeDb();

        const QString ferramenta =
            opcoes_.ferramenta.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("sqlite3")) : opcoes_.ferramenta;
        if (ferramenta.isEmpty() || !QFileInfo::exists(ferramenta))
            throw AppException(QStringLiteral("sqlite3 não encontrado.\nEste programa é necessário para restauração do "
                                              "banco de dados corrompido.\nCaminho: %1")
                                   .arg(ferramenta.isEmpty() ? QStringLiteral("sqlite3 (PATH)") : ferramenta));

        const Execucao dump = executar(ferramenta, {banco, QStringLiteral(".dump")}, opcoes_.tempoLimiteMs);
        if (!dump.erros.trimmed().isEmpty())
            throw AppException(QStringLiteral("Erro durante a recuperação do banco: ") + QString::fromUtf8(dump.erros));
        if (dump.exitCode != 0)
            throw AppException(QStringLiteral("Erro durante a recuperação do banco: código %1").arg(dump.exitCode));

        QFile::remove(corrompido);
        if (!QFile::rename(banco, corrompido))
            throw AppException(QStringLiteral("Não foi possível mover o banco de dados danificado."));
        // From here on a failure puts the damaged file back: a partial rebuild is never left live.
        try {
            QFile f(script);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(confirmarDump(dump.saida)) < 0)
                throw AppException(QStringLiteral("Não foi possível gravar o script de recuperação."));
            f.close();
            const Execucao rebuild = executar(ferramenta, {banco, QStringLiteral("-init"), script}, opcoes_.tempoLimiteMs);
            if (rebuild.exitCode != 0)
                throw AppException(rebuild.erros.trimmed().isEmpty() ? QStringLiteral("código %1").arg(rebuild.exitCode)
                                                                     : QString::fromUtf8(rebuild.erros.trimmed()));
        } catch (...) {
            QFile::remove(banco);
            QFile::remove(script);
            QFile::rename(corrompido, banco);
            throw;
        }
        QFile::remove(script);
        QFile::rename(corrompido, caminhoDeletado(banco));
    } catch (const std::exception &e) {
        throw AppException(QStringLiteral("Erro ao restaurar o banco de dados: ") + exceptionText(e));
    }
}
