/*
 * Covers the transfer record that links a sale's line to the sale it came from: its table, its
 * writing and reading, its mapping from a joined row, and its place in a full sale load. Writing
 * goes through the repository inside a transaction, while the service reads the record back. The
 * last test plugs that repository into the sale repository, then repeats the load through the one
 * supplied by the board's module. Direct SQL creates states such as an unknown operation code or a
 * deleted record.
 */
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/services/venda_item_transferencia_service.h"
#include "app/modules/mesas_comandas/mesas_comandas_module.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "platform/modular/injector.h"
#include "tests/mesas_comandas_board/board_fixture.h"
#include "tests/venda/venda_banco_fixture.h"

namespace {

class ItemTransferencia : public BoardFixture {
protected:
    // A record that is complete apart from the quantity under test. Its item id is a plain text
    // with no line created for it here; the sale load test replaces it with real ids.
    VendaItemTransferenciaDto registro(double qtd, EnumOperacaoTransferencia operacao = EnumOperacaoTransferencia::transferenciaItens) {
        VendaItemTransferenciaDto r;
        r.idVendaOriginal = QStringLiteral("origem");
        r.idVendaItem = QStringLiteral("item-1");
        r.dataHoraAberturaVendaOriginal = QDateTime(QDate(2026, 1, 1), QTime(11, 30));
        r.qtd = qtd;
        r.operacao = operacao;
        return r;
    }
    VendaItemTransferenciaRepositoryLocal repo_;
};

TEST_F(ItemTransferencia, TabelaIndiceEColunas) {
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = "
                                    "'idx_venda_item_transferencia_id_venda_item' AND tbl_name = 'venda_item_transferencia'"))
                  .toInt(),
              1);
    QStringList colunas;
    for (const auto &row : db_->query(QStringLiteral("PRAGMA table_info(venda_item_transferencia)")))
        colunas << row.value(QStringLiteral("name")).toString();
    EXPECT_EQ(colunas, (QStringList{"id_venda_item_transferencia", "data_hora_criado", "data_hora_deletado",
                                    "data_hora_ultima_alteracao", "id_venda_original", "id_venda_item",
                                    "data_hora_abertura_venda_original", "qtd", "operacao"}));
}

TEST_F(ItemTransferencia, GravaLeEValida) {
    auto r = registro(1.5, EnumOperacaoTransferencia::finalizacaoAtendimentos);
    // Saving also fills in the record's base and id, which the reads below depend on.
    db_->transaction([&](Transaction &txn) { repo_.saveInTransaction(r, txn); });
    ASSERT_TRUE(r.base && r.base->id);
    VendaItemTransferenciaService s;
    const auto lido = s.getById(*r.base->id);
    ASSERT_TRUE(lido);
    // An exact comparison is fine here, as 1.5 has an exact binary form.
    EXPECT_EQ(lido->qtd, 1.5);
    EXPECT_EQ(lido->operacao, EnumOperacaoTransferencia::finalizacaoAtendimentos);
    EXPECT_EQ(scalar(QStringLiteral("SELECT operacao FROM venda_item_transferencia")).toInt(), 2) << "stored as its code";
    EXPECT_EQ(lido->dataHoraAberturaVendaOriginal, r.dataHoraAberturaVendaOriginal);
    EXPECT_EQ(s.getByIdVendaItem(QStringLiteral("item-1")).size(), 1u);

    // Zero is the boundary of the rule: the quantity must be greater than it. The error has to
    // pass out through the transaction to reach the caller.
    auto zero = registro(0);
    EXPECT_EQ(erro([&] { db_->transaction([&](Transaction &txn) { repo_.saveInTransaction(zero, txn); }); }),
              QStringLiteral("A quantidade deve ser maior que zero."));

    // The known codes are 1 and 2. Reading a 3 must raise an error instead of falling back to one
    // of them, whereas an absent code simply gives no value.
    db_->execute(QStringLiteral("UPDATE venda_item_transferencia SET operacao = 3"));
    EXPECT_FALSE(erro([&] { s.getById(*r.base->id); }).isEmpty()) << "an unknown operation cannot be read";
    EXPECT_EQ(operacaoTransferenciaGetByValue(std::nullopt), std::nullopt);
}

TEST_F(ItemTransferencia, LinhaDaConsultaDaVenda) {
    // The shape of a row from the sale's joined query. Columns carry this prefix so that names
    // such as data_hora_criado do not clash with those of other tables; the id column already has
    // a name of its own and goes without it.
    const QString p = QStringLiteral("venda_item_transferencia_");
    QVariantMap row{{QStringLiteral("id_venda_item_transferencia"), QStringLiteral("t1")},
                    {p + "data_hora_criado", QStringLiteral("2026-01-01T10:00:00.000")},
                    {p + "data_hora_deletado", QVariant()},
                    {p + "data_hora_ultima_alteracao", QStringLiteral("2026-01-01T10:05:00.000")},
                    {p + "id_venda_original", QStringLiteral("v0")},
                    {p + "id_venda_item", QStringLiteral("i9")},
                    {p + "data_hora_abertura_venda_original", QStringLiteral("2026-01-01T09:00:00.000")},
                    {p + "qtd", 2.0},
                    {p + "operacao", 1}};
    const auto r = repo_.fromMapVendaItem(row);
    EXPECT_EQ(r.base->id, QStringLiteral("t1"));
    // A null deletion time in the row must read as a live record, not as an invalid date that
    // counts as deleted.
    EXPECT_FALSE(r.base->isDeleted());
    EXPECT_TRUE(r.base->dataHoraUltimaAlteracao);
    EXPECT_EQ(r.idVendaItem, QStringLiteral("i9"));
    EXPECT_EQ(r.operacao, EnumOperacaoTransferencia::transferenciaItens);
    // Writing back uses the plain column name, without the prefix, and the numeric code.
    EXPECT_EQ(repo_.toMap(r).value(QStringLiteral("operacao")).toInt(), 1);
}

// The sale's full load with this repository as its transfer reader: the live
// record reaches the line it names, a deleted one never does.
TEST_F(ItemTransferencia, CargaDaVendaJuntaORegistroVivo) {
    db_->execute(QStringLiteral("INSERT INTO produto (id_produto, descricao, id_prod_unidade, id_prod_subgrupo, id_prod_grupo, "
                                "origem_mercadoria, codigo_produto, qtd_estoque) VALUES ('p1', 'Suco', 'u', 's', 'g', 0, 1, 10)"));
    // The sale repository gets its transfer reader from outside through this structure.
    VendaFilhosExternos externos;
    externos.transferencia = std::make_shared<VendaItemTransferenciaRepositoryLocal>();
    const auto vendas = VendaRepositoryLocal::criar({}, externos);
    VendaDto v = VendaBanco::mesa({VendaBanco::item(QStringLiteral("p1"), 1), VendaBanco::item(QStringLiteral("p1"), 2)});
    vendas->save(v);
    // The records must name lines that really exist in the sale, so the ids come from its own
    // items. The first line gets the live record and the second the one to be deleted.
    const QString item1 = *v.itens[0].base.id, item2 = *v.itens[1].base.id;
    auto vivo = registro(1);
    vivo.idVendaItem = item1;
    auto apagado = registro(2, EnumOperacaoTransferencia::finalizacaoAtendimentos);
    apagado.idVendaItem = item2;
    db_->transaction([&](Transaction &txn) {
        repo_.saveInTransaction(vivo, txn);
        repo_.saveInTransaction(apagado, txn);
    });
    // Marks the record as deleted by its timestamp, so the row still exists and the load has to
    // filter it out.
    db_->execute(QStringLiteral("UPDATE venda_item_transferencia SET data_hora_deletado = '2026-01-01T12:00:00.000' "
                                "WHERE id_venda_item_transferencia = ?"),
                 {*apagado.base->id});
    // The board's module reads its sales the same way.
    modular::Injector injector;
    // Takes the repository as the module registers it, which checks that the module supplies a
    // transfer reader too.
    auto modulo = std::make_shared<MesasComandasModule>();
    injector.start(modulo);
    const auto doQuadro = injector.get<IVendaRepositoryLocal>();
    // The first pass uses the repository built above without deleted rows, the second the module's
    // with them. Asking for deleted rows must not bring back the deleted transfer record.
    for (bool comApagados : {false, true}) {
        const auto lida = (comApagados ? doQuadro.get() : vendas.get())->getById(v.base.id, comApagados);
        ASSERT_TRUE(lida);
        ASSERT_EQ(lida->itens.size(), 2u);
        for (const auto &i : lida->itens) {
            // Lines are told apart by id, so the test does not depend on the order in which they
            // are loaded.
            if (i.base.id == item1) {
                ASSERT_TRUE(i.vendaItemTransferencia) << comApagados;
                EXPECT_EQ(i.vendaItemTransferencia->base->id, vivo.base->id);
                EXPECT_EQ(i.vendaItemTransferencia->qtd, 1);
                EXPECT_EQ(i.vendaItemTransferencia->operacao, EnumOperacaoTransferencia::transferenciaItens);
                EXPECT_EQ(i.vendaItemTransferencia->dataHoraAberturaVendaOriginal, vivo.dataHoraAberturaVendaOriginal);
            } else {
                EXPECT_FALSE(i.vendaItemTransferencia) << "a deleted record is not joined";
            }
        }
    }
    injector.stop(modulo);
}

}  // namespace
