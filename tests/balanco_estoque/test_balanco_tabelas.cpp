// The stock count's tables on a real database file: the lock of a finished
// count, the whole-count read, the filter and the checks before writing.
#include "tests/balanco_estoque/balanco_fixture.h"

namespace {

using Tabelas = BalancoFixture;

// Goes through a count's life in one record: saved as pending, edited, finished, then refused. The
// steps build on each other, because the later checks read what the earlier updates stored.
TEST_F(Tabelas, AFinishedCountIsLockedAndAPendingOneCanBeFinished) {
    const auto arroz = comEstoque(QStringLiteral("Arroz"), 4);
    BalancoEstoqueDto b = balanco({item(arroz, 3)});
    balancos_->save(b);

    // Pending: changed at will, then finished by an update.
    b.itens[0].qtdEstoque = 5;
    EXPECT_EQ(falha([&] { balancos_->update(b); }), QString());
    b.status = EnumStatusBalancoEstoque::finalizado;
    // The update that finishes the count passes because the stored row is still pending when it
    // arrives.
    EXPECT_EQ(falha([&] { balancos_->update(b); }), QString());
    EXPECT_EQ(scalar("SELECT status FROM balanco_estoque").toInt(), 1);

    // Finished: neither changed nor deleted, whatever the change.
    b.itens[0].qtdEstoque = 9;
    EXPECT_EQ(falha([&] { balancos_->update(b); }), QStringLiteral("Não é possível alterar um balanço de estoque finalizado."));
    // The lock goes by the stored status and not by the one handed in, so sending the record as
    // pending does not reopen the count.
    b.status = EnumStatusBalancoEstoque::pendente;
    EXPECT_EQ(falha([&] { balancos_->update(b); }), QStringLiteral("Não é possível alterar um balanço de estoque finalizado."));
    EXPECT_EQ(falha([&] { balancos_->deleteRecord(b); }),
              QStringLiteral("Não é possível excluir um balanço de estoque finalizado."));
    // 5 comes from the first update; a 9 here would mean that lines were written before the status
    // check refused the change.
    EXPECT_EQ(scalar("SELECT qtd_estoque FROM balanco_estoque_item").toDouble(), 5) << "the refused update wrote nothing";
    // Deletion shows as a time in this column, so null proves that the refused delete left no
    // mark.
    EXPECT_TRUE(scalar("SELECT data_hora_deletado FROM balanco_estoque").isNull());
}

TEST_F(Tabelas, ChecksBeforeWriting) {
    const auto arroz = comEstoque(QStringLiteral("Arroz"), 1);
    // An empty erro means that the save must succeed, and it also decides whether one new row is
    // expected.
    struct Caso {
        const char *nome;
        BalancoEstoqueDto balanco;
        QString erro;
    };
    BalancoEstoqueDto soApagados = balanco({item(arroz, 1)});
    soApagados.itens[0].fields.dataHoraDeletado = QDateTime::currentDateTime();
    // The lower bound is inclusive: -0.5 is refused and 0 passes. A deleted line still satisfies
    // the rule of at least one item, so a count with nothing but deleted lines can be saved.
    const Caso casos[] = {
        {"no line", balanco({}), QStringLiteral("O balanço de estoque deve conter pelo menos um item.")},
        {"a negative count names the product", balanco({item(arroz, -0.5)}),
         QStringLiteral("A quantidade de estoque do produto \"Arroz\" deve ser maior ou igual a zero.")},
        {"zero passes", balanco({item(arroz, 0)}), QString()},
        {"only deleted lines pass", soApagados, QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        BalancoEstoqueDto b = c.balanco;
        // Cases that pass leave their row in the table, so the growth is compared and not the
        // total. When the last case starts, one row is already there.
        const int antes = linhas("balanco_estoque");
        EXPECT_EQ(falha([&] { balancos_->save(b); }), c.erro);
        EXPECT_EQ(linhas("balanco_estoque") - antes, c.erro.isEmpty() ? 1 : 0);
    }
}

TEST_F(Tabelas, GroupsAreStoredAsJsonWithoutTheAllGroupsEntry) {
    const auto arroz = comEstoque(QStringLiteral("Arroz"), 1);
    BalancoEstoqueDto b = balanco({item(arroz, 1)}, EnumStatusBalancoEstoque::pendente,
                                  {{QStringLiteral("g1"), QStringLiteral("Bebidas")},
                                   {QStringLiteral("00000000-0000-0000-0000-000000000000"), QStringLiteral("TODOS")},
                                   {QStringLiteral("g2"), QStringLiteral("Mercearia")}});
    balancos_->save(b);
    EXPECT_EQ(scalar("SELECT grupos FROM balanco_estoque").toString(),
              QStringLiteral(R"([{"id":"g1","descricao":"Bebidas"},{"id":"g2","descricao":"Mercearia"}])"));
    // The names come back out of the stored JSON, so this covers the reading side of the same
    // column.
    EXPECT_EQ(balancos_->getById(b.fields.id)->gruposDisplay(), QStringLiteral("Bebidas, Mercearia"));

    BalancoEstoqueDto todos = balanco({item(arroz, 1)});
    balancos_->save(todos);
    const auto lido = balancos_->getById(todos.fields.id);
    // The table now holds two counts, so the query has to name the one it wants. No groups is
    // stored as an empty JSON list, not as null.
    EXPECT_EQ(scalar("SELECT grupos FROM balanco_estoque WHERE id_balanco_estoque = ?", {*todos.fields.id}).toString(),
              QStringLiteral("[]"));
    EXPECT_TRUE(lido->grupos.empty());
    EXPECT_EQ(lido->gruposDisplay(), QStringLiteral("Todos os grupos selecionados"));
}

TEST_F(Tabelas, WholeCountRead) {
    const auto arroz = comEstoque(QStringLiteral("Arroz"), 1);
    const auto feijao = comEstoque(QStringLiteral("Feijão"), 2);
    // Twelve counts of three lines each, a second apart, the newest last.
    std::vector<QString> ids;
    // The second n makes each creation time distinct, and ids ends up oldest first. Twelve counts
    // of three lines give 36 joined rows, so a limit of 10 applied to rows could not return ten
    // counts.
    for (int n = 0; n < 12; ++n) {
        BalancoEstoqueDto b = balanco({item(arroz, n), item(feijao, 1), item(arroz, 2)});
        b.fields.dataHoraCriado = QDateTime(QDate(2026, 3, 1), QTime(8, 0, n));
        // The creation time set above has to survive this save, as the newest-first checks below
        // rest on it.
        db_->transaction([&](Transaction &t) { balancos_->saveInTransaction(b, t); });
        ids.push_back(*b.fields.id);
    }
    const auto dez = balancos_->getFull(QueryOptions<BalancoEstoqueDto>().withLimit(10));
    ASSERT_EQ(dez.size(), 10u) << "paging counts whole counts, not joined rows";
    EXPECT_EQ(dez.front().fields.id, ids.back());
    EXPECT_EQ(dez.front().itens.size(), 3u);
    // Skipping the ten newest leaves two counts, and the last of them is the one written with n =
    // 0.
    const auto resto = balancos_->getFull(QueryOptions<BalancoEstoqueDto>().withLimit(10).withOffset(10));
    ASSERT_EQ(resto.size(), 2u);
    EXPECT_EQ(resto.back().fields.id, ids.front());

    // Full products, a deleted one included; a count whose lines are all deleted is not read.
    ProdutoDto apagado = feijao;
    // Feijão is deleted while stored lines still refer to it; the read below must fill in its
    // description all the same.
    repo_.deleteRecord(apagado);
    auto b = *balancos_->getById(ids[0]);
    for (const auto &i : b.itens) EXPECT_FALSE(i.produto.descricao.isEmpty()) << "a full product after the read";
    for (auto &i : b.itens) i.fields.dataHoraDeletado = QDateTime::currentDateTime();
    // This count is pending, so the update that marks its three lines as deleted is not refused by
    // the lock.
    balancos_->update(b);
    EXPECT_FALSE(balancos_->getById(ids[0]));
    // With true as the second argument the same count is read again, along with its three deleted
    // lines.
    EXPECT_EQ(balancos_->getById(ids[0], true)->itens.size(), 3u);
}

TEST_F(Tabelas, Filter) {
    const auto arroz = comEstoque(QStringLiteral("Arroz"), 1);
    const auto feijao = comEstoque(QStringLiteral("Feijão"), 2);
    const auto sal = comEstoque(QStringLiteral("Sal"), 2);
    // Takes the count by value, so the creation time is set on its own copy, and returns the id by
    // which the expected lists name the count.
    auto gravar = [&](BalancoEstoqueDto b, const QDateTime &quando) {
        b.fields.dataHoraCriado = quando;
        db_->transaction([&](Transaction &t) { balancos_->saveInTransaction(b, t); });
        return *b.fields.id;
    };
    // dia2 lies half a second before midnight. An end bound cut to whole seconds, 23:59:59.000,
    // would lose it, while the 23:59:59.999 used below keeps it.
    const QDateTime dia1(QDate(2026, 3, 1), QTime(10, 0)), dia2(QDate(2026, 3, 2), QTime(23, 59, 59, 500)),
        dia3(QDate(2026, 3, 3), QTime(9, 0));
    const QString p1 = gravar(balanco({item(arroz, 1), item(feijao, 2)}), dia1);
    const QString f2 = gravar(balanco({item(arroz, 3)}, EnumStatusBalancoEstoque::finalizado), dia2);
    const QString p3 = gravar(balanco({item(feijao, 1), item(sal, 1)}), dia3);

    using S = EnumStatusBalancoEstoque;
    // An empty optional or an empty status list sets no condition. itensDoPrimeiro is the number
    // of lines in the first count returned, which shows whether the product filter also trims the
    // lines.
    struct Caso {
        const char *nome;
        std::optional<QDateTime> de, ate;
        std::optional<ProdutoDto> produto;
        std::vector<S> status;
        std::vector<QString> esperados;
        size_t itensDoPrimeiro;
    };
    // Both date bounds are inclusive, as the case with dia1 at both ends shows. Filtering by
    // feijao finds p3 and p1 with one line each, although both were saved with two. Filtering by
    // arroz and pending leaves out f2, which has arroz but is finished.
    const Caso casos[] = {
        {"everything, newest first", std::nullopt, std::nullopt, std::nullopt, {}, {p3, f2, p1}, 2},
        {"both statuses as none", std::nullopt, std::nullopt, std::nullopt, {S::pendente, S::finalizado}, {p3, f2, p1}, 2},
        {"finished only", std::nullopt, std::nullopt, std::nullopt, {S::finalizado}, {f2}, 1},
        {"pending only", std::nullopt, std::nullopt, std::nullopt, {S::pendente}, {p3, p1}, 2},
        {"a day to its last millisecond", QDateTime(QDate(2026, 3, 2), QTime(0, 0)),
         QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59, 999)), std::nullopt, {}, {f2}, 1},
        {"from a day on", QDateTime(QDate(2026, 3, 2), QTime(0, 0)), std::nullopt, std::nullopt, {}, {p3, f2}, 2},
        {"both ends the same instant", dia1, dia1, std::nullopt, {}, {p1}, 2},
        {"by product: only its lines", std::nullopt, std::nullopt, feijao, {}, {p3, p1}, 1},
        {"by product and status", std::nullopt, std::nullopt, arroz, {S::pendente}, {p1}, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const auto lista = balancos_->filtrar(c.de, c.ate, c.produto, c.status);
        std::vector<QString> ids;
        for (const auto &b : lista) ids.push_back(*b.fields.id);
        EXPECT_EQ(ids, c.esperados);
        // Calling front() on an empty vector is undefined, and the failed comparison above would
        // not stop the test from getting here.
        if (!lista.empty()) {
            EXPECT_EQ(lista.front().itens.size(), c.itensDoPrimeiro);
        }
        if (c.produto) {
            for (const auto &b : lista)
                for (const auto &i : b.itens) EXPECT_EQ(i.produto.fields.id, c.produto->fields.id);
        }
    }
    // Only a start later than the end is refused; equal bounds passed in the table above.
    EXPECT_EQ(falha([&] { balancos_->filtrar(dia2, dia1, std::nullopt, {}); }),
              QStringLiteral("Data inicial deve ser menor ou igual a data final."));
}

TEST_F(Tabelas, AnUnknownStatusFailsTheRead) {
    const auto arroz = comEstoque(QStringLiteral("Arroz"), 1);
    BalancoEstoqueDto b = balanco({item(arroz, 1)});
    balancos_->save(b);
    // Written with plain SQL to put a number in the column that has no status of its own. The read
    // then fails as a whole instead of skipping the row or choosing a default.
    db_->execute(QStringLiteral("UPDATE balanco_estoque SET status = 7"));
    EXPECT_EQ(falha([&] { balancos_->getAll(); }), QStringLiteral("Erro ao converter valores."));
}

}  // namespace
