#pragma once

// A fresh database file per test, with stand-in sale tables for the child rows.
#include "app/shared/database/sqflite_helper.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>

class BancoFixture : public ::testing::Test {
public:
    void SetUp() override {
        dir_ = std::make_unique<ScopedBaseDir>();
        db = SQFLiteHelper::getDb();
        // The sale storage owns these tables; only their keys matter here.
        for (const char *t : {"venda", "venda_forma_pagamento"}) {
            const QString nome = QString::fromLatin1(t);
            if (db->query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?"), {nome}).isEmpty())
                db->execute(QStringLiteral("CREATE TABLE %1 (id_%1 TEXT PRIMARY KEY NOT NULL)").arg(nome));
        }
    }
    void TearDown() override {
        db.reset();
        SQFLiteHelper::closeDb();
        dir_.reset();
    }
    QVariant scalar(const QString &sql, const QVariantList &args = {}) {
        const auto rows = db->query(sql, args);
        return rows.isEmpty() ? QVariant() : rows.first().first();
    }

    std::shared_ptr<Database> db;

private:
    std::unique_ptr<ScopedBaseDir> dir_;
};
