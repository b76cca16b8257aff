// The change queue on a file made by the program's own schema: which writes
// the triggers queue, the four initial inserts and the queue's repository.
#include "app/modules/administrativo/sincronizacao/repositories/sincronizacao_repository_local.h"
#include "app/shared/database/sqflite_utils.h"
#include "tests/sincronizacao/fila_fixture.h"

namespace {

using Fila = BancoReal;

// Tables with one trigger for inserts and one for updates. Sales are absent because their triggers
// follow other rules and have their own tests. A table added here is also run through the device
// and state cases, so it needs the device and modification date columns.
const QStringList kTabelasDoPar = {"nota_fiscal", "nota_fiscal_inutilizacao", "fechamento_caixa",
                                   "fechamento_caixa_forma_pagamento", "sangria", "suprimento",
                                   "dispositivo_cliente", "log_autenticacao"};

}  // namespace

TEST_F(Fila, AFreshFileHoldsEveryQueueTrigger) {
    const QStringList triggers = SQFliteUtils::getAllTriggers(*db());
    // The sale triggers don't follow the name pattern of the other tables, so they are written
    // out.
    QStringList esperadas = {"sincronizacao_venda_insert", "sincronizacao_venda_deletada",
                             "sincronizacao_vincular_venda_nota_fiscal"};
    for (const QString &t : kTabelasDoPar)
        esperadas << QStringLiteral("sincronizacao_") + t + QStringLiteral("_insert")
                  << QStringLiteral("sincronizacao_") + t + QStringLiteral("_update");
    // Only missing names fail; further triggers in the file are accepted.
    for (const QString &t : esperadas) EXPECT_TRUE(triggers.contains(t)) << t.toStdString();
}

// Three conditions must hold together for an entry: sync on, initial load done and the row owned
// by this device. The first case meets all three and each of the others breaks exactly one, for
// each of the eight tables.
TEST_F(Fila, EachMovementTableQueuesOnlyThisDevicesRowsWhileSyncIsOnAndLoaded) {
    struct Caso {
        const char *nome;
        bool ativada, carga;
        bool meu;
        bool enfileira;
    };
    const Caso casos[] = {
        {"sync on, loaded, this device", true, true, true, true},
        {"another device", true, true, false, false},
        {"sync off", false, true, true, false},
        {"load not done", true, false, true, false},
    };
    for (const QString &tabela : kTabelasDoPar) {
        // The count goes into the row's id, as in sangria1 to sangria4, because the rows of
        // earlier cases stay in the table and would clash.
        int n = 0;
        for (const Caso &c : casos) {
            SCOPED_TRACE(tabela.toStdString() + ": " + c.nome);
            estado(c.ativada, c.carga);
            // The queue is emptied before the writes so that entries of the previous case aren't
            // counted in this one.
            limparFila();
            const QString id = tabela + QString::number(++n);
            inserir(tabela, id, {{"id_dispositivo", c.meu ? eu : outro}});
            alterar(tabela, id, QStringLiteral("data_hora_ultima_alteracao"), dateTimeToIso(QDateTime::currentDateTime()));
            // An entry reads as entity, row id and operation. The insert must come before the
            // update, as the lists are compared in order.
            const QStringList esperado =
                c.enfileira ? QStringList{tabela + "/" + id + "/insert", tabela + "/" + id + "/update"} : QStringList{};
            EXPECT_EQ(fila(), esperado);
        }
    }
}

// Entries for the same row are not merged: three updates leave three entries, even while the
// earlier ones still wait.
TEST_F(Fila, EveryUpdateOfATillQueuesAnotherEntry) {
    inserir("fechamento_caixa", "c1", {{"id_dispositivo", eu}});
    limparFila();
    for (int i = 0; i < 3; ++i)
        alterar("fechamento_caixa", "c1", "data_hora_ultima_alteracao", QStringLiteral("2024-05-0%1T10:00:00.000").arg(i + 1));
    EXPECT_EQ(fila(), (QStringList{"fechamento_caixa/c1/update", "fechamento_caixa/c1/update", "fechamento_caixa/c1/update"}));
}

// Only kind 1 is queued as it is inserted. Its deletion is queued as an update, and only when the
// deletion date is first written; the other kinds leave the queue empty both times.
TEST_F(Fila, SalesAreQueuedByKindAndTheirDeletionOnce) {
    struct Caso {
        int tipo;
        QStringList aoInserir;
        QStringList aoDeletar;
    };
    const Caso casos[] = {
        {1, {"venda/v1/insert"}, {"venda/v1/update"}},  // counter sale
        {2, {}, {}},                                    // delivery
        {3, {}, {}},                                    // table or tab
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        limparFila();
        const QString id = QStringLiteral("v") + QString::number(c.tipo);
        inserir("venda", id, {{"id_dispositivo", eu}, {"tipo_venda", c.tipo}});
        QStringList esperado;
        // The expected entries are written for v1 and get the id of the case. The loop takes each
        // text by value because replace changes it in place.
        for (QString e : c.aoInserir) esperado << e.replace("v1", id);
        EXPECT_EQ(fila(), esperado);
        // Without this the entry of the insert would be counted again with those of the deletion.
        limparFila();
        const QString quando = QStringLiteral("2024-05-31T14:03:07.250");
        alterar("venda", id, "data_hora_deletado", quando);
        alterar("venda", id, "data_hora_deletado", quando);  // the same deletion written again
        // An ordinary change to a sale already deleted must add nothing either.
        alterar("venda", id, "observacao", QStringLiteral("outra alteração"));
        esperado.clear();
        for (QString e : c.aoDeletar) esperado << e.replace("v1", id);
        EXPECT_EQ(fila(), esperado);
    }
    limparFila();
    // The kind would be queued, so it is the other device alone that keeps this sale out.
    inserir("venda", "v9", {{"id_dispositivo", outro}, {"tipo_venda", 1}});
    EXPECT_TRUE(fila().isEmpty());
}

// What counts here is the device that issued the note and not the one that owns the sale. The
// entry carries the sale's id, v1, under an entity name of its own.
TEST_F(Fila, LinkingASaleToANoteIssuedHereIsQueuedByTheSale) {
    inserir("nota_fiscal", "nf-aqui", {{"id_dispositivo", eu}});
    inserir("nota_fiscal", "nf-outro", {{"id_dispositivo", outro}});
    // Another device's sale of kind 3 isn't queued by itself, so whatever appears below comes from
    // the link.
    inserir("venda", "v1", {{"id_dispositivo", outro}, {"tipo_venda", 3}});
    limparFila();
    alterar("venda", "v1", "id_nota_fiscal", "nf-outro");
    EXPECT_TRUE(fila().isEmpty());
    alterar("venda", "v1", "id_nota_fiscal", "nf-aqui");
    alterar("venda", "v1", "id_nota_fiscal", "nf-aqui");  // the same note again
    EXPECT_EQ(fila(), QStringList{"vincular_venda_nota_fiscal/v1/insert"});
    estado(true, false);
    // The link is removed first, so that the next write is a real change and only the unfinished
    // load can hold it back.
    alterar("venda", "v1", "id_nota_fiscal", QVariant());
    alterar("venda", "v1", "id_nota_fiscal", "nf-aqui");
    EXPECT_EQ(fila().size(), 1);
}

TEST_F(Fila, TheInitialInsertsSelectWhatTheUploadDoesNotCarry) {
    // With sync off the triggers queue nothing, so the entries come from the four calls below.
    estado(false, false);
    const QString fim = QStringLiteral("2024-05-31T18:00:00.000");
    // This sale has a note and so gives two entries, one for itself and one for the link.
    inserir("venda", "balcao", {{"tipo_venda", 1}, {"data_hora_finalizada", fim}, {"id_nota_fiscal", "nf1"}});
    // Among deliveries, status 6 is selected and status 3, in the next line, is not, although both
    // have a finishing date.
    inserir("venda", "entregue", {{"tipo_venda", 2}, {"delivery_status", 6}, {"data_hora_finalizada", fim}});
    inserir("venda", "a-caminho", {{"tipo_venda", 2}, {"delivery_status", 3}, {"data_hora_finalizada", fim}});
    inserir("venda", "aberta", {{"tipo_venda", 1}});
    // A finished sale is selected even when deleted, while the open one above is left out for want
    // of a finishing date.
    inserir("venda", "mesa-apagada", {{"tipo_venda", 3}, {"data_hora_finalizada", fim}, {"data_hora_deletado", fim}});
    inserir("nota_fiscal", "nf1");
    inserir("prod_foto", "foto-viva");
    // Deleted photos are left out but deleted accounts are kept; an account tied to a sale is not
    // selected.
    inserir("prod_foto", "foto-apagada", {{"data_hora_deletado", fim}});
    inserir("conta_pagar_receber", "avulsa");
    inserir("conta_pagar_receber", "avulsa-apagada", {{"data_hora_deletado", fim}});
    inserir("conta_pagar_receber", "da-venda", {{"id_venda", "balcao"}});

    SincronizacaoRepositoryLocal repo;
    // The old entries go first, in the same transaction as the new ones. The order of the four
    // calls fixes the order of the groups in the queue.
    db()->transaction([&](Transaction &txn) {
        repo.deleteAll(&txn);
        repo.criarSincronizacaoInicialFotos(txn);
        repo.criarSincronizacaoInicialContasReceberAvulsas(txn);
        repo.criarSincronizacaoInicialVendas(txn);
        repo.criarSincronizacaoInicialVinculoVendasNotasFiscais(txn);
    });
    QStringList f = fila();
    // Set-based inserts keep no promised order inside one entity.
    std::sort(f.begin() + 1, f.begin() + 3);
    // The end is exclusive: positions 3 to 5 are the three sales. The photo at 0 and the link at 6
    // are not moved, so the order between groups is still tested.
    std::sort(f.begin() + 3, f.begin() + 6);
    EXPECT_EQ(f, (QStringList{"prod_foto/foto-viva/insert", "conta_pagar_receber/avulsa-apagada/insert",
                              "conta_pagar_receber/avulsa/insert", "venda/balcao/insert", "venda/entregue/insert",
                              "venda/mesa-apagada/insert", "vincular_venda_nota_fiscal/balcao/insert"}));
    const auto entradas = repo.getFull();
    // One photo, two accounts, three sales and one link.
    ASSERT_EQ(entradas.size(), 7u);
    EXPECT_TRUE(entradas.front().fields.dataHoraCriado.has_value());
}

TEST_F(Fila, TheRepositoryReadsInKeyOrderAndDeletesOneOrAll) {
    SincronizacaoRepositoryLocal repo;
    EXPECT_TRUE(repo.getFull().empty());
    inserir("sangria", "s1", {{"id_dispositivo", eu}});
    inserir("suprimento", "p1", {{"id_dispositivo", eu}});
    alterar("sangria", "s1", "data_hora_ultima_alteracao", dateTimeToIso(QDateTime::currentDateTime()));
    auto entradas = repo.getFull();
    ASSERT_EQ(entradas.size(), 3u);
    // The ids are compared as numbers, since as text "10" would come before "9".
    EXPECT_LT(entradas[0].fields.id->toLongLong(), entradas[1].fields.id->toLongLong());
    EXPECT_EQ(entradas[1].nomeEntidade, QStringLiteral("suprimento"));
    // The triggers write SQLite's local "YYYY-MM-DD HH:MM:SS".
    ASSERT_TRUE(entradas[0].fields.dataHoraCriado.has_value());
    // Two minutes leave room for a slow run, yet a time written in UTC and read as local would
    // miss by the whole offset.
    EXPECT_LT(std::abs(entradas[0].fields.dataHoraCriado->secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_EQ(repo.getByIdEntidade("s1").size(), 2u);

    // Deletion goes by entry and not by entity, so the later update of s1 stays in the queue.
    repo.delete_(entradas[0]);
    EXPECT_EQ(fila(), (QStringList{"suprimento/p1/insert", "sangria/s1/update"}));
    // Here no transaction is passed, unlike in the initial inserts, where the deletion joins the
    // caller's.
    repo.deleteAll(nullptr);
    EXPECT_TRUE(fila().isEmpty());
}
