/*
 * Runs the repository's sale queries against a database: delivery board, till lines, turnover by
 * hour, product costs, customer history, iFood orders and the sales list. A typical test builds
 * sales with the fixture's helpers, stores them at chosen times and compares what a query returns,
 * often including its order. Where the repository offers no direct way to a state, rows are
 * inserted or updated with SQL. The time zone is set before the tests start, because stored times
 * are local.
 */
#include "tests/venda/venda_banco_fixture.h"

#include <cstdlib>
#include <ctime>

namespace {

// Local time three hours behind UTC, as at the shops.
const bool fusoHorario = [] {
    // Runs while the program's globals are initialised, before any test. On a machine set to UTC,
    // local time and UTC would coincide, and a query that mixed them up would go unnoticed.
    setenv("TZ", "America/Sao_Paulo", 1);
    tzset();
    return true;
}();

class Consultas : public VendaBanco {
public:
    // Stores a sale as if it had been made at criado, payments included. A sale without a
    // finishing time stays open, since that field is overwritten only where it is set. v is a
    // copy, so the caller's own object keeps its old times; use the returned one.
    VendaDto salvar(VendaDto v, const QDateTime &criado) {
        v.base.dataHoraCriado = criado;
        if (v.dataHoraFinalizada) v.dataHoraFinalizada = criado;
        for (auto &f : v.pagamento.formasPagamento) f.base.dataHoraCriado = criado;
        repo_.save(v);
        return v;
    }
    // Starts from a counter sale, so items and payment are already filled in, and turns it into a
    // pick-up order that is paid in advance.
    static VendaDto delivery(EnumDeliveryPedidoStatus status) {
        VendaDto v = balcao({item(QStringLiteral("p1"), 1)});
        v.tipoVenda = EnumTipoVenda::delivery;
        v.cliente = clienteVenda(std::nullopt, QStringLiteral("Ana"));
        VendaDelivery d;
        d.status = status;
        d.tipoEntrega = EnumDeliveryTipoEntrega::retiradaNoLocal;
        d.pagamento = VendaDeliveryPagamento{EnumDeliveryMomentoCobranca::cobrancaAntecipada, std::nullopt, 0, {}};
        v.delivery = d;
        return v;
    }
};

TEST_F(Consultas, DeliveryBoardMeasuresAgeInLocalTime) {
    ASSERT_TRUE(fusoHorario);
    // Read once, so all ages count from the same moment. Finished orders of 10 and 22 hours stay
    // on the board and the one of 30 hours leaves it, while an open order remains after a week. A
    // local time mistaken for UTC would make the 22 hours look like 25. The ids are expected from
    // newest to oldest.
    const QDateTime agora = QDateTime::currentDateTime();
    const VendaDto dez = salvar(delivery(EnumDeliveryPedidoStatus::finalizado), agora.addSecs(-10 * 3600));
    const VendaDto vinteDuas = salvar(delivery(EnumDeliveryPedidoStatus::finalizado), agora.addSecs(-22 * 3600));
    salvar(delivery(EnumDeliveryPedidoStatus::finalizado), agora.addSecs(-30 * 3600));
    const VendaDto semana = salvar(delivery(EnumDeliveryPedidoStatus::aberto), agora.addDays(-7));
    VendaDto apagada = salvar(delivery(EnumDeliveryPedidoStatus::aberto), agora.addSecs(-3600));
    repo_.deletePedidoIFood(apagada, false, std::nullopt);
    EXPECT_EQ(scalar(QStringLiteral("SELECT delivery_ifood_cancelado_pelo_ifood FROM venda WHERE id_venda = ?"),
                     {*apagada.base.id})
                  .toInt(),
              0);
    QStringList ids;
    for (const auto &v : repo_.getVendasDelivery()) ids << *v.base.id;
    EXPECT_EQ(ids, (QStringList{*dez.base.id, *vinteDuas.base.id, *semana.base.id}));
}

TEST_F(Consultas, TillLinesCarryTheChangeAsANegativeCashLine) {
    // Here item takes product, quantity and price. A sale of 42 paid with 50 yields two lines, 50
    // and -8, which together bring the till back to 42. The identifier joins the device's code and
    // the sale's code.
    VendaDto v = balcao({item(QStringLiteral("p1"), 1, 42)});
    v.valorPago = 50;
    v.valorTroco = 8;
    v.pagamento.formasPagamento[0].valor = 50;
    salvar(v, QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    const auto ops = repo_.getOperacoesByPeriod(std::nullopt, std::nullopt, dispositivo());
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_DOUBLE_EQ(ops[0].valor, 50);
    EXPECT_DOUBLE_EQ(ops[1].valor, -8);
    EXPECT_EQ(ops[1].formaPagamento, EnumFormaPagamento::dinheiro);
    EXPECT_EQ(*ops[0].identificador, QStringLiteral("1.1"));
    EXPECT_EQ(ops[0].tipoCartaoCredito, EnumFormaPagamentoCartaoCredito::indefinido);
}

// The till's sale lines: the payment lines recorded on the device within the
// period and, after them, one change line per sale of the device that gave
// change back; deleted sales and payment lines, and times outside the period,
// do not count. A payment taken on this device for another device's sale
// counts here, its change there.
TEST_F(Consultas, TillLinesOfThePeriodAndDevice) {
    const QString outro = QStringLiteral("22222222-2222-2222-2222-222222222222");
    // The second device gets an open till of its own before anything is sold on it.
    abrirCaixa(QStringLiteral("2026-01-01T08:00:00.000"), outro);
    const QDate dia(2026, 3, 5);
    // Stores a sale of 10 at the given hour and returns its identifier, read back from the
    // database because the sale's code is not set here. What was paid is 10 plus the change.
    auto venda = [&](const QString &dispositivoVenda, QTime hora, std::vector<VendaFormaPagamentoDto> formas, double troco) {
        VendaDto v = balcao({item(QStringLiteral("p1"), 1, 10)});
        v.idDispositivo = dispositivoVenda;
        v.pagamento.formasPagamento = std::move(formas);
        v.valorTroco = troco;
        v.valorPago = 10 + troco;
        const VendaDto salva = salvar(v, QDateTime(dia, hora));
        return scalar(QStringLiteral("SELECT codigo_dispositivo || '.' || codigo_venda FROM venda WHERE id_venda = ?"),
                      {*salva.base.id})
            .toString();
    };
    // Moves just the payment to the other device; the sale itself stays where it was made.
    auto noOutro = [&](VendaFormaPagamentoDto f) {
        f.idDispositivo = outro;
        return f;
    };
    const QString a = venda(dispositivo(), QTime(10, 0), {forma(EnumFormaPagamento::dinheiro, 15), forma(EnumFormaPagamento::pix, 3)}, 8);
    const QString b = venda(dispositivo(), QTime(11, 0), {forma(EnumFormaPagamento::cartaoDebito, 10)}, 0);
    // The mirror image of d: sold on the other device but paid on this one, because forma is not
    // redirected here. Its 15 is therefore listed here and its change of -5 there.
    const QString c = venda(outro, QTime(10, 30), {forma(EnumFormaPagamento::dinheiro, 15)}, 5);
    const QString d = venda(dispositivo(), QTime(10, 45), {noOutro(forma(EnumFormaPagamento::dinheiro, 13))}, 3);
    const QString e = venda(dispositivo(), QTime(11, 15), {forma(EnumFormaPagamento::dinheiro, 10)}, 0);
    // Deletes the sale alone and leaves its payment row as it is, so the query has to look at the
    // sale's own deletion mark.
    db_->execute(QStringLiteral("UPDATE venda SET data_hora_deletado = '2026-03-05T11:20:00.000' WHERE codigo_dispositivo || "
                                "'.' || codigo_venda = ?"),
                 {e});
    venda(dispositivo(), QTime(8, 30), {forma(EnumFormaPagamento::dinheiro, 10)}, 0);  // before the period
    const QString g = venda(dispositivo(), QTime(11, 30), {forma(EnumFormaPagamento::dinheiro, 7), forma(EnumFormaPagamento::pix, 3)}, 0);
    // The reverse case: the sale lives on and one payment is gone. The value 3 is how pix is
    // stored, so the cash line of 7 must remain.
    db_->execute(QStringLiteral("UPDATE venda_forma_pagamento SET data_hora_deletado = '2026-03-05T11:31:00.000' WHERE "
                                "forma_pagamento = 3 AND id_venda = (SELECT id_venda FROM venda WHERE codigo_dispositivo || '.' || "
                                "codigo_venda = ?)"),
                 {g});

    auto linhas = [&](const std::optional<QString> &aparelho) {
        QStringList out;
        // The end of the period comes first and the start second: noon, then nine o'clock.
        for (const auto &op : repo_.getOperacoesByPeriod(QDateTime(dia, QTime(12, 0)), QDateTime(dia, QTime(9, 0)), aparelho))
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(op.identificador.value_or(QString()), enumDescricao(op.formaPagamento), QString::number(op.valor),
                            op.dataHoraCriado ? op.dataHoraCriado->toString(QStringLiteral("HH:mm")) : QStringLiteral("-"));
        return out;
    };
    // Payment lines as the sales were finalised; change lines last, in the same order.
    EXPECT_EQ(linhas(dispositivo()),
              (QStringList{a + " Dinheiro 15 10:00", a + " Pix 3 10:00", c + " Dinheiro 15 10:30",
                           b + QStringLiteral(" Cartão de débito 10 11:00"), g + " Dinheiro 7 11:30", a + " Dinheiro -8 10:00",
                           d + " Dinheiro -3 10:45"}));
    EXPECT_EQ(linhas(outro), (QStringList{d + " Dinheiro 13 10:45", c + " Dinheiro -5 10:30"}));
    // Without a device, the lines of both appear once each: six payments, then three lines of
    // change.
    EXPECT_EQ(linhas(std::nullopt),
              (QStringList{a + " Dinheiro 15 10:00", a + " Pix 3 10:00", c + " Dinheiro 15 10:30", d + " Dinheiro 13 10:45",
                           b + QStringLiteral(" Cartão de débito 10 11:00"), g + " Dinheiro 7 11:30", a + " Dinheiro -8 10:00",
                           c + " Dinheiro -5 10:30", d + " Dinheiro -3 10:45"}));
}

// The till lists the sale lines as the sales were finalised, open ones first,
// equal finalisations by the sales' creation, and a sale's own lines as they
// were taken; the change lines follow in the same order. The sales are stored
// in another order.
TEST_F(Consultas, TillLinesInTheOrderSalesWereFinalised) {
    const QDate dia(2026, 3, 5);
    using F = EnumFormaPagamento;
    // One sale to store, with its times set separately. The position in the table becomes the
    // sale's code, so the third row is 1.3 in the expected list.
    struct Caso {
        QTime criada;
        std::optional<QTime> finalizada;
        std::vector<std::pair<F, QTime>> pagamentos;
        double troco;
    };
    const Caso casos[] = {
        {QTime(9, 10), QTime(11, 50), {{F::dinheiro, QTime(11, 50)}}, 1},                 // finalised last
        {QTime(9, 40), QTime(10, 5), {{F::pix, QTime(10, 5)}}, 0},                        // after the next-but-one
        {QTime(9, 20), std::nullopt, {{F::dinheiro, QTime(9, 25)}}, 0},                   // open: first
        {QTime(9, 30), QTime(10, 5), {{F::cartaoDebito, QTime(10, 4)}}, 0},               // finalised with the second
        {QTime(9, 0), QTime(10, 30), {{F::pix, QTime(10, 29)}, {F::dinheiro, QTime(10, 28)}}, 2},  // lines out of order
    };
    // Saves directly instead of through salvar, which would give creation, finishing and payments
    // one and the same time and remove the differences this test is about.
    for (const auto &caso : casos) {
        VendaDto v = balcao({item(QStringLiteral("p1"), 1, 10)});
        v.base.dataHoraCriado = QDateTime(dia, caso.criada);
        v.dataHoraFinalizada = caso.finalizada ? std::optional(QDateTime(dia, *caso.finalizada)) : std::nullopt;
        if (!caso.finalizada) v.tipoVenda = EnumTipoVenda::atendimento;  // a counter sale is stored finalised
        // The counter sale arrives with a payment of its own, which would add a line to the till.
        v.pagamento.formasPagamento.clear();
        for (const auto &[f, hora] : caso.pagamentos) {
            v.pagamento.formasPagamento.push_back(forma(f, 10));
            v.pagamento.formasPagamento.back().base.dataHoraCriado = QDateTime(dia, hora);
        }
        v.valorTroco = caso.troco;
        repo_.save(v);
    }
    QStringList linhas;
    for (const auto &op : repo_.getOperacoesByPeriod(std::nullopt, std::nullopt, dispositivo()))
        linhas << QStringLiteral("%1 %2 %3 %4")
                      .arg(op.identificador.value_or(QString()), enumDescricao(op.formaPagamento), QString::number(op.valor),
                           op.dataHoraCriado->toString(QStringLiteral("HH:mm")));
    // 1.4 precedes 1.2 because both were finished at 10:05 and 1.4 was created earlier. The change
    // of 1.5 carries 10:28, the time of its earliest payment.
    EXPECT_EQ(linhas, (QStringList{"1.3 Dinheiro 10 09:25", QStringLiteral("1.4 Cartão de débito 10 10:04"), "1.2 Pix 10 10:05",
                                   "1.5 Dinheiro 10 10:28", "1.5 Pix 10 10:29", "1.1 Dinheiro 10 11:50", "1.5 Dinheiro -2 10:28",
                                   "1.1 Dinheiro -1 11:50"}));
}

TEST_F(Consultas, EvolutionByHourWrapsPastMidnight) {
    // The amounts are powers of two, so any total shows which sales went into it. With hours 22 to
    // 2, the sales at 21:30 and 3:10 drop out, while 2:59 still counts because the last hour is
    // included in full.
    for (auto [h, m, valor] : {std::tuple{21, 30, 1.0}, {22, 10, 2.0}, {1, 50, 4.0}, {2, 59, 8.0}, {3, 10, 16.0}})
        salvar(balcao({item(QStringLiteral("p1"), 1, valor)}), QDateTime(QDate(2026, 3, 5), QTime(h, m)));
    VendaRepositoryLocal::FiltroEvolucao f;
    f.inicioIntervalo = 22;
    f.fimIntervalo = 2;
    std::vector<std::pair<int, double>> grupos;
    for (const auto &e : repo_.getEvolucaoVendas(f)) grupos.emplace_back(e.grupo, e.total);
    // Groups come back by hour number, so 22 stands last although the interval starts there.
    EXPECT_EQ(grupos, (std::vector<std::pair<int, double>>{{1, 4}, {2, 8}, {22, 2}}));
    f.inicioIntervalo = 1;
    f.fimIntervalo = 2;
    EXPECT_EQ(repo_.getEvolucaoVendas(f).size(), 2u);
}

// A sale whose items are all cancelled still counts 0 in its hour; with a
// product group, only the sales with an item of it, and only those items.
TEST_F(Consultas, EvolutionByProductGroup) {
    // Moves p2 out of the group it shares with p1, so that the filters can tell the two apart.
    db_->execute(QStringLiteral("UPDATE produto SET id_prod_grupo = 'g2', id_prod_subgrupo = 's2' WHERE id_produto = 'p2'"));
    const QDate dia(2026, 3, 5);
    salvar(balcao({item(QStringLiteral("p1"), 1, 10), item(QStringLiteral("p2"), 1, 5)}), QDateTime(dia, QTime(10, 0)));
    salvar(balcao({item(QStringLiteral("p2"), 1, 3)}), QDateTime(dia, QTime(11, 0)));
    auto cancelado = item(QStringLiteral("p1"), 1, 7);
    cancelado.cancelado = true;
    salvar(balcao({cancelado}), QDateTime(dia, QTime(12, 0)));
    using Grupos = std::vector<std::pair<int, double>>;
    struct Caso {
        const char *nome;
        std::optional<QString> grupo, subgrupo;
        Grupos esperados;
    };
    // The sale at 10:00 holds both products and shows up as 10 or 5, depending on the filter. The
    // cancelled p1 gives hour 12 a 0 without a filter and no row under group g. Group and subgroup
    // must hold for the same item; the last case is empty because no single item meets both.
    for (const Caso &c : {Caso{"every product", std::nullopt, std::nullopt, {{10, 15}, {11, 3}, {12, 0}}},
                          Caso{"group g", QStringLiteral("g"), std::nullopt, {{10, 10}}},
                          Caso{"subgroup s2", std::nullopt, QStringLiteral("s2"), {{10, 5}, {11, 3}}},
                          Caso{"group and subgroup apart", QStringLiteral("g"), QStringLiteral("s2"), {}}}) {
        SCOPED_TRACE(c.nome);
        VendaRepositoryLocal::FiltroEvolucao f;
        f.fimIntervalo = 23;
        f.idGrupo = c.grupo;
        f.idSubgrupo = c.subgrupo;
        Grupos grupos;
        for (const auto &e : repo_.getEvolucaoVendas(f)) grupos.emplace_back(e.grupo, e.total);
        EXPECT_EQ(grupos, c.esperados);
    }
}

TEST_F(Consultas, CostOfProductsSold) {
    for (double qtd : {2.0, 3.0}) {
        auto i = item(QStringLiteral("p1"), qtd);
        i.precoCustoUnitario = 10;
        // This is a percentage on top of the cost: 10 plus 10% is 11, times 2 + 3 units makes 55.
        // Read as an amount it would make 100. Both sales fall into a single line for the product.
        i.outrosCustosUnitario = 10;
        salvar(balcao({i}), QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    }
    const auto linhas = repo_.getVendasPorProduto({});
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_DOUBLE_EQ(linhas[0].qtdVendida, 5);
    EXPECT_DOUBLE_EQ(linhas[0].custoTotal, 55);
    EXPECT_DOUBLE_EQ(linhas[0].qtdEstoque, 5);
}

TEST_F(Consultas, CustomerHistoryLooksAtTheFifteenNewestSales) {
    db_->execute(QStringLiteral("INSERT INTO cliente (id_cliente, nome) VALUES ('c', 'Ana')"));
    auto doCliente = [](VendaDto v) {
        v.cliente = clienteVenda(QStringLiteral("c"), QStringLiteral("Ana"));
        return v;
    };
    salvar(doCliente(balcao({item(QStringLiteral("p1"), 1)})), QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
    EXPECT_EQ(repo_.getVendasPorCliente(QStringLiteral("c")).size(), 1u);
    // Fifteen newer open table sales push the finished one to sixteenth place. The history cuts to
    // the newest sales before it drops the open ones, so it comes back empty, while the count
    // still finds the finished sale.
    for (int i = 0; i < 15; ++i)
        salvar(doCliente(mesa({item(QStringLiteral("p1"), 1)})), QDateTime(QDate(2026, 3, 2), QTime(10, i)));
    EXPECT_TRUE(repo_.getVendasPorCliente(QStringLiteral("c")).empty());
    EXPECT_EQ(repo_.getQtdVendasPorCliente(QStringLiteral("c")), 1);
    // Here the start comes first and the end second, unlike getOperacoesByPeriod. The open sales
    // add neither to the number nor to the value.
    EXPECT_EQ(repo_.getQtdVendas(QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 3), QTime(0, 0))), 1);
    EXPECT_DOUBLE_EQ(
        repo_.getValorTotalVenda(QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 3), QTime(0, 0))), 5);
}

TEST_F(Consultas, ImportedOrdersAndIFoodLookUps) {
    // An imported order is recognised by ids kept in different places: the online catalogue's on
    // the delivery, iFood's inside its own block, and the digital menu's on an item.
    VendaDto a = delivery(EnumDeliveryPedidoStatus::aberto);
    a.delivery->idCatalogoOnline = QStringLiteral("cat-1");
    a.delivery->iFood = VendaDeliveryIFood{};
    a.delivery->iFood->id = QStringLiteral("if-1");
    a.delivery->iFood->codigo = QStringLiteral("12");
    a.itens[0].idPedidoMenuDigital = QStringLiteral("menu-1");
    a = salvar(a, QDateTime::currentDateTime());
    EXPECT_TRUE(repo_.existsPedidoCatalogoOnlineImportado(QStringLiteral("cat-1")));
    EXPECT_TRUE(repo_.existsPedidoMenuDigitalImportado(QStringLiteral("menu-1")));
    EXPECT_EQ(repo_.getByIdIFood(QStringLiteral("if-1"))->base.id, a.base.id);
    repo_.deletePedidoIFood(a, true, QStringLiteral("Cliente desistiu"));
    EXPECT_FALSE(repo_.existsPedidoCatalogoOnlineImportado(QStringLiteral("cat-1")));
    EXPECT_FALSE(repo_.getByIdIFood(QStringLiteral("if-1")));
    // Restoring works from the old DTO and returns the sale without a deletion time. For an id
    // that has no row it must fail, rather than report a success that changed nothing.
    const VendaDto restaurada = repo_.restorePedidoIFood(a);
    EXPECT_FALSE(restaurada.base.dataHoraDeletado);
    EXPECT_EQ(falha([&] { repo_.restorePedidoIFood(VendaDto(BaseDtoFields{QStringLiteral("x"), {}, {}, {}}, {}, 1)); }),
              QStringLiteral("Nenhum registro restaurado."));
}

TEST_F(Consultas, SaleListFiltersAndColumns) {
    auto nota = [&](const QString &id, int serie, int numero, const QString &criado, const QVariant &referenciada = {}) {
        db_->execute(QStringLiteral("INSERT INTO nota_fiscal (id_nota_fiscal, data_hora_criado, modelo, chave_acesso, serie, "
                                    "numero, data_hora_emissao, cnf, valor_total, situacao, id_dispositivo, "
                                    "id_nota_fiscal_referenciada) VALUES (?, ?, '65', ?, ?, ?, ?, '1', 5, 1, ?, ?)"),
                     {id, criado, id, serie, numero, criado, dispositivo(), referenciada});
    };
    auto atendimento = [&](const VendaDto &v, const QString &identificador) {
        db_->execute(QStringLiteral("INSERT INTO venda_atendimento (id_venda_atendimento, id_venda, id_mesa_config, "
                                    "identificador) VALUES (?, ?, 'm', ?)"),
                     {generateUuidV1(), *v.base.id, identificador});
    };
    nota(QStringLiteral("nfce"), 1, 10, QStringLiteral("2026-03-01T10:00:00.000"));
    // Both notes point back to the NFC-e, and the sale itself knows only that one. The list has to
    // follow the link from the other side and choose between the two.
    nota(QStringLiteral("nfe-velha"), 2, 20, QStringLiteral("2026-03-02T10:00:00.000"), QStringLiteral("nfce"));
    nota(QStringLiteral("nfe-nova"), 2, 21, QStringLiteral("2026-03-03T10:00:00.000"), QStringLiteral("nfce"));

    // A closed table sale: paid, finished.
    auto fechada = [] {
        VendaDto v = balcao({item(QStringLiteral("p2"), 1)});
        v.tipoVenda = EnumTipoVenda::atendimento;
        return v;
    };
    VendaDto comNota = balcao({item(QStringLiteral("p1"), 1)});
    comNota.idNotaFiscal = QStringLiteral("nfce");
    comNota.pagamento.formasPagamento.push_back(forma(EnumFormaPagamento::pix, 2));
    comNota.pagamento.formasPagamento[0].valor = 3;
    comNota = salvar(comNota, QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
    VendaDto cancelada = salvar(balcao({item(QStringLiteral("p1"), 1)}), QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    // This flag, set before the deletion, separates a sale the user cancelled from one that was
    // merely deleted, like substituida below.
    cancelada.vendaCancelada = true;
    db_->transaction([&](Transaction &t) { repo_.deleteInTransaction(cancelada, t); });
    VendaDto substituida = salvar(balcao({item(QStringLiteral("p1"), 1)}), QDateTime(QDate(2026, 3, 3), QTime(10, 0)));
    db_->transaction([&](Transaction &t) { repo_.deleteInTransaction(substituida, t); });
    VendaDto vazia = balcao({item(QStringLiteral("p2"), 1)});
    // The sale does hold an item; it is the net total of 0 that makes the filter for sales with
    // items leave it out.
    vazia.valorTotalLiquido = 0;
    vazia = salvar(vazia, QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
    VendaDto mesa1 = fechada();
    mesa1 = salvar(mesa1, QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    VendaDto mesa12 = fechada();
    mesa12 = salvar(mesa12, QDateTime(QDate(2026, 3, 6), QTime(10, 0)));
    VendaDto mesa2 = fechada();
    mesa2 = salvar(mesa2, QDateTime(QDate(2026, 3, 7), QTime(10, 0)));
    salvar(mesa({item(QStringLiteral("p2"), 1)}), QDateTime(QDate(2026, 3, 8), QTime(10, 0)));  // open: never listed
    atendimento(mesa1, QStringLiteral("1"));
    atendimento(mesa12, QStringLiteral("12"));
    atendimento(mesa2, QStringLiteral("2"));

    auto ids = [&](const FiltroVendasSimple &f) {
        QStringList out;
        for (const auto &v : repo_.getVendasSimple({}, f)) out << *v.base.id;
        return out;
    };
    struct Caso {
        const char *nome;
        FiltroVendasSimple filtro;
        QStringList esperado;
    };
    // Leaving situacao unset differs from qualquer: unset also lists the deleted sale s, while
    // qualquer leaves it out. desvinculada means without a fiscal note, so it drops a alone and
    // keeps even deleted sales. The identifier matches by prefix: "1" finds 1 and 12 but not 2.
    // The period takes in the sales of 2, 3 and 4 March.
    FiltroVendasSimple qualquer, ativa, canceladas, desvinculada, itens, prefixo, tipo, periodo;
    qualquer.situacao = EnumVendaSituacao::qualquer;
    ativa.situacao = EnumVendaSituacao::ativa;
    canceladas.situacao = EnumVendaSituacao::cancelada;
    desvinculada.situacao = EnumVendaSituacao::desvinculada;
    itens.somenteNegociacaoQueContemItens = true;
    itens.situacao = EnumVendaSituacao::ativa;
    prefixo.identificador = QStringLiteral("1");
    tipo.tipoVendaFiltro = EnumTipoVenda::atendimento;
    periodo.inicio = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
    periodo.fim = QDateTime(QDate(2026, 3, 4), QTime(23, 0));
    const QString a = *comNota.base.id, c = *cancelada.base.id, s = *substituida.base.id, z = *vazia.base.id,
                  m1 = *mesa1.base.id, m12 = *mesa12.base.id, m2 = *mesa2.base.id;
    const std::vector<Caso> casos = {
        {"sem filtro", {}, {m2, m12, m1, z, s, c, a}},
        {"qualquer", qualquer, {m2, m12, m1, z, c, a}},
        {"ativa", ativa, {m2, m12, m1, z, a}},
        {"cancelada", canceladas, {c}},
        {"desvinculada", desvinculada, {m2, m12, m1, z, s, c}},
        {"com itens", itens, {m2, m12, m1, a}},
        {"identificador por prefixo", prefixo, {m12, m1}},
        {"tipo", tipo, {m2, m12, m1}},
        {"período", periodo, {z, s, c}},
    };
    for (const auto &caso : casos) EXPECT_EQ(ids(caso.filtro), caso.esperado) << caso.nome;

    const auto lista = repo_.getVendasSimple({}, ativa);
    // The list runs from newest to oldest, so the last row is comNota and the first is mesa2.
    // Payment types and amounts are two parallel texts: type 0 paid 3.0 and type 3 paid 2.0. A
    // sale without a note reports number 0.
    const auto &linha = lista.back();
    EXPECT_EQ(linha.codigoVenda, 1);
    EXPECT_EQ(linha.formasPagamento, QStringLiteral("0,3"));
    EXPECT_EQ(linha.valoresFormasPagamento, QStringLiteral("3.0,2.0"));
    EXPECT_EQ(linha.serieNFCe, 1);
    EXPECT_EQ(linha.numeroNFCe, 10);
    EXPECT_EQ(linha.serieNFe, 2);
    EXPECT_EQ(linha.numeroNFe, 21);  // the newest NF-e that references the NFC-e
    EXPECT_EQ(lista.front().identificador, QStringLiteral("2"));
    EXPECT_EQ(lista.front().idMesa, QStringLiteral("m"));
    EXPECT_EQ(lista.front().numeroNFCe, 0);

    // By id: the finished sales of the set, deleted or not.
    const auto porId = repo_.getVendasSimpleByIdList({c, s, a});
    ASSERT_EQ(porId.size(), 3u);
    EXPECT_TRUE(porId[1].canceladaPeloUsuario);
    EXPECT_FALSE(porId[0].canceladaPeloUsuario);
    EXPECT_TRUE(repo_.getVendasSimpleByIdList({}).empty());
}

TEST_F(Consultas, OpenServiceByIdentifier) {
    auto abrir = [&](const QString &identificador, bool finalizada, const QDateTime &criado) {
        VendaDto v = balcao({item(QStringLiteral("p1"), 1)});
        v.tipoVenda = EnumTipoVenda::atendimento;
        // An open service has no finishing time and no payments. This must be done before salvar,
        // which would otherwise replace the finishing time and keep the sale closed.
        if (!finalizada) {
            v.dataHoraFinalizada.reset();
            v.pagamento.formasPagamento.clear();
            v.valorPago = 0;
        }
        v = salvar(v, criado);
        db_->execute(QStringLiteral("INSERT INTO venda_atendimento (id_venda_atendimento, id_venda, id_comanda_config, "
                                    "identificador) VALUES (?, ?, 'c', ?)"),
                     {generateUuidV1(), *v.base.id, identificador});
        return v;
    };
    // The finished 7 shows that an identifier can be used again once its sale is closed. The open
    // 70 is newer than the open 7, so matching by prefix, as the sales list does, could pick the
    // wrong one.
    abrir(QStringLiteral("7"), true, QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    const VendaDto aberta = abrir(QStringLiteral("7"), false, QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    abrir(QStringLiteral("70"), false, QDateTime(QDate(2026, 3, 5), QTime(11, 0)));
    const auto achada = repo_.getAtendimentoEmAbertoByIdentificador(QStringLiteral("7"));
    ASSERT_TRUE(achada);
    EXPECT_EQ(achada->base.id, aberta.base.id);
    EXPECT_EQ(achada->itens.size(), 1u);
    EXPECT_FALSE(repo_.getAtendimentoEmAbertoByIdentificador(QStringLiteral("8")));
}

}  // namespace
