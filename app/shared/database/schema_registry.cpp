/*
 * Collects the tables, trigger sets and reference-row fillers that other source files register,
 * and hands them out for building or checking a database. The Register objects of the header call
 * the add functions, normally during static initialisation, and the getters return copies taken
 * under one shared mutex. Creation order is applied on reading, so registration may happen in any
 * order.
 */
#include "app/shared/database/schema_registry.h"

#include <QSet>

#include <algorithm>
#include <mutex>

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<SchemaRegistry::Entry> tables;
    std::vector<SchemaRegistry::Entry> triggers;
    std::vector<SchemaRegistry::ReferenceRows> referenceRows;
};

// The function-local static is built on first use, so a registration from another source file
// finds it ready whichever initialiser runs first.
Registry &registry() {
    static Registry r;
    return r;
}

std::vector<SchemaRegistry::Entry> sorted(std::vector<SchemaRegistry::Entry> entries) {
    // Stability keeps equal orders as registered: 3a, 1, 3b becomes 1, 3a, 3b.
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
    // tables() takes the lock itself; the mutex is not recursive, so it must not be held here.
    for (const auto &e : tables()) names << e.name;
    return names;
}

// Unlike the other two lists this one is unsorted, and registration order across source files is
// not fixed, so fillers should not rely on each other.
std::vector<SchemaRegistry::ReferenceRows> SchemaRegistry::referenceRows() {
    std::lock_guard lock(registry().mutex);
    return registry().referenceRows;
}

// A table added without raising the schema version must be listed here, or older files lacking it
// count as broken.
bool SchemaRegistry::mayBeMissingAtCurrentVersion(const QString &table) {
    // The stock, online-catalogue and iFood work landed at version 117; the
    // distribution query's unread documents, the sale numbering kept apart
    // from the sales, the item moves not confirmed by the cloud, the rows a
    // repair put back in part and the records a first load set aside came
    // later, at the same version; the note numbers the authority already held
    // came after version 119, at it.
    static const QSet<QString> later{
        QStringLiteral("balanco_estoque"),
        QStringLiteral("balanco_estoque_item"),
        QStringLiteral("carga_inicial_deixado"),
        QStringLiteral("config_catalogo"),
        QStringLiteral("config_catalogo_horario_atendimento"),
        QStringLiteral("config_ifood"),
        QStringLiteral("dispositivo_cliente"),
        QStringLiteral("documento_dfe_nao_lido"),
        QStringLiteral("entrada"),
        QStringLiteral("entrada_item"),
        QStringLiteral("integracoes_pedido_error"),
        QStringLiteral("linha_refeita_conferencia"),
        QStringLiteral("nota_fiscal_compra"),
        QStringLiteral("nota_fiscal_numero_usado"),
        QStringLiteral("produto_fornecedor"),
        QStringLiteral("sincronizacao_ifood"),
        QStringLiteral("taxa_delivery"),
        QStringLiteral("venda_numeracao"),
        QStringLiteral("venda_numeracao_conferencia"),
        QStringLiteral("venda_transferencia_pendente"),
    };
    return later.contains(table);
}

// The database lives only as long as the returned connection.
std::unique_ptr<SqlConnection> SchemaRegistry::freshInMemory(bool withTriggers) {
    auto memory = std::make_unique<SqlConnection>(QStringLiteral(":memory:"));
    Batch batch;
    // The fillers run on a copy, outside the lock, and only queue statements; nothing is created
    // until the commit.
    for (const auto &table : tables()) table.fill(batch);
    if (withTriggers)
        for (const auto &set : triggers()) set.fill(batch);
    batch.commit(*memory);
    return memory;
}

void SchemaRegistry::addReferenceRows(QString table, ReferenceRowsFiller fill) {
    std::lock_guard lock(registry().mutex);
    registry().referenceRows.push_back({std::move(table), std::move(fill)});
}

// Names are not checked for duplicates: a table registered twice is filled twice.
void SchemaRegistry::addTable(int order, QString table, BatchFiller create) {
    std::lock_guard lock(registry().mutex);
    registry().tables.push_back({order, std::move(table), std::move(create)});
}

void SchemaRegistry::addTriggers(int order, QString name, BatchFiller createTriggers) {
    std::lock_guard lock(registry().mutex);
    registry().triggers.push_back({order, std::move(name), std::move(createTriggers)});
}
