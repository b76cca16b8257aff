// The sale queue triggers, checked on a private in-memory database with just
// the columns they read (the sale tables belong to their own subsystem).
#include "app/shared/database/tables/sincronizacao_tables.h"
#include "app/shared/dtos/base_dto_fields.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture object for each test, so each one starts with its own empty
// in-memory database and no queue rows carry over.
struct SaleQueue : ::testing::Test {
    SqlConnection db{QStringLiteral(":memory:")};
    const QString device = QStringLiteral("dev-1");

    // The order matters: SQLite refuses a trigger on a table that does not exist, so venda comes
    // before createTrigger, and the batch is committed before the rows below are written.
    void SetUp() override {
        Batch batch;
        SincronizacaoTables::createSincronizacao(batch);
        SincronizacaoTables::createBaseCentralizada(batch);
        batch.add(QStringLiteral("CREATE TABLE nota_fiscal (id_nota_fiscal TEXT PRIMARY KEY, id_dispositivo TEXT)"));
        batch.add(QStringLiteral("CREATE TABLE venda (id_venda TEXT PRIMARY KEY, id_dispositivo TEXT, tipo_venda INTEGER, "
                                 "data_hora_deletado TEXT, id_nota_fiscal TEXT)"));
        SincronizacaoTables::createTrigger(batch, QStringLiteral("venda"));
        batch.commit(db);
        // This is an UPDATE, so it relies on createBaseCentralizada having left a row to change.
        // The device id set here is the one the sales and notes are compared with.
        db.execute(QStringLiteral("UPDATE base_centralizada SET ativada = 1, carga_inicial = 1, id_dispositivo = ?"), {device});
        db.execute(QStringLiteral("INSERT INTO nota_fiscal VALUES ('nf-own', ?), ('nf-other', 'dev-2')"), {device});
    }
    QList<QVariantMap> queue() { return db.query(QStringLiteral("SELECT * FROM sincronizacao ORDER BY id_sincronizacao")); }
    // The values follow the column list, so dev is bound before tipo although the parameters come
    // the other way round.
    void sale(const QString &id, int tipo, const QString &dev) {
        db.execute(QStringLiteral("INSERT INTO venda (id_venda, id_dispositivo, tipo_venda) VALUES (?, ?, ?)"), {id, dev, tipo});
    }
};

}  // namespace

TEST_F(SaleQueue, OnlyCounterSalesOfThisDeviceAreQueued) {
    sale(QStringLiteral("v1"), 1, device);
    sale(QStringLiteral("v2"), 2, device);
    sale(QStringLiteral("v3"), 3, device);
    sale(QStringLiteral("v4"), 1, QStringLiteral("dev-2"));
    auto q = queue();
    // v2 and v3 are of this device but of types 2 and 3, and v4 has type 1 but belongs to dev-2,
    // which leaves v1.
    ASSERT_EQ(q.size(), 1);
    EXPECT_EQ(q[0].value("id_entidade").toString(), QStringLiteral("v1"));
    EXPECT_EQ(q[0].value("operacao").toString(), QStringLiteral("insert"));

    const QString when = QStringLiteral("2024-05-31T14:03:07.250");
    // v3 is in the list to show that the type filter holds for deletions too.
    db.execute(QStringLiteral("UPDATE venda SET data_hora_deletado = ? WHERE id_venda IN ('v1', 'v3')"), {when});
    db.execute(QStringLiteral("UPDATE venda SET data_hora_deletado = ? WHERE id_venda = 'v1'"), {when});  // same time again
    q = queue();
    // One insert and one update, both for v1. Writing the same deletion time again adds no third
    // entry.
    ASSERT_EQ(q.size(), 2);
    EXPECT_EQ(q[1].value("id_entidade").toString(), QStringLiteral("v1"));
    EXPECT_EQ(q[1].value("operacao").toString(), QStringLiteral("update"));
}

TEST_F(SaleQueue, LinkingToANoteOfThisDeviceIsQueuedForAnySale) {
    sale(QStringLiteral("v4"), 1, QStringLiteral("dev-2"));
    db.execute(QStringLiteral("UPDATE venda SET id_nota_fiscal = 'nf-other' WHERE id_venda = 'v4'"));
    // Both the sale and the note belong to dev-2, so the link is not queued.
    EXPECT_TRUE(queue().isEmpty());
    db.execute(QStringLiteral("UPDATE venda SET id_nota_fiscal = 'nf-own' WHERE id_venda = 'v4'"));
    db.execute(QStringLiteral("UPDATE venda SET id_nota_fiscal = 'nf-own' WHERE id_venda = 'v4'"));  // same note again
    const auto q = queue();
    // v4 is still a sale of dev-2, so here it is the note's device that decides. Repeating the
    // link changes nothing and is not queued.
    ASSERT_EQ(q.size(), 1);
    EXPECT_EQ(q[0].value("nome_entidade").toString(), QStringLiteral("vincular_venda_nota_fiscal"));
    EXPECT_EQ(q[0].value("id_entidade").toString(), QStringLiteral("v4"));

    db.execute(QStringLiteral("UPDATE base_centralizada SET carga_inicial = 0"));
    sale(QStringLiteral("v5"), 1, device);
    // v5 has the same type and device as v1 in the test above, so carga_inicial = 0 is what holds
    // it back.
    EXPECT_EQ(queue().size(), 1);  // nothing queued before the initial load is done
}
