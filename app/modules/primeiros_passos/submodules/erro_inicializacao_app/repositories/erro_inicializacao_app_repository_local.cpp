#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/erro_inicializacao_app_repository_local.h"

#include "app/modules/app_config/repositories/app_config_repository_local.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/achados_e_perdidos.h"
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

#include <sqlite3.h>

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

// The rows of a table that read: a page whose cells were wiped under a
// header that survived still counts them (COUNT(*) takes the number from the
// header), but each reads as a row of NULLs with rowid 0. A row reads when
// its key does: its primary key, else its required columns without a
// default, else any value or a rowid other than 0.
qint64 contarLegiveis(SqlConnection &db, const QString &tabela) {
    QStringList chave, obrigatorias, todas;
    int chaves = 0;
    bool apelido = false;
    for (const auto &c : db.query(QStringLiteral("SELECT name, type, \"notnull\" AS obrigatoria, dflt_value, pk "
                                                 "FROM pragma_table_info(?) ORDER BY cid"),
                                  {tabela})) {
        const QString nulo = QStringLiteral("typeof(%1) <> 'null'").arg(identificador(c.value(QStringLiteral("name")).toString()));
        if (c.value(QStringLiteral("pk")).toInt() > 0) {
            ++chaves;
            apelido = c.value(QStringLiteral("type")).toString().toUpper() == QLatin1String("INTEGER");
            chave << nulo;
            continue;
        }
        todas << nulo;
        if (c.value(QStringLiteral("obrigatoria")).toInt() != 0 && c.value(QStringLiteral("dflt_value")).isNull()) obrigatorias << nulo;
    }
    // A lone INTEGER PRIMARY KEY is the rowid, which always reads.
    if (chaves == 1 && apelido) chave.clear();
    QString condicao = (chave.isEmpty() ? obrigatorias : chave).join(QStringLiteral(" AND "));
    if (condicao.isEmpty()) condicao = (QStringList{QStringLiteral("rowid <> 0")} + todas).join(QStringLiteral(" OR "));
    return db.query(QStringLiteral("SELECT count(*) AS n FROM %1 NOT INDEXED WHERE %2").arg(identificador(tabela), condicao))
        .value(0)
        .value(QStringLiteral("n"))
        .toLongLong();
}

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

// A statement stepped row by row, for what is too big to hold.
class Passo {
public:
    Passo(sqlite3 *db, const QString &sql) {
        const QByteArray t = sql.toUtf8();
        if (sqlite3_prepare_v2(db, t.constData(), int(t.size()), &st_, nullptr) != SQLITE_OK) {
            const QString erro = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_finalize(st_);
            st_ = nullptr;
            throw DatabaseException(sqlite3_extended_errcode(db), erro, sql);
        }
    }
    ~Passo() { sqlite3_finalize(st_); }
    Passo(const Passo &) = delete;
    Passo &operator=(const Passo &) = delete;
    // The next row; false at the end. Throws on a failure.
    bool proxima() {
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw DatabaseException(rc, QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(st_))));
    }
    void reiniciar() {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }
    sqlite3_stmt *st() const { return st_; }

private:
    sqlite3_stmt *st_ = nullptr;
};

using achados_e_perdidos::ChaveEstrangeira;

// The rows of `tabela` whose key `k` points at no row, counted by the key
// they point at: whether the damaged file had that row (or cannot tell) is
// asked once per key. The rows pointing at a row the damaged file had.
qint64 orfasDaChave(SqlConnection &db, sqlite3 *antigo, const QString &tabela, const ChaveEstrangeira &k, bool paiExiste) {
    QStringList colunas, presentes, iguais, perguntas;
    for (int i = 0; i < k.de.size(); ++i) {
        colunas << QStringLiteral("c.") + identificador(k.de[i]);
        presentes << QStringLiteral("c.") + identificador(k.de[i]) + QStringLiteral(" IS NOT NULL");
        iguais << QStringLiteral("p.") + identificador(k.para[i]) + QStringLiteral(" = c.") + identificador(k.de[i]);
        perguntas << identificador(k.para[i]) + QStringLiteral(" = ?");
    }
    const QString faltaPai = paiExiste ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 AS p WHERE %2)")
                                             .arg(identificador(k.pai), iguais.join(QStringLiteral(" AND ")))
                                       : QString();
    Passo orfas(db.handle(), QStringLiteral("SELECT %1, count(*) FROM %2 AS c WHERE %3%4 GROUP BY %1")
                                 .arg(colunas.join(QStringLiteral(", ")), identificador(tabela),
                                      presentes.join(QStringLiteral(" AND ")), faltaPai));
    // Unreadable there, or not there at all: it may well have had them.
    std::unique_ptr<Passo> tinha;
    if (antigo) {
        try {
            tinha = std::make_unique<Passo>(antigo, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                                                        .arg(identificador(k.pai), perguntas.join(QStringLiteral(" AND "))));
        } catch (const std::exception &) {
        }
    }
    const int n = int(k.de.size());
    qint64 total = 0;
    while (orfas.proxima()) {
        const qint64 linhas = sqlite3_column_int64(orfas.st(), n);
        bool apontava = true;
        if (tinha) {
            tinha->reiniciar();
            for (int i = 0; i < n; ++i) sqlite3_bind_value(tinha->st(), i + 1, sqlite3_column_value(orfas.st(), i));
            try {
                apontava = tinha->proxima();
            } catch (const std::exception &) {
            }
        }
        if (apontava) total += linhas;
    }
    return total;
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

// The tables of the rescue, as it left them, that hold no row.
int tabelasVazias(const QString &path) {
    int n = 0;
    try {
        SqlConnection db(path, false, true);
        for (const QString &t : tabelasDe(db))
            if (!t.startsWith(QLatin1String("lost_and_found")) &&
                db.query(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(identificador(t))).isEmpty())
                ++n;
    } catch (const std::exception &) {
    }
    return n;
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
            std::optional<qint64> legiveis, nasPaginas;
            try {
                legiveis = contarLegiveis(db, nome);
            } catch (const std::exception &) {
            }
            try {
                nasPaginas = contar(db, nome);
            } catch (const std::exception &) {
            }
            c.linhas.insert(nome, legiveis);
            if (legiveis && nasPaginas.value_or(0) <= *legiveis) continue;
            // Some rows do not read: what the pages' headers and the indexes still name.
            std::optional<qint64> nomeadas = nasPaginas;
            if (const auto n = contarPelosIndices(db, nome)) nomeadas = std::max(nomeadas.value_or(0), *n);
            if (nomeadas) c.nosIndices.insert(nome, *nomeadas);
        }
        if (c.linhas.value(QStringLiteral("venda"))) {
            try {
                for (const auto &r : db.query(QStringLiteral("SELECT codigo_dispositivo AS d, max(codigo_venda) AS c FROM venda "
                                                             "NOT INDEXED WHERE typeof(codigo_venda) = 'integer' GROUP BY 1")))
                    c.ultimasVendas.insert(r.value(QStringLiteral("d")).toLongLong(), r.value(QStringLiteral("c")).toLongLong());
            } catch (const std::exception &) {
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
        // The company is asked for once the rows the rescue gave no table are
        // back (abrirComoInicio): a lost page of the schema may have taken its table.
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
            const auto nomeadas = danificado.nosIndices.constFind(tabela);
            // Read whole there, it came back whole (or the rescue was refused).
            if (completas.contains(tabela) || (it.value() && nomeadas == danificado.nosIndices.cend())) continue;
            qint64 voltaram = 0;
            try {
                voltaram = contar(db, tabela);
            } catch (const std::exception &) {
            }
            if (nomeadas == danificado.nosIndices.cend()) f.perdas.insert(tabela, {std::nullopt, voltaram});
            else if (voltaram < *nomeadas) f.perdas.insert(tabela, {*nomeadas, voltaram});
        }
    } catch (const std::exception &) {
        // Not readable at all: the checks that follow refuse it.
    }
    return f;
}

QStringList ErroInicializacaoAppRepositoryLocal::Faltas::linhas() const {
    QStringList out;
    for (auto it = perdas.cbegin(); it != perdas.cend(); ++it) {
        if (!it->tinha)
            out << QStringLiteral("%1: as linhas do arquivo danificado não puderam ser contadas; %2 foram recuperadas.")
                       .arg(it.key())
                       .arg(it->voltaram);
        else if (it->voltaram < *it->tinha)
            out << QStringLiteral("%1: %2 de %3 linha(s) não puderam ser recuperadas.")
                       .arg(it.key())
                       .arg(*it->tinha - it->voltaram)
                       .arg(*it->tinha);
    }
    return out;
}

QStringList ErroInicializacaoAppRepositoryLocal::linhasOrfas(SqlConnection &db, const QString &danificado,
                                                             const Progresso &progresso, const QStringList &comoNoDanificado) {
    std::unique_ptr<SqlConnection> antigo;
    if (!danificado.isEmpty()) {
        try {
            antigo = std::make_unique<SqlConnection>(danificado, false, true);
            antigo->execute(QStringLiteral("PRAGMA writable_schema = ON"));
        } catch (const std::exception &) {
            antigo.reset();
        }
    }
    QStringList tabelas = tabelasDe(db).values();
    tabelas.sort();
    QMap<QPair<QString, QString>, qint64> contagem;
    for (int i = 0; i < tabelas.size(); ++i) {
        const QString &tabela = tabelas[i];
        if (progresso)
            progresso(QStringLiteral("Conferindo as ligações entre as tabelas (%1 de %2)...").arg(i + 1).arg(tabelas.size()));
        // Key by key: one that cannot be checked does not hide the others.
        try {
            for (const ChaveEstrangeira &k : achados_e_perdidos::chavesEstrangeiras(db, tabela)) {
                // What it points at is what the damaged file held: it pointed at nothing there either.
                if (comoNoDanificado.contains(k.pai)) continue;
                try {
                    const qint64 n = orfasDaChave(db, antigo ? antigo->handle() : nullptr, tabela, k,
                                                  tabelas.contains(k.pai));
                    if (n > 0) contagem[{tabela, k.pai}] += n;
                } catch (const std::exception &e) {
                    qWarning().noquote() << "Chave de" << tabela << "para" << k.pai
                                         << "não verificada no banco recuperado:" << exceptionText(e);
                }
            }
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

namespace {

// "a, b e c" (or "ou").
QString emLista(const QStringList &itens, const QString &conjuncao = QStringLiteral(" e ")) {
    if (itens.size() < 2) return itens.join(QString());
    return itens.mid(0, itens.size() - 1).join(QStringLiteral(", ")) + conjuncao + itens.last();
}

// The tables the schema of a damaged file declares, as far as it loads.
QSet<QString> tabelasDeclaradas(const QString &path) {
    QSet<QString> out;
    try {
        SqlConnection db(path, false, true);
        db.execute(QStringLiteral("PRAGMA writable_schema = ON"));
        for (const auto &t : db.query(QStringLiteral("SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = 'table'")))
            out.insert(t.value(QStringLiteral("name")).toString());
    } catch (const std::exception &) {
    }
    return out;
}

// The rows the rescue could give no table, back in the program's tables.
void devolverAchados(SqlConnection &db, ErroInicializacaoAppRepositoryLocal::Abertura &a, const QStringList &incompletas) {
    const QSet<QString> presentes = tabelasDe(db);
    QStringList doPrograma;
    for (const QString &t : SchemaRegistry::tableNames())
        if (presentes.contains(t)) doPrograma << t;
    const auto d = achados_e_perdidos::devolver(db, doPrograma, a.tabelasCriadas, incompletas);
    a.devolvidas = d.devolvidas;
    a.recusadas = d.recusadas;
    a.ultimasVendas = d.ultimasVendas;
    QMap<QStringList, qint64> incertas;
    for (const auto &i : d.incertas) incertas[i.tabelas] += i.linhas;
    for (auto it = incertas.cbegin(); it != incertas.cend(); ++it) {
        if (it.key().isEmpty()) {
            a.incertas << QStringLiteral("%1 linha(s) encontradas fora das tabelas não cabem em nenhuma tabela que as "
                                         "perdeu e não puderam ser recuperadas.")
                              .arg(it.value());
        } else {
            a.incertas << QStringLiteral("%1 linha(s) encontradas fora das tabelas podem ser de %2 e não puderam ser "
                                         "recuperadas.")
                              .arg(it.value())
                              .arg(emLista(it.key(), QStringLiteral(" ou ")));
            a.tabelasIncertas << it.key();
        }
    }
    a.tabelasIncertas.removeDuplicates();
}

}  // namespace

ErroInicializacaoAppRepositoryLocal::Abertura ErroInicializacaoAppRepositoryLocal::abrirComoInicio(const QString &recuperado,
                                                                                                  const QString &danificado,
                                                                                                  const Progresso &progresso,
                                                                                                  const QStringList &incompletas) {
    Abertura a;
    try {
        const auto db = SQFLiteHelper::abrir(recuperado, &a.tabelasCriadas);
        if (progresso) progresso(QStringLiteral("Devolvendo às tabelas as linhas encontradas fora delas..."));
        try {
            devolverAchados(db->connection(), a, incompletas);
        } catch (const std::exception &e) {
            a.motivo = QStringLiteral("As linhas que a recuperação não deu a nenhuma tabela não puderam ser devolvidas: ") +
                       exceptionText(e);
        }
        const auto tem = [&db](const QString &tabela, const QString &condicao) {
            return !db->query(QStringLiteral("SELECT 1 FROM %1%2 LIMIT 1").arg(tabela, condicao)).isEmpty();
        };
        const QString vivo = QStringLiteral(" WHERE data_hora_deletado IS NULL");
        // What the start reads before its first screen, and what the login asks for.
        if (!a.motivo.isEmpty()) {
        } else if (!tem(QStringLiteral("dados_empresa"), vivo))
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
        } else if (a.tabelasCriadas.contains(QStringLiteral("app_config")) && !a.devolvidas.value(QStringLiteral("app_config"))) {
            // Made again with its table: its row is a new file's.
            configuracaoDePrimeiroInicio(*db, false);
            a.configuracaoRefeita = true;
        }
        if (a.motivo.isEmpty()) {
            // Tables that hold what the damaged file held, though it cannot be
            // asked: made again with every row of theirs back from it, or (when
            // no row was left apart) rescued whole from declarations its schema,
            // cut at a lost page, does not load.
            QStringList comoNoDanificado;
            for (auto it = a.devolvidas.cbegin(); it != a.devolvidas.cend(); ++it)
                if (a.tabelasCriadas.contains(it.key()) && !a.recusadas.contains(it.key()) &&
                    !a.tabelasIncertas.contains(it.key()))
                    comoNoDanificado << it.key();
            if (a.incertas.isEmpty() && !danificado.isEmpty()) {
                const QSet<QString> declaradas = tabelasDeclaradas(danificado);
                if (!declaradas.isEmpty())
                    for (const QString &t : tabelasDe(db->connection()))
                        if (!declaradas.contains(t) && !a.tabelasCriadas.contains(t) && !a.recusadas.contains(t))
                            comoNoDanificado << t;
            }
            a.orfas = linhasOrfas(db->connection(), danificado, progresso, comoNoDanificado);
        }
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

QString ErroInicializacaoAppRepositoryLocal::conferirProximoInicio(const QString &recuperado,
                                                                   const QMap<qint64, qint64> &ultimasVendas) {
    try {
        const auto db = SQFLiteHelper::abrir(recuperado);
        if (!db->query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name LIKE 'lost\\_and\\_found%' "
                                      "ESCAPE '\\'"))
                 .isEmpty())
            return QStringLiteral("O banco recuperado ainda guarda linhas fora das suas tabelas (lost_and_found).");
        // The number the program gives each device's next sale.
        for (auto it = ultimasVendas.cbegin(); it != ultimasVendas.cend(); ++it) {
            VendaRepositoryContexto contexto;
            contexto.codigoDispositivo = [d = int(it.key())](SqlExecutor &) { return d; };
            const int proxima = VendaRepositoryLocal::criar(contexto)->getProximoCodigoVenda(db.get());
            if (proxima <= it.value())
                return QStringLiteral("A próxima venda do dispositivo %1 teria o número %2, mas o arquivo danificado já tinha a "
                                      "venda %3.")
                    .arg(it.key())
                    .arg(proxima)
                    .arg(it.value());
        }
        return {};
    } catch (const std::exception &) {
        return QStringLiteral("O banco recuperado não abre nesta versão do programa: ") +
               sqflite_abertura::textosDaFalha(std::current_exception()).first;
    }
}

QString ErroInicializacaoAppRepositoryLocal::Reparo::resumo() const {
    if (!perdas.isEmpty()) {
        // The sales come first: the shop must know them at once.
        static const struct {
            const char *tabela, *contadas, *semContagem;
        } vendas[] = {
            {"venda", "%1 venda(s)", "vendas que não puderam ser contadas"},
            {"venda_item", "%1 item(ns) de venda", "itens de venda que não puderam ser contados"},
            {"venda_forma_pagamento", "%1 pagamento(s) de venda", "pagamentos de venda que não puderam ser contados"},
        };
        QStringList partes;
        for (const auto &v : vendas) {
            const auto it = vendasPerdidas.constFind(QString::fromLatin1(v.tabela));
            if (it == vendasPerdidas.cend()) continue;
            partes << (*it ? QString::fromUtf8(v.contadas).arg(**it) : QString::fromUtf8(v.semContagem));
        }
        return QStringLiteral("Alguns dados do arquivo danificado não puderam ser recuperados") +
               (partes.isEmpty() ? QString() : QStringLiteral(", entre eles ") + emLista(partes)) + QLatin1Char('.');
    }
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

ErroInicializacaoAppRepositoryLocal::Reparo ErroInicializacaoAppRepositoryLocal::restaurarBancoDeDadosCorrompido(
    const Progresso &progresso) {
    const auto etapa = [&progresso](const QString &texto) {
        if (progresso) progresso(QStringLiteral("Restaurando o banco de dados...\n") + texto);
    };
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

        etapa(QStringLiteral("Lendo o arquivo danificado..."));
        const Conteudo danificado = lerConteudo(banco);
        etapa(QStringLiteral("Recuperando as linhas do arquivo danificado..."));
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
        etapa(QStringLiteral("Reconstruindo o banco de dados..."));
        const Execucao rebuild = executar(ferramenta, {recuperado, QStringLiteral("-init"), script}, opcoes_.tempoLimiteMs);
        // The tool goes on past a statement that fails and still exits with 0:
        // whatever it wrote on its standard error is a part of the rescue lost.
        if (rebuild.exitCode != 0 || !rebuild.erros.trimmed().isEmpty())
            recusar(banco, QStringLiteral("A reconstrução do banco recuperado falhou: ") +
                               (rebuild.erros.trimmed().isEmpty() ? QStringLiteral("código %1").arg(rebuild.exitCode)
                                                                  : QString::fromUtf8(rebuild.erros.trimmed())));
        bool cidades = completarCidades(recuperado);
        etapa(QStringLiteral("Conferindo o banco recuperado..."));
        const QString motivo = motivoRecusa(recuperado, danificado);
        // Counted as the rescue left it, before the opening adds rows of its
        // own; but the cities are whole again, and the opening writes the
        // shipped reference rows back.
        QStringList completas;
        if (cidades) completas << QStringLiteral("cidade");
        for (const auto &r : SchemaRegistry::referenceRows()) completas << r.table;
        Faltas faltou = faltas(recuperado, danificado, completas);
        const int vaziasNoResgate = tabelasVazias(recuperado);
        // The rebuilt file goes in only once the program has opened it as a
        // start does (upgraded, its schema completed, the rows the rescue
        // gave no table put back) and found in it what the start needs to
        // reach the login. A refused one is opened too, for the tables it lacks.
        const Abertura aberta = abrirComoInicio(recuperado, banco, etapa, faltou.perdas.keys());
        // A city list the rescue lost with its table is whole again too.
        if (!cidades) cidades = completarCidades(recuperado);
        QStringList perdidas = faltou.tabelas + aberta.tabelasCriadas;
        perdidas.removeDuplicates();
        QString porque = motivo.isEmpty() ? aberta.motivo : motivo;
        if (porque.isEmpty()) {
            etapa(QStringLiteral("Abrindo o banco recuperado como o próximo início..."));
            QMap<qint64, qint64> ultimas = danificado.ultimasVendas;
            for (auto it = aberta.ultimasVendas.cbegin(); it != aberta.ultimasVendas.cend(); ++it)
                ultimas[it.key()] = std::max(ultimas.value(it.key()), it.value());
            porque = conferirProximoInicio(recuperado, ultimas);
        }
        if (!porque.isEmpty()) {
            const QString lista = listaDeTabelas(perdidas);
            recusar(banco, lista.isEmpty() ? porque : porque + QLatin1Char('\n') + lista);
        }
        Reparo reparo;
        reparo.configuracaoRefeita = aberta.configuracaoRefeita;
        // The settings row has a line of its own.
        if (reparo.configuracaoRefeita) {
            perdidas.removeAll(QStringLiteral("app_config"));
            faltou.perdas.remove(QStringLiteral("app_config"));
        }
        if (cidades) perdidas.removeAll(QStringLiteral("cidade"));
        // The rows put back count as come back; a table lost whole that got
        // its rows back is no table lost.
        for (auto it = aberta.devolvidas.cbegin(); it != aberta.devolvidas.cend(); ++it)
            if (faltou.perdas.contains(it.key())) faltou.perdas[it.key()].voltaram += it.value();
        QStringList semDeclaracao;
        for (const QString &t : QStringList(perdidas)) {
            const qint64 voltaram = aberta.devolvidas.value(t), ficaram = aberta.recusadas.value(t);
            if (voltaram + ficaram > 0) {
                perdidas.removeAll(t);
                if (ficaram > 0) faltou.perdas.insert(t, {voltaram + ficaram, voltaram});
            } else if (danificado.linhas.contains(t)) {
                // Declared there: it held what was read of it.
                if (danificado.linhas.value(t) == 0) perdidas.removeAll(t);
            } else {
                semDeclaracao << t;
            }
        }
        // A lost page of the schema takes the declarations of empty tables
        // too: when as many empty tables lie undeclared in the damaged file,
        // none of these held a row.
        if (!semDeclaracao.isEmpty() &&
            achados_e_perdidos::tabelasVaziasSemDeclaracao(banco, vaziasNoResgate) >= semDeclaracao.size())
            for (const QString &t : semDeclaracao) perdidas.removeAll(t);
        reparo.perdas << faltou.linhas() << aberta.incertas << aberta.orfas;
        if (const QString lista = listaDeTabelas(perdidas); !lista.isEmpty()) reparo.perdas << lista;
        for (const char *t : {"venda", "venda_item", "venda_forma_pagamento"}) {
            const QString tabela = QString::fromLatin1(t);
            if (const auto p = faltou.perdas.constFind(tabela); p != faltou.perdas.cend()) {
                if (!p->tinha) reparo.vendasPerdidas.insert(tabela, std::nullopt);
                else if (*p->tinha > p->voltaram) reparo.vendasPerdidas.insert(tabela, *p->tinha - p->voltaram);
            }
            if (!reparo.vendasPerdidas.contains(tabela) &&
                (perdidas.contains(tabela) || aberta.tabelasIncertas.contains(tabela)))
                reparo.vendasPerdidas.insert(tabela, std::nullopt);
        }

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
