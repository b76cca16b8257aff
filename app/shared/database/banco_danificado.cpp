#include "app/shared/database/banco_danificado.h"

#include "app/shared/database/sqflite_helper.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <atomic>
#include <mutex>

#include <sqlite3.h>

namespace {

std::mutex marcaMutex;
std::atomic<int> verificacoes{0};

bool ehDaInstalacao(const QString &caminho) {
    return !caminho.isEmpty() && QFileInfo(caminho).absoluteFilePath() == QFileInfo(SQFLiteHelper::getPath()).absoluteFilePath();
}

}  // namespace

bool banco_danificado::ehDanificado(int codigo) {
    const int primario = codigo & 0xff;
    return primario == SQLITE_CORRUPT || primario == SQLITE_NOTADB;
}

QString banco_danificado::mensagem() {
    return QStringLiteral("O banco de dados deste computador está danificado. Feche e abra o sistema novamente para "
                          "restaurá-lo.");
}

QString banco_danificado::mensagemInicio() { return QStringLiteral("O banco de dados deste computador está danificado."); }

QString banco_danificado::caminhoMarca(const QString &caminhoBanco) {
    return (caminhoBanco.isEmpty() ? SQFLiteHelper::getPath() : caminhoBanco) + QStringLiteral(".danificado");
}

bool banco_danificado::marcado(const QString &caminhoBanco) { return QFile::exists(caminhoMarca(caminhoBanco)); }

void banco_danificado::registrar(const QString &caminhoBanco, const QString &erro) {
    if (!ehDaInstalacao(caminhoBanco)) return;
    std::lock_guard lock(marcaMutex);
    QFile marca(caminhoMarca(caminhoBanco));
    if (marca.exists()) return;
    // What was met, for whoever looks at the folder; only its presence counts.
    if (marca.open(QIODevice::WriteOnly | QIODevice::Truncate))
        marca.write((QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1Char('\n') + erro + QLatin1Char('\n')).toUtf8());
}

void banco_danificado::limparMarca() {
    std::lock_guard lock(marcaMutex);
    QFile::remove(caminhoMarca());
}

void banco_danificado::verificar(SqlConnection &db) {
    ++verificacoes;
    QStringList problemas;
    for (const auto &linha : db.query(QStringLiteral("PRAGMA quick_check"))) {
        const QString texto = linha.value(QStringLiteral("quick_check")).toString();
        if (texto != QStringLiteral("ok")) problemas << texto;
    }
    if (problemas.isEmpty()) return;
    const QString texto = QStringLiteral("database disk image is malformed\n") + problemas.join(QLatin1Char('\n'));
    registrar(db.path(), texto);
    throw BancoDanificadoException(SQLITE_CORRUPT, texto, QStringLiteral("PRAGMA quick_check"));
}

void banco_danificado::verificarAoAbrir(SqlConnection &db, bool vaiAtualizar) {
    // One look for the mark: a sound current file's opening reads nothing more.
    const bool comMarca = marcado(db.path());
    if (!vaiAtualizar && !comMarca) return;
    verificar(db);
    if (comMarca) {
        std::lock_guard lock(marcaMutex);
        QFile::remove(caminhoMarca(db.path()));
    }
}

int banco_danificado::verificacoesFeitas() { return verificacoes.load(); }

void lancarFalhaSqlite(const QString &caminho, int codigo, QString mensagem, QString sql, QVariantList args) {
    if (banco_danificado::ehDanificado(codigo)) {
        banco_danificado::registrar(caminho, mensagem);
        throw BancoDanificadoException(codigo, std::move(mensagem), std::move(sql), std::move(args));
    }
    throw DatabaseException(codigo, std::move(mensagem), std::move(sql), std::move(args));
}

void lancarFalhaSqlite(sqlite3 *handle, QString sql, QVariantList args) {
    const char *arquivo = sqlite3_db_filename(handle, "main");
    lancarFalhaSqlite(arquivo ? QString::fromUtf8(arquivo) : QString(), sqlite3_extended_errcode(handle),
                      QString::fromUtf8(sqlite3_errmsg(handle)), std::move(sql), std::move(args));
}
