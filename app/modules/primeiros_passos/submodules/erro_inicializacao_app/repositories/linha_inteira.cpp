/*
 * Builds the SQL test for a whole row from what SQLite reports about the table, keeping nothing
 * between calls but one fixed pattern. condicao walks the columns and joins one test per rule with
 * AND, asking chave which column holds the program's ids, both for the table itself and for the
 * tables its links point at. formaDeChave puts the id pattern into SQL, and ehChave checks the
 * same shape on a string already in memory, so the two must change together.
 */
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/linha_inteira.h"

#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/achados_e_perdidos.h"
#include "app/shared/database/schema_registry.h"
#include "app/shared/database/sqflite_utils.h"

#include <cctype>


namespace linha_inteira {

namespace {

QString id(const QString &nome) { return SQFliteUtils::quoteIdentifier(nome); }

// The text form of a UUID, as GLOB reads it.
const QString &glob() {
    static const QString f = [] {
        const QString hex = QStringLiteral("[0-9a-fA-F]");
        QStringList partes;
        for (int n : {8, 4, 4, 4, 12}) partes << hex.repeated(n);
        return partes.join(QLatin1Char('-'));
    }();
    return f;
}

// The kinds a value of a column of that declared type is stored as (SQLite's
// affinity converts the rest on the way in); empty: any.
QString tipos(const QString &declarado) {
    // INT is looked for before CHAR, as in SQLite's own affinity rules. Both numeric kinds are
    // accepted because an INTEGER column still stores 1.5 as real.
    const QString t = declarado.toUpper();
    if (t.contains(QLatin1String("INT")) || t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) ||
        t.contains(QLatin1String("DOUB")))
        return QStringLiteral("'integer', 'real'");
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        return QStringLiteral("'text'");
    return {};
}

}  // namespace

QString formaDeChave(const QString &coluna) {
    // The column goes in as given, so the caller quotes it. A NULL makes this false rather than
    // NULL, since typeof then gives 'null'.
    return QStringLiteral("(typeof(%1) = 'text' AND %1 GLOB '%2')").arg(coluna, glob());
}

bool ehChave(const QString &texto) {
    if (texto.size() != 36) return false;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // Groups of 8, 4, 4, 4 and 12 digits put the hyphens at 8, 13, 18 and 23: 32 digits and 4
        // hyphens make 36.
        const bool hifen = i == 8 || i == 13 || i == 18 || i == 23;
        // isxdigit is defined only for unsigned char values, so wider characters are refused
        // first.
        if (hifen ? c != QLatin1Char('-') : (c.unicode() > 127 || !isxdigit(c.unicode()))) return false;
    }
    return true;
}

QString chave(SqlConnection &db, const QString &tabela) {
    if (!SchemaRegistry::tableNames().contains(tabela)) return {};
    const auto pk = db.query(QStringLiteral("SELECT name, type FROM pragma_table_info(?) WHERE pk > 0"), {tabela});
    // A key of several columns, or none, gives no name; testing the size first also keeps first()
    // off an empty list.
    if (pk.size() != 1 || !pk.first().value(QStringLiteral("type")).toString().toUpper().contains(QLatin1String("TEXT")))
        return {};
    const QString nome = pk.first().value(QStringLiteral("name")).toString();
    return nome.startsWith(QLatin1String("id_")) ? nome : QString();
}

QString condicao(SqlConnection &db, const QString &tabela) {
    QStringList partes;
    const QString chavePropria = chave(db, tabela);
    // The columns that point at an id of the program's.
    QMap<QString, bool> ligadas;
    for (const auto &k : achados_e_perdidos::chavesEstrangeiras(db, tabela))
        if (k.de.size() == 1 && !chave(db, k.pai).isEmpty() && k.para.first() == chave(db, k.pai))
            ligadas.insert(k.de.first(), true);
    for (const auto &c : db.query(QStringLiteral("SELECT name, type, \"notnull\" AS obrigatoria, pk FROM pragma_table_info(?) "
                                                 "ORDER BY cid"),
                                  {tabela})) {
        const QString nome = c.value(QStringLiteral("name")).toString();
        const QString col = id(nome);
        const QString tipo = c.value(QStringLiteral("type")).toString();
        const bool obrigatoria = c.value(QStringLiteral("obrigatoria")).toInt() != 0;
        if (c.value(QStringLiteral("pk")).toInt() > 0) {
            // The id test already refuses NULL and non-text values, so the general tests below are
            // skipped.
            if (nome == chavePropria) {
                partes << formaDeChave(col);
                continue;
            }
            // SQLite can let a primary key column hold NULL unless it is declared NOT NULL, so the
            // key is tested apart from that flag.
            partes << col + QStringLiteral(" IS NOT NULL");
        }
        if (obrigatoria) partes << col + QStringLiteral(" IS NOT NULL");
        // NULL passes here because required columns have their own test: VARCHAR(20) gives IN
        // ('null', 'text').
        if (const QString t = tipos(tipo); !t.isEmpty())
            partes << QStringLiteral("typeof(%1) IN ('null', %2)").arg(col, t);
        // A cut leaves zeros where the text was.
        partes << QStringLiteral("(typeof(%1) <> 'text' OR instr(CAST(%1 AS BLOB), x'00') = 0)").arg(col);
        // The rescue gives a link cut short back as a shorter text, or none.
        if (ligadas.contains(nome)) partes << QStringLiteral("(%1 IS NULL OR %2)").arg(col, formaDeChave(col));
    }
    // A cell wiped to zeros reads rowid 0, which SQLite never gives.
    const QString sql =
        db.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {tabela}).value(0).value(QStringLiteral("sql")).toString();
    // A WITHOUT ROWID table has no rowid to name, and the query would fail.
    if (!sql.contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive)) partes << QStringLiteral("rowid > 0");
    return partes.isEmpty() ? QStringLiteral("1") : partes.join(QStringLiteral(" AND "));
}

}  // namespace linha_inteira
