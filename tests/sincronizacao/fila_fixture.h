#pragma once

// A real database file made by the program's own schema, with cloud sync on
// for one device, and raw row writers for the change-queued tables.
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/dtos/base_dto_fields.h"
#include "tests/support/temp_dir.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

struct BancoReal : ::testing::Test {
    ScopedBaseDir dir;
    const QString eu = QStringLiteral("11111111-1111-1111-1111-111111111111");
    const QString outro = QStringLiteral("22222222-2222-2222-2222-222222222222");

    void SetUp() override {
        SQFLiteHelper::closeDb();
        // Rows are written bare here: the references they name are not the point.
        db()->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        estado(true, true);
    }
    void TearDown() override { SQFLiteHelper::closeDb(); }

    static std::shared_ptr<Database> db() { return SQFLiteHelper::getDb(); }
    void estado(bool ativada, bool cargaInicial) {
        db()->execute(QStringLiteral("UPDATE base_centralizada SET ativada = ?, carga_inicial = ?, id_dispositivo = ?"),
                      {ativada ? 1 : 0, cargaInicial ? 1 : 0, eu});
    }

    // Inserts a row of `table` keyed `id`, filling every required column
    // without a default with a plain value; `extra` overrides columns.
    static void inserir(const QString &table, const QString &id, QVariantMap extra = {}) {
        static int n = 0;  // distinct plain values keep unique keys apart
        ++n;
        QVariantMap row;
        for (const auto &c : db()->query(QStringLiteral("PRAGMA table_info(") + table + QStringLiteral(")"))) {
            const QString name = c.value(QStringLiteral("name")).toString();
            if (c.value(QStringLiteral("notnull")).toInt() == 1 && c.value(QStringLiteral("dflt_value")).isNull()) {
                const QString type = c.value(QStringLiteral("type")).toString().toUpper();
                row.insert(name, type.contains(QStringLiteral("INT")) || type.contains(QStringLiteral("REAL")) ||
                                         type.contains(QStringLiteral("NUM"))
                                     ? QVariant(n)
                                     : QVariant(QStringLiteral("x%1").arg(n)));
            }
        }
        row.insert(QStringLiteral("id_") + table, id);
        row.insert(QStringLiteral("data_hora_criado"), dateTimeToIso(QDateTime::currentDateTime()));
        for (auto it = extra.constBegin(); it != extra.constEnd(); ++it) row.insert(it.key(), it.value());
        QStringList cols, marks;
        QVariantList args;
        for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
            cols << it.key();
            marks << QStringLiteral("?");
            args << it.value();
        }
        db()->execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + cols.join(',') +
                          QStringLiteral(") VALUES (") + marks.join(',') + QStringLiteral(")"),
                      args);
    }
    static void alterar(const QString &table, const QString &id, const QString &column, const QVariant &value) {
        db()->execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column + QStringLiteral(" = ? WHERE id_") +
                          table + QStringLiteral(" = ?"),
                      {value, id});
    }
    // (entity, key, operation) of every queue entry, in key order.
    static QStringList fila() {
        QStringList out;
        for (const auto &r : db()->query(QStringLiteral("SELECT * FROM sincronizacao ORDER BY id_sincronizacao")))
            out << r.value("nome_entidade").toString() + QLatin1Char('/') + r.value("id_entidade").toString() +
                       QLatin1Char('/') + r.value("operacao").toString();
        return out;
    }
    static void limparFila() { db()->execute(QStringLiteral("DELETE FROM sincronizacao")); }
};
