/*
 * Stores sales in a test database and checks how the tables respond: product stock, refusal
 * messages, the service number and the one-sale rule for a fiscal note. A fixture helper builds
 * the sale, the inherited repository stores it, and estoque or scalar reads the effect back. Some
 * steps write SQL straight to a table, so a rule is also exercised without the repository. Device
 * id, cloud flag and till state carry over from step to step inside a test, so the order of steps
 * matters.
 */
#include "app/modules/pdv/submodules/venda/repositories/venda_tabelas.h"
#include "tests/venda/venda_banco_fixture.h"

namespace {

class Tabelas : public VendaBanco {
public:
    VendaDto salvar(VendaDto v) {
        // Saves the by-value copy, so whatever the save writes into the sale reaches the caller
        // through the return value alone.
        repo_.save(v);
        return v;
    }
    void atualizarItem(const QString &id, const QString &set) {
        // The assignment is pasted in as text and the id alone is bound, so set must already be
        // valid SQL, quotes included. The repository takes no part: stock has to follow from the
        // row update itself.
        db_->execute(QStringLiteral("UPDATE venda_item SET ") + set + QStringLiteral(" WHERE id_venda_item = ?"), {id});
    }
};

TEST_F(Tabelas, StockFollowsTheItemsOfLiveSales) {
    // Flavour products keep two decimals whatever their unit says.
    produto(QStringLiteral("sabor"), 10);
    // Sabor is sold directly in the cases below and p2 is not sold in this test, so the link
    // between them is what matters here.
    db_->execute(QStringLiteral("INSERT INTO prod_composicao_item (id_prod_composicao_item, id_produto_composto, "
                                "id_produto_item, qtd) VALUES ('c1', 'p2', 'sabor', 1)"));
    // Rounding applies to the quantity sold, not to the stock left. For p1, 0.333 counts as 0 and
    // the stock stays 10, while 10.5 less 1 gives 9.5 with its fraction intact. For sabor, 0.333
    // counts as 0.33, which leaves 9.67.
    struct Caso {
        const char *produto;
        double qtd;
        bool cancelado;
        bool vendaDeletada;
        double esperado;
        double inicial = 10;
    } casos[] = {
        {"p1", 2, false, false, 8},       {"p1", 2, true, false, 10},    {"p1", 2, false, true, 10},
        {"sabor", 0.333, false, false, 9.67}, {"p1", 0.333, false, false, 10},
        // A stock with more decimals than its unit (the unit changed from KG)
        // keeps its fraction.
        {"p1", 1, false, false, 9.5, 10.5}, {"p1", 2, false, false, 8.125, 10.125},
    };
    for (const auto &c : casos) {
        // Without a WHERE this resets every product, which clears the effect of the sales stored
        // by earlier cases.
        db_->execute(QStringLiteral("UPDATE produto SET qtd_estoque = ?"), {c.inicial});
        auto i = item(QString::fromUtf8(c.produto), c.qtd);
        i.cancelado = c.cancelado;
        VendaDto v = balcao({i});
        // The sale alone is marked deleted; its item is not, yet it must take nothing from stock.
        if (c.vendaDeletada) v.base.dataHoraDeletado = QDateTime::currentDateTime();
        salvar(v);
        EXPECT_DOUBLE_EQ(estoque(QString::fromUtf8(c.produto)), c.esperado) << c.produto << " " << c.qtd;
    }
}

TEST_F(Tabelas, ChangesCancellationAndDeletionOfAnItem) {
    const VendaDto v = salvar(balcao({item(QStringLiteral("p1"), 2)}));
    const QString id = *v.itens[0].base.id;
    const QString agora = QStringLiteral("'2026-03-05T15:00:00.000'");
    // The steps pile up on one row, so their order counts. The sale of 2 leaves 8, a quantity of 5
    // leaves 5, cancelling returns the 5, and deleting the cancelled item must not return them
    // again and reach 15.
    struct Passo {
        QString set;
        double esperado;
    } passos[] = {
        {QStringLiteral("qtd = 5"), 5},
        {QStringLiteral("cancelado = 1"), 10},
        {QStringLiteral("data_hora_deletado = ") + agora, 10},
    };
    for (const auto &p : passos) {
        atualizarItem(id, p.set);
        EXPECT_DOUBLE_EQ(estoque(QStringLiteral("p1")), p.esperado) << p.set.toStdString();
    }
    // Un-cancelling gives nothing back to the shelf.
    const VendaDto u = salvar(balcao({item(QStringLiteral("p1"), 4)}));
    atualizarItem(*u.itens[0].base.id, QStringLiteral("cancelado = 1"));
    // Stock went from 10 to 6 with the sale and back to 10 on cancelling. Clearing the flag does
    // not take the 4 out again.
    atualizarItem(*u.itens[0].base.id, QStringLiteral("cancelado = 0"));
    EXPECT_DOUBLE_EQ(estoque(QStringLiteral("p1")), 10);
    // A live item deleted returns its quantity once.
    const VendaDto w = salvar(balcao({item(QStringLiteral("p2"), 3)}));
    EXPECT_DOUBLE_EQ(estoque(QStringLiteral("p2")), 7);
    // The second pass writes the date on a row already deleted; returning the 3 again would give
    // 13.
    for (int vez = 0; vez < 2; ++vez) {
        atualizarItem(*w.itens[0].base.id, QStringLiteral("data_hora_deletado = ") + agora);
        EXPECT_DOUBLE_EQ(estoque(QStringLiteral("p2")), 10);
    }
}

TEST_F(Tabelas, DeletingASaleCascadesAndReturnsStock) {
    VendaDto v = salvar(balcao({item(QStringLiteral("p1"), 2), item(QStringLiteral("p2"), 1)}));
    EXPECT_DOUBLE_EQ(estoque(QStringLiteral("p1")), 8);
    db_->transaction([&](Transaction &t) { repo_.deleteInTransaction(v, t); });
    EXPECT_DOUBLE_EQ(estoque(QStringLiteral("p1")), 10);
    EXPECT_DOUBLE_EQ(estoque(QStringLiteral("p2")), 10);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM venda_item WHERE data_hora_deletado IS NULL")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM venda_forma_pagamento WHERE data_hora_deletado IS NULL")).toInt(), 0);
}

TEST_F(Tabelas, GuardMessages) {
    const QString outro = QStringLiteral("outro-dispositivo");
    // Another device deletes a finalised counter sale: refused; a table sale passes this rule.
    {
        VendaDto v = salvar(balcao({item(QStringLiteral("p1"), 1)}));
        // The sale was stored under this device's id, and the switch makes the delete come from
        // another one. The id is put back afterwards because the next blocks store their sales as
        // the first device.
        deviceId_ = outro;
        EXPECT_EQ(falha([&] { db_->transaction([&](Transaction &t) { repo_.deleteInTransaction(v, t); }); }),
                  QStringLiteral("Não é possível excluir uma venda de outro dispositivo."));
        deviceId_ = dispositivo();
    }
    {
        VendaDto m = mesa({item(QStringLiteral("p1"), 1)});
        // Finalised and fully paid like a counter sale, so being a table sale is what lets the
        // delete through. An empty QString from falha means nothing was refused.
        m.dataHoraFinalizada = QDateTime(QDate(2026, 3, 5), QTime(14, 0));
        m.valorPago = m.valorTotal;
        m.pagamento.formasPagamento = {forma(EnumFormaPagamento::dinheiro, m.valorTotal)};
        salvar(m);
        deviceId_ = outro;
        EXPECT_EQ(falha([&] { db_->transaction([&](Transaction &t) { repo_.deleteInTransaction(m, t); }); }), QString());
        deviceId_ = dispositivo();
    }
    // A till opened after the sale was finalised: the sale belongs to a closed till.
    {
        VendaDto v = salvar(balcao({item(QStringLiteral("p1"), 1)}));
        abrirCaixa(QStringLiteral("2026-04-01T08:00:00.000"));
        EXPECT_EQ(falha([&] { db_->transaction([&](Transaction &t) { repo_.deleteInTransaction(v, t); }); }),
                  QStringLiteral("Não é possível excluir uma venda de um caixa já fechado."));
    }
    // No open till: a finalised sale cannot be stored, an open one can; a
    // row the download writes passes.
    fecharCaixas();
    EXPECT_EQ(falha([&] { salvar(balcao({item(QStringLiteral("p1"), 1)})); }),
              QStringLiteral("Não é possível realizar esta operação com o caixa fechado."));
    VendaDto aberta = salvar(mesa({item(QStringLiteral("p1"), 1)}));
    aberta.dataHoraFinalizada = QDateTime(QDate(2026, 5, 1), QTime(10, 0));
    aberta.valorPago = aberta.valorTotal;
    cloud_ = true;  // a stored open sale is changed only with cloud sync on
    EXPECT_EQ(falha([&] { repo_.update(aberta); }), QStringLiteral("Não é possível realizar esta operação com o caixa fechado."));
    // The same kind of sale refused a few lines up now goes in, with the tills still closed; the
    // flag makes the difference.
    db_->execute(QStringLiteral("UPDATE base_centralizada SET sincronizando = 1"));
    EXPECT_EQ(falha([&] { salvar(balcao({item(QStringLiteral("p1"), 1)})); }), QString());
}

TEST_F(Tabelas, ServiceNumberAdvancesOncePerSaleOfThisDevice) {
    // The receipt settings' default row, with numbering switched on at 7.
    db_->execute(QStringLiteral("UPDATE config_comprovantes SET habilitado_numero_atendimento = 1, proximo_numero_atendimento = 7"));
    auto proximo = [&] { return scalar(QStringLiteral("SELECT proximo_numero_atendimento FROM config_comprovantes")).toInt(); };
    salvar(balcao({item(QStringLiteral("p1"), 1)}));
    salvar(mesa({item(QStringLiteral("p1"), 1)}));
    // Starting at 7, the counter sale moves the number to 8 and the table sale, though still open,
    // to 9.
    EXPECT_EQ(proximo(), 9);
    VendaDto deOutro = mesa({item(QStringLiteral("p1"), 1)});
    // The device is changed on the sale while deviceId_ stays the same, so the sale's own field
    // decides that the number does not advance.
    deOutro.idDispositivo = QStringLiteral("outro");
    salvar(deOutro);
    db_->execute(QStringLiteral("UPDATE config_comprovantes SET habilitado_numero_atendimento = 0"));
    salvar(mesa({item(QStringLiteral("p1"), 1)}));
    EXPECT_EQ(proximo(), 9);
}

TEST_F(Tabelas, OneNotePerSale) {
    VendaDto a = balcao({item(QStringLiteral("p1"), 1)});
    a.idNotaFiscal = QStringLiteral("nota-1");
    salvar(a);
    VendaDto b = balcao({item(QStringLiteral("p1"), 1)});
    b.idNotaFiscal = QStringLiteral("nota-1");
    // Just the start of the message is compared, which leaves the rest of its wording free to
    // change.
    EXPECT_TRUE(falha([&] { salvar(b); }).startsWith(QStringLiteral("Já existe um dado cadastrado")));
}

}  // namespace
