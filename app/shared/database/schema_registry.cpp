#include "app/shared/database/schema_registry.h"

#include <algorithm>
#include <mutex>

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<SchemaRegistry::Entry> tables;
    std::vector<SchemaRegistry::Entry> triggers;
};

Registry &registry() {
    static Registry r;
    return r;
}

std::vector<SchemaRegistry::Entry> sorted(std::vector<SchemaRegistry::Entry> entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) { return a.order < b.order; });
    return entries;
}

}  // namespace

std::vector<SchemaRegistry::Entry> SchemaRegistry::tables() {
    std::lock_guard lock(registry().mutex);
    return sorted(registry().tables);
}

std::vector<SchemaRegistry::Entry> SchemaRegistry::triggers() {
    std::lock_guard lock(registry().mutex);
    return sorted(registry().triggers);
}

QStringList SchemaRegistry::tableNames() {
    QStringList names;
    for (const auto &e : tables()) names << e.name;
    return names;
}

void SchemaRegistry::addTable(int order, QString table, BatchFiller create) {
    std::lock_guard lock(registry().mutex);
    registry().tables.push_back({order, std::move(table), std::move(create)});
}

void SchemaRegistry::addTriggers(int order, QString name, BatchFiller createTriggers) {
    std::lock_guard lock(registry().mutex);
    registry().triggers.push_back({order, std::move(name), std::move(createTriggers)});
}
