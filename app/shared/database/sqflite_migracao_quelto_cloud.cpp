/*
 * Finds the tables whose own key, id_ plus the table name, is still declared INTEGER, and converts
 * them in two passes over one list. The first pass rebuilds each table under an edited CREATE
 * statement, moving its rows through a tmp_ copy. The second rewrites the key and foreign-key
 * values in place, once the rebuilt declarations exist. The list is taken before the first change,
 * so both passes handle the same tables. Every statement goes through the executor given to the
 * constructor, which is held by reference and must outlive the object.
 */
#include "app/shared/database/sqflite_migracao_quelto_cloud.h"

#include "app/shared/database/sqflite_utils.h"

namespace {

const QString kDispositivoPadrao = QStringLiteral("00000000-0000-0000-0000-000000000000");

QString nome(const QVariantMap &table) { return table.value(QStringLiteral("name")).toString(); }

// The rule that turns an integer value of `column` into the converted key form.
QString converter(const QString &table, const QString &column) {
    // The printf yields twelve zeros, the old value is appended and the last twelve characters are
    // kept: 42 becomes 000000000042 after the fixed prefix. NULL stays NULL because concatenation
    // with NULL gives NULL. A value already in this form keeps its last twelve digits, so a column
    // that is both key and foreign key can be converted twice without changing again.
    return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column +
           QStringLiteral(" = '00000000-0000-0000-0000-' || substr(printf('%.'||12||'c','0') || ") + column +
           QStringLiteral(", -12, 12);");
}

}  // namespace

// Only edits text and runs nothing. For a table venda, id_venda INTEGER PRIMARY KEY AUTOINCREMENT
// becomes id_venda TEXT PRIMARY KEY; AUTOINCREMENT has to go because SQLite accepts it only on an
// INTEGER primary key.
QString SqfliteMigracaoQueltoCloud::atualizarEstruturaDaTabela(const QVariantMap &table,
                                                                const QList<QVariantMap> &foreignKeys) {
    const QString chave = QStringLiteral("id_") + nome(table);
    QString sql = table.value(QStringLiteral("sql")).toString();
    // A reference an earlier rebuild left on a "tmp_" copy points at the
    // table's own name again.
    sql.remove(QStringLiteral("tmp_")).remove(QLatin1Char('"')).remove(QStringLiteral("AUTOINCREMENT"));
    // Tabs become spaces so that the replacements below, which look for a single space before
    // INTEGER, also match declarations written with a tab.
    sql.replace(QLatin1Char('\t'), QLatin1Char(' '));
    sql.replace(chave + QStringLiteral(" INTEGER"), chave + QStringLiteral(" TEXT"));
    for (const auto &fk : foreignKeys) {
        const QString from = fk.value(QStringLiteral("from")).toString();
        const QString to = fk.value(QStringLiteral("to")).toString();
        const QString referencia = fk.value(QStringLiteral("table")).toString().remove(QStringLiteral("tmp_")) +
                                   QLatin1Char('(') + from + QLatin1Char(')');
        QString linha;
        for (const QString &l : sql.split(QLatin1Char('\n')))
            if (l.contains(referencia)) {
                linha = l;
                break;
            }
        // A reference that already cascades is left alone, so the clause is not written twice;
        // when no line holds the reference, nothing is added.
        if (!linha.isEmpty() && !linha.contains(QStringLiteral("ON UPDATE CASCADE")))
            sql.replace(referencia, referencia + QStringLiteral(" ON UPDATE CASCADE"));
        sql.replace(to + QStringLiteral(" INTEGER"), to + QStringLiteral(" TEXT"));
    }
    // sqlite_master stores the statement without its final semicolon.
    if (!sql.trimmed().endsWith(QLatin1Char(';'))) sql += QLatin1Char(';');
    return sql;
}

void SqfliteMigracaoQueltoCloud::realizarMigracaoQueltoCloud() {
    tabelas_.clear();
    for (const auto &table :
         SQFliteUtils::getAllTables(txn_, {QStringLiteral("sincronizacao"), QStringLiteral("sincronizacao_ifood")})) {
        const QString chave = QStringLiteral("id_") + nome(table);
        const QString sql = table.value(QStringLiteral("sql")).toString();
        // The schema keeps the text as it was written, so both spellings are tested: the bare name
        // followed by a space, and the quoted name followed by a tab. A table already rebuilt says
        // TEXT and is not picked again.
        if (sql.contains(chave + QStringLiteral(" INTEGER")) ||
            sql.contains(QLatin1Char('"') + chave + QStringLiteral("\"\tINTEGER")))
            tabelas_.append(table);
    }
    if (tabelas_.isEmpty()) return;

    // Renaming must not rewrite the other tables' references to the copy.
    txn_.execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    for (const auto &table : tabelas_) {
        const QString name = nome(table);
        QString create = atualizarEstruturaDaTabela(
            table, txn_.query(QStringLiteral("PRAGMA foreign_key_list(") + name + QStringLiteral(");")));
        // The structure step took the quotes off this default; without them
        // SQLite would read it as arithmetic.
        const int at = create.indexOf(kDispositivoPadrao);
        if (at > 0 && create.at(at - 1) != QLatin1Char('"')) {
            // The closing quote goes in first; inserting the opening one first would shift the
            // position computed for the closing one.
            create.insert(at + kDispositivoPadrao.size(), QLatin1Char('"'));
            create.insert(at, QLatin1Char('"'));
        }
        Batch batch;
        batch.add(QStringLiteral("ALTER TABLE ") + name + QStringLiteral(" RENAME TO tmp_") + name + QStringLiteral(";"));
        batch.add(create);
        // SELECT * copies by position, which works because the edited CREATE keeps the columns in
        // their old order. The values are still the old integers, now stored as text, until the
        // second pass.
        batch.add(QStringLiteral("INSERT INTO ") + name + QStringLiteral(" SELECT * FROM tmp_") + name + QStringLiteral(";"));
        // Indexes and triggers attached to the old table followed it through the rename and are
        // dropped with it.
        batch.add(QStringLiteral("DROP TABLE tmp_") + name + QStringLiteral(";"));
        batch.commit(txn_);
    }
    txn_.execute(QStringLiteral("PRAGMA legacy_alter_table = OFF"));

    // A separate pass, so values change only after every listed table has its text declarations.
    // The foreign keys are read again here, from the rebuilt tables.
    for (const auto &table : tabelas_) {
        const QString name = nome(table);
        Batch batch;
        batch.add(converter(name, QStringLiteral("id_") + name));
        for (const auto &fk : txn_.query(QStringLiteral("PRAGMA foreign_key_list(") + name + QStringLiteral(");")))
            batch.add(converter(name, fk.value(QStringLiteral("from")).toString()));
        batch.commit(txn_);
    }
}
