/*
 * Exercises a sale service against a local database, with fakes in place of the cloud and the
 * fiscal note. The fixture forces connectivity on and adds one client; the tests then set the
 * cloud, device or till state, save, delete or cancel sales, and compare the returned record, the
 * calls the fakes caught and the rows left in the tables. Checks and remote calls are expected to
 * come before local storage, so a refused operation leaves the counts of sales and receivables as
 * they were.
 */
#include "tests/venda/venda_fakes.h"

namespace {

class Servico : public VendaBanco {
public:
    void SetUp() override {
        // The base set-up runs first because the insert below needs db_. The client id 'c' is the
        // one credito() puts on its sale.
        VendaBanco::SetUp();
        ConnectivityUtils::setOnlineForTesting(true);
        db_->execute(QStringLiteral("INSERT INTO cliente (id_cliente, nome) VALUES ('c', 'Ana')"));
    }
    void TearDown() override {
        // nullopt lifts the forced state; otherwise a test that ended offline would hand that
        // setting to the tests after it in the same process.
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
        VendaBanco::TearDown();
    }
    // Deletion is a timestamp on the row, so a deleted sale stays in the table and is left out of
    // this count.
    int vendas() { return scalar(QStringLiteral("SELECT COUNT(*) FROM venda WHERE data_hora_deletado IS NULL")).toInt(); }
    // Turns the first payment form of a counter sale into store credit with its own id and a due
    // date of 5 April 2026, which makes a save create one receivable.
    static VendaDto credito() {
        VendaDto v = balcao({item(QStringLiteral("p1"), 2)});
        v.cliente = clienteVenda(QStringLiteral("c"), QStringLiteral("Ana"));
        v.codigoDispositivo = 1;
        auto &f = v.pagamento.formasPagamento[0];
        f.formaPagamento = EnumFormaPagamento::crediario;
        f.base.id = generateUuidV1();
        f.vencimento = QDateTime(QDate(2026, 4, 5), QTime(0, 0));
        return v;
    }

    std::shared_ptr<NuvemFalsa> nuvem_ = std::make_shared<NuvemFalsa>();
    std::shared_ptr<NotaFalsa> nota_ = std::make_shared<NotaFalsa>();
    // The callback answers with no sales whatever list it is given.
    std::shared_ptr<ContaPagarReceberService> contas_ = std::make_shared<ContaPagarReceberService>(
        std::make_shared<ContaPagarReceberRepositoryLocal>(), [](const QStringList &) { return std::vector<VendaDto>{}; });
    // Members are initialised in declaration order, so the service must stay below the objects it
    // takes. The tests hold pointers to the same fakes, to steer them and to read what reached
    // them.
    VendaService service_{VendaService::Dependencias(VendaRepositoryLocal::criar(), contas_, nota_, nuvem_)};
};

TEST_F(Servico, NumbersVersionsAndReceivablesOfASave) {
    VendaDto v = service_.saveOrUpdate(credito());
    EXPECT_EQ(v.codigoVenda, 1);
    EXPECT_EQ(v.versao, 1);
    ASSERT_EQ(v.contasPagarReceber.size(), 1u);
    EXPECT_EQ(scalar(QStringLiteral("SELECT id_venda FROM conta_pagar_receber")).toString(), *v.base.id);
    // Saved again: same number, same version, the open receivable kept.
    cloud_ = true;  // a stored counter sale changes only with cloud sync on
    v = service_.saveOrUpdate(v);
    EXPECT_EQ(v.codigoVenda, 1);
    EXPECT_EQ(v.versao, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM conta_pagar_receber")).toInt(), 1);
    EXPECT_TRUE(nuvem_->chamadas.isEmpty());  // counter sales never go online
    // A table sale's version rises with each save.
    cloud_ = false;
    VendaDto m = mesa({item(QStringLiteral("p1"), 1)});
    // Of these two payment orders, the save turns the imported one into a finalised one and leaves
    // the cancelled one alone.
    m.ordensPagamento.resize(2);
    m.ordensPagamento[0].status = EnumStatusOrdemPagamento::importada;
    m.ordensPagamento[1].status = EnumStatusOrdemPagamento::cancelada;
    m = service_.saveOrUpdate(m);
    // A table sale comes back from its first save at version 2, where the counter sale stayed at
    // 1. Both kinds draw on one number sequence: the counter sale took 1, this one gets 2.
    EXPECT_EQ(m.versao, 2);
    EXPECT_EQ(m.codigoVenda, 2);
    EXPECT_EQ(m.ordensPagamento[0].status, EnumStatusOrdemPagamento::finalizada);
    EXPECT_EQ(m.ordensPagamento[1].status, EnumStatusOrdemPagamento::cancelada);
}

TEST_F(Servico, TableSalesGoToTheCloudFirst) {
    cloud_ = true;
    VendaDto m = mesa({item(QStringLiteral("p1"), 1)});
    m.itens[0].operador = VendaOperador{QStringLiteral("op"), QStringLiteral("Rui")};
    m = service_.saveOrUpdate(m);
    // The first save of a table sale is a POST and the second one, further down, a PUT, so the
    // service must tell a new sale from one the cloud already has.
    EXPECT_EQ(nuvem_->chamadas, QStringList{QStringLiteral("POST")});
    EXPECT_EQ(nuvem_->enviadas[0].codigoVenda, 1);  // numbered before the cloud sees it
    // This text comes from the fake's answer, and the query below shows that the answer is what
    // gets stored. The operator's name has to survive that exchange.
    EXPECT_EQ(m.observacao, QStringLiteral("da nuvem"));
    EXPECT_EQ(m.itens[0].operador->nome, QStringLiteral("Rui"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT observacao FROM venda")).toString(), QStringLiteral("da nuvem"));
    m = service_.saveOrUpdate(m);
    EXPECT_EQ(nuvem_->chamadas.last(), QStringLiteral("PUT"));

    // Offline, or a refusal of the cloud (4xx, 5xx): nothing stored.
    for (int caso = 0; caso < 2; ++caso) {
        // Case 0 is offline; case 1 is online with a cloud that fails. Both must raise an error
        // and leave the count at the one sale stored above.
        ConnectivityUtils::setOnlineForTesting(caso == 1);
        if (caso == 1) nuvem_->falhar = QStringLiteral("Erro 500 na nuvem");
        EXPECT_FALSE(falha([&] { service_.saveOrUpdate(mesa({item(QStringLiteral("p1"), 1)})); }).isEmpty());
        EXPECT_EQ(vendas(), 1);
    }
}

TEST_F(Servico, DeletionSendsOneDeletionTimeForSaleAndChildren) {
    cloud_ = true;
    VendaDto m = service_.saveOrUpdate(mesa({item(QStringLiteral("p1"), 1), item(QStringLiteral("p2"), 1)}));
    service_.deleteVenda(m);
    // The last record sent is the one from deleteVenda. This refers into the fake's list, so a
    // call that adds to that list must not come before its last use.
    const VendaDto &enviada = nuvem_->enviadas.back();
    ASSERT_TRUE(enviada.base.dataHoraDeletado);
    for (const auto &i : enviada.itens) EXPECT_EQ(i.base.dataHoraDeletado, enviada.base.dataHoraDeletado);
    EXPECT_EQ(vendas(), 0);
    EXPECT_DOUBLE_EQ(estoque(QStringLiteral("p1")), 10);
}

TEST_F(Servico, DeliveryStatusPatch) {
    cloud_ = true;
    VendaDto d = balcao({item(QStringLiteral("p1"), 1)});
    d.tipoVenda = EnumTipoVenda::delivery;
    // No row has this id, so even after the patch has gone out the local update touches nothing
    // and ends in an error.
    d.base.id = QStringLiteral("sem-linha");
    d.delivery = VendaDelivery{};
    d.delivery->status = EnumDeliveryPedidoStatus::finalizado;
    d.dataHoraFinalizada.reset();
    // Finalised order of an open sale: refused before anything is sent.
    EXPECT_EQ(falha([&] { service_.updateStatusPedidoDelivery(d); }),
              QStringLiteral("É necessário finalizar a venda antes de finalizar o pedido delivery."));
    EXPECT_TRUE(nuvem_->chamadas.isEmpty());
    d.delivery->status.reset();
    nuvem_->ultima = d;
    EXPECT_EQ(falha([&] { service_.updateStatusPedidoDelivery(d); }), QStringLiteral("Nenhum registro atualizado."));
    // Each path starts with a position in Ids, so the same sale id is repeated once per operation.
    // The cleared status is sent as an explicit null instead of being left out.
    EXPECT_EQ(nuvem_->patch.dump(),
              R"({"Ids":["sem-linha","sem-linha","sem-linha"],"JsonPatchDocument":[{"op":"replace","path":"0/Versao","value":2},)"
              R"({"op":"replace","path":"1/DeliveryStatus","value":null},{"op":"replace","path":"2/DeliveryStatusDataHora","value":null}]})");
    cloud_ = false;
    ConnectivityUtils::setOnlineForTesting(false);
    // With cloud sync off the call gets as far as the local update while offline, so this path
    // does not depend on connectivity.
    EXPECT_EQ(falha([&] { service_.updateStatusPedidoDelivery(d); }), QStringLiteral("Nenhum registro atualizado."));
}

TEST_F(Servico, ClosingServicesIntoOneSale) {
    cloud_ = true;
    VendaDto a = service_.saveOrUpdate(mesa({item(QStringLiteral("p1"), 1)}));
    VendaDto b = service_.saveOrUpdate(mesa({item(QStringLiteral("p2"), 1)}));
    VendaDto unica = mesa({item(QStringLiteral("p1"), 1), item(QStringLiteral("p2"), 1)});
    // With this flag and the list of sales to absorb, the save makes the closing call. Sales a and
    // b go out already marked as deleted, and of three sales one stays open.
    unica.finalizacaoAtendimentos = true;
    unica = service_.saveOrUpdate(unica, {a, b});
    EXPECT_EQ(nuvem_->chamadas.last(), QStringLiteral("finalizarAtendimentos"));
    EXPECT_EQ(nuvem_->finalizacao->vendasADeletar.size(), 2u);
    EXPECT_TRUE(nuvem_->finalizacao->vendasADeletar[0].base.dataHoraDeletado);
    EXPECT_EQ(vendas(), 1);
    EXPECT_EQ(repo_.getById(unica.base.id)->itens.size(), 2u);
    // A failed post stores nothing.
    nuvem_->falhar = QStringLiteral("Erro 400");
    VendaDto outra = mesa({item(QStringLiteral("p1"), 1)});
    outra.finalizacaoAtendimentos = true;
    // With the post refused, outra is not stored and unica, the sale it would absorb, is not
    // deleted, so the count stays at 1.
    EXPECT_EQ(falha([&] { service_.saveOrUpdate(outra, {unica}); }), QStringLiteral("Erro 400"));
    EXPECT_EQ(vendas(), 1);
}

TEST_F(Servico, CancellationRefusesWhatTheDeletionWouldBeforeTheNote) {
    VendaDto v = credito();
    v.idNotaFiscal = QStringLiteral("nota");
    v = service_.saveOrUpdate(v);
    deviceId_ = QStringLiteral("outro");
    EXPECT_EQ(falha([&] { service_.cancelar(v); }), QStringLiteral("Não é possível excluir uma venda de outro dispositivo."));
    deviceId_ = dispositivo();
    // A till opened at 08:00 on 1 April makes v a sale of an earlier, closed one. Both refusals
    // must come before the note is touched, or the note would be cancelled while its sale stayed.
    abrirCaixa(QStringLiteral("2026-04-01T08:00:00.000"));
    EXPECT_EQ(falha([&] { service_.cancelar(v); }), QStringLiteral("Não é possível excluir uma venda de um caixa já fechado."));
    EXPECT_EQ(nota_->cancelamentos, 0);
    EXPECT_EQ(vendas(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM conta_pagar_receber WHERE data_hora_deletado IS NULL")).toInt(), 1);

    // A note the authority does not cancel leaves everything as it was.
    VendaDto w = credito();
    w.idNotaFiscal = QStringLiteral("nota-2");
    // Finalised on 2 April, after the till was opened, so w passes the check that stopped v and
    // the outcome rests on the note.
    w.dataHoraFinalizada = QDateTime(QDate(2026, 4, 2), QTime(9, 0));
    w = service_.saveOrUpdate(w);
    nota_->autorizar = false;
    // A note that is not cancelled raises no error here; it shows in the sale still being there, v
    // and w making 2.
    service_.cancelar(w);
    EXPECT_EQ(vendas(), 2);
    nota_->autorizar = true;
    service_.cancelar(w);
    EXPECT_EQ(vendas(), 1);
    // The receivable left is that of v; the one of w went with its sale.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM conta_pagar_receber WHERE data_hora_deletado IS NULL")).toInt(), 1);
    EXPECT_EQ(falha([&] { service_.cancelar(VendaDto(BaseDtoFields{}, {}, 1)); }), QStringLiteral("Negociação não cadastrada."));
}

TEST_F(Servico, ChecksBeforeFinalising) {
    // The cases change a counter sale that is otherwise accepted. An empty message means
    // validarVenda must raise no error, and nome labels a failed case.
    struct Caso {
        const char *nome;
        std::function<void(VendaDto &)> mudar;
        QString mensagem;
    };
    const std::vector<Caso> casos = {
        {"cartão acima",
         [](VendaDto &v) {
             v.pagamento.formasPagamento[0].formaPagamento = EnumFormaPagamento::cartaoCredito;
             v.pagamento.formasPagamento[0].valor = 10.01;
         },
         QStringLiteral("O valor pago em \"Cartão\" não pode ultrapassar o valor total da negociação.")},
        {"cartão arredondado",
         [](VendaDto &v) {
             v.pagamento.formasPagamento[0].formaPagamento = EnumFormaPagamento::cartaoCredito;
             // The sale comes to 10.00. 10.004 rounds to that at two decimals and passes, while
             // 10.01 in the case above is one cent over.
             v.pagamento.formasPagamento[0].valor = 10.004;
         },
         QString()},
        {"ordem pendente", [](VendaDto &v) { v.ordensPagamento = {VendaOrdemPagamentoDto{}}; },
         QStringLiteral("Existem ordens de pagamento pendentes na negociação.")},
        {"relógio uma hora antes",
         [](VendaDto &v) {
             v.base.dataHoraCriado = QDateTime(QDate(2026, 3, 5), QTime(10, 0));
             // Exactly one hour before creation is still accepted; one second more, 8:59:59 in the
             // next case, is refused.
             v.dataHoraFinalizada = QDateTime(QDate(2026, 3, 5), QTime(9, 0));
         },
         QString()},
        {"relógio antes demais",
         [](VendaDto &v) {
             v.base.dataHoraCriado = QDateTime(QDate(2026, 3, 5), QTime(10, 0));
             v.dataHoraFinalizada = QDateTime(QDate(2026, 3, 5), QTime(8, 59, 59));
         },
         QStringLiteral("A data e hora do dispositivo estão anteriores à data e hora de criação da venda (registrada em "
                        "2026-03-05 10:00:00). Verifique se estão corretas. É permitida uma diferença de até 1 hora.")},
    };
    for (const auto &c : casos) {
        VendaDto v = balcao({item(QStringLiteral("p1"), 2)});
        c.mudar(v);
        EXPECT_EQ(falha([&] { service_.validarVenda(v); }), c.mensagem) << c.nome;
    }
}

TEST_F(Servico, ACounterSaleStoredWhileTheCloudNumbersATableSaleGetsItsOwnNumber) {
    cloud_ = true;
    service_.saveOrUpdate(balcao({item(QStringLiteral("p1"), 1)}));  // number 1
    std::optional<VendaDto> balcaoDurante;
    // The fake runs this during the table sale's request, when that sale has its number but is not
    // stored yet. The counter sale must step over the held 2 and take 3; going by the stored sales
    // alone would give 2 to both.
    nuvem_->durante = [&] {
        nuvem_->durante = nullptr;
        balcaoDurante = service_.saveOrUpdate(balcao({item(QStringLiteral("p2"), 1)}));
    };
    const VendaDto m = service_.saveOrUpdate(mesa({item(QStringLiteral("p1"), 1)}));
    ASSERT_TRUE(balcaoDurante);
    EXPECT_EQ(nuvem_->enviadas[0].codigoVenda, 2);
    EXPECT_EQ(m.codigoVenda, 2);
    EXPECT_EQ(balcaoDurante->codigoVenda, 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT codigo_venda) FROM venda")).toInt(), 3);
    // Once stored, the held number is released: the next sale follows the stored ones.
    EXPECT_EQ(service_.saveOrUpdate(balcao({item(QStringLiteral("p1"), 1)})).codigoVenda, 4);
}

TEST_F(Servico, ReceivablesAndSaleAreDeletedTogether) {
    VendaDto v = service_.saveOrUpdate(credito());
    auto contasVivas = [&] {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM conta_pagar_receber WHERE data_hora_deletado IS NULL")).toInt();
    };
    ASSERT_EQ(contasVivas(), 1);
    // The deletion trigger refuses a sale of another device: the receivable stays with the sale.
    deviceId_ = QStringLiteral("outro");
    // Two tables are involved: if the receivable were marked as deleted on its own before the sale
    // was refused, a standing sale would lose its debt.
    EXPECT_FALSE(falha([&] { service_.deleteVenda(v); }).isEmpty());
    EXPECT_EQ(vendas(), 1);
    EXPECT_EQ(contasVivas(), 1);
    deviceId_ = dispositivo();
    service_.deleteVenda(v);
    EXPECT_EQ(vendas(), 0);
    EXPECT_EQ(contasVivas(), 0);
}

}  // namespace
