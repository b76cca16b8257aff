#include "app/shared/database/schema_registry.h"
#include "app/shared/database/sqflite_abertura.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/database/sqflite_utils.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// The table a statement of a table's creation works on: the one it creates,
// indexes or fills (empty when it names none of these).
QString alvo(const QString &sql) {
    static const QRegularExpression padroes[] = {
        QRegularExpression(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?[\"`\\[]?(\\w+)"),
                           QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(
            QStringLiteral("^\\s*CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?\\S+\\s+ON\\s+[\"`\\[]?(\\w+)"),
            QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("^\\s*INSERT\\s+(?:OR\\s+\\w+\\s+)?INTO\\s+[\"`\\[]?(\\w+)"),
                           QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("^\\s*UPDATE\\s+(?:OR\\s+\\w+\\s+)?[\"`\\[]?(\\w+)"),
                           QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("^\\s*DELETE\\s+FROM\\s+[\"`\\[]?(\\w+)"), QRegularExpression::CaseInsensitiveOption),
    };
    for (const auto &p : padroes)
        if (const auto m = p.match(sql); m.hasMatch()) return m.captured(1);
    return {};
}

QString tabelaCriada(const QString &sql) {
    static const QRegularExpression criar(QStringLiteral("^\\s*CREATE\\s+TABLE\\s"), QRegularExpression::CaseInsensitiveOption);
    return criar.match(sql).hasMatch() ? alvo(sql) : QString();
}

QSet<QString> nomes(SqlExecutor &db, const char *tipo) {
    QSet<QString> out;
    for (const auto &r : db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = ?"), {QString::fromLatin1(tipo)}))
        out.insert(r.value(QStringLiteral("name")).toString());
    return out;
}

QSet<QString> colunas(SqlExecutor &db, const QString &tabela) {
    QSet<QString> out;
    for (const auto &r : db.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabela}))
        out.insert(r.value(QStringLiteral("name")).toString());
    return out;
}

// A table's columns as declared (name, type, required, default, key), in order.
QStringList declaracao(SqlExecutor &db, const QString &tabela) {
    QStringList out;
    for (const auto &r : db.query(QStringLiteral("SELECT name, type, \"notnull\" AS obrigatoria, dflt_value, pk "
                                                 "FROM pragma_table_info(?) ORDER BY cid"),
                                  {tabela}))
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(r.value(QStringLiteral("name")).toString(), r.value(QStringLiteral("type")).toString().toUpper(),
                        r.value(QStringLiteral("obrigatoria")).toString(), r.value(QStringLiteral("dflt_value")).toString(),
                        r.value(QStringLiteral("pk")).toString());
    return out;
}

QStringList chavesEstrangeiras(SqlExecutor &db, const QString &tabela) {
    QStringList out;
    for (const auto &r : db.query(QStringLiteral("SELECT * FROM pragma_foreign_key_list(?)"), {tabela}))
        out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(r.value(QStringLiteral("from")).toString(), r.value(QStringLiteral("table")).toString(),
                        r.value(QStringLiteral("to")).toString(), r.value(QStringLiteral("on_update")).toString(),
                        r.value(QStringLiteral("on_delete")).toString(), r.value(QStringLiteral("match")).toString());
    out.sort();
    return out;
}

// SQLite cannot add a foreign key to a column a table already has: the table
// is made again as a new file declares it and its rows copied over (rowids
// kept), all inside the opening transaction, where foreign keys are off. The
// old table is renamed first in legacy mode, so that the references other
// tables and triggers hold keep naming the table, not the copy; its indexes
// and triggers go with it and are made again by the caller.
void reconstruir(Batch &batch, SqlExecutor &db, const QString &tabela, const QString &criacao) {
    const QString velha = QStringLiteral("reconstrucao_") + tabela;
    QStringList nomes;
    for (const auto &r : db.query(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {tabela}))
        nomes << SQFliteUtils::quoteIdentifier(r.value(QStringLiteral("name")).toString());
    const QString lista = nomes.join(QStringLiteral(", "));
    batch.add(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    batch.add(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(SQFliteUtils::quoteIdentifier(tabela), SQFliteUtils::quoteIdentifier(velha)));
    batch.add(criacao);
    batch.add(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM %3")
                  .arg(SQFliteUtils::quoteIdentifier(tabela), lista, SQFliteUtils::quoteIdentifier(velha)));
    batch.add(QStringLiteral("DROP TABLE %1").arg(SQFliteUtils::quoteIdentifier(velha)));
    batch.add(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
}

}  // namespace

SQFLiteHelper::EsquemaCompletado SQFLiteHelper::planoCompletarEsquema(SqlExecutor &db) {
    return sqflite_abertura::planoCompletarEsquema(db, true);
}

SQFLiteHelper::EsquemaCompletado sqflite_abertura::planoCompletarEsquema(SqlExecutor &db, bool indicesETriggers) {
    using EsquemaCompletado = SQFLiteHelper::EsquemaCompletado;
    EsquemaCompletado plano;
    const QSet<QString> tabelas = nomes(db, "table");
    QSet<QString> criadas;

    // Missing tables, each through its owner's own creation (its indexes and
    // default rows with it), in creation order.
    for (const auto &entry : SchemaRegistry::tables()) {
        Batch criacao;
        entry.fill(criacao);
        QSet<QString> faltam;
        bool todas = true;
        for (const auto &s : criacao.statements())
            if (const QString t = tabelaCriada(s.sql); !t.isEmpty()) {
                if (tabelas.contains(t)) todas = false;
                else faltam.insert(t);
            }
        if (faltam.isEmpty()) continue;
        for (const auto &s : criacao.statements()) {
            const QString t = alvo(s.sql);
            if (t.isEmpty() ? todas : faltam.contains(t)) plano.batch.add(s.sql, s.args);
        }
        for (const QString &t : faltam) plano.tabelasCriadas << t;
        criadas += faltam;
    }

    // Tables there with every column as a new file declares it but lacking a
    // foreign key it has (the column came before the table it points to):
    // made again whole. A table whose columns differ is left alone, as a copy
    // into another shape could refuse rows.
    const auto novo = SchemaRegistry::freshInMemory(true);
    QSet<QString> refeitas;
    for (const auto &r : novo->query(QStringLiteral(
             "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"))) {
        const QString tabela = r.value(QStringLiteral("name")).toString();
        if (!tabelas.contains(tabela)) continue;
        const QStringList queTem = chavesEstrangeiras(db, tabela);
        const QStringList deveTer = chavesEstrangeiras(*novo, tabela);
        if (queTem == deveTer || declaracao(db, tabela) != declaracao(*novo, tabela)) continue;
        bool faltaChave = false;
        for (const QString &k : deveTer) faltaChave = faltaChave || !queTem.contains(k);
        if (!faltaChave) continue;
        reconstruir(plano.batch, db, tabela, r.value(QStringLiteral("sql")).toString());
        refeitas.insert(tabela);
    }

    // Rows the program ships that a table already there was left without.
    for (const auto &ref : SchemaRegistry::referenceRows())
        if (tabelas.contains(ref.table)) ref.fill(db, plano.batch);

    // The upgrade makes every index and trigger itself.
    if (!indicesETriggers) return plano;

    const QSet<QString> indices = nomes(db, "index");
    for (const auto &r : novo->query(QStringLiteral(
             "SELECT name, tbl_name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY rowid"))) {
        const QString nome = r.value(QStringLiteral("name")).toString();
        const QString tabela = r.value(QStringLiteral("tbl_name")).toString();
        if ((indices.contains(nome) && !refeitas.contains(tabela)) || criadas.contains(tabela) || !tabelas.contains(tabela))
            continue;
        // An index over a column the file's table does not have yet is the
        // upgrade's to make, not this.
        const QSet<QString> existentes = colunas(db, tabela);
        bool cabe = true;
        for (const auto &c : novo->query(QStringLiteral("SELECT name FROM pragma_index_info(?)"), {nome}))
            if (const QString coluna = c.value(QStringLiteral("name")).toString(); !coluna.isEmpty() && !existentes.contains(coluna))
                cabe = false;
        if (cabe) plano.batch.add(r.value(QStringLiteral("sql")).toString());
    }

    // Triggers last, so no default row above fires one.
    const QSet<QString> triggers = nomes(db, "trigger");
    for (const auto &r : novo->query(QStringLiteral(
             "SELECT name, tbl_name, sql FROM sqlite_master WHERE type = 'trigger' ORDER BY rowid"))) {
        const QString tabela = r.value(QStringLiteral("tbl_name")).toString();
        if (triggers.contains(r.value(QStringLiteral("name")).toString()) && !refeitas.contains(tabela)) continue;
        if (!tabelas.contains(tabela) && !criadas.contains(tabela)) continue;
        plano.batch.add(r.value(QStringLiteral("sql")).toString());
    }
    return plano;
}
