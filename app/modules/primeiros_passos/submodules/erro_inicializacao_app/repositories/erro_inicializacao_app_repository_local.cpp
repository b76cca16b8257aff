#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/erro_inicializacao_app_repository_local.h"

#include "app/modules/app_config/repositories/app_config_repository_local.h"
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

QString identificador(const QString &nome) { return SQFliteUtils::quoteIdentifier(nome); }

// The rows a table's indexes still name when its own pages do not all read:
// the most any index that reads whole counts (a partial one names only some).
std::optional<qint64> contarPelosIndices(SqlConnection &db, const QString &tabela) {
    std::optional<qint64> n;
    try {
        for (const auto &i : db.query(QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE partial = 0"), {tabela})) {
            try {
                // The condition keeps the count from the table's own pages: the index alone is read.
                const qint64 k = db.query(QStringLiteral("SELECT COUNT(*) AS n FROM %1 INDEXED BY %2 WHERE +rowid IS NOT NULL")
                                              .arg(identificador(tabela), identificador(i.value(QStringLiteral("name")).toString())))
                                     .value(0)
                                     .value(QStringLiteral("n"))
                                     .toLongLong();
                n = std::max(n.value_or(0), k);
            } catch (const std::exception &) {
            }
        }
    } catch (const std::exception &) {
    }
    return n;
}

QSet<QString> tabelasDe(SqlExecutor &db) {
    QSet<QString> out;
    for (const auto &r : db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        out.insert(r.value(QStringLiteral("name")).toString());
    return out;
}

// Whether the row of the rebuilt file that the foreign-key check names
// pointed at a row the damaged file still had (or it cannot tell): a row
// that already pointed at nothing before the damage is no loss of the repair.
bool apontavaParaUmaLinha(SqlExecutor &db, SqlConnection *antigo, const QVariantMap &violacao) {
    if (!antigo) return true;
    try {
        const QString tabela = violacao.value(QStringLiteral("table")).toString();
        const QString pai = violacao.value(QStringLiteral("parent")).toString();
        const QVariant rowid = violacao.value(QStringLiteral("rowid"));
        if (rowid.isNull()) return true;
        QStringList de, para;
        for (const auto &k : db.query(QStringLiteral("SELECT \"from\" AS de, \"to\" AS para FROM pragma_foreign_key_list(?) "
                                                     "WHERE id = ? ORDER BY seq"),
                                      {tabela, violacao.value(QStringLiteral("fkid"))})) {
            de << k.value(QStringLiteral("de")).toString();
            para << k.value(QStringLiteral("para")).toString();
        }
        if (de.isEmpty()) return true;
        if (para.contains(QString())) {
            // The key points at the parent's primary key, as the damaged file declares it.
            para.clear();
            for (const auto &k : antigo->query(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"), {pai}))
                para << k.value(QStringLiteral("name")).toString();
            if (para.size() != de.size()) return true;
        }
        QStringList colunas;
        for (const QString &c : de) colunas << identificador(c);
        const auto linha = db.query(
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(colunas.join(QStringLiteral(", ")), identificador(tabela)), {rowid});
        if (linha.isEmpty()) return true;
        QStringList condicoes;
        QVariantList valores;
        for (int i = 0; i < de.size(); ++i) {
            condicoes << identificador(para[i]) + QStringLiteral(" = ?");
            valores << linha.first().value(de[i]);
        }
        return !antigo
                    ->query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                                .arg(identificador(pai), condicoes.join(QStringLiteral(" AND "))),
                            valores)
                    .isEmpty();
    } catch (const std::exception &) {
        // Unreadable there: it may well have been.
        return true;
    }
}

// Rows of the rebuilt file that point at a row it lacks, by table and the
// table pointed at, one line each.
QStringList orfas(SqlExecutor &db, const QString &danificado) {
    std::unique_ptr<SqlConnection> antigo;
    if (!danificado.isEmpty()) {
        try {
            antigo = std::make_unique<SqlConnection>(danificado, false, true);
            antigo->execute(QStringLiteral("PRAGMA writable_schema = ON"));
        } catch (const std::exception &) {
            antigo.reset();
        }
    }
    QMap<QPair<QString, QString>, qint64> contagem;
    // Table by table: one whose keys cannot be checked does not hide the others.
    for (const QString &tabela : tabelasDe(db)) {
        try {
            for (const auto &v : db.query(QStringLiteral("PRAGMA foreign_key_check(%1)").arg(identificador(tabela))))
                if (apontavaParaUmaLinha(db, antigo.get(), v))
                    ++contagem[{v.value(QStringLiteral("table")).toString(), v.value(QStringLiteral("parent")).toString()}];
        } catch (const std::exception &e) {
            qWarning().noquote() << "Chaves de" << tabela << "não verificadas no banco recuperado:" << exceptionText(e);
        }
    }
    QStringList out;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
        out << QStringLiteral("%1: %2 linha(s) apontam para linhas de %3 que não puderam ser recuperadas.")
                   .arg(it.key().first)
                   .arg(it.value())
                   .arg(it.key().second);
    return out;
}

// The settings row of this computer as a new file gets it: its owner's own
// row (not the table), then the computer's serial, as the creation writes it.
void configuracaoDePrimeiroInicio(SqlExecutor &db, bool inserir) {
    if (inserir) {
        Batch criacao;
        AppConfigRepositoryLocal::create(criacao);
        for (const auto &st : criacao.statements())
            if (st.sql.trimmed().startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive)) db.execute(st.sql, st.args);
    }
    const QString serial = arquivo_banco::serialHardware();
    db.execute(QStringLiteral("UPDATE app_config SET serial_hardware = ?"), {serial.isEmpty() ? QVariant() : QVariant(serial)});
}

QString listaDeTabelas(QStringList tabelas) {
    tabelas.removeDuplicates();
    tabelas.sort();
    return tabelas.isEmpty() ? QString()
                             : QStringLiteral("Tabelas que não puderam ser recuperadas: ") + tabelas.join(QStringLiteral(", ")) +
                                   QStringLiteral(".");
}

// The city list ships with the program and is written only when a file is
// created: cities whose pages were lost would stay missing for good, and with
// them every address and note of the shop. Their keys come from the IBGE code,
// so the cities written again are the ones the shop's rows point to.
// Whether the list is whole now.
bool completarCidades(const QString &path) {
    try {
        SqlConnection db(path, false);
        if (db.query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'cidade'")).isEmpty()) return false;
        QSet<qlonglong> presentes;
        for (const auto &r : db.query(QStringLiteral("SELECT codigo_cidade FROM cidade")))
            presentes.insert(r.value(QStringLiteral("codigo_cidade")).toLongLong());
        const CidadeDataLoader loader;
        std::vector<CidadeDto> faltam;
        for (CidadeDto &c : loader.openCsvFile())
            if (!presentes.contains(c.codigoCidade.value_or(0))) faltam.push_back(std::move(c));
        if (faltam.empty()) return true;
        db.executeScript(QStringLiteral("BEGIN"));
        try {
            for (const auto &st : loader.getInsertOrUpdateScripts(faltam)) db.execute(st.sql, st.args);
            db.executeScript(QStringLiteral("COMMIT"));
        } catch (...) {
            db.executeScript(QStringLiteral("ROLLBACK"));
            throw;
        }
        return true;
    } catch (const std::exception &e) {
        // The rescue stands without them; the checks below still judge it.
        qWarning().noquote() << "Cidades não completadas no banco recuperado:" << exceptionText(e);
        return false;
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
                if (const auto n = contarPelosIndices(db, nome)) c.nosIndices.insert(nome, *n);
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

ErroInicializacaoAppRepositoryLocal::Faltas ErroInicializacaoAppRepositoryLocal::faltas(const QString &recuperado,
                                                                                          const Conteudo &danificado,
                                                                                          const QStringList &completas) {
    Faltas f;
    try {
        SqlConnection db(recuperado, false, true);
        const QSet<QString> tem = tabelasDe(db);
        for (auto it = danificado.linhas.cbegin(); it != danificado.linhas.cend(); ++it) {
            const QString &tabela = it.key();
            if (!tem.contains(tabela)) {
                f.tabelas << tabela;
                continue;
            }
            // Read whole there, it came back whole (or the rescue was refused).
            if (it.value() || completas.contains(tabela)) continue;
            qint64 voltaram = 0;
            try {
                voltaram = contar(db, tabela);
            } catch (const std::exception &) {
            }
            if (const auto n = danificado.nosIndices.constFind(tabela); n != danificado.nosIndices.cend()) {
                if (voltaram < *n)
                    f.linhas << QStringLiteral("%1: %2 de %3 linha(s) não puderam ser recuperadas.")
                                    .arg(tabela)
                                    .arg(*n - voltaram)
                                    .arg(*n);
            } else {
                f.linhas << QStringLiteral("%1: as linhas do arquivo danificado não puderam ser contadas; %2 foram recuperadas.")
                                .arg(tabela)
                                .arg(voltaram);
            }
        }
    } catch (const std::exception &) {
        // Not readable at all: the checks that follow refuse it.
    }
    f.linhas.sort();
    return f;
}

ErroInicializacaoAppRepositoryLocal::Abertura ErroInicializacaoAppRepositoryLocal::abrirComoInicio(const QString &recuperado,
                                                                                                  const QString &danificado) {
    Abertura a;
    try {
        const auto db = SQFLiteHelper::abrir(recuperado, &a.tabelasCriadas);
        const auto tem = [&db](const QString &tabela, const QString &condicao) {
            return !db->query(QStringLiteral("SELECT 1 FROM %1%2 LIMIT 1").arg(tabela, condicao)).isEmpty();
        };
        const QString vivo = QStringLiteral(" WHERE data_hora_deletado IS NULL");
        // What the start reads before its first screen, and what the login asks for.
        if (!tem(QStringLiteral("dados_empresa"), vivo))
            a.motivo = QStringLiteral("O banco recuperado não tem os dados da empresa.");
        else if (!temQuemEntra(*db))
            a.motivo = QStringLiteral("O banco recuperado não tem nenhum usuário que possa entrar no sistema.");
        else if (!tem(QStringLiteral("base_centralizada"), vivo))
            a.motivo = QStringLiteral("O banco recuperado não tem as configurações do aplicativo.");
        else if (!tem(QStringLiteral("app_config"), {})) {
            // The row a first start builds, built so.
            configuracaoDePrimeiroInicio(*db, true);
            a.configuracaoRefeita = true;
        } else if (!tem(QStringLiteral("app_config"), vivo)) {
            a.motivo = QStringLiteral("O banco recuperado não tem as configurações do aplicativo.");
        } else if (a.tabelasCriadas.contains(QStringLiteral("app_config"))) {
            // Made again with its table: its row is a new file's.
            configuracaoDePrimeiroInicio(*db, false);
            a.configuracaoRefeita = true;
        }
        if (a.motivo.isEmpty()) a.orfas = orfas(*db, danificado);
    } catch (const std::exception &) {
        a.motivo = QStringLiteral("O banco recuperado não abre nesta versão do programa: ") +
                   sqflite_abertura::textosDaFalha(std::current_exception()).first;
        if (const QString proprio = sqflite_abertura::textosDaFalha(std::current_exception()).second; !proprio.isEmpty())
            a.motivo += QStringLiteral(" (") + proprio + QStringLiteral(")");
    }
    // Tables of the file's own version that the rescue did not bring back.
    a.tabelasCriadas.removeIf([](const QString &t) { return SchemaRegistry::mayBeMissingAtCurrentVersion(t); });
    return a;
}

QString ErroInicializacaoAppRepositoryLocal::Reparo::resumo() const {
    if (!perdas.isEmpty()) return QStringLiteral("Alguns dados do arquivo danificado não puderam ser recuperados.");
    if (configuracaoRefeita) return QStringLiteral("As configurações do aplicativo foram refeitas como numa primeira instalação.");
    return {};
}

QString ErroInicializacaoAppRepositoryLocal::Reparo::detalhes() const {
    if (resumo().isEmpty()) return {};
    QStringList linhas = perdas;
    if (configuracaoRefeita)
        linhas << QStringLiteral("app_config: as configurações do aplicativo deste computador não puderam ser recuperadas e "
                                 "foram refeitas como numa primeira instalação; as preferências voltam ao padrão.");
    if (!guardado.isEmpty()) {
        const QFileInfo f(guardado);
        linhas << QStringLiteral("O arquivo danificado fica guardado na pasta %1 como %2.")
                      .arg(QDir::toNativeSeparators(f.absolutePath()), f.fileName());
    }
    return linhas.join(QLatin1Char('\n'));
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

ErroInicializacaoAppRepositoryLocal::Reparo ErroInicializacaoAppRepositoryLocal::restaurarBancoDeDadosCorrompido() {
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
        const bool cidades = completarCidades(recuperado);
        const QString motivo = motivoRecusa(recuperado, danificado);
        // Counted as the rescue left it, before the opening adds rows of its
        // own; but the cities are whole again, and the opening writes the
        // shipped reference rows back.
        QStringList completas;
        if (cidades) completas << QStringLiteral("cidade");
        for (const auto &r : SchemaRegistry::referenceRows()) completas << r.table;
        const Faltas faltou = faltas(recuperado, danificado, completas);
        // The rebuilt file goes in only once the program has opened it as a
        // start does (upgraded, its schema completed) and found in it what
        // the start needs to reach the login. A refused one is opened too,
        // for the tables it lacks.
        const Abertura aberta = abrirComoInicio(recuperado, banco);
        QStringList perdidas = faltou.tabelas + aberta.tabelasCriadas;
        if (const QString porque = motivo.isEmpty() ? aberta.motivo : motivo; !porque.isEmpty()) {
            const QString lista = listaDeTabelas(perdidas);
            recusar(banco, lista.isEmpty() ? porque : porque + QLatin1Char('\n') + lista);
        }
        Reparo reparo;
        reparo.configuracaoRefeita = aberta.configuracaoRefeita;
        // The settings row has a line of its own.
        if (reparo.configuracaoRefeita) perdidas.removeAll(QStringLiteral("app_config"));
        for (const QString &l : faltou.linhas)
            if (!reparo.configuracaoRefeita || !l.startsWith(QLatin1String("app_config:"))) reparo.perdas << l;
        reparo.perdas << aberta.orfas;
        if (const QString lista = listaDeTabelas(perdidas); !lista.isEmpty()) reparo.perdas << lista;

        // The damaged file is kept whole under its own name before the rebuilt
        // one takes the database's name in one step: whenever the process
        // stops, the database path holds one of the two.
        const QString deletado = caminhoDeletado(banco);
        reparo.guardado = deletado;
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
        return reparo;
    } catch (const std::exception &e) {
        QFile::remove(script);
        removerComCompanheiros(recuperado);
        if (const auto *b = dynamic_cast<const ErroBancoDados *>(&e))
            throw ErroBancoDados(QString::fromUtf8(kPrefixo) + b->message(), b->detalhes());
        throw AppException(QString::fromUtf8(kPrefixo) + exceptionText(e));
    }
}
