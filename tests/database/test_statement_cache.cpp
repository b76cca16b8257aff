// The connection keeps its most recently used statements prepared.
#include "app/shared/database/sqlite_connection.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

bool preparada(SqlConnection &db, const QString &sql) {
    for (sqlite3_stmt *s = sqlite3_next_stmt(db.handle(), nullptr); s; s = sqlite3_next_stmt(db.handle(), s))
        if (QString::fromUtf8(sqlite3_sql(s)) == sql) return true;
    return false;
}

int quantas(SqlConnection &db) {
    int n = 0;
    for (sqlite3_stmt *s = sqlite3_next_stmt(db.handle(), nullptr); s; s = sqlite3_next_stmt(db.handle(), s)) ++n;
    return n;
}

}  // namespace

TEST(StatementCache, LaterStatementsAreCachedAndTheOldestMakeRoom) {
    SqlConnection db{QStringLiteral(":memory:")};
    const QString usada = QStringLiteral("SELECT 0 AS n");
    for (int i = 1; i <= 300; ++i) {
        db.query(QStringLiteral("SELECT %1 AS n").arg(i));
        if (i % 50 == 0) db.query(usada);  // kept in use all along
    }
    EXPECT_LE(quantas(db), 128);
    EXPECT_TRUE(preparada(db, QStringLiteral("SELECT 300 AS n")));  // a statement of a later screen
    EXPECT_TRUE(preparada(db, usada));
    EXPECT_FALSE(preparada(db, QStringLiteral("SELECT 1 AS n")));

    // An evicted statement is prepared again and answers as before.
    const auto rows = db.query(QStringLiteral("SELECT 1 AS n"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(QStringLiteral("n")).toInt(), 1);
}
