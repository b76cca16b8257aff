/*
 * Runs the local sale repository against a real database, from saving and reading back to
 * numbering, deleting, validating and updating. Sales come from the fixture's builders or from
 * completa, go through the repository, and are checked both on the record it returns and with
 * direct SQL, which also sees deleted rows and NULLs that a read hides. The save also writes into
 * the caller's record, for example the sale number, so several tests look at the object they
 * passed in. Some queries have no WHERE and depend on how many sales the test has stored so far.
 */
#include "tests/venda/venda_banco_fixture.h"

#include "app/modules/conta_pagar_receber/services/conta_pagar_receber_service.h"

#include <thread>

namespace {

class Repositorio : public VendaBanco {
public:
    // Two lines of each of two compositions, one with add-ons, paid in three forms.
    static VendaDto completa(EnumTipoVenda tipo) {
        auto a = item(QStringLiteral("p1"), 1, 10);
        auto b = item(QStringLiteral("p2"), 2, 5);
        VendaItemComplementoItemDto extra;
        extra.base = BaseDtoFields{generateUuidV1(), std::nullopt, std::nullopt, std::nullopt};
        extra.descricao = QStringLiteral("Bacon");
        extra.preco = 2;
        extra.descricaoComplemento = QStringLiteral("Adicionais");
        auto queijo = extra;
        // queijo began as a copy of extra, id included, so it needs an id of its own to be stored
        // as a second row.
        queijo.base->id = generateUuidV1();
        queijo.descricao = QStringLiteral("Queijo");
        queijo.descricaoComplemento = QStringLiteral("Ácidos");  // sorts before "Adicionais"
        a.vendaItemComplementoItems = {extra, queijo};
        // A line without an operator must come back without one, since the test compares whole
        // items.
        a.operador = std::nullopt;
        VendaDto v = balcao({a, b});
        v.tipoVenda = tipo;
        for (int i = 0; i < 2; ++i) {
            VendaItemComposicaoDto c;
            // The id is made here, before saving, because the lines below refer to their
            // composition by it.
            c.base = BaseDtoFields{generateUuidV1(), std::nullopt, std::nullopt, std::nullopt};
            c.idProduto = QStringLiteral("p1");
            c.descricao = QStringLiteral("Pizza");
            c.unidade = QStringLiteral("UN");
            c.valorTotalLiquido = 10;
            v.composicoes.push_back(c);
        }
        // Each composition gets exactly one line, which is what the check on the size of its itens
        // relies on after reading.
        v.itens[0].idVendaItemComposicao = v.composicoes[0].base->id;
        v.itens[1].idVendaItemComposicao = v.composicoes[1].base->id;
        // The forms add up to 5 + 10 + 5 = 20, the same as the two compositions of 10.
        v.pagamento.formasPagamento = {forma(EnumFormaPagamento::dinheiro, 5), forma(EnumFormaPagamento::pix, 10),
                                       forma(EnumFormaPagamento::cartaoDebito, 5)};
        // The other types keep customer and delivery empty, so the same comparisons in the test
        // also prove that nothing is invented for them on reading.
        if (tipo == EnumTipoVenda::delivery) {
            VendaClienteDto c;
            c.nomeCliente = QStringLiteral("Maria");
            EnderecoDto e;
            e.logradouro = QStringLiteral("Rua A");
            e.numero = QStringLiteral("10");
            // Each call makes its own city object, so a test may change it through the pointer
            // without touching another sale.
            auto cidade = std::make_shared<CidadeDto>();
            cidade->fields.id = QStringLiteral("cid");
            cidade->codigoCidade = 3550308;
            cidade->descricao = QStringLiteral("São Paulo");
            cidade->siglaEstado = QStringLiteral("SP");
            e.cidade = cidade;
            c.endereco = e;
            v.cliente = c;
            VendaDelivery d;
            d.tipoEntrega = EnumDeliveryTipoEntrega::entregaNoEndereco;
            d.pagamento = VendaDeliveryPagamento{EnumDeliveryMomentoCobranca::cobrancaAntecipada, std::nullopt, 0, {}};
            d.status = EnumDeliveryPedidoStatus::emPreparo;
            d.statusDataHora = QDateTime(QDate(2026, 3, 5), QTime(14, 0));
            d.taxaEntrega = VendaDeliveryTaxaEntrega{QStringLiteral("Centro"), 0};
            VendaDeliveryIFood f;
            f.id = QStringLiteral("ifood-1");
            f.codigo = QStringLiteral("1234");
            // The iFood flags are set to false rather than left empty, so the round trip tells a
            // stored false from a NULL.
            f.agendado = false;
            f.canceladoPeloIFood = false;
            f.consumidorSolicitouCancelamento = false;
            d.iFood = f;
            v.delivery = d;
        }
        return v;
    }
};

TEST_F(Repositorio, EveryKindOfSaleComesBackWhole) {
    for (auto tipo : {EnumTipoVenda::negociacao, EnumTipoVenda::atendimento, EnumTipoVenda::delivery}) {
        VendaDto v = completa(tipo);
        repo_.save(v);
        // Twelve joined rows, one record.
        const auto lidas = repo_.getFull(consulta(v.base.id));
        ASSERT_EQ(lidas.size(), 1u);
        const VendaDto &l = lidas[0];
        EXPECT_EQ(l.itens.size(), 2u);
        ASSERT_EQ(l.composicoes.size(), 2u);
        EXPECT_EQ(l.pagamento, v.pagamento);
        auto esperado = v.itens;
        // Add-ons come back ordered by the description of their complement, not in the order
        // saved. "Ácidos" goes before "Adicionais" only if the accent is ignored: in plain byte
        // order Á would come after every unaccented letter.
        std::swap(esperado[0].vendaItemComplementoItems[0], esperado[0].vendaItemComplementoItems[1]);
        EXPECT_EQ(l.itens, esperado);
        EXPECT_EQ(l.composicoes[0].itens.size(), 1u);
        EXPECT_EQ(l.cliente, v.cliente);
        EXPECT_EQ(l.delivery, v.delivery);
        EXPECT_EQ(l.codigoVenda, v.codigoVenda);
        EXPECT_EQ(l.tipoVenda, tipo);
        EXPECT_TRUE(*l.podeSerImpressa);
        EXPECT_TRUE(*l.pertenceAoCaixaAberto);
        EXPECT_TRUE(*l.notaFiscalComSituacaoParaExcluirVenda);
    }
    // The delivery sale is the one with type 2. Its state code 35 comes from SP and is not part of
    // the record that was saved.
    EXPECT_EQ(scalar(QStringLiteral("SELECT codigo_estado_cidade_cliente FROM venda WHERE tipo_venda = 2")).toInt(), 35);
    // Matching all three sales shows that the surcharge total is written as 0, because a NULL
    // would not satisfy the comparison.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM venda WHERE valor_total_acrescimos = 0")).toInt(), 3);
}

TEST_F(Repositorio, ColumnsWithoutTheirBlocks) {
    // A counter sale whose delivery columns hold values reads without delivery;
    // a sale without customer writes NULLs; iFood flags of a non-iFood delivery stay NULL.
    VendaDto v = balcao({item(QStringLiteral("p1"), 1)});
    repo_.save(v);
    // There is no WHERE because this is the only sale so far. The NULL in cancelada_pelo_usuario
    // has to read as false below, not as an absent value.
    db_->execute(QStringLiteral("UPDATE venda SET delivery_status = 1, delivery_troco = NULL, cancelada_pelo_usuario = NULL"));
    const auto l = *repo_.getById(v.base.id);
    EXPECT_FALSE(l.delivery);
    EXPECT_FALSE(l.cliente);
    EXPECT_FALSE(*l.vendaCancelada);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT nome_cliente FROM venda")).isNull());
    VendaDto d = completa(EnumTipoVenda::delivery);
    // Dropping the iFood block leaves a plain delivery, which must be read back as a delivery
    // whose iFood part is empty.
    d.delivery->iFood.reset();
    // XX is no state, and the state code then becomes NULL although the city code is still filled
    // in. The state code therefore follows the abbreviation, not the city code.
    d.cliente->endereco->cidade->siglaEstado = QStringLiteral("XX");
    repo_.save(d);
    const auto row = db_->query(QStringLiteral("SELECT * FROM venda WHERE id_venda = ?"), {*d.base.id}).first();
    for (const char *c : {"delivery_ifood_agendado", "delivery_ifood_cancelado_pelo_ifood",
                          "delivery_ifood_consumidor_solicitou_cancelamento", "codigo_estado_cidade_cliente"})
        EXPECT_TRUE(row.value(QString::fromUtf8(c)).isNull()) << c;
    EXPECT_FALSE(repo_.getById(d.base.id)->delivery->iFood);
}

TEST_F(Repositorio, NumbersPerDeviceKeepDeletedOnes) {
    std::vector<VendaDto> vendas;
    for (int i = 0; i < 5; ++i) {
        vendas.push_back(balcao({item(QStringLiteral("p1"), 1)}));
        repo_.save(vendas.back());
        // The number is written into the record passed to save, counting from 1 in an empty table.
        EXPECT_EQ(vendas.back().codigoVenda, i + 1);
    }
    // Deleting marks the row and leaves it in the table, so number 5 stays taken and the next sale
    // gets 6 instead of 5 again.
    db_->transaction([&](Transaction &t) { repo_.deleteInTransaction(vendas[4], t); });
    VendaDto sexta = balcao({item(QStringLiteral("p1"), 1)});
    repo_.save(sexta);
    EXPECT_EQ(sexta.codigoVenda, 6);
    VendaDto numerada = balcao({item(QStringLiteral("p1"), 1)});
    // A number already present on the sale is kept as it is, even when it leaves a gap after 6.
    numerada.codigoVenda = 40;
    repo_.save(numerada);
    EXPECT_EQ(numerada.codigoVenda, 40);
    // Another device's code counts on its own.
    db_->execute(QStringLiteral("UPDATE base_centralizada SET codigo_dispositivo = 2"));
    VendaDto outra = balcao({item(QStringLiteral("p1"), 1)});
    repo_.save(outra);
    // Device 2 starts at 1 although device 1 has gone up to 40. The same repository object sees
    // the change, so the device code is not fixed when it is created.
    EXPECT_EQ(outra.codigoVenda, 1);
}

TEST_F(Repositorio, ADeletionStampsTheSaleAndItsOwnRowsWithOneMoment) {
    // Enough lines that writing them takes many milliseconds.
    VendaDto v = completa(EnumTipoVenda::negociacao);
    // Were the clock read once per row, rows written in different milliseconds would carry
    // different stamps, and the query below would return more than one.
    for (int i = 0; i < 3000; ++i) v.itens.push_back(item(QStringLiteral("p2"), 1));
    repo_.save(v);
    VendaDto lida = *repo_.getById(v.base.id);
    db_->transaction([&](Transaction &t) { repo_.deleteInTransaction(lida, t); });
    // Direct SQL is used because a deleted sale can no longer be read with getById. ?1 is bound
    // once and serves the four tables.
    const auto momentos = db_->query(
        QStringLiteral("SELECT DISTINCT data_hora_deletado AS d FROM (SELECT data_hora_deletado FROM venda WHERE id_venda = ?1 "
                       "UNION ALL SELECT data_hora_deletado FROM venda_item WHERE id_venda = ?1 "
                       "UNION ALL SELECT data_hora_deletado FROM venda_item_composicao WHERE id_venda = ?1 "
                       "UNION ALL SELECT data_hora_deletado FROM venda_forma_pagamento WHERE id_venda = ?1)"),
        {*v.base.id});
    // DISTINCT keeps NULL as a value of its own, so a single unstamped row would add a second
    // result. One row could still mean that nothing was stamped, which the next check rules out.
    ASSERT_EQ(momentos.size(), 1u);
    EXPECT_FALSE(momentos.first().value(QStringLiteral("d")).isNull());
}

TEST_F(Repositorio, OverlappingSavesNeverShareANumber) {
    std::vector<int> numeros[2];
    auto salvar = [&](int lado) {
        // Each thread works through its own repository and appends only to its own vector, so the
        // test needs no lock. The vectors are read after both joins.
        const auto repo = VendaRepositoryLocal::criar();
        for (int i = 0; i < 25; ++i) {
            VendaDto v = balcao({item(QStringLiteral("p1"), 1)});
            repo->save(v);
            numeros[lado].push_back(*v.codigoVenda);
        }
    };
    std::thread a(salvar, 0), b(salvar, 1);
    a.join();
    b.join();
    std::set<int> todos(numeros[0].begin(), numeros[0].end());
    todos.insert(numeros[1].begin(), numeros[1].end());
    // A shared number would shrink the set below 50. Fifty different numbers with 50 as the
    // highest also mean that no number was skipped, as counting starts at 1.
    EXPECT_EQ(todos.size(), 50u);
    EXPECT_EQ(*todos.rbegin(), 50);
}

TEST_F(Repositorio, TheNumberIsReadOnTheInsertingTransaction) {
    // Every read of the numbering runs on the transaction that inserts the
    // sale, so no other save of the device can come between read and insert.
    int leituras = 0, foraDaTransacao = 0;
    VendaRepositoryContexto contexto;
    contexto.codigoDispositivo = [&](SqlExecutor &exec) {
        ++leituras;
        // The pointer form of dynamic_cast gives null when the executor is something other than a
        // transaction, and that is what gets counted.
        if (!dynamic_cast<Transaction *>(&exec)) ++foraDaTransacao;
        return 1;
    };
    const auto repo = VendaRepositoryLocal::criar(contexto);
    VendaDto v = balcao({item(QStringLiteral("p1"), 1)});
    repo->save(v);
    EXPECT_EQ(v.codigoVenda, 1);
    // Without this check the test would pass if the repository never asked for the device code.
    EXPECT_GT(leituras, 0);
    EXPECT_EQ(foraDaTransacao, 0);
}

TEST_F(Repositorio, ValidationMessages) {
    struct Caso {
        const char *nome;
        std::function<void(VendaDto &)> mudar;
        QString mensagem;
    };
    const std::vector<Caso> casos = {
        {"sem tipo", [](VendaDto &v) { v.tipoVenda.reset(); }, QStringLiteral("A venda deve ter algum tipo.")},
        {"balcão aberto", [](VendaDto &v) { v.dataHoraFinalizada.reset(); },
         QStringLiteral("Venda do tipo \"Negociação\" deve ser finalizada.")},
        {"balcão zerado", [](VendaDto &v) { v.valorTotal = 0; },
         QStringLiteral("O valor total da Negociação deve ser maior que zero.")},
        {"mesa finalizada zerada",
         [](VendaDto &v) {
             // balcao delivers a finished sale, so only the type and total change here, and the
             // message is the one about finishing an Atendimento.
             v.tipoVenda = EnumTipoVenda::atendimento;
             v.valorTotal = 0;
         },
         QStringLiteral("O valor total para finalizar um Atendimento deve ser maior que zero.")},
        {"pago a menos", [](VendaDto &v) { v.valorPago = 1; },
         QStringLiteral("O valor total pago deve ser maior ou igual ao valor total da Negociação.")},
        {"só percentual", [](VendaDto &v) { v.descontoPercentual = 10; },
         QStringLiteral("O desconto em percentual e o desconto em reais devem ser informados.")},
        {"percentual 100",
         [](VendaDto &v) {
             // descontoReais is missing here as in the case before, but the reply is about the
             // range of the percentage and not about giving both amounts.
             v.descontoPercentual = 100;
             v.itens[0].cancelado = true;
         },
         QStringLiteral("O desconto percentual deve ser maior ou igual a zero e menor que cem.")},
        {"reais igual ao total",
         [](VendaDto &v) {
             v.descontoPercentual = 50;
             // The total is 10, and a discount equal to it is already too much. The later case
             // with 9.99 passes, which fixes the limit as strictly below the total.
             v.descontoReais = 10;
         },
         QStringLiteral("O desconto em reais deve ser maior ou igual a zero e menor que o valor total da negociação.")},
        {"mesa com crediário",
         [](VendaDto &v) {
             v.tipoVenda = EnumTipoVenda::atendimento;
             auto f = forma(EnumFormaPagamento::crediario, 1);
             // The form is marked as deleted and the sale is refused all the same: crediario on an
             // Atendimento is rejected even when the form was removed.
             f.base.dataHoraDeletado = QDateTime::currentDateTime();
             v.pagamento.formasPagamento.push_back(f);
         },
         QStringLiteral("Não é possível realizar o pagamento de um atendimento com crediário.")},
        {"delivery sem dados", [](VendaDto &v) { v.tipoVenda = EnumTipoVenda::delivery; },
         QStringLiteral("Venda do tipo \"Delivery\" deve conter informações do Delivery.")},
        {"crediário sem cliente", [](VendaDto &v) { v.pagamento.formasPagamento[0].formaPagamento = EnumFormaPagamento::crediario; },
         QStringLiteral("É necessário salvar o cliente para realizar uma Negociação com forma de pagamento em \"Crediário\".")},
        {"crediário acima",
         [](VendaDto &v) {
             // A customer is needed first, otherwise the check for a missing customer would answer
             // in place of the one on the amount.
             v.cliente = clienteVenda(QStringLiteral("c"), QStringLiteral("Ana"));
             v.pagamento.formasPagamento[0].formaPagamento = EnumFormaPagamento::crediario;
             v.pagamento.formasPagamento[0].valor = 10.01;
         },
         QStringLiteral("O valor pago em 'Crediário' não pode ultrapassar o valor total da Negociação.")},
        {"crediário arredondado",
         [](VendaDto &v) {
             v.cliente = clienteVenda(QStringLiteral("c"), QStringLiteral("Ana"));
             v.pagamento.formasPagamento[0].formaPagamento = EnumFormaPagamento::crediario;
             // 10.004 is 10.00 to the cent, so it does not exceed the total of 10, while 10.01
             // above does. An empty message means that validation accepts the sale.
             v.pagamento.formasPagamento[0].valor = 10.004;
         },
         QString()},
        {"reais um centavo abaixo",
         [](VendaDto &v) {
             v.descontoPercentual = 50;
             // Half of 10 would be 5, yet 9.99 passes: the two discounts are each held to their
             // own range and not compared with each other.
             v.descontoReais = 9.99;
         },
         QString()},
        {"forma zerada", [](VendaDto &v) { v.pagamento.formasPagamento[0].valor = 0; },
         QStringLiteral("O valor da forma de pagamento deve ser maior que zero.")},
        {"forma sem dispositivo", [](VendaDto &v) { v.pagamento.formasPagamento[0].idDispositivo.clear(); },
         QStringLiteral("O dispositivo não foi identificado na forma de pagamento.")},
        {"item zerado", [](VendaDto &v) { v.itens[0].valorTotalLiquido = 0; },
         QStringLiteral("Valor total líquido do produto deve ser maior que zero.\nProduto: Produto p1.")},
    };
    for (const auto &c : casos) {
        // Every case starts from a fresh valid sale worth 10, so one change cannot leak into the
        // next. The case name is printed when the message differs.
        VendaDto v = balcao({item(QStringLiteral("p1"), 2)});
        c.mudar(v);
        EXPECT_EQ(falha([&] { repo_.validate(v); }), c.mensagem) << c.nome;
    }
    // Thirty days of offline contingency stop every write; twenty-nine do not.
    for (int dias : {29, 30}) {
        VendaRepositoryContexto contexto;
        // Taking dias by value gives each repository its own day count.
        contexto.diasEmContingencia = [dias] { return dias; };
        const auto repo = VendaRepositoryLocal::criar(contexto);
        const QString m = falha([&] { repo->validate(balcao({item(QStringLiteral("p1"), 1)})); });
        EXPECT_EQ(m.isEmpty(), dias == 29) << m.toStdString();
    }
}

TEST_F(Repositorio, UpdatesNeedCloudSyncUnlessDeleting) {
    VendaDto v = balcao({item(QStringLiteral("p1"), 1)});
    repo_.save(v);
    EXPECT_EQ(falha([&] { repo_.update(v); }), QStringLiteral("A negociação não pode ser alterada."));
    // The deletion date is what lets the same call through: the update that was refused a moment
    // ago now removes the sale, after which getById finds nothing and the stock of p1 reads 10.
    v.base.dataHoraDeletado = QDateTime::currentDateTime();
    repo_.update(v);
    EXPECT_FALSE(repo_.getById(v.base.id));
    EXPECT_DOUBLE_EQ(estoque(QStringLiteral("p1")), 10);
}

TEST_F(Repositorio, ReceivablesAreWrittenWithTheSaleOrNotAtAll) {
    db_->execute(QStringLiteral("INSERT INTO cliente (id_cliente, nome) VALUES ('c', 'Ana')"));
    ContaPagarReceberService contas(std::make_shared<ContaPagarReceberRepositoryLocal>(), [](const QStringList &) {
        return std::vector<VendaDto>{};
    });
    // Builds a new sale worth 10 on each call, with the single receivable that the service
    // produces for it. v is kept for the update, while w is the one meant to fail.
    auto credito = [&] { return noCrediario(balcao({item(QStringLiteral("p1"), 2)}), contas); };
    VendaDto v = credito();
    ASSERT_EQ(v.contasPagarReceber.size(), 1u);
    repo_.save(v);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM conta_pagar_receber WHERE id_venda = ?"), {*v.base.id}).toInt(), 1);
    // A receivable that cannot be stored takes the sale with it.
    VendaDto w = credito();
    // A receivable of zero cannot be stored. The failure comes while the sale is being written, so
    // the count below stays at 1 only if the whole save is rolled back.
    w.contasPagarReceber[0].valor = 0;
    EXPECT_FALSE(falha([&] { repo_.save(w); }).isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM venda")).toInt(), 1);
    // The caller's record must not look saved either: after the rollback it still has no creation
    // date.
    EXPECT_FALSE(w.base.dataHoraCriado);
    // The same on an update: the sale's change is undone with the receivable's failure.
    cloud_ = true;
    v.observacao = QStringLiteral("alterada");
    v.contasPagarReceber[0].valor = 0;
    EXPECT_FALSE(falha([&] { repo_.update(v); }).isEmpty());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT observacao FROM venda")).isNull());
    // The same object is used again after the failed update. Correcting the value is enough for
    // the sale's note and the receivable to be stored together.
    v.contasPagarReceber[0].valor = 10;
    repo_.update(v);
    EXPECT_EQ(scalar(QStringLiteral("SELECT observacao FROM venda")).toString(), QStringLiteral("alterada"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT valor FROM conta_pagar_receber")).toDouble(), 10);
}

}  // namespace

namespace {

// A sale has a settled receivable when one of its live receivables has a live
// receipt; other sales' receivables and receipts never count, read alone or
// in a list.
TEST_F(Repositorio, SettledReceivableFlagIsEachSalesOwn) {
    std::vector<VendaDto> vendas;
    for (int i = 0; i < 3; ++i) {
        vendas.push_back(balcao({item(QStringLiteral("p1"), 1)}));
        vendas.back().codigoVenda = i + 1;
        repo_.save(vendas.back());
    }
    // Writes the row by hand, so each combination of live and deleted can be set up without the
    // service. An empty QVariant binds NULL, which marks the receivable as live.
    auto conta = [&](const QString &id, const VendaDto &v, bool deletada) {
        db_->execute(QStringLiteral("INSERT INTO conta_pagar_receber (id_conta_pagar_receber, tipo_conta, positiva_negativa, valor, "
                                    "id_venda, data_hora_deletado) VALUES (?, 1, 1, 10, ?, ?)"),
                     {id, *v.base.id, deletada ? QVariant(QStringLiteral("2026-01-02T10:00:00.000")) : QVariant()});
    };
    // pagaEm is the sale at which the money came in, not necessarily the one that owns the
    // receivable. The owner is reached only through the receivable's id.
    auto recebimento = [&](const QString &conta, const VendaDto &pagaEm, bool deletado) {
        db_->execute(QStringLiteral("INSERT INTO recebimento_pagamento (id_recebimento_pagamento, id_venda, id_conta_pagar_receber, "
                                    "valor, carencia, tipo_juros, juros_percentual, juros_reais, multa_percentual, multa_reais, "
                                    "valor_liquido, valor_liquidado, data_liquidacao, data_hora_deletado) "
                                    "VALUES (?, ?, ?, 10, 0, 0, 0, 0, 0, 0, 10, 10, '2026-01-02', ?)"),
                     {generateUuidV1(), *pagaEm.base.id, conta,
                      deletado ? QVariant(QStringLiteral("2026-01-02T10:00:00.000")) : QVariant()});
    };
    // Sale 0: settled (paid at sale 2's counter). Sale 1: a receivable without
    // receipt, one with a removed receipt and a removed one with a live receipt.
    conta(QStringLiteral("c0"), vendas[0], false);
    // A query that matched receipts by their own id_venda would mark sale 2 as settled and miss
    // sale 0.
    recebimento(QStringLiteral("c0"), vendas[2], false);
    conta(QStringLiteral("c1"), vendas[1], false);
    conta(QStringLiteral("c2"), vendas[1], false);
    recebimento(QStringLiteral("c2"), vendas[1], true);
    // c1 is a live receivable and c3 has a live receipt, but they do not belong together. Testing
    // the two conditions separately would wrongly count sale 1 as settled.
    conta(QStringLiteral("c3"), vendas[1], true);
    recebimento(QStringLiteral("c3"), vendas[1], false);
    const bool esperado[] = {true, false, false};
    for (size_t i = 0; i < vendas.size(); ++i) {
        const auto lida = repo_.getById(vendas[i].base.id);
        ASSERT_TRUE(lida);
        EXPECT_EQ(lida->existeCrediarioLiquidado, esperado[i]) << "sale " << i << " alone";
    }
    auto conferir = [&](const std::vector<VendaDto> &lidas, size_t quantas, const char *como) {
        EXPECT_EQ(lidas.size(), quantas) << como;
        for (const auto &v : lidas) {
            // Lists may come in another order, so the sale is found by id. An unknown id gives an
            // index equal to the size, and the assertion stops before esperado is read out of
            // range.
            const auto i = size_t(std::find_if(vendas.begin(), vendas.end(), [&](const VendaDto &x) { return x.base.id == v.base.id; }) -
                                  vendas.begin());
            ASSERT_LT(i, vendas.size());
            EXPECT_EQ(v.existeCrediarioLiquidado, esperado[i]) << "sale " << i << " " << como;
        }
    };
    // An empty query returns all three sales, so the flag is worked out for several sales at once
    // instead of one.
    conferir(repo_.getFull(VendaConsulta{}), 3, "in the list");
    // Sales 0 and 1 are one customer's; sale 2 (where sale 0 was paid) another's.
    db_->execute(QStringLiteral("UPDATE venda SET id_cliente = 'cli', data_hora_finalizada = data_hora_criado WHERE id_venda IN (?, ?)"),
                 {*vendas[0].base.id, *vendas[1].base.id});
    // Sale 0 must stay settled in the history of its own customer although the receipt is tied to
    // a sale of a different one.
    db_->execute(QStringLiteral("UPDATE venda SET id_cliente = 'outro' WHERE id_venda = ?"), {*vendas[2].base.id});
    conferir(repo_.getVendasPorCliente(QStringLiteral("cli")), 2, "in the customer's history");
}

}  // namespace
