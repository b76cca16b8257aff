#include "app/shared/database/schema_registry.h"
#include "app/shared/database/sqflite_helper.h"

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

}  // namespace

SQFLiteHelper::EsquemaCompletado SQFLiteHelper::planoCompletarEsquema(SqlExecutor &db) {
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

    // Rows the program ships that a table already there was left without.
    for (const auto &ref : SchemaRegistry::referenceRows())
        if (tabelas.contains(ref.table)) ref.fill(db, plano.batch);

    const auto novo = SchemaRegistry::freshInMemory(true);
    const QSet<QString> indices = nomes(db, "index");
    for (const auto &r : novo->query(QStringLiteral(
             "SELECT name, tbl_name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY rowid"))) {
        const QString nome = r.value(QStringLiteral("name")).toString();
        const QString tabela = r.value(QStringLiteral("tbl_name")).toString();
        if (indices.contains(nome) || criadas.contains(tabela) || !tabelas.contains(tabela)) continue;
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
        if (triggers.contains(r.value(QStringLiteral("name")).toString())) continue;
        if (!tabelas.contains(tabela) && !criadas.contains(tabela)) continue;
        plano.batch.add(r.value(QStringLiteral("sql")).toString());
    }
    return plano;
}
