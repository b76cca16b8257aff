#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/erro_inicializacao_app_repository_local.h"

#include "app/shared/data_loader/cidade_data_loader.h"
#include "app/shared/database/arquivo_banco.h"
#include "app/shared/database/schema_registry.h"
#include "app/shared/database/sqflite_abertura.h"
#include "app/shared/database/banco_danificado.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/database/sqflite_utils.h"
#include "app/shared/database/sqlite_connection.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/encrypt.h"

#include <QCoreApplication>
#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QDebug>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

namespace {

const char *const kPrefixo = "Erro ao restaurar o banco de dados: ";

// What the user reads when the tool could not give back the shop's data: the
// file stays at `banco`, and "Redefinir Dados" only sets it aside there.
QString naoRecuperado(const QString &banco) {
    const QFileInfo f(banco);
    return QStringLiteral("não foi possível recuperar os dados do arquivo danificado, que foi mantido como estava.\n"
                          "Para voltar a usar o sistema, restaure um backup: use \"Redefinir Dados\" e, na tela inicial, "
                          "\"Restaurar backup\".\n"
                          "O arquivo danificado fica guardado na pasta %1: hoje como %2 e, depois de \"Redefinir Dados\", "
                          "como %3_deletado_<data e hora>.db. O sistema não o apaga.")
        .arg(QDir::toNativeSeparators(f.absolutePath()), f.fileName(), f.completeBaseName());
}

[[noreturn]] void recusar(const QString &banco, const QString &motivo) {
    throw ErroBancoDados(naoRecuperado(banco), motivo);
}

QString semExtensao(const QString &path) {
    return path.endsWith(QLatin1String(".db")) ? path.left(path.size() - 3) : path;
}

// The journals a file may have beside it: they belong to the file, never to
// the one that takes its name.
const QStringList &companheiros() {
    static const QStringList s{QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};
    return s;
}

void removerComCompanheiros(const QString &path) {
    QFile::remove(path);
    for (const QString &c : companheiros()) QFile::remove(path + c);
}

qint64 contar(SqlConnection &db, const QString &tabela) {
    // Through the table's own pages: an intact index would count rows whose pages are lost.
    return db.query(QStringLiteral("SELECT COUNT(*) AS n FROM ") + SQFliteUtils::quoteIdentifier(tabela) +
                    QStringLiteral(" NOT INDEXED"))
        .value(0)
        .value(QStringLiteral("n"))
        .toLongLong();
}

// The city list ships with the program and is written only when a file is
// created: cities whose pages were lost would stay missing for good, and with
// them every address and note of the shop. Their keys come from the IBGE code,
// so the cities written again are the ones the shop's rows point to.
void completarCidades(const QString &path) {
    try {
        SqlConnection db(path, false);
        if (db.query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'cidade'")).isEmpty()) return;
        QSet<qlonglong> presentes;
        for (const auto &r : db.query(QStringLiteral("SELECT codigo_cidade FROM cidade")))
            presentes.insert(r.value(QStringLiteral("codigo_cidade")).toLongLong());
        const CidadeDataLoader loader;
        std::vector<CidadeDto> faltam;
        for (CidadeDto &c : loader.openCsvFile())
            if (!presentes.contains(c.codigoCidade.value_or(0))) faltam.push_back(std::move(c));
        if (faltam.empty()) return;
        db.executeScript(QStringLiteral("BEGIN"));
        try {
            for (const auto &st : loader.getInsertOrUpdateScripts(faltam)) db.execute(st.sql, st.args);
            db.executeScript(QStringLiteral("COMMIT"));
        } catch (...) {
            db.executeScript(QStringLiteral("ROLLBACK"));
            throw;
        }
    } catch (const std::exception &e) {
        // The rescue stands without them; the checks below still judge it.
        qWarning().noquote() << "Cidades não completadas no banco recuperado:" << exceptionText(e);
    }
}

// An operator the login can find: a login, and a password that reads as this
// installation wrote it (the login compares what is typed, encrypted, with it).
bool temQuemEntra(SqlExecutor &db) {
    for (const auto &r : db.query(QStringLiteral(
             "SELECT senha FROM operador WHERE data_hora_deletado IS NULL AND COALESCE(login, '') <> ''"))) {
        try {
            if (!Encrypt::decrypt(r.value(QStringLiteral("senha")).toString()).isEmpty()) return true;
        } catch (const std::exception &) {
        }
    }
    return false;
}

bool lePaginas(const QString &ferramenta, int tempoLimiteMs) {
    try {
        const auto e = ErroInicializacaoAppRepositoryLocal::executar(
            ferramenta, {QStringLiteral(":memory:"), QStringLiteral("SELECT 1 FROM sqlite_dbpage LIMIT 0;")}, tempoLimiteMs);
        return e.exitCode == 0 && e.erros.trimmed().isEmpty();
    } catch (const std::exception &) {
        return false;
    }
}

}  // namespace

QString ErroInicializacaoAppRepositoryLocal::caminhoCorrompido(const QString &p) {
    return semExtensao(p) + QStringLiteral("_corrompido.db");
}
QString ErroInicializacaoAppRepositoryLocal::caminhoScript(const QString &p) { return semExtensao(p) + QStringLiteral(".sql"); }
QString ErroInicializacaoAppRepositoryLocal::caminhoRecuperado(const QString &p) {
    return semExtensao(p) + QStringLiteral("_recuperado.db");
}
QString ErroInicializacaoAppRepositoryLocal::caminhoDeletado(const QString &p) {
    return arquivo_banco::caminhoCopiaDeletada(caminhoCorrompido(p), QDateTime::currentDateTime());
}

ErroInicializacaoAppRepositoryLocal::Conteudo ErroInicializacaoAppRepositoryLocal::lerConteudo(const QString &path) {
    Conteudo c;
    try {
        SqlConnection db(path, false, true);
        // A cut file reads as damaged as a whole unless the schema may be
        // trusted as it stands; then what the schema's readable pages name
        // is known, and every table whose pages are there counts.
        db.execute(QStringLiteral("PRAGMA writable_schema = ON"));
        c.versao = db.userVersion();
        // The schema as loaded: a scan of sqlite_master stops at its first lost page.
        const auto tabelas = db.query(QStringLiteral(
            "SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = 'table' AND name NOT LIKE 'sqlite_%'"));
        for (const auto &t : tabelas) {
            const QString nome = t.value(QStringLiteral("name")).toString();
            try {
                c.linhas.insert(nome, contar(db, nome));
            } catch (const std::exception &) {
                c.linhas.insert(nome, std::nullopt);
            }
        }
    } catch (const std::exception &) {
        // Whatever was read before the failure stands.
    }
    return c;
}

QString ErroInicializacaoAppRepositoryLocal::motivoRecusa(const QString &recuperado, const Conteudo &danificado) {
    try {
        SqlConnection db(recuperado, false, true);
        QStringList problemas;
        for (const auto &r : db.query(QStringLiteral("PRAGMA integrity_check")))
            problemas << r.value(r.keys().value(0)).toString();
        if (problemas != QStringList{QStringLiteral("ok")})
            return QStringLiteral("O banco recuperado não passou na verificação de integridade: ") +
                   problemas.mid(0, 5).join(QStringLiteral("; "));
        if (danificado.versao && db.userVersion() != *danificado.versao)
            return QStringLiteral("O banco recuperado está na versão %1 do esquema; o arquivo danificado, na %2.")
                .arg(db.userVersion())
                .arg(*danificado.versao);
        for (auto it = danificado.linhas.cbegin(); it != danificado.linhas.cend(); ++it) {
            if (!it.value()) continue;
            qint64 n = -1;
            try {
                n = contar(db, it.key());
            } catch (const std::exception &) {
                return QStringLiteral("O banco recuperado não tem a tabela %1.").arg(it.key());
            }
            if (n < *it.value())
                return QStringLiteral("A tabela %1 tinha %2 linha(s) legível(is) no arquivo danificado; o banco recuperado "
                                      "tem %3.")
                    .arg(it.key())
                    .arg(*it.value())
                    .arg(n);
        }
        // A company that could not be counted must still come back: without it
        // the program would start over as a new installation.
        const QString empresa = QStringLiteral("dados_empresa");
        if (!danificado.linhas.value(empresa)) {
            qint64 n = 0;
            try {
                n = contar(db, empresa);
            } catch (const std::exception &) {
            }
            if (n == 0) return QStringLiteral("O banco recuperado não tem os dados da empresa.");
        }
        return {};
    } catch (const std::exception &e) {
        return QStringLiteral("O banco recuperado não abre: ") + exceptionText(e);
    }
}

QString ErroInicializacaoAppRepositoryLocal::motivoRecusaNaAbertura(const QString &recuperado) {
    QStringList faltavam;
    QString motivo;
    try {
        const auto db = SQFLiteHelper::abrir(recuperado, &faltavam);
        const auto tem = [&db](const QString &tabela, const QString &condicao = {}) {
            return !db->query(QStringLiteral("SELECT 1 FROM %1 WHERE data_hora_deletado IS NULL%2 LIMIT 1")
                                  .arg(tabela, condicao))
                        .isEmpty();
        };
        // What the start reads before its first screen, and what the login asks for.
        if (!tem(QStringLiteral("dados_empresa")))
            motivo = QStringLiteral("O banco recuperado não tem os dados da empresa.");
        else if (!temQuemEntra(*db))
            motivo = QStringLiteral("O banco recuperado não tem nenhum usuário que possa entrar no sistema.");
        else if (!tem(QStringLiteral("app_config")) || !tem(QStringLiteral("base_centralizada")))
            motivo = QStringLiteral("O banco recuperado não tem as configurações do aplicativo.");
    } catch (const std::exception &) {
        motivo = QStringLiteral("O banco recuperado não abre nesta versão do programa: ") +
                 sqflite_abertura::textosDaFalha(std::current_exception()).first;
        if (const QString proprio = sqflite_abertura::textosDaFalha(std::current_exception()).second; !proprio.isEmpty())
            motivo += QStringLiteral(" (") + proprio + QStringLiteral(")");
    }
    if (motivo.isEmpty()) return {};
    // Tables of the file's own version that the rescue did not bring back.
    faltavam.removeIf([](const QString &t) { return SchemaRegistry::mayBeMissingAtCurrentVersion(t); });
    if (!faltavam.isEmpty())
        motivo += QStringLiteral("\nTabelas que não puderam ser recuperadas: ") + faltavam.join(QStringLiteral(", ")) +
                  QStringLiteral(".");
    return motivo;
}

ErroInicializacaoAppRepositoryLocal::Execucao ErroInicializacaoAppRepositoryLocal::executar(const QString &programa,
                                                                                              const QStringList &argumentos,
                                                                                              int tempoLimiteMs,
                                                                                              const QString &pasta) {
    QProcess p;
    p.setProgram(programa);
    if (!pasta.isEmpty()) p.setWorkingDirectory(pasta);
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
    // Absolute: the rescue may run in the folder of the page reader.
    const QString banco =
        QFileInfo(opcoes_.databasePath.isEmpty() ? SQFLiteHelper::getPath() : opcoes_.databasePath).absoluteFilePath();
    const QString script = caminhoScript(banco);
    const QString recuperado = caminhoRecuperado(banco);
    try {
        if (!QFileInfo::exists(banco)) throw AppException(QStringLiteral("Banco de dados não encontrado."));
        if (opcoes_.fecharBanco) opcoes_.fecharBanco();
        else SQFLiteHelper::closeDb();

        const QString ferramenta =
            opcoes_.ferramenta.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("sqlite3")) : opcoes_.ferramenta;
        if (ferramenta.isEmpty() || !QFileInfo::exists(ferramenta))
            throw AppException(QStringLiteral("sqlite3 não encontrado.\nEste programa é necessário para restauração do "
                                              "banco de dados corrompido.\nCaminho: %1")
                                   .arg(ferramenta.isEmpty() ? QStringLiteral("sqlite3 (PATH)") : ferramenta));

        // A sqlite3 built without the page table (Debian's) gets the one shipped
        // beside the program. It is loaded by a name relative to its own folder,
        // so no character of that folder's path reaches the tool's command line.
        QStringList carga;
        QString pastaLeitor;
        if (!lePaginas(ferramenta, opcoes_.tempoLimiteMs)) {
            const QFileInfo leitor(opcoes_.leitorPaginas.isEmpty()
                                       ? QCoreApplication::applicationDirPath() + QStringLiteral("/leitor_paginas_sqlite.so")
                                       : opcoes_.leitorPaginas);
            if (leitor.isFile()) {
                pastaLeitor = leitor.absolutePath();
                carga = {QStringLiteral("-cmd"),
                         QStringLiteral(".load \"./%1\" sqlite3_leitorpaginas_init").arg(leitor.fileName())};
            }
        }

        const Conteudo danificado = lerConteudo(banco);
        const Execucao recuperacao =
            executar(ferramenta, carga + QStringList{banco, QStringLiteral(".recover")}, opcoes_.tempoLimiteMs, pastaLeitor);
        if (!recuperacao.erros.trimmed().isEmpty() || recuperacao.exitCode != 0) {
            QString texto = QStringLiteral("Erro durante a recuperação do banco: ") +
                            (recuperacao.erros.trimmed().isEmpty() ? QStringLiteral("código %1").arg(recuperacao.exitCode)
                                                                   : QString::fromUtf8(recuperacao.erros.trimmed()));
            // A build without the page table answers .recover with a bare "SQL
            // logic error": the data may well be rescuable with another build.
            if (carga.isEmpty() && !lePaginas(ferramenta, opcoes_.tempoLimiteMs))
                texto += QStringLiteral("\nO sqlite3 em %1 não lê as páginas do arquivo (falta-lhe a tabela sqlite_dbpage, "
                                        "de que o .recover precisa): a recuperação pede um sqlite3 completo.")
                             .arg(ferramenta);
            recusar(banco, texto);
        }

        // The rescue is rebuilt beside the damaged file, which stays where it is until the rebuilt one is sound.
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(recuperacao.saida) != recuperacao.saida.size())
            throw AppException(QStringLiteral("Não foi possível gravar o script de recuperação: ") + f.errorString());
        f.close();
        removerComCompanheiros(recuperado);
        const Execucao rebuild = executar(ferramenta, {recuperado, QStringLiteral("-init"), script}, opcoes_.tempoLimiteMs);
        // The tool goes on past a statement that fails and still exits with 0:
        // whatever it wrote on its standard error is a part of the rescue lost.
        if (rebuild.exitCode != 0 || !rebuild.erros.trimmed().isEmpty())
            recusar(banco, QStringLiteral("A reconstrução do banco recuperado falhou: ") +
                               (rebuild.erros.trimmed().isEmpty() ? QStringLiteral("código %1").arg(rebuild.exitCode)
                                                                  : QString::fromUtf8(rebuild.erros.trimmed())));
        completarCidades(recuperado);
        if (const QString motivo = motivoRecusa(recuperado, danificado); !motivo.isEmpty()) recusar(banco, motivo);
        // The rebuilt file goes in only once the program has opened it as a
        // start does (upgraded, its schema completed) and found in it what
        // the start needs to reach the login.
        if (const QString motivo = motivoRecusaNaAbertura(recuperado); !motivo.isEmpty()) recusar(banco, motivo);

        // The damaged file is kept whole under its own name before the rebuilt
        // one takes the database's name in one step: whenever the process
        // stops, the database path holds one of the two.
        const QString deletado = caminhoDeletado(banco);
        arquivo_banco::copiarInteiro(banco, deletado);
        QStringList movidos;
        for (const QString &c : companheiros())
            if (QFile::exists(banco + c) && QFile::rename(banco + c, deletado + c)) movidos << c;
        try {
            arquivo_banco::substituir(recuperado, banco);
        } catch (...) {
            for (const QString &c : movidos) QFile::rename(deletado + c, banco + c);
            removerComCompanheiros(deletado);
            throw;
        }
        // The damage met in use was the old file's.
        banco_danificado::limparMarca();
        QFile::remove(script);
    } catch (const std::exception &e) {
        QFile::remove(script);
        removerComCompanheiros(recuperado);
        if (const auto *b = dynamic_cast<const ErroBancoDados *>(&e))
            throw ErroBancoDados(QString::fromUtf8(kPrefixo) + b->message(), b->detalhes());
        throw AppException(QString::fromUtf8(kPrefixo) + exceptionText(e));
    }
}
