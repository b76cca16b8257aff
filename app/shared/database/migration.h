#pragma once

#include "app/shared/database/database.h"

#include <functional>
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
};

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

struct RegisterMigrationStep {
    RegisterMigrationStep(int number, MigrationStep step) { MigrationSteps::add(number, std::move(step)); }
};
