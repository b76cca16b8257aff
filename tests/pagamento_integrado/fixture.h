/*
 * Gives each test its own base directory with the shared database opened inside it, and takes both
 * down again afterwards.
 */
#pragma once

// A fresh database file per test.
#include "app/shared/database/sqflite_helper.h"
#include "tests/support/temp_dir.h"
#include "tests/support/venda_linhas.h"

#include <gtest/gtest.h>

#include <memory>

class BancoFixture : public ::testing::Test {
public:
    void SetUp() override {
        dir_ = std::make_unique<ScopedBaseDir>();
        db = SQFLiteHelper::getDb();
    }
    void TearDown() override {
        // Order matters: the test's handle goes first, then the helper's connection, and the
        // directory last, once nothing holds the file open.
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
