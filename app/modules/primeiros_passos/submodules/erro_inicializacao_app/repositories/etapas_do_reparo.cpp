/*
 * Gives the repair steps their common tools: the refusal shown to the user, the removal of a
 * database with its journals, small queries, the wording of report lines, and a statement stepped
 * by hand. The free functions keep no state between calls; what they need comes in as arguments or
 * from the program's schema registry. A failure to prepare or step a statement leaves as a
 * DatabaseException, while a refused repair leaves as an ErroBancoDados. A Passo borrows its
 * connection, so it must be destroyed before that connection is closed.
 */
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/etapas_do_reparo.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/database/sqflite_utils.h"
#include "app/shared/exceptions/app_exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace etapas_do_reparo {

namespace {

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

}  // namespace

[[noreturn]] void recusar(const QString &banco, const QString &motivo) {
    throw ErroBancoDados(naoRecuperado(banco), motivo);
}

const QStringList &companheiros() {
    static const QStringList s{QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};
    return s;
}

// SQLite pairs a journal with a database by name alone, so one left behind could be applied to the
// next file that takes this path. A file that does not exist is passed over, and a failed removal
// is not reported.
void removerComCompanheiros(const QString &path) {
    QFile::remove(path);
    for (const QString &c : companheiros()) QFile::remove(path + c);
}

QString identificador(const QString &nome) { return SQFliteUtils::quoteIdentifier(nome); }

qint64 contar(SqlExecutor &db, const QString &sql, const QVariantList &args) {
    // A query without rows, or whose count is not named "n", gives 0 instead of an error.
    return db.query(sql, args).value(0).value(QStringLiteral("n")).toLongLong();
}

QSet<QString> tabelasDe(SqlExecutor &db) {
    QSet<QString> out;
    // In LIKE a bare underscore matches any character; escaped, it leaves out only SQLite's own
    // tables, so one called "sqlitex" still counts.
    for (const auto &r : db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                                 "'sqlite\\_%' ESCAPE '\\'")))
        out.insert(r.value(QStringLiteral("name")).toString());
    return out;
}

bool deAchados(const QString &tabela) { return tabela.startsWith(QLatin1String("lost_and_found")); }

QString emLista(const QStringList &itens, const QString &conjuncao) {
    // None gives an empty text and one stands alone, so last() below is reached only with two or
    // more: a, b, c become "a, b e c".
    if (itens.size() < 2) return itens.join(QString());
    return itens.mid(0, itens.size() - 1).join(QStringLiteral(", ")) + conjuncao + itens.last();
}

QString nomeDaTabela(const QString &tabela) {
    QString nome = SQFLiteHelper::nomeEntidadeDoNomeTabela(tabela);
    // A table the program does not name (not its own) goes by its own name.
    if (nome.isEmpty() || (nome == tabela && !SchemaRegistry::tableNames().contains(tabela))) return tabela;
    nome[0] = nome[0].toUpper();
    return QStringLiteral("%1 (%2)").arg(nome, tabela);
}

QStringList ate(const QStringList &linhas, const QString &resto) {
    constexpr int kMaximo = 20;
    // With 23 lines, 20 stay and a 21st says 3 more; exactly 20 pass unchanged.
    if (linhas.size() <= kMaximo) return linhas;
    return linhas.mid(0, kMaximo) << resto.arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(linhas.size() - kMaximo));
}

QString numero(qint64 n) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n); }

QString listaDeTabelas(QStringList tabelas) {
    tabelas.removeDuplicates();
    tabelas.sort();
    return tabelas.isEmpty() ? QString()
                             : QStringLiteral("Tabelas que não puderam ser recuperadas: ") + tabelas.join(QStringLiteral(", ")) +
                                   QStringLiteral(".");
}

QStringList completas(bool cidades, bool configuracaoRefeita) {
    QStringList out;
    if (cidades) out << QStringLiteral("cidade");
    for (const auto &r : SchemaRegistry::referenceRows()) out << r.table;
    if (configuracaoRefeita) out << QStringLiteral("app_config");
    return out;
}

Passo::Passo(sqlite3 *db, const QString &sql) {
    const QByteArray t = sql.toUtf8();
    // A constructor that throws never gets its destructor run, so the statement is released here.
    // Only the first statement of `sql` is compiled, as the tail is not asked for.
    if (sqlite3_prepare_v2(db, t.constData(), int(t.size()), &st_, nullptr) != SQLITE_OK) {
        const QString erro = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st_);
        st_ = nullptr;
        throw DatabaseException(sqlite3_extended_errcode(db), erro, sql);
    }
}

Passo::~Passo() { sqlite3_finalize(st_); }

bool Passo::proxima() {
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw DatabaseException(rc, QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(st_))));
}

void Passo::reiniciar() {
    // A reset alone keeps the bound values; clearing them makes a parameter not bound again NULL
    // instead of the previous run's value.
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
}

}  // namespace etapas_do_reparo
