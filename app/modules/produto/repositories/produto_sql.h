#pragma once

// SQL pieces shared by the product tables' triggers and queries.
#include "app/shared/database/schema_registry.h"

namespace produto_sql {

// Validations run only while the cloud base is off; with it on the cloud judges.
inline QString cloudOff() { return QStringLiteral("NOT EXISTS (SELECT 1 FROM base_centralizada WHERE ativada = 1)"); }
// The iFood queue is filled only when a sync-state row says the cloud is off.
inline QString cloudOffIFood() { return QStringLiteral("EXISTS (SELECT 1 FROM base_centralizada WHERE ativada = 0)"); }

// A trigger or join that names another subsystem's table is added only once
// that table is part of the schema: SQLite compiles triggers and foreign keys
// into every statement on the table and fails on a missing one.
inline bool hasTable(const QString &table) { return SchemaRegistry::tableNames().contains(table); }

// "?, ?, ?" for n values.
inline QString placeholders(qsizetype n) {
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i) marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

}  // namespace produto_sql
