#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/erro_inicializacao_app_repository_local.h"

#include "app/modules/app_config/repositories/app_config_repository_local.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_listas_dto.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/contas_do_reparo.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/linha_inteira.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/vista_danificada.h"
#include "app/shared/data_loader/cidade_data_loader.h"
#include "app/shared/database/arquivo_banco.h"
#include "app/shared/database/banco_danificado.h"
#include "app/shared/database/schema_registry.h"
#include "app/shared/database/sqflite_abertura.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/database/sqflite_utils.h"
#include "app/shared/database/sqlite_connection.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/encrypt.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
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

QString identificador(const QString &nome) { return SQFliteUtils::quoteIdentifier(nome); }

qint64 contar(SqlExecutor &db, const QString &sql, const QVariantList &args = {}) {
    return db.query(sql, args).value(0).value(QStringLiteral("n")).toLongLong();
}

QSet<QString> tabelasDe(SqlExecutor &db) {
    QSet<QString> out;
    for (const auto &r : db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                                 "'sqlite\\_%' ESCAPE '\\'")))
        out.insert(r.value(QStringLiteral("name")).toString());
    return out;
}

bool deAchados(const QString &tabela) { return tabela.startsWith(QLatin1String("lost_and_found")); }

// "a, b e c" (or "ou").
QString emLista(const QStringList &itens, const QString &conjuncao = QStringLiteral(" e ")) {
    if (itens.size() < 2) return itens.join(QString());
    return itens.mid(0, itens.size() - 1).join(QStringLiteral(", ")) + conjuncao + itens.last();
}

// A table as the shop reads it: its name in the program, then its own.
QString nomeDaTabela(const QString &tabela) {
    QString nome = SQFLiteHelper::nomeEntidadeDoNomeTabela(tabela);
    // A table the program does not name (not its own) goes by its own name.
    if (nome.isEmpty() || (nome == tabela && !SchemaRegistry::tableNames().contains(tabela))) return tabela;
    nome[0] = nome[0].toUpper();
    return QStringLiteral("%1 (%2)").arg(nome, tabela);
}

// At most so many lines of one kind: the rest in one line that counts them.
QStringList ate(const QStringList &linhas, const QString &resto) {
    constexpr int kMaximo = 20;
    if (linhas.size() <= kMaximo) return linhas;
    return linhas.mid(0, kMaximo) << resto.arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(linhas.size() - kMaximo));
}

QString numero(qint64 n) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n); }

// The default a column of the damaged file declares, when it is a plain
// value (a number, a text, NULL): a row written before the column was added
// reads it. An expression is not taken from a damaged file.
std::optional<QVariant> valorPadrao(const QVariant &declarado) {
    if (declarado.isNull()) return std::nullopt;
    QString t = declarado.toString().trimmed();
    while (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) t = t.mid(1, t.size() - 2).trimmed();
    if (t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return QVariant();
    bool ok = false;
    if (const qlonglong i = t.toLongLong(&ok); ok) return QVariant(i);
    if (const double d = t.toDouble(&ok); ok) return QVariant(d);
    for (const QChar aspa : {QLatin1Char('\''), QLatin1Char('"')})
        if (t.size() >= 2 && t.startsWith(aspa) && t.endsWith(aspa))
            return QVariant(t.mid(1, t.size() - 2).replace(QString(2, aspa), QString(aspa)));
    return std::nullopt;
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
// asked once per key, and each key it had goes into temp.reparo_pais. The
// rows pointing at a row the damaged file had, and how many such rows are
// missing.
std::pair<qint64, qint64> orfasDaChave(SqlConnection &db, sqlite3 *antigo, const QString &tabela, const ChaveEstrangeira &k,
                                       bool paiExiste) {
    QStringList colunas, presentes, iguais, perguntas, campos, lugares;
    for (int i = 0; i < k.de.size(); ++i) {
        colunas << QStringLiteral("c.") + identificador(k.de[i]);
        presentes << QStringLiteral("c.") + identificador(k.de[i]) + QStringLiteral(" IS NOT NULL");
        iguais << QStringLiteral("p.") + identificador(k.para[i]) + QStringLiteral(" = c.") + identificador(k.de[i]);
        perguntas << identificador(k.para[i]) + QStringLiteral(" = ?");
        campos << QStringLiteral("c%1").arg(i);
        lugares << QStringLiteral("?");
    }
    db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.reparo_pais"));
    db.execute(QStringLiteral("CREATE TEMP TABLE reparo_pais (%1)").arg(campos.join(QStringLiteral(", "))));
    Passo marcar(db.handle(), QStringLiteral("INSERT INTO temp.reparo_pais VALUES (%1)").arg(lugares.join(QStringLiteral(", "))));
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
    qint64 total = 0, pais = 0;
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
        if (!apontava) continue;
        total += linhas, ++pais;
        marcar.reiniciar();
        for (int i = 0; i < n; ++i) sqlite3_bind_value(marcar.st(), i + 1, sqlite3_column_value(orfas.st(), i));
        marcar.proxima();
    }
    return {total, pais};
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

void encerrar(QProcess &p) {
    if (p.state() == QProcess::NotRunning) return;
    p.kill();
    p.waitForFinished(5000);
}

// What the tool wrote on its standard error, or its exit code.
QString falhaDa(const QProcess &p, const QByteArray &erros) {
    return erros.trimmed().isEmpty() ? QStringLiteral("código %1").arg(p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1)
                                     : QString::fromUtf8(erros.trimmed());
}

bool falhou(const QProcess &p, const QByteArray &erros) {
    return p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !erros.trimmed().isEmpty();
}

// The rescue: .recover reads the damaged file and writes the SQL of what it
// finds; that text is read as it comes and fed, as it comes, into a second
// run of the tool that builds `recuperado` from it. Nothing holds the script
// whole: the two runs and this loop each keep a few blocks of it. The count
// of rows passed on shows while it runs.
struct Resgate {
    QString falhaRecuperacao, falhaReconstrucao;
};

Resgate resgatar(const QString &ferramenta, const QStringList &carga, const QString &pastaLeitor, const QString &banco,
                 const QString &recuperado, int tempoLimiteMs, const std::function<void(const QString &)> &etapa) {
    constexpr qint64 kBloco = 1 << 20, kFila = 4 << 20;
    QProcess leitura, escrita;
    leitura.setProgram(ferramenta);
    leitura.setArguments(carga + QStringList{banco, QStringLiteral(".recover")});
    if (!pastaLeitor.isEmpty()) leitura.setWorkingDirectory(pastaLeitor);
    escrita.setProgram(ferramenta);
    escrita.setArguments({recuperado});
    escrita.start(QIODevice::ReadWrite);
    leitura.start(QIODevice::ReadWrite);
    const auto iniciou = [&](QProcess &p) {
        if (!p.waitForStarted(10000)) {
            encerrar(leitura);
            encerrar(escrita);
            throw AppException(QStringLiteral("Não foi possível executar %1: %2").arg(ferramenta, p.errorString()));
        }
    };
    iniciou(escrita);
    iniciou(leitura);
    leitura.closeWriteChannel();
    QByteArray errosLeitura, errosEscrita, resto;
    qint64 linhas = 0;
    QElapsedTimer semNovidade, aviso;
    semNovidade.start();
    aviso.start();
    const auto passar = [&](const QByteArray &bloco) {
        // The statements are one a line: the rows are the lines that insert.
        const QByteArray texto = resto + bloco;
        qsizetype inicio = 0;
        for (qsizetype fim; (fim = texto.indexOf('\n', inicio)) >= 0; inicio = fim + 1)
            if (texto.mid(inicio, 7) == "INSERT ") ++linhas;
        resto = texto.mid(inicio, 16);
        escrita.write(bloco);
        while (escrita.bytesToWrite() > kFila && escrita.state() == QProcess::Running)
            if (!escrita.waitForBytesWritten(1000)) errosEscrita += escrita.readAllStandardError();
        errosEscrita += escrita.readAllStandardError();
        if (aviso.elapsed() >= 400) {
            etapa(QStringLiteral("Recuperando as linhas do arquivo danificado... (%1 linhas)").arg(numero(linhas)));
            aviso.restart();
        }
    };
    for (;;) {
        if (leitura.bytesAvailable() > 0) {
            passar(leitura.read(kBloco));
            semNovidade.restart();
            continue;
        }
        if (leitura.state() == QProcess::NotRunning) break;
        if (escrita.state() == QProcess::NotRunning) break;
        if (!leitura.waitForReadyRead(200)) {
            errosLeitura += leitura.readAllStandardError();
            if (semNovidade.elapsed() > tempoLimiteMs) {
                encerrar(leitura);
                encerrar(escrita);
                throw AppException(QStringLiteral("O sqlite3 não terminou em %1 segundo(s).").arg(tempoLimiteMs / 1000));
            }
        }
        errosLeitura += leitura.readAllStandardError();
    }
    leitura.waitForFinished(-1);
    while (leitura.bytesAvailable() > 0) passar(leitura.read(kBloco));
    errosLeitura += leitura.readAllStandardError();
    Resgate r;
    if (falhou(leitura, errosLeitura)) {
        encerrar(escrita);
        r.falhaRecuperacao = falhaDa(leitura, errosLeitura);
        return r;
    }
    etapa(QStringLiteral("Recuperando as linhas do arquivo danificado... (%1 linhas)").arg(numero(linhas)));
    escrita.closeWriteChannel();
    // The last statements build the indexes: no output, only time.
    if (!escrita.waitForFinished(std::max(tempoLimiteMs, 1000))) {
        encerrar(escrita);
        throw AppException(QStringLiteral("O sqlite3 não terminou em %1 segundo(s).").arg(tempoLimiteMs / 1000));
    }
    errosEscrita += escrita.readAllStandardError();
    if (falhou(escrita, errosEscrita)) r.falhaReconstrucao = falhaDa(escrita, errosEscrita);
    return r;
}

// The device code of this computer in a file (the cloud-sync state's, 1 by default).
int codigoDoDispositivo(SqlExecutor &db) {
    try {
        const auto r = db.query(QStringLiteral("SELECT codigo_dispositivo FROM base_centralizada WHERE data_hora_deletado IS NULL "
                                               "ORDER BY data_hora_criado LIMIT 1"));
        if (!r.isEmpty() && !r.first().value(QStringLiteral("codigo_dispositivo")).isNull())
            return r.first().value(QStringLiteral("codigo_dispositivo")).toInt();
    } catch (const std::exception &) {
    }
    return 1;
}

QString numeroDeVenda(int dispositivo, qint64 codigo) {
    VendaSimpleDto v;
    v.codigoDispositivo = dispositivo;
    v.codigoVenda = int(codigo);
    return v.codigoVendaDisplay();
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
    c.vista = std::make_shared<vista_danificada::Vista>(path);
    const vista_danificada::Vista &v = *c.vista;
    if (!v.legivel()) return c;
    c.versao = v.versao();
    c.primeiraPaginaPerdida = v.primeiraPaginaRefeita();
    c.cortado = v.cortado();
    c.origem.ordemDoPrograma = !c.versao || *c.versao == SQFLiteHelper::kDatabaseVersion;
    try {
        const auto db = v.abrir();
        const auto programa = SchemaRegistry::freshInMemory(false);
        const auto colunas = [](SqlConnection &d, const QString &t, QList<std::optional<QVariant>> *padroes = nullptr) {
            QStringList out;
            for (const auto &r : d.query(QStringLiteral("SELECT name, dflt_value FROM pragma_table_info(?) ORDER BY cid"), {t})) {
                out << r.value(QStringLiteral("name")).toString();
                if (padroes) *padroes << valorPadrao(r.value(QStringLiteral("dflt_value")));
            }
            return out;
        };
        QMap<QString, qint64> raizes;  // of every table and index, by name
        for (const auto &d : v.esquema()) raizes.insert(d.nome, d.raiz);
        for (const auto &d : v.esquema()) {
            if (d.tipo != QLatin1String("table") || d.nome.startsWith(QLatin1String("sqlite_"))) continue;
            Conteudo::Tabela t;
            QStringList proprias;
            QList<std::optional<QVariant>> padroes;
            try {
                proprias = colunas(*db, d.nome, &padroes);
            } catch (const std::exception &) {
            }
            c.origem.raizes.insert(d.raiz, d.nome);
            c.origem.colunas.insert(d.nome, proprias);
            c.origem.padroes.insert(d.nome, padroes);
            const QStringList doPrograma = colunas(*programa, d.nome);
            if (!doPrograma.isEmpty() && proprias != doPrograma) c.origem.ordemDoPrograma = false;
            const vista_danificada::Arvore a = v.arvores().value(d.raiz);
            t.lidas = a.celulas;
            QString chave;
            try {
                chave = linha_inteira::chave(*db, d.nome);
                const QString inteira = linha_inteira::condicao(*db, d.nome);
                t.inteiras = contar(*db, QStringLiteral("SELECT count(*) AS n FROM %1 WHERE %2").arg(identificador(d.nome), inteira));
                // A row the damage cut whose key still reads: the rescue gives
                // its text back cut short at the first zero, as if whole.
                if (!chave.isEmpty() && *t.inteiras < a.celulas)
                    for (const auto &r : db->query(QStringLiteral("SELECT %1 AS k FROM %2 WHERE NOT (%3) AND %4")
                                                       .arg(identificador(chave), identificador(d.nome), inteira,
                                                            linha_inteira::formaDeChave(identificador(chave)))))
                        c.cortadas[d.nome] << r.value(QStringLiteral("k")).toString();
            } catch (const std::exception &) {
            }
            // The rows the damage cut that the view left out: their keys, where the cut left them.
            if (const qsizetype i = proprias.indexOf(chave); !chave.isEmpty() && i >= 0)
                for (const QList<QVariant> &r : v.cortadas().value(d.raiz))
                    if (i < r.size() && r[i].typeId() == QMetaType::QString && linha_inteira::ehChave(r[i].toString()))
                        c.cortadas[d.nome] << r[i].toString();
            if (a.inteira() && t.inteiras) t.tinha = a.celulas;
            t.chaveLegivel = a.inteira() && t.inteiras == a.celulas;
            // An index whose pages all read names every row the table had;
            // any other names at least the rows whose own pages were lost.
            try {
                for (const auto &i : db->query(QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE partial = 0"), {d.nome})) {
                    const QString indice = i.value(QStringLiteral("name")).toString();
                    const vista_danificada::Arvore ai = v.arvores().value(raizes.value(indice));
                    if (ai.raiz > 0 && ai.inteira()) t.tinha = std::max(t.tinha.value_or(a.celulas), ai.celulas);
                    if (ai.raiz > 0 && ai.inteira() && !chave.isEmpty() &&
                        db->query(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno LIMIT 1"), {indice})
                                .value(0)
                                .value(QStringLiteral("name"))
                                .toString() == chave)
                        t.chaveLegivel = true;
                    if (ai.raiz > 0 && !a.inteira() && !d.sql.contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive))
                        t.semPagina = std::max(t.semPagina, contar(*db, QStringLiteral("SELECT count(*) AS n FROM (SELECT rowid AS r FROM %1 "
                                                                                    "INDEXED BY %2) WHERE r NOT IN (SELECT rowid FROM %1 "
                                                                                    "NOT INDEXED)")
                                                                         .arg(identificador(d.nome), identificador(indice))));
                }
            } catch (const std::exception &) {
            }
            c.tabelas.insert(d.nome, t);
        }
        if (c.tabelas.contains(QStringLiteral("venda"))) {
            try {
                for (const auto &r : db->query(QStringLiteral("SELECT codigo_dispositivo AS d, max(codigo_venda) AS c FROM venda WHERE "
                                                              "%1 GROUP BY 1")
                                                   .arg(linha_inteira::condicao(*db, QStringLiteral("venda")))))
                    c.ultimasVendas.insert(r.value(QStringLiteral("d")).toLongLong(), r.value(QStringLiteral("c")).toLongLong());
            } catch (const std::exception &) {
            }
        }
    } catch (const std::exception &e) {
        // Whatever was read before the failure stands.
        qWarning().noquote() << "Arquivo danificado lido só em parte:" << exceptionText(e);
    }
    return c;
}

std::optional<int> ErroInicializacaoAppRepositoryLocal::versaoDoEsquema(const Conteudo &danificado) {
    const auto programa = SchemaRegistry::freshInMemory(false);
    int doPrograma = 0;
    for (auto it = danificado.origem.colunas.cbegin(); it != danificado.origem.colunas.cend(); ++it) {
        QSet<QString> esperadas;
        for (const auto &r : programa->query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {it.key()}))
            esperadas.insert(r.value(QStringLiteral("name")).toString());
        if (esperadas.isEmpty()) continue;
        if (QSet<QString>(it->cbegin(), it->cend()) != esperadas) return std::nullopt;
        ++doPrograma;
    }
    if (doPrograma == 0) return std::nullopt;
    return SQFLiteHelper::kDatabaseVersion;
}

QString ErroInicializacaoAppRepositoryLocal::motivoRecusa(const QString &recuperado, std::optional<int> versao) {
    try {
        SqlConnection db(recuperado, false, true);
        QStringList problemas;
        for (const auto &r : db.query(QStringLiteral("PRAGMA integrity_check")))
            problemas << r.value(r.keys().value(0)).toString();
        if (problemas != QStringList{QStringLiteral("ok")})
            return QStringLiteral("O banco recuperado não passou na verificação de integridade: ") +
                   problemas.mid(0, 5).join(QStringLiteral("; "));
        if (versao && db.userVersion() != *versao)
            return QStringLiteral("O banco recuperado está na versão %1 do esquema; o arquivo danificado, na %2.")
                .arg(db.userVersion())
                .arg(*versao);
        return {};
    } catch (const std::exception &e) {
        return QStringLiteral("O banco recuperado não abre: ") + exceptionText(e);
    }
}

namespace {

// The rows the rescue could give no table, back in the program's tables.
achados_e_perdidos::Devolucao devolverAchados(SqlConnection &db, const QStringList &criadas, const QStringList &incompletas,
                                             const achados_e_perdidos::Origem &origem,
                                             const ErroInicializacaoAppRepositoryLocal::Progresso &progresso) {
    const QSet<QString> presentes = tabelasDe(db);
    QStringList doPrograma;
    for (const QString &t : SchemaRegistry::tableNames())
        if (presentes.contains(t)) doPrograma << t;
    return achados_e_perdidos::devolver(db, doPrograma, criadas, incompletas, origem, [&progresso](qint64 feitos, qint64 total) {
        if (progresso)
            progresso(QStringLiteral("Devolvendo às tabelas as linhas encontradas fora delas (%1 de %2)...").arg(feitos).arg(total));
    });
}

// Why a table the start needs has no row, when rows that may be its were
// found apart but could not be put back: which field is which column could
// not be told, or which table they are of.
QString semOrdem(const ErroInicializacaoAppRepositoryLocal::Abertura &a, const QString &tabela, bool ordemDoPrograma) {
    bool incerta = false;
    for (const auto &i : a.devolucao.incertas) incerta = incerta || i.tabelas.contains(tabela);
    if (a.devolucao.semOrdem.contains(tabela) || (incerta && !ordemDoPrograma))
        return QStringLiteral(" As linhas que podem ser dela foram encontradas fora das tabelas, mas a declaração da tabela se "
                              "perdeu e, neste arquivo, gravado por uma versão antiga do programa, as colunas não seguem a ordem "
                              "que o programa usa hoje: não há como saber que valor é de que coluna.");
    if (incerta)
        return QStringLiteral(" As linhas que podem ser dela foram encontradas fora das tabelas, mas cabem em mais de uma tabela.");
    return {};
}

// Takes out of every table the rows that are not whole: the rows a cut page
// left, as zeros or as the bytes of something else, and those the damaged
// file holds cut (`cortadas`, by key). How many, by table.
QMap<QString, qint64> tirarCortadas(SqlConnection &db, const QMap<QString, QStringList> &cortadas) {
    QMap<QString, qint64> out;
    achados_e_perdidos::semChaves(db, [&] {
        QStringList tabelas = tabelasDe(db).values();
        tabelas.sort();
        for (const QString &t : tabelas) {
            if (deAchados(t)) continue;
            const QString fora = QStringLiteral("NOT (%1)").arg(linha_inteira::condicao(db, t));
            qint64 n = db.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(identificador(t), fora));
            if (const QString chave = linha_inteira::chave(db, t); !chave.isEmpty())
                for (const QString &k : cortadas.value(t))
                    n += db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(identificador(t), identificador(chave)), {k});
            if (n > 0) out.insert(t, n);
        }
    });
    return out;
}

}  // namespace

ErroInicializacaoAppRepositoryLocal::Abertura ErroInicializacaoAppRepositoryLocal::abrirComoInicio(const QString &recuperado,
                                                                                                  const Conteudo &danificado,
                                                                                                  const Progresso &progresso,
                                                                                                  const QStringList &incompletas) {
    Abertura a;
    try {
        const auto db = SQFLiteHelper::abrir(recuperado, &a.tabelasCriadas);
        if (progresso) progresso(QStringLiteral("Devolvendo às tabelas as linhas encontradas fora delas..."));
        try {
            a.devolucao = devolverAchados(db->connection(), a.tabelasCriadas, incompletas, danificado.origem, progresso);
            // A table the opening made again with a new file's rows, which the
            // damaged file shows held none: the shop's state is none.
            QStringList doPrograma{QStringLiteral("cidade")};
            for (const auto &r : SchemaRegistry::referenceRows()) doPrograma << r.table;
            for (const QString &t : a.tabelasCriadas)
                if (danificado.tabelas.value(t).tinha == 0 && danificado.tabelas.contains(t) && !doPrograma.contains(t) &&
                    !a.devolucao.devolvidas.contains(t))
                    db->execute(QStringLiteral("DELETE FROM ") + identificador(t));
            if (progresso) progresso(QStringLiteral("Separando as linhas que o dano cortou..."));
            a.cortadas = tirarCortadas(db->connection(), danificado.cortadas);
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
            a.motivo = QStringLiteral("O banco recuperado não tem os dados da empresa.") +
                       semOrdem(a, QStringLiteral("dados_empresa"), danificado.origem.ordemDoPrograma);
        else if (!temQuemEntra(*db))
            a.motivo = QStringLiteral("O banco recuperado não tem nenhum usuário que possa entrar no sistema.") +
                       semOrdem(a, QStringLiteral("operador"), danificado.origem.ordemDoPrograma);
        else if (const QString porque = semOrdem(a, QStringLiteral("base_centralizada"), danificado.origem.ordemDoPrograma);
                 !tem(QStringLiteral("base_centralizada"), vivo) ||
                 (a.tabelasCriadas.contains(QStringLiteral("base_centralizada")) &&
                  !a.devolucao.devolvidas.contains(QStringLiteral("base_centralizada")) && !porque.isEmpty()))
            // A new file's row in its place would give this computer another identity, and its sales another device's numbers.
            a.motivo = QStringLiteral("O banco recuperado não tem as configurações do aplicativo.") + porque;
        else if (!tem(QStringLiteral("app_config"), {})) {
            // The row a first start builds, built so.
            configuracaoDePrimeiroInicio(*db, true);
            a.configuracaoRefeita = true;
        } else if (!tem(QStringLiteral("app_config"), vivo)) {
            a.motivo = QStringLiteral("O banco recuperado não tem as configurações do aplicativo.");
        } else if (a.tabelasCriadas.contains(QStringLiteral("app_config")) &&
                   !a.devolucao.devolvidas.value(QStringLiteral("app_config"))) {
            // Made again with its table: its row is a new file's.
            configuracaoDePrimeiroInicio(*db, false);
            a.configuracaoRefeita = true;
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

QList<ErroInicializacaoAppRepositoryLocal::Orfas> ErroInicializacaoAppRepositoryLocal::tirarOrfas(
    SqlConnection &db, vista_danificada::Vista *danificado, const Progresso &progresso, const QStringList &semPerdas,
    const QStringList &legiveis) {
    std::unique_ptr<SqlConnection> antigo;
    if (danificado && danificado->legivel()) {
        try {
            antigo = danificado->abrir();
        } catch (const std::exception &) {
            antigo.reset();
        }
    }
    QStringList tabelas = tabelasDe(db).values();
    tabelas.removeIf(deAchados);
    tabelas.sort();
    QMap<QPair<QString, QString>, Orfas> contagem;
    achados_e_perdidos::semChaves(db, [&] {
        // A table that lost rows here is one more whose rows may be pointed at:
        // what pointed at a row taken out goes too, round after round.
        QSet<QString> perderam;
        for (int volta = 0; volta == 0 || !perderam.isEmpty(); ++volta) {
            const QSet<QString> antes = std::exchange(perderam, {});
            for (int i = 0; i < tabelas.size(); ++i) {
                const QString &tabela = tabelas[i];
                if (progresso && volta == 0)
                    progresso(QStringLiteral("Conferindo as ligações entre as tabelas (%1 de %2)...").arg(i + 1).arg(tabelas.size()));
                // Key by key: one that cannot be checked does not hide the others.
                try {
                    for (const ChaveEstrangeira &k : achados_e_perdidos::chavesEstrangeiras(db, tabela)) {
                        // What it points at lost nothing: it pointed at nothing there either.
                        if (volta == 0 ? semPerdas.contains(k.pai) : !antes.contains(k.pai)) continue;
                        try {
                            const auto [linhas, pais] =
                                orfasDaChave(db, antigo && legiveis.contains(k.pai) ? antigo->handle() : nullptr, tabela, k,
                                             tabelas.contains(k.pai));
                            if (linhas == 0) continue;
                            QStringList de;
                            for (int c = 0; c < k.de.size(); ++c) de << identificador(k.de[c]);
                            const QString onde = QStringLiteral("(%1) IN (SELECT * FROM temp.reparo_pais)").arg(de.join(QStringLiteral(", ")));
                            Orfas &o = contagem[{tabela, k.pai}];
                            o.tabela = tabela, o.pai = k.pai;
                            o.pais += pais;
                            if (const QString valor = contas_do_reparo::valor(tabela); !valor.isEmpty())
                                o.valor = o.valor.value_or(0) +
                                          db.query(QStringLiteral("SELECT total(%1) AS v FROM %2 WHERE %3")
                                                       .arg(identificador(valor), identificador(tabela), onde))
                                              .value(0)
                                              .value(QStringLiteral("v"))
                                              .toDouble();
                            const qint64 tiradas = db.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(identificador(tabela), onde));
                            o.linhas += tiradas;
                            if (tiradas > 0) perderam.insert(tabela);
                        } catch (const std::exception &e) {
                            qWarning().noquote() << "Chave de" << tabela << "para" << k.pai
                                                 << "não verificada no banco recuperado:" << exceptionText(e);
                        }
                    }
                } catch (const std::exception &e) {
                    qWarning().noquote() << "Chaves de" << tabela << "não verificadas no banco recuperado:" << exceptionText(e);
                }
            }
        }
        db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.reparo_pais"));
    });
    return contagem.values();
}

QString ErroInicializacaoAppRepositoryLocal::conferirProximoInicio(const QString &recuperado, qint64 ultimaVenda) {
    try {
        const auto db = SQFLiteHelper::abrir(recuperado);
        if (!db->query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name LIKE 'lost\\_and\\_found%' "
                                      "ESCAPE '\\'"))
                 .isEmpty())
            return QStringLiteral("O banco recuperado ainda guarda linhas fora das suas tabelas (lost_and_found).");
        // The number the program gives this computer's next sale.
        VendaRepositoryContexto contexto;
        const int dispositivo = codigoDoDispositivo(*db);
        contexto.codigoDispositivo = [dispositivo](SqlExecutor &) { return dispositivo; };
        const int proxima = VendaRepositoryLocal::criar(contexto)->getProximoCodigoVenda(db.get());
        if (proxima <= ultimaVenda)
            return QStringLiteral("A próxima venda deste computador teria o número %1, mas o arquivo danificado já tinha a "
                                  "venda %2.")
                .arg(numeroDeVenda(dispositivo, proxima), numeroDeVenda(dispositivo, ultimaVenda));
        return {};
    } catch (const std::exception &) {
        return QStringLiteral("O banco recuperado não abre nesta versão do programa: ") +
               sqflite_abertura::textosDaFalha(std::current_exception()).first;
    }
}

const ErroInicializacaoAppRepositoryLocal::Perda *ErroInicializacaoAppRepositoryLocal::Reparo::perda(const QString &t) const {
    for (const Perda &p : perdas)
        if (p.tabela == t) return &p;
    return nullptr;
}

QString ErroInicializacaoAppRepositoryLocal::Reparo::resumo() const {
    const bool perdeu = !perdas.isEmpty() || !tabelasPerdidas.isEmpty() || !orfas.isEmpty() || !incertas.isEmpty() ||
                        !vendas.isEmpty() || !caixas.isEmpty();
    QString numeracao;
    if (vendasIncertas)
        numeracao = QStringLiteral(" As vendas mais recentes podem ter se perdido: confira os últimos comprovantes. A próxima "
                                   "venda deste computador será a %1.")
                        .arg(proximaVenda);
    else if (!proximaVenda.isEmpty())
        numeracao = QStringLiteral(" A próxima venda deste computador será a %1.").arg(proximaVenda);
    if (perdeu) {
        // The sales come first: the shop must know them at once.
        static const struct {
            const char *tabela, *contadas, *aoMenos, *semContagem;
        } vendasPerdidas[] = {
            {"venda", "%1 venda(s)", "ao menos %1 venda(s)", "vendas que não puderam ser contadas"},
            {"venda_item", "%1 item(ns) de venda", "ao menos %1 item(ns) de venda", "itens de venda que não puderam ser contados"},
            {"venda_forma_pagamento", "%1 pagamento(s) de venda", "ao menos %1 pagamento(s) de venda",
             "pagamentos de venda que não puderam ser contados"},
        };
        QStringList partes;
        for (const auto &v : vendasPerdidas) {
            const Perda *p = perda(QString::fromLatin1(v.tabela));
            if (!p) continue;
            partes << (p->tinha ? QString::fromUtf8(v.contadas).arg(numero(p->perdidas()))
                       : p->aoMenos > 0 ? QString::fromUtf8(v.aoMenos).arg(numero(p->aoMenos))
                                        : QString::fromUtf8(v.semContagem));
        }
        return QStringLiteral("Alguns dados do arquivo danificado não puderam ser recuperados") +
               (partes.isEmpty() ? QString() : QStringLiteral(", entre eles ") + emLista(partes)) + QLatin1Char('.') + numeracao;
    }
    if (configuracaoRefeita) return QStringLiteral("As configurações do aplicativo foram refeitas como numa primeira instalação.");
    return numeracao.trimmed();
}

QString ErroInicializacaoAppRepositoryLocal::Reparo::detalhes() const {
    if (resumo().isEmpty()) return {};
    QStringList linhas;
    for (const Perda &p : perdas) {
        if (p.tinha)
            linhas << QStringLiteral("%1: %2 de %3 linha(s) não puderam ser recuperadas.")
                          .arg(nomeDaTabela(p.tabela), numero(p.perdidas()), numero(*p.tinha));
        else if (p.aoMenos > 0)
            linhas << QStringLiteral("%1: as linhas do arquivo danificado não puderam ser contadas; ao menos %2 se perderam e %3 "
                                     "foram recuperadas.")
                          .arg(nomeDaTabela(p.tabela), numero(p.aoMenos), numero(p.voltaram));
        else
            linhas << QStringLiteral("%1: as linhas do arquivo danificado não puderam ser contadas; %2 foram recuperadas.")
                          .arg(nomeDaTabela(p.tabela), numero(p.voltaram));
    }
    linhas << ate(vendas, QStringLiteral("… e mais %1 venda(s) cujos itens, taxas ou pagamentos não somam o que a venda registra."))
           << ate(caixas, QStringLiteral("… e mais %1 total(is) de caixa que as operações não somam mais.")) << orfas << incertas;
    if (const QString lista = listaDeTabelas(tabelasPerdidas); !lista.isEmpty()) linhas << lista;
    if (!proximaVenda.isEmpty())
        linhas << QStringLiteral("A próxima venda deste computador será a %1%2.")
                      .arg(proximaVenda, vendasIncertas ? QStringLiteral(": as vendas mais recentes podem ter se perdido sem que "
                                                                         "se possa contá-las")
                                                        : QStringLiteral(", depois dos números das vendas que se perderam"));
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
        Conteudo danificado = lerConteudo(banco);
        // A header lost with the first page took the schema version: the
        // schema the file still declares tells it, or nothing can.
        std::optional<int> versao = danificado.versao;
        if (!versao && danificado.primeiraPaginaPerdida) {
            versao = versaoDoEsquema(danificado);
            if (!versao)
                recusar(banco, QStringLiteral("A primeira página do arquivo danificado, com o cabeçalho e o início do esquema, "
                                              "se perdeu, e as tabelas que o arquivo ainda declara não são as desta versão do "
                                              "programa: não há como saber em que versão os dados foram gravados."));
        }

        // The rescue is rebuilt beside the damaged file, which stays where it is until the rebuilt one is sound.
        removerComCompanheiros(recuperado);
        QFile::remove(script);
        etapa(QStringLiteral("Recuperando as linhas do arquivo danificado..."));
        const Resgate resgate =
            resgatar(ferramenta, carga, pastaLeitor, banco, recuperado, opcoes_.tempoLimiteMs, etapa);
        if (!resgate.falhaRecuperacao.isEmpty()) {
            QString texto = QStringLiteral("Erro durante a recuperação do banco: ") + resgate.falhaRecuperacao;
            // A build without the page table answers .recover with a bare "SQL
            // logic error": the data may well be rescuable with another build.
            if (carga.isEmpty() && !lePaginas(ferramenta, opcoes_.tempoLimiteMs))
                texto += QStringLiteral("\nO sqlite3 em %1 não lê as páginas do arquivo (falta-lhe a tabela sqlite_dbpage, "
                                        "de que o .recover precisa): a recuperação pede um sqlite3 completo.")
                             .arg(ferramenta);
            recusar(banco, texto);
        }
        // The tool goes on past a statement that fails and still exits with 0:
        // whatever it wrote on its standard error is a part of the rescue lost.
        if (!resgate.falhaReconstrucao.isEmpty())
            recusar(banco, QStringLiteral("A reconstrução do banco recuperado falhou: ") + resgate.falhaReconstrucao);
        if (!danificado.versao && versao) SqlConnection(recuperado, false).execute(QStringLiteral("PRAGMA user_version = %1").arg(*versao));
        etapa(QStringLiteral("Conferindo o banco recuperado..."));
        if (const QString motivo = motivoRecusa(recuperado, versao); !motivo.isEmpty()) recusar(banco, motivo);

        // The rebuilt file goes in only once the program has opened it as a
        // start does (upgraded, its schema completed, the rows the rescue
        // gave no table put back, the rows the damage cut taken out) and
        // found in it what the start needs to reach the login.
        QStringList incompletas;
        for (auto it = danificado.tabelas.cbegin(); it != danificado.tabelas.cend(); ++it)
            if (!it->tinha || *it->tinha > it->lidas) incompletas << it.key();
        for (const auto &a : danificado.vista->arvores())
            if (!a.inteira() && danificado.origem.raizes.contains(a.raiz)) incompletas << danificado.origem.raizes.value(a.raiz);
        incompletas.removeDuplicates();
        const Abertura aberta = abrirComoInicio(recuperado, danificado, etapa, incompletas);
        const bool cidades = completarCidades(recuperado);
        if (!aberta.motivo.isEmpty()) {
            QStringList perdidas = aberta.tabelasCriadas;
            perdidas.removeIf([&](const QString &t) { return aberta.devolucao.devolvidas.value(t) > 0; });
            const QString lista = listaDeTabelas(perdidas);
            recusar(banco, lista.isEmpty() ? aberta.motivo : aberta.motivo + QLatin1Char('\n') + lista);
        }

        // The one comparison: what the damaged file shows of each table
        // against the whole rows the repaired file holds.
        etapa(QStringLiteral("Comparando o banco recuperado com o arquivo danificado..."));
        Reparo reparo;
        reparo.configuracaoRefeita = aberta.configuracaoRefeita;
        QStringList completas;
        if (cidades) completas << QStringLiteral("cidade");
        for (const auto &r : SchemaRegistry::referenceRows()) completas << r.table;
        if (reparo.configuracaoRefeita) completas << QStringLiteral("app_config");
        QMap<QString, Perda> balanco;
        QStringList semPerdas, semDeclaracao;
        // Whether the rows a group found apart came from a whole tree (its
        // top page on lost no page and no cell); each tree is walked once.
        QMap<qint64, bool> arvoresInteiras;
        const auto grupoInteiro = [&](qint64 raiz, bool indice) {
            if (!arvoresInteiras.contains(raiz)) arvoresInteiras.insert(raiz, danificado.vista->percorrer(raiz, indice).inteira());
            return arvoresInteiras.value(raiz);
        };
        int vaziasSemDeclaracao = 0;
        {
            SqlConnection db(recuperado, false);
            QSet<QString> tabelas = tabelasDe(db);
            for (auto it = danificado.tabelas.cbegin(); it != danificado.tabelas.cend(); ++it) tabelas.insert(it.key());
            QStringList ordem = tabelas.values();
            ordem.sort();
            for (const QString &t : ordem) {
                if (completas.contains(t)) semPerdas << t;
                if (deAchados(t) || completas.contains(t)) continue;
                Perda p;
                p.tabela = t;
                try {
                    p.voltaram = contar(db, QStringLiteral("SELECT count(*) AS n FROM %1").arg(identificador(t)));
                } catch (const std::exception &) {
                }
                const auto dt = danificado.tabelas.constFind(t);
                const auto grupos = aberta.devolucao.grupos.value(t);
                qint64 achadas = 0;
                bool achadasInteiras = !grupos.isEmpty();
                for (const auto &[raiz, linhas] : grupos) {
                    achadas += linhas;
                    achadasInteiras = achadasInteiras && grupoInteiro(raiz, false);
                }
                if (dt != danificado.tabelas.cend()) {
                    if (dt->inteiras && p.voltaram < *dt->inteiras)
                        recusar(banco, QStringLiteral("A tabela %1 tinha %2 linha(s) inteiras no arquivo danificado; o banco "
                                                      "recuperado tem %3.")
                                           .arg(t)
                                           .arg(*dt->inteiras)
                                           .arg(p.voltaram));
                    p.tinha = dt->tinha;
                    if (!p.tinha) p.aoMenos = std::max<qint64>(0, dt->lidas + achadas - p.voltaram) + dt->semPagina;
                } else if (grupos.isEmpty() && !aberta.devolucao.semOrdem.contains(t)) {
                    // Not in the damaged file as it reads, nothing of it found
                    // apart: lost with its declaration (the opening made it
                    // again), or a table the file never had.
                    if (aberta.tabelasCriadas.contains(t)) {
                        reparo.tabelasPerdidas << t;
                        semDeclaracao << t;
                    }
                    continue;
                } else if (!grupos.isEmpty()) {
                    // Its declaration was lost: its rows came back from apart,
                    // and an index found apart with them may name them all.
                    if (achadasInteiras) p.tinha = achadas;
                    for (const auto &[raiz, linhas] : aberta.devolucao.indicesDe.value(t))
                        if (grupoInteiro(raiz, true)) p.tinha = std::max(p.tinha.value_or(achadas), linhas);
                    if (!p.tinha) p.aoMenos = std::max<qint64>(0, achadas - p.voltaram);
                } else {
                    // Its rows were found apart, but which field is which could not be told.
                    reparo.tabelasPerdidas << t;
                }
                if (const qint64 fora = aberta.devolucao.semOrdem.value(t); fora > 0) p.aoMenos = std::max(p.aoMenos, fora);
                if (p.tinha && *p.tinha <= p.voltaram) semPerdas << t;
                balanco.insert(t, p);
            }
            vaziasSemDeclaracao = danificado.vista->folhasVaziasSoltas();
        }
        // A lost page of the schema takes the declarations of empty tables
        // too: as many empty leaves left alone in the damaged file as tables
        // lost with nothing of theirs found mean they held no row.
        if (semDeclaracao.size() <= vaziasSemDeclaracao)
            reparo.tabelasPerdidas.removeIf([&](const QString &t) { return semDeclaracao.contains(t); });

        // Rows pointing at rows lost with the damage are no whole rows: taken
        // out, named, and counted with their table's loss; what they point at
        // counts as lost too.
        {
            SqlConnection db(recuperado, false);
            // What the damaged file reads of a table whole tells whether a row was there.
            QStringList legiveis;
            for (auto it = danificado.tabelas.cbegin(); it != danificado.tabelas.cend(); ++it)
                if (it->chaveLegivel) legiveis << it.key();
            const QList<Orfas> orfas = tirarOrfas(db, danificado.vista.get(), etapa, semPerdas, legiveis);
            for (const Orfas &o : orfas) {
                reparo.orfas << QStringLiteral("%1: %2 linha(s)%3 apontavam para %4 linha(s) de %5 que não puderam ser "
                                               "recuperadas e ficaram de fora do banco recuperado.")
                                    .arg(nomeDaTabela(o.tabela), numero(o.linhas),
                                         o.valor ? QStringLiteral(" (%1)").arg(ext::money(*o.valor)) : QString(), numero(o.pais),
                                         o.pai);
                auto it = balanco.find(o.tabela);
                if (it == balanco.end()) {
                    Perda p;
                    p.tabela = o.tabela;
                    p.voltaram = contar(db, QStringLiteral("SELECT count(*) AS n FROM %1").arg(identificador(o.tabela))) + o.linhas;
                    p.tinha = p.voltaram;
                    it = balanco.insert(o.tabela, p);
                }
                it->voltaram -= o.linhas;
                if (!it->tinha) it->aoMenos += o.linhas;
            }
            for (const Orfas &o : orfas) {
                if (auto it = balanco.find(o.pai); it != balanco.end()) {
                    if (it->tinha) it->tinha = std::max(*it->tinha, it->voltaram + o.pais);
                    else it->aoMenos = std::max(it->aoMenos, o.pais);
                } else {
                    Perda p;
                    p.tabela = o.pai;
                    p.aoMenos = o.pais;
                    balanco.insert(o.pai, p);
                }
            }
        }
        for (const Perda &p : balanco)
            if (!p.tinha || p.perdidas() > 0) reparo.perdas << p;

        // Rows found apart that no one table takes.
        for (const auto &i : aberta.devolucao.incertas) {
            const QString valor = i.valor ? QStringLiteral(" (%1)").arg(ext::money(*i.valor)) : QString();
            if (i.tabelas.isEmpty())
                reparo.incertas << QStringLiteral("%1 linha(s) encontradas fora das tabelas%2 não cabem em nenhuma tabela que as "
                                                  "perdeu e não puderam ser recuperadas.")
                                       .arg(numero(i.linhas), valor);
            else
                reparo.incertas << QStringLiteral("%1 linha(s) encontradas fora das tabelas%2 podem ser de %3 e não puderam ser "
                                                  "recuperadas.")
                                       .arg(numero(i.linhas), valor, emLista(i.tabelas, QStringLiteral(" ou ")));
        }
        for (auto it = aberta.devolucao.semOrdem.cbegin(); it != aberta.devolucao.semOrdem.cend(); ++it)
            reparo.incertas << QStringLiteral("%1: %2 linha(s) encontradas fora das tabelas não foram devolvidas: a declaração "
                                              "da tabela se perdeu e, neste arquivo, gravado por uma versão antiga do programa, as "
                                              "colunas não seguem a ordem que o programa usa hoje.")
                                   .arg(nomeDaTabela(it.key()), numero(it.value()));

        // The program's own sums, where the damage touched what they add up.
        const auto tocada = [&](const char *t) {
            const QString tabela = QString::fromLatin1(t);
            const Perda *p = reparo.perda(tabela);
            const auto a = danificado.origem.raizes.key(tabela, 0);
            return p || aberta.cortadas.contains(tabela) ||
                   (a > 0 && !danificado.vista->arvores().value(a).inteira()) ||
                   (!danificado.tabelas.contains(tabela) && aberta.tabelasCriadas.contains(tabela));
        };
        {
            SqlConnection db(recuperado, false);
            const bool venda = tocada("venda");
            reparo.vendas = contas_do_reparo::vendas(db, venda || tocada("venda_item"), venda || tocada("venda_taxa_servico"),
                                                     venda || tocada("venda_forma_pagamento"));
            if (venda || tocada("venda_forma_pagamento") || tocada("sangria") || tocada("suprimento") ||
                tocada("fechamento_caixa_forma_pagamento"))
                reparo.caixas = contas_do_reparo::caixas(db);

            // No sale number given twice: past the sales lost, and past the
            // highest number anything of the damaged file still shows.
            const int dispositivo = codigoDoDispositivo(db);
            const qint64 agora = contar(db, QStringLiteral("SELECT COALESCE(max(codigo_venda), 0) AS n FROM venda WHERE "
                                                           "codigo_dispositivo = ?"),
                                        {dispositivo});
            const Perda *vendas = reparo.perda(QStringLiteral("venda"));
            const qint64 perdidas = vendas ? vendas->perdidas() : 0;
            reparo.vendasIncertas = vendas && !vendas->tinha;
            const qint64 ultima = std::max({agora + perdidas, danificado.ultimasVendas.value(dispositivo),
                                            aberta.devolucao.ultimasVendas.value(dispositivo)});
            // Kept apart also when it cannot be counted: the cloud's copy, where
            // the shop syncs, is then asked for this device's highest number.
            if (ultima > agora || reparo.vendasIncertas)
                VendaRepositoryLocal::numerarDepoisDe(db, dispositivo, ultima, reparo.vendasIncertas);
            if (ultima > agora || reparo.vendasIncertas) reparo.proximaVenda = numeroDeVenda(dispositivo, ultima + 1);
            etapa(QStringLiteral("Abrindo o banco recuperado como o próximo início..."));
            if (const QString porque = conferirProximoInicio(recuperado, ultima); !porque.isEmpty()) recusar(banco, porque);
        }

        // The damaged file is kept whole under its own name before the rebuilt
        // one takes the database's name in one step: whenever the process
        // stops, the database path holds one of the two.
        const QString deletado = caminhoDeletado(banco);
        reparo.guardado = deletado;
        danificado.vista.reset();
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
