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
    void add(const char *sql, QVariantList args = {}) { current->add(QString::fromUtf8(sql), std::move(args)); }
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

// The maker's fiscal relay address of this installation (null when unset),
// which some steps wrote on web-service rows.
QVariant migrationRelayAddress();

// Every index of a new file, as statements that leave an index already
// present alone. Built from the tables' own creation, so an index a table
// owner adds later reaches upgraded files too.
QStringList freshIndexStatements(SqlConnection &fresh);

// Rows of a table of the fresh schema, each as its values in `columns` order;
// `where` is fixed text of the step (condition and order).
QList<QVariantList> freshRows(SqlConnection &fresh, const QString &table, const QStringList &columns,
                              const QString &where);
// One INSERT of every row given (none: nothing), all values bound.
void addRows(Batch &batch, const QString &table, const QStringList &columns, const QList<QVariantList> &rows);

using MigrationStep = std::function<void(MigrationContext &)>;

class MigrationSteps {
public:
    static void add(int number, MigrationStep step);
    // Registered steps, ascending by number.
    static std::vector<std::pair<int, MigrationStep>> all();
    // The oldest stored version the registered steps bring up to date; a file
    // below it is refused untouched. Computed from the files' declared reach
    // (`UpgradableFrom`): a version counts only when an unbroken chain of
    // declarations leads from it to the current version.
    static int oldestUpgradable();
    // Tests: pins the answer (0 lets the declarations decide again).
    static void setOldestUpgradable(int version);
    static void declareReach(int from, int to);
};

// Declared once by each file of steps: its steps bring a file at any version
// from `from` up to below `to` to version `to`.
struct UpgradableFrom {
    UpgradableFrom(int from, int to) { MigrationSteps::declareReach(from, to); }
};

struct RegisterMigrationStep {
    RegisterMigrationStep(int number, MigrationStep step) { MigrationSteps::add(number, std::move(step)); }
};
