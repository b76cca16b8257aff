/*
 * Gives each upgrade test a new database file and the means to age it and judge the result.
 * `SetUp` creates the file and keeps its schema in `fresh`; `makeOld` then rewrites the closed
 * file over a connection of its own, and the next `getDb` upgrades it. `snapshot` turns a schema
 * into plain text, `differences` turns two of them into sorted lines, and `knownDifferences`
 * predicts those lines, so a test compares two lists of strings.
 */
#pragma once

// Older files rebuilt from a new one by undoing the later steps' shapes (no
// genuine old files exist), and a comparison of two files' schemas.

#include "app/shared/database/sqflite_helper.h"
#include "app/shared/database/sqflite_utils.h"
#include "tests/database_upgrade/old_files.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

namespace upgrade {

// Tables with columns (type, not null, default) and foreign keys, indexes
// (table, unique, columns, condition) and triggers (what they do) of one file.
struct Schema {
    // Table name, then column name, then the declaration as text. Each table has an entry here, so
    // the outer keys also serve as the list of tables.
    QMap<QString, QMap<QString, QString>> columns;
    QMap<QString, QStringList> foreignKeys;
    QMap<QString, QString> indexes;
    QMap<QString, QString> triggers;
};

inline Schema snapshot(SqlExecutor &db) {
    Schema s;
    // Leaves out the tables SQLite keeps for itself, such as `sqlite_sequence`.
    for (const auto &t : db.query(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"))) {
        const QString table = t.value(QStringLiteral("name")).toString();
        auto &cols = s.columns[table];
        for (const auto &c : db.query(QStringLiteral("PRAGMA table_info(") + SQFliteUtils::quoteIdentifier(table) + ")"))
            cols[c.value("name").toString()] = c.value("type").toString().toUpper() + QStringLiteral(" notnull=") +
                                               c.value("notnull").toString() + QStringLiteral(" pk=") +
                                               c.value("pk").toString() + QStringLiteral(" default=") +
                                               c.value("dflt_value").toString().remove(QLatin1Char('"')).remove(QLatin1Char('\''));
        auto &fks = s.foreignKeys[table];
        for (const auto &k : db.query(QStringLiteral("PRAGMA foreign_key_list(") + SQFliteUtils::quoteIdentifier(table) + ")"))
            fks << QStringLiteral("%1 -> %2(%3) on update %4 on delete %5")
                       .arg(k.value("from").toString(), k.value("table").toString(), k.value("to").toString(),
                            k.value("on_update").toString(), k.value("on_delete").toString());
        // Sorted because the order in which SQLite lists the keys depends on how the table was
        // declared.
        fks.sort();
    }
    // Indexes that SQLite makes itself for PRIMARY KEY and UNIQUE constraints have no SQL and are
    // skipped.
    for (const auto &i : db.query(QStringLiteral(
             "SELECT name, tbl_name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"))) {
        const QString name = i.value("name").toString();
        QStringList cols;
        // Left in index order, since the same columns in another order make a different index.
        for (const auto &c : db.query(QStringLiteral("PRAGMA index_info(") + SQFliteUtils::quoteIdentifier(name) + ")"))
            cols << c.value("name").toString();
        const QString sql = i.value("sql").toString();
        // Only the text before the first '>' is kept: "WHERE d > '2024'" becomes "WHERE d", so two
        // files upgraded at different times still compare equal. An index without a condition adds
        // nothing.
        const int where = sql.indexOf(QStringLiteral(" WHERE "), 0, Qt::CaseInsensitive);
        // A partial index's condition names the time of the step that made it.
        QString condition = where < 0 ? QString() : sql.mid(where).section(QLatin1Char('>'), 0, 0).simplified();
        s.indexes[name] = i.value("tbl_name").toString() + QStringLiteral("(") + cols.join(QLatin1Char(',')) +
                          QStringLiteral(")") + (sql.contains(QStringLiteral("UNIQUE"), Qt::CaseInsensitive) ? " unique" : "") +
                          condition;
    }
    // Triggers are compared by their whole SQL with runs of white space collapsed, so layout does
    // not matter but wording does.
    for (const auto &t : db.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger'")))
        s.triggers.insert(t.value("name").toString(), t.value("sql").toString().simplified());
    return s;
}

// Every way `got` differs from `want`, one line each.
inline QStringList differences(const Schema &want, const Schema &got) {
    QStringList out;
    for (auto t = want.columns.begin(); t != want.columns.end(); ++t) {
        // A missing table is reported once; its columns and keys would only repeat the news.
        if (!got.columns.contains(t.key())) {
            out << QStringLiteral("table missing: ") + t.key();
            continue;
        }
        // Reading a const QMap with [] gives a default value for an unknown key and inserts
        // nothing.
        const auto &g = got.columns[t.key()];
        for (auto c = t->begin(); c != t->end(); ++c) {
            if (!g.contains(c.key())) out << QStringLiteral("column missing: %1.%2").arg(t.key(), c.key());
            else if (g[c.key()] != c.value())
                out << QStringLiteral("column differs: %1.%2 [%3] vs [%4]").arg(t.key(), c.key(), c.value(), g[c.key()]);
        }
        for (auto c = g.begin(); c != g.end(); ++c)
            if (!t->contains(c.key())) out << QStringLiteral("column extra: %1.%2").arg(t.key(), c.key());
        // Keys are matched by their full text, so one with a changed delete rule shows up twice,
        // as missing and as extra.
        const QStringList &wantKeys = want.foreignKeys[t.key()];
        const QStringList &gotKeys = got.foreignKeys[t.key()];
        for (const QString &k : wantKeys)
            if (!gotKeys.contains(k)) out << QStringLiteral("foreign key missing: %1.%2").arg(t.key(), k);
        for (const QString &k : gotKeys)
            if (!wantKeys.contains(k)) out << QStringLiteral("foreign key extra: %1.%2").arg(t.key(), k);
    }
    for (auto t = got.columns.begin(); t != got.columns.end(); ++t)
        if (!want.columns.contains(t.key())) out << QStringLiteral("table extra: ") + t.key();
    for (auto i = want.indexes.begin(); i != want.indexes.end(); ++i) {
        if (!got.indexes.contains(i.key())) out << QStringLiteral("index missing: ") + i.key();
        else if (got.indexes[i.key()] != i.value())
            out << QStringLiteral("index differs: %1 [%2] vs [%3]").arg(i.key(), i.value(), got.indexes[i.key()]);
    }
    for (auto i = got.indexes.begin(); i != got.indexes.end(); ++i)
        if (!want.indexes.contains(i.key())) out << QStringLiteral("index extra: ") + i.key();
    for (auto t = want.triggers.begin(); t != want.triggers.end(); ++t) {
        if (!got.triggers.contains(t.key())) out << QStringLiteral("trigger missing: ") + t.key();
        else if (got.triggers[t.key()] != t.value())
            out << QStringLiteral("trigger differs: %1 [%2] vs [%3]").arg(t.key(), t.value(), got.triggers[t.key()]);
    }
    // This is where an obsolete trigger left behind by the upgrade, such as `gatilho_antigo`,
    // comes to light.
    for (auto t = got.triggers.begin(); t != got.triggers.end(); ++t)
        if (!want.triggers.contains(t.key())) out << QStringLiteral("trigger extra: ") + t.key();
    // Sorted so that the result can be compared with `knownDifferences` whatever order the checks
    // ran in.
    out.sort();
    return out;
}

// Where a table's owner declares a column unlike the step that adds it, the
// step keeps its own declaration: what an upgrade from `version` leaves
// different from a new file (every value is written explicitly by the
// repositories, so only the declaration differs), in differences' order.
inline QStringList knownDifferences(int version) {
    // Each line must match the output of `differences` to the letter, with the new file's
    // declaration first and the upgraded file's second.
    static const std::vector<std::pair<int, QString>> byStep{
        {112, "column differs: config_comprovantes.habilitado_impressao_logo [INTEGER notnull=1 pk=0 default=] vs "
              "[INTEGER notnull=1 pk=0 default=0]"},
        {113, "column differs: config_ponto_impressao.impressao_habilitada [INTEGER notnull=1 pk=0 default=0] vs "
              "[INTEGER notnull=1 pk=0 default=1]"},
        {117, "column differs: config_dispositivo.data_hora_criado [TEXT notnull=1 pk=0 default=] vs "
              "[TEXT notnull=0 pk=0 default=]"},
    };
    QStringList known;
    // A step runs only on files below its number: version 112 skips the line of step 112 and gets
    // those of 113 and 117.
    for (const auto &[step, line] : byStep)
        if (version < step) known << line;
    known.sort();
    return known;
}

// `dir` holds the test's files and logs, and `fresh` is the schema that upgraded files are
// measured against.
struct UpgradeTest : ::testing::Test {
    ScopedBaseDir dir;
    Schema fresh;

    void SetUp() override {
        // Drops a connection left by earlier code, so that `getDb` creates its file for this test.
        SQFLiteHelper::closeDb();
        fresh = snapshot(*SQFLiteHelper::getDb());
        // Leaves the file closed and ready for `makeOld`.
        SQFLiteHelper::closeDb();
    }
    void TearDown() override {
        // Runs before the members are destroyed, so the connection is gone by the time `dir` is.
        SQFLiteHelper::closeDb();
    }
    // The new file, rewritten by `build` and stamped with `version`; an
    // obsolete trigger stands for the old release's set.
    template <class F>
    void makeOld(int version, F &&build) {
        // Opened directly, since `getDb` would upgrade the file. The connection closes when the
        // method returns, before the test reopens the file.
        SqlConnection db(SQFLiteHelper::getPath());
        // Lets `build` drop tables and insert rows whose parents are absent. The setting belongs
        // to this connection and is not stored in the file.
        db.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        build(db);
        // Created after `build`, so that nothing it does can remove the trigger. The name must be
        // free: a second `makeOld` on the same file needs an upgrade or a restored image in
        // between.
        db.execute(QStringLiteral("CREATE TRIGGER gatilho_antigo AFTER INSERT ON cidade BEGIN SELECT 1; END"));
        db.execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
    }
    static QByteArray fileBytes() {
        QFile f(SQFLiteHelper::getPath());
        // A file that cannot be opened gives an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QList<QVariantMap> rows(const QString &sql, const QVariantList &args = {}) {
        // Goes through the shared connection, so the first call after `makeOld` also runs the
        // upgrade and can throw its exceptions.
        return SQFLiteHelper::getDb()->query(sql, args);
    }
    QString updateLog() const {
        QString all;
        // Reads all matching logs, since a test may run several upgrades; the text is empty if
        // there are none.
        for (const QFileInfo &f : QDir(dir.path() + QStringLiteral("/logs")).entryInfoList({"*update_banco*"}, QDir::Files)) {
            QFile file(f.absoluteFilePath());
            if (file.open(QIODevice::ReadOnly)) all += QString::fromUtf8(file.readAll());
        }
        return all;
    }
};

}  // namespace upgrade
