#pragma once

#include "app/shared/database/database.h"

#include <functional>
#include <memory>
#include <vector>

// Stepwise upgrade of older files. Step N belongs to schema version N and runs
// when the file's stored version is below N, in ascending order, inside the
// opening transaction. Steps add statements to the current batch; a step that
// must see the effect of earlier statements calls `flush()` first. Every
// trigger is dropped at the start and the whole current set re-created after
// the last step.
//
// Steps (like table owners' create) work only on the context's transaction
// and batch: the shared connection does not exist yet while they run.
//
// A step registers itself with one line in its .cpp:
//
//     static const RegisterMigrationStep step117(117, [](MigrationContext &m) { m.batch().add("..."); });
struct MigrationContext {
    Transaction &txn;
    int oldVersion;
    int newVersion;

    Batch &batch() { return *current; }
    // Runs the statements collected so far (inside the opening transaction)
    // and starts a new batch for the following steps.
    void flush() {
        current->commit(txn);
        current->clear();
    }
    Batch *current;

    // A scratch in-memory database holding the schema a new file gets (every
    // registered table with its default rows, no triggers), built at first
    // use: steps that must leave a table equal to a fresh one read from it.
    SqlConnection &freshSchema();
    std::shared_ptr<SqlConnection> fresh;
};

// The current local time as the steps store it (ISO 8601 with microseconds,
// no zone): "2024-03-07T14:05:09.123456".
QString migrationNow();

// Every index of a new file, as statements that leave an index already
// present alone. Built from the tables' own creation, so an index a table
// owner adds later reaches upgraded files too.
QStringList freshIndexStatements(SqlConnection &fresh);

using MigrationStep = std::function<void(MigrationContext &)>;

class MigrationSteps {
public:
    static void add(int number, MigrationStep step);
    // Registered steps, ascending by number.
    static std::vector<std::pair<int, MigrationStep>> all();
    // The oldest stored version the registered steps bring up to date; a file
    // below it is refused untouched. Until the steps of every older release
    // are registered this is the current version itself (no file is upgraded).
    static int oldestUpgradable();
    static void setOldestUpgradable(int version);
};

// Declared once by each file of steps: its steps, with every later file's,
// bring a file at `version` up to date (the oldest such declaration counts).
struct UpgradableFrom {
    explicit UpgradableFrom(int version) {
        if (version < MigrationSteps::oldestUpgradable()) MigrationSteps::setOldestUpgradable(version);
    }
};

struct RegisterMigrationStep {
    RegisterMigrationStep(int number, MigrationStep step) { MigrationSteps::add(number, std::move(step)); }
};
