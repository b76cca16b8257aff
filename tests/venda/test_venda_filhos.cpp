// The rows other blocks hang on a sale, stored and read through the sale
// repository as the program builds it (the owners' children installed).
#include "tests/venda/venda_banco_fixture.h"

#include "app/modules/conta_pagar_receber/services/conta_pagar_receber_service.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/repositories/venda_item_transferencia_repository_local.h"

namespace {

// Adds to the base fixture a repository made by criar(), and a table sale that fills each of the
// child tables checked here. The tests save through that repository and then look both at the raw
// tables and at what it reads back.
class FilhosDosProprietarios : public VendaBanco {
public:
    // A finished table sale with its service record, one selected fee, a
    // pending payment order and a card paid on a terminal.
    static VendaDto mesaCompleta() {
        VendaDto v = balcao({item(QStringLiteral("p1"), 2, 10), item(QStringLiteral("p2"), 1, 5)});
        v.tipoVenda = EnumTipoVenda::atendimento;
        // The amounts agree by hand: 2 x 10 + 1 x 5 = 25 of items, 10% of that is the 2.5 of
        // service, and 25 + 2.5 = 27.5 is the total, the amount paid and the value of the card
        // below. A change of the lines has to be carried through all of them.
        v.valorTotalTaxasServico = 2.5;
        v.valorTotal = v.valorPago = 27.5;
        VendaAtendimentoDto a;
        a.idMesa = QStringLiteral("mesa-5");
        a.identificador = QStringLiteral("5");
        a.versao = 3;
        v.atendimento = a;
        VendaTaxaServicoDto t;
        t.idTaxaServico = QStringLiteral("taxa-10");
        t.nome = QStringLiteral("Serviço 10%");
        t.tipo = EnumTipoTaxaServico::percentual;
        t.valor = 10;
        t.valorTotal = 2.5;
        t.obrigatoria = false;
        t.selecionada = true;
        v.taxasServico = {t};
        // The third argument is empty here, while the update test passes the id of its stored sale
        // in that place.
        v.ordensPagamento = {VendaOrdemPagamentoDto::novo(std::nullopt, 4711, std::nullopt, QStringLiteral("POS balcão"),
                                                          EnumStatusOrdemPagamento::pendente)};
        auto cartao = forma(EnumFormaPagamento::cartaoCredito, 27.5);
        VendaFormaPagamentoTransacaoDto tr;
        tr.idTransacao = QStringLiteral("tx-1");
        tr.codigoAutorizacao = QStringLiteral("A1B2");
        tr.codigoTransacao = QStringLiteral("C3");
        tr.nsuTransacao = QStringLiteral("000123");
        tr.parcelas = 3;
        tr.modeloPos = EnumModeloPOS::stone;
        tr.tipoParcelamento = EnumTipoParcelamentoPos::parceladoLojista;
        tr.serialDispositivo = QStringLiteral("SN-9");
        tr.dataHoraTransacao = QDateTime(QDate(2026, 3, 5), QTime(14, 6, 0));
        cartao.transacao = tr;
        v.pagamento.formasPagamento = {cartao};
        return v;
    }

    std::shared_ptr<VendaRepositoryLocal> programaDono_ = VendaRepositoryLocal::criar();
    // The reference is bound to the object that programaDono_ owns. Members are initialised in the
    // order of declaration, so the owner has to stay above it.
    VendaRepositoryLocal &programa_ = *programaDono_;
};

TEST_F(FilhosDosProprietarios, ATableSaleComesBackWithEveryRowOfItsOwners) {
    VendaDto v = mesaCompleta();
    programa_.save(v);

    // Counts straight in the tables, so a row written twice would show even if the read folded the
    // two into one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM venda_atendimento WHERE id_venda = ?"), {*v.base.id}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM venda_taxa_servico WHERE id_venda = ?"), {*v.base.id}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM venda_ordem_pagamento WHERE id_venda = ?"), {*v.base.id}).toInt(), 1);
    // This count has no filter by sale; it holds because the test stores a single sale with one
    // card transaction.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM venda_forma_pagamento_transacao")).toInt(), 1);

    // A move record of the first line, as the move writes it.
    VendaItemTransferenciaDto mov;
    // The record needs the ids of the sale and of its line, so it is made after the save. It goes
    // in through its own repository and is not part of the sale that was saved.
    mov.idVendaOriginal = v.base.id;
    mov.idVendaItem = v.itens[0].base.id;
    mov.dataHoraAberturaVendaOriginal = QDateTime(QDate(2026, 3, 5), QTime(13, 0, 0));
    mov.qtd = 2;
    mov.operacao = EnumOperacaoTransferencia::transferenciaItens;
    db_->transaction([&](Transaction &txn) { VendaItemTransferenciaRepositoryLocal().saveInTransaction(mov, txn); });

    const auto lidas = programa_.getFull(consulta(v.base.id));
    ASSERT_EQ(lidas.size(), 1u);
    const VendaDto &l = lidas[0];
    ASSERT_TRUE(l.atendimento);
    // The comparison is with v as save() left it. The two literals that follow make sure the
    // equality does not hold merely because both sides changed alike.
    EXPECT_EQ(*l.atendimento, *v.atendimento);
    EXPECT_EQ(l.atendimento->identificador, QStringLiteral("5"));
    EXPECT_EQ(l.atendimento->versao, 3);
    EXPECT_EQ(l.taxasServico, v.taxasServico);
    EXPECT_EQ(l.ordensPagamento, v.ordensPagamento);
    ASSERT_EQ(l.pagamento.formasPagamento.size(), 1u);
    ASSERT_TRUE(l.pagamento.formasPagamento[0].transacao);
    EXPECT_EQ(*l.pagamento.formasPagamento[0].transacao, *v.pagamento.formasPagamento[0].transacao);
    const QString parcelas = l.pagamento.formasPagamento[0].infoParcelaPOS();
    // 27.50 in 3 instalments is 9.1666..., shown rounded as "9,17". Just the start and the end of
    // the text are checked, so what stands between them is left open.
    EXPECT_TRUE(parcelas.startsWith(QStringLiteral("3X ")) && parcelas.endsWith(QStringLiteral("9,17"))) << parcelas.toStdString();
    ASSERT_EQ(l.itens.size(), 2u);
    ASSERT_TRUE(l.itens[0].vendaItemTransferencia);
    EXPECT_EQ(*l.itens[0].vendaItemTransferencia, mov);
    // The second line was not moved. A read that hung the record on the sale's lines without
    // matching the line id would fail here.
    EXPECT_FALSE(l.itens[1].vendaItemTransferencia);
    // The record says that 2 were moved, yet the line keeps its own quantity: reading a move
    // record takes nothing off the line.
    EXPECT_EQ(l.itens[0].qtd, 2);

    // The till lines read the instalments of the terminal transaction.
    const auto linhas = programa_.getOperacoesByPeriod(std::nullopt, std::nullopt, std::nullopt);
    // One payment form gives one till line, although the sale has two items and several other
    // children that a join could multiply.
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].parcela, 3);
    EXPECT_EQ(linhas[0].tipoCartaoCredito, EnumFormaPagamentoCartaoCredito::parcelado);
}

TEST_F(FilhosDosProprietarios, UpdatesAndDeletionReachTheOwnersRows) {
    cloud_ = true;
    VendaDto v = mesaCompleta();
    programa_.save(v);

    // The fee unselected, a second order, the order list read back in order.
    v.taxasServico[0].selecionada = false;
    // Together with the fee and the service record, this makes the update handle both kinds of
    // child: rows that exist and have to change, and one that is new and has to be inserted.
    v.ordensPagamento.push_back(VendaOrdemPagamentoDto::novo(std::nullopt, 4712, v.base.id, QStringLiteral("POS 2"),
                                                             EnumStatusOrdemPagamento::pendente));
    v.atendimento->emFechamento = true;
    programa_.update(v);
    auto l = *programa_.getById(v.base.id);
    ASSERT_EQ(l.taxasServico.size(), 1u);
    EXPECT_FALSE(l.taxasServico[0].selecionada);
    ASSERT_EQ(l.ordensPagamento.size(), 2u);
    // 4711 was stored with the sale and 4712 came with the update, so finding 4712 second shows
    // that the order of the list survived.
    EXPECT_EQ(l.ordensPagamento[1].idOrdemPagamento, 4712);
    EXPECT_TRUE(l.atendimento->emFechamento);

    // The soft delete stamps every owner's row; the deleted read still has them.
    db_->transaction([&](Transaction &txn) { programa_.deleteInTransaction(l, txn); });
    // The counts take no sale filter: no live row may be left anywhere in these four tables. The
    // deletion was given the sale as read back, so it works on what the tables held after the
    // update.
    for (const char *tabela : {"venda_atendimento", "venda_taxa_servico", "venda_ordem_pagamento", "venda_forma_pagamento_transacao"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE data_hora_deletado IS NULL").arg(QString::fromUtf8(tabela)))
                      .toInt(),
                  0)
            << tabela;
    // By default a deleted sale is not found; the second argument asks for deleted ones too.
    EXPECT_FALSE(programa_.getById(v.base.id));
    const auto apagada = programa_.getById(v.base.id, true);
    ASSERT_TRUE(apagada);
    EXPECT_TRUE(apagada->atendimento);
    EXPECT_EQ(apagada->taxasServico.size(), 1u);
    ASSERT_EQ(apagada->pagamento.formasPagamento.size(), 1u);
    ASSERT_TRUE(apagada->pagamento.formasPagamento[0].transacao);
    // Nothing in this test cancels the card transaction, so its cancelled state comes with the
    // deletion of the sale.
    EXPECT_TRUE(apagada->pagamento.formasPagamento[0].transacao->cancelada());
    // Live payment orders only.
    EXPECT_TRUE(apagada->ordensPagamento.empty());
}

TEST_F(FilhosDosProprietarios, AFailingOwnerRowLeavesNoSale) {
    VendaDto v = mesaCompleta();
    // The seventh child fails after four tables took their rows.
    db_->execute(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON venda_ordem_pagamento BEGIN "
                                "SELECT RAISE(ABORT, 'recusada'); END"));
    // In SQLite, RAISE(ABORT) undoes just the statement that failed and leaves the transaction
    // open. The rows already written for the sale, its service record and its fee go away only if
    // save() holds them all in one transaction and rolls it back, which the three counts check.
    EXPECT_ANY_THROW(programa_.save(v));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM venda")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM venda_atendimento")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM venda_taxa_servico")).toInt(), 0);
}

}  // namespace

namespace {

// The list reads its times by its own route; they are the full load's, also in
// the hours a clock change skips or repeats.
TEST_F(FilhosDosProprietarios, ListTimesAreTheFullLoadTimes) {
    // Qt returns a null array for a variable that is not set and an empty one for a variable set
    // to nothing. The end of the test needs that difference to put the environment back as it was.
    const QByteArray fuso = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    // The C library keeps the zone it has already read, so it has to be told after each change of
    // TZ, here and again at the end.
    tzset();
    // The first three texts test milliseconds and both sides of a full hour. In São Paulo the
    // clock went from 00:00 to 01:00 on 4 November 2018, so 00:30 did not exist that day; on the
    // night of 16 February 2019 it went back from midnight to 23:00, so 23:30 came twice. The last
    // text has a space for the "T" and no milliseconds.
    const char *textos[] = {"2026-03-05T14:07:09.123", "2026-03-05T14:59:59.999", "2026-03-05T15:00:00.000",
                            "2018-11-04T00:30:00.000", "2019-02-16T23:30:00.500", "2026-03-05 14:07:09"};
    std::vector<VendaDto> vendas;
    int n = 0;
    for (const char *t : textos) {
        VendaDto v = balcao({item(QStringLiteral("p1"), 1)});
        // The code is the position of the text, counted from 1. The check for code 4 below relies
        // on it: a text added before the one of 2018 would move that number.
        v.codigoVenda = ++n;
        v.codigoDispositivo = 1;
        // The id is set on v before v is copied into the list, because the UPDATE below takes it
        // from v while the save works on the copy.
        v.base.id = generateUuidV1();
        vendas.push_back(v);
        db_->transaction([&](Transaction &txn) { programa_.saveInTransaction(vendas.back(), txn); });
        // Writes the texts straight into the row, past the code that formats dates, so that an
        // hour that did not exist and the form with a space can reach the reading at all.
        db_->execute(QStringLiteral("UPDATE venda SET data_hora_criado = ?, data_hora_finalizada = ?, data_hora_ultima_alteracao = ? "
                                    "WHERE id_venda = ?"),
                     {QString::fromLatin1(t), QString::fromLatin1(t), QString::fromLatin1(t), *v.base.id});
    }
    FiltroVendasSimple filtro;
    // With any situation accepted, the filter's situation keeps none of the six sales out, and the
    // list must have as many entries as there are texts.
    filtro.situacao = EnumVendaSituacao::qualquer;
    const auto lista = programa_.getVendasSimple({}, filtro);
    ASSERT_EQ(lista.size(), std::size(textos));
    for (const auto &l : lista) {
        // The full load of the same sale is the reference here; the times are not compared with
        // the texts, so the two routes are required to agree with each other.
        const auto cheia = programa_.getById(l.base.id);
        ASSERT_TRUE(cheia);
        EXPECT_EQ(l.base.dataHoraCriado, cheia->base.dataHoraCriado) << l.codigoVenda;
        EXPECT_EQ(l.base.dataHoraUltimaAlteracao, cheia->base.dataHoraUltimaAlteracao) << l.codigoVenda;
        EXPECT_EQ(l.dataHoraFinalizada, cheia->dataHoraFinalizada) << l.codigoVenda;
        // A time the clock skipped reads as none on both routes.
        ASSERT_EQ(!l.base.dataHoraCriado, l.codigoVenda == 4);
        // Two QDateTime values are equal when they mean the same moment. Comparing the written
        // form as well catches times that agree on the moment but are expressed differently. The
        // skipped hour has no value to write, hence the condition.
        if (l.base.dataHoraCriado) {
            EXPECT_EQ(dateTimeToIso(*l.base.dataHoraCriado), dateTimeToIso(*cheia->base.dataHoraCriado)) << l.codigoVenda;
        }
    }
    // A variable that was not set is removed again instead of being left empty, so that tests run
    // later in the same process find the zone they would have had.
    if (fuso.isNull()) qunsetenv("TZ");
    else qputenv("TZ", fuso);
    tzset();
}

}  // namespace

namespace {

// Every mix of what hangs on a sale comes back as it was stored, read alone
// and among the other sales: each child once, the lines in their order with
// their live add-ons sorted, each composition with its own flavour lines.
class MisturaDeFilhos : public FilhosDosProprietarios {
public:
    // `n` lines of p1, each with `adicionais` add-ons given out of order.
    static std::vector<VendaItemDto> linhas(int n, int adicionais) {
        // These stand in the exact reverse of the order they are read in: case ignored, that order
        // is Bacon, Queijo, Barbecue. The two spellings of the group matter, because a comparison
        // by case would put "Molhos" between them.
        const char *grupos[][2] = {{"Molhos", "Barbecue"}, {"Adicionais", "Queijo"}, {"adicionais", "Bacon"}};
        std::vector<VendaItemDto> out;
        for (int i = 0; i < n; ++i) {
            VendaItemDto d = item(QStringLiteral("p1"), 1, 4);
            for (int a = 0; a < adicionais; ++a) {
                VendaItemComplementoItemDto c;
                c.base = BaseDtoFields{generateUuidV1(), std::nullopt, std::nullopt, std::nullopt};
                // Takes the last `adicionais` entries of the table: with 2 the indexes are 1 and
                // 2, with 1 just 2. Whatever the number, the add-ons stay in reverse order, so the
                // test gets the expected order by turning the list round. The number has to be
                // from 0 to 3, the size of the table.
                c.descricaoComplemento = QString::fromUtf8(grupos[3 - adicionais + a][0]);
                c.descricao = QString::fromUtf8(grupos[3 - adicionais + a][1]);
                c.preco = 1;
                d.vendaItemComplementoItems.push_back(c);
            }
            out.push_back(d);
        }
        return out;
    }
    // `composicoes` pizzas of `sabores` flavour lines each, after the sale's lines.
    static void pizzas(VendaDto &v, int composicoes, int sabores, int adicionais) {
        for (int c = 0; c < composicoes; ++c) {
            VendaItemComposicaoDto p;
            // The id is made here and not left to the save, because the flavour lines below have
            // to point to it.
            p.base = BaseDtoFields{generateUuidV1(), std::nullopt, std::nullopt, std::nullopt};
            p.idProduto = QStringLiteral("p2");
            p.descricao = QStringLiteral("Pizza %1").arg(c + 1);
            p.unidade = QStringLiteral("UN");
            p.valorUnitario = p.valorTotalBruto = p.valorTotalLiquido = 4;
            for (auto &l : linhas(sabores, adicionais)) {
                // The flavour lines go into the sale's own list and not into the composition; this
                // id is all that ties them together. The read has to group them again.
                l.idVendaItemComposicao = p.base->id;
                // The flavours share one pizza: 3 of them give 1/3 each, 2 give 0.5.
                l.qtd = 1.0 / sabores;
                v.itens.push_back(l);
            }
            v.composicoes.push_back(p);
        }
        // Adds up the lines' net totals, those that were in the sale before included, and so
        // replaces the totals that the sale came with. The compositions' own values stay out of
        // the sum.
        double total = 0;
        for (const auto &i : v.itens) total += i.valorTotalLiquido;
        v.valorTotalBrutoItens = v.valorTotalLiquidoItens = v.valorTotalLiquido = v.valorTotal = v.valorPago = total;
    }
    static VendaFormaPagamentoDto cartao(double valor) {
        auto f = forma(EnumFormaPagamento::cartaoCredito, valor);
        VendaFormaPagamentoTransacaoDto tr;
        // A new id for each card, so that two cards in one sale, or this one beside the fixed
        // "tx-1" of the table sale, remain separate transactions.
        tr.idTransacao = generateUuidV1();
        tr.codigoAutorizacao = QStringLiteral("A1");
        tr.nsuTransacao = QStringLiteral("0001");
        tr.parcelas = 2;
        tr.modeloPos = EnumModeloPOS::stone;
        tr.tipoParcelamento = EnumTipoParcelamentoPos::parceladoLojista;
        tr.dataHoraTransacao = QDateTime(QDate(2026, 3, 5), QTime(14, 6, 0));
        f.transacao = tr;
        return f;
    }
    RecebimentoPagamentoDto recebimento(const ContaPagarReceberDto &conta, double valor) {
        RecebimentoPagamentoDto r;
        // The receipt carries the whole receivable, not just its id, so the comparison after the
        // read covers the receivable's fields too.
        r.contaPagarReceber = conta;
        r.valor = r.valorLiquido = r.valorLiquidado = valor;
        r.tipoJuros = EnumTipoJuros::simples;
        r.dataLiquidacao = QDateTime(QDate(2026, 3, 5), QTime(0, 0));
        return r;
    }
    // A move record of a stored line, as the move writes it.
    VendaItemTransferenciaDto mover(const VendaDto &v, const VendaItemDto &i) {
        VendaItemTransferenciaDto mov;
        mov.idVendaOriginal = v.base.id;
        mov.idVendaItem = i.base.id;
        mov.dataHoraAberturaVendaOriginal = QDateTime(QDate(2026, 3, 5), QTime(13, 0, 0));
        mov.qtd = i.qtd;
        mov.operacao = EnumOperacaoTransferencia::transferenciaItens;
        // The save works on mov by reference and the record is returned afterwards, so whatever
        // the save fills in is part of what the test expects to read.
        db_->transaction([&](Transaction &txn) { VendaItemTransferenciaRepositoryLocal().saveInTransaction(mov, txn); });
        return mov;
    }
};

// Works in two rounds. First each case is built, saved and changed, and the sale as it should now
// be read is kept; then, with all the sales in the database, each is read by id and looked up in
// the full list. Children that leak from one sale into another can show only because the reading
// waits for the last save.
TEST_F(MisturaDeFilhos, EveryMixComesBackAsStored) {
    db_->execute(QStringLiteral("INSERT INTO cliente (id_cliente, nome) VALUES ('c', 'Ana')"));
    ContaPagarReceberService contas(std::make_shared<ContaPagarReceberRepositoryLocal>(),
                                    [](const QStringList &) { return std::vector<VendaDto>{}; });
    // Filled by the step after the save of the store-credit case and read when the later cases are
    // built. The order of the table therefore matters: a case that uses it has to come after that
    // one.
    std::optional<ContaPagarReceberDto> aReceber;  // of the store-credit sale, paid by later ones

    struct Caso {
        const char *nome;
        // A function and not a ready sale, because the cases with receipts need the receivable,
        // which does not exist until an earlier case has been stored.
        std::function<VendaDto()> montar;
        // Run on the stored sale: what is changed after the save (moves,
        // removals), changing the expected sale alike.
        std::function<void(VendaDto &)> depois;
    };
    auto semMudanca = [](VendaDto &) {};
    auto pago = [](VendaDto v, std::vector<VendaFormaPagamentoDto> formas) {
        v.pagamento.formasPagamento = std::move(formas);
        return v;
    };
    const std::vector<Caso> casos = {
        {"no compositions", [&] { return balcao(linhas(3, 0)); }, semMudanca},
        {"one line of several flavours",
         [&] {
             VendaDto v = balcao({});
             // One composition of three flavour lines, without ordinary lines beside it: every
             // line of this sale belongs to the pizza.
             pizzas(v, 1, 3, 0);
             return pago(v, {forma(EnumFormaPagamento::dinheiro, 4)});
         },
         semMudanca},
        {"several lines with flavours and add-ons",
         [&] {
             VendaDto v = balcao(linhas(2, 3));
             // Gives 2 ordinary lines with 3 add-ons each and 2 x 2 flavour lines with 2 each: 6
             // lines and 14 add-ons, enough to show a child that is repeated or hung on the wrong
             // line.
             pizzas(v, 2, 2, 2);
             return pago(v, {forma(EnumFormaPagamento::dinheiro, 16)});
         },
         semMudanca},
        {"several payment forms",
         [&] {
             return pago(balcao(linhas(2, 1)), {forma(EnumFormaPagamento::dinheiro, 2), forma(EnumFormaPagamento::pix, 3),
                                                cartao(3)});
         },
         semMudanca},
        {"store credit with its receivable",
         [&] { return noCrediario(balcao(linhas(1, 0)), contas); },
         [&](VendaDto &v) { aReceber = v.contasPagarReceber.at(0); }},
        {"receipts of one receivable",
         [&] {
             VendaDto v = balcao(linhas(2, 0));
             // Two receipts of the same receivable, 1 and 2, must both come back; a read that
             // keyed them by the receivable would lose one.
             v.recebimentosPagamentos = {recebimento(*aReceber, 1), recebimento(*aReceber, 2)};
             return v;
         },
         semMudanca},
        {"moved lines",
         [&] { return pago(balcao(linhas(3, 1)), {forma(EnumFormaPagamento::dinheiro, 12), forma(EnumFormaPagamento::pix, 3)}); },
         [&](VendaDto &v) {
             // The first and the last line are moved and the middle one is not, so records
             // attached by position instead of by line id would land on the wrong line.
             v.itens[0].vendaItemTransferencia = mover(v, v.itens[0]);
             v.itens[2].vendaItemTransferencia = mover(v, v.itens[2]);
         }},
        {"everything at once",
         [&] {
             VendaDto v = mesaCompleta();
             v.itens = linhas(3, 3);
             // After this the sale has 7 lines: 0 to 2 are ordinary, 3 and 4 belong to the first
             // pizza, 5 and 6 to the second.
             pizzas(v, 2, 2, 1);
             v.pagamento.formasPagamento.push_back(forma(EnumFormaPagamento::dinheiro, 5));
             v.pagamento.formasPagamento.push_back(cartao(5));
             v.taxasServico.push_back(v.taxasServico[0]);
             // The second fee is a copy of the first and differs from it in this id.
             v.taxasServico[1].idTaxaServico = QStringLiteral("taxa-couvert");
             v.ordensPagamento.push_back(VendaOrdemPagamentoDto::novo(std::nullopt, 4712, std::nullopt, QStringLiteral("POS 2"),
                                                                      EnumStatusOrdemPagamento::pendente));
             v.recebimentosPagamentos = {recebimento(*aReceber, 3)};
             return v;
         },
         [&](VendaDto &v) {
             v.itens[1].vendaItemTransferencia = mover(v, v.itens[1]);
             v.itens[4].vendaItemTransferencia = mover(v, v.itens[4]);
             // A removed line and a removed add-on are not read.
             db_->execute(QStringLiteral("UPDATE venda_item SET data_hora_deletado = '2026-03-05T14:10:00.000' WHERE "
                                         "id_venda_item = ?"),
                          {*v.itens[2].base.id});
             // The expected sale loses the line after the SQL has used its id; done the other way
             // round, the stamp would hit the line that follows.
             v.itens.erase(v.itens.begin() + 2);
             db_->execute(QStringLiteral("UPDATE venda_item_complemento_item SET data_hora_deletado = "
                                         "'2026-03-05T14:10:00.000' WHERE id_venda_item_complemento_item = ?"),
                          {*v.itens[0].vendaItemComplementoItems[1].base->id});
             // Removes the middle one of three add-ons, Queijo. Barbecue and Bacon are left, still
             // in reverse order, so turning the list round below stays right.
             v.itens[0].vendaItemComplementoItems.erase(v.itens[0].vendaItemComplementoItems.begin() + 1);
         }},
    };

    std::vector<VendaDto> esperadas;
    for (const auto &caso : casos) {
        VendaDto v = caso.montar();
        // The expectation is built from v after the save, so it includes what the save sets on the
        // sale.
        programa_.save(v);
        caso.depois(v);
        // Add-ons come back sorted by group, then option, case ignored.
        for (auto &i : v.itens) std::reverse(i.vendaItemComplementoItems.begin(), i.vendaItemComplementoItems.end());
        // The lines are copied into their composition, so this has to follow the moves, the
        // removals and the sorting of the add-ons; a copy made earlier would miss them.
        for (auto &c : v.composicoes)
            for (const auto &i : v.itens)
                if (i.idVendaItemComposicao == c.base->id) c.itens.push_back(i);
        esperadas.push_back(v);
    }

    // Compares the children list by list and not the two sales whole, so a failure names the kind
    // of child as well as the case and the way it was read.
    auto conferir = [](const VendaDto &lida, const VendaDto &e, const std::string &como) {
        EXPECT_EQ(lida.itens, e.itens) << como;
        EXPECT_EQ(lida.composicoes, e.composicoes) << como;
        EXPECT_EQ(lida.pagamento.formasPagamento, e.pagamento.formasPagamento) << como;
        EXPECT_EQ(lida.contasPagarReceber, e.contasPagarReceber) << como;
        EXPECT_EQ(lida.recebimentosPagamentos, e.recebimentosPagamentos) << como;
        EXPECT_EQ(lida.taxasServico, e.taxasServico) << como;
        EXPECT_EQ(lida.ordensPagamento, e.ordensPagamento) << como;
        EXPECT_EQ(lida.atendimento, e.atendimento) << como;
    };
    // An empty query sets no condition and returns every sale. The count would be off if joined
    // children made one sale appear more than once.
    const auto todas = programa_.getFull(VendaConsulta{});
    ASSERT_EQ(todas.size(), casos.size());
    for (size_t k = 0; k < casos.size(); ++k) {
        const VendaDto &e = esperadas[k];
        const auto sozinha = programa_.getById(e.base.id);
        ASSERT_TRUE(sozinha) << casos[k].nome;
        conferir(*sozinha, e, std::string(casos[k].nome) + ", by id");
        // Looks the sale up by its id, so the test does not depend on the order of the full list.
        const auto naLista =
            std::find_if(todas.begin(), todas.end(), [&](const VendaDto &v) { return v.base.id == e.base.id; });
        ASSERT_NE(naLista, todas.end()) << casos[k].nome;
        conferir(*naLista, e, std::string(casos[k].nome) + ", in the list");
    }
}

}  // namespace
