/*
 * Checks how store-credit sales turn into receivables, how receipts close them and how late
 * charges are worked out. The usual path is a sale built by the fixture, receivables generated
 * from its payment lines, a save inside one transaction, then a receipt that takes a receivable
 * off the open list. Being open depends on live receipts, so the order of saving, receiving and
 * undoing decides what the queries return. The late-charge table works on receipt stores alone,
 * and the last test closes and reopens the database file to go through the schema upgrade.
 */
#include "app/modules/conta_pagar_receber/services/conta_pagar_receber_service.h"
#include "app/modules/conta_pagar_receber/submodule/recebimento_pagamento/repositories/recebimento_pagamento_repository_local.h"
#include "app/modules/pdv/submodules/venda/stores/venda_auxiliares_store.h"
#include "app/shared/database/migration.h"
#include "tests/cliente/cadastros_fixture.h"
#include "tests/database_upgrade/upgrade_fixture.h"

#include <cmath>

namespace {

// The year is fixed, so the number of days between two dates is the same on every run.
QDateTime dia(int mes, int d, int h = 0, int m = 0) { return QDateTime(QDate(2026, mes, d), QTime(h, m)); }

VendaFormaPagamentoDto linha(EnumFormaPagamento forma, double valor, std::optional<QDateTime> vencimento) {
    VendaFormaPagamentoDto f;
    // A fresh id per call: building a sale twice under one sale id still gives it different
    // payment lines.
    f.base.id = generateUuidV1();
    f.formaPagamento = forma;
    f.valor = valor;
    f.vencimento = vencimento;
    return f;
}

class Contas : public CadastrosFixture {
public:
    void SetUp() override {
        CadastrosFixture::SetUp();
        ClienteRepositoryLocal().save(maria_);
    }

    // A sale (its stand-in row included) paid in cash and three store-credit lines.
    VendaDto venda(const QString &id, int dispositivo = 1) {
        BaseDtoFields b;
        b.id = id;
        VendaDto v(b, {}, 1);
        v.codigoVenda = 57;
        v.codigoDispositivo = dispositivo;
        v.dataHoraFinalizada = dia(5, 1);
        VendaClienteDto c;
        c.idCliente = maria_.fields.id;
        v.cliente = c;
        // Out of due order on purpose, with cash in between: the 10 due on 10 May stands third
        // here but must become instalment 1/3, ahead of the 30 due in June and the 20 due in July.
        v.pagamento.formasPagamento = {linha(EnumFormaPagamento::crediario, 30, dia(6, 10)),
                                       linha(EnumFormaPagamento::dinheiro, 5, std::nullopt),
                                       linha(EnumFormaPagamento::crediario, 10, dia(5, 10)),
                                       linha(EnumFormaPagamento::crediario, 20, dia(7, 10))};
        // The sale row goes in before the payment rows that carry its id.
        inserirVenda(id);
        for (const auto &f : v.pagamento.formasPagamento)
            inserirFormaPagamento(*f.base.id, id);
        return v;
    }

    // What the sale save does: reuse the open receivables or generate them.
    std::vector<ContaPagarReceberDto> salvarVenda(const VendaDto &v) {
        return db_->transaction([&](Transaction &txn) {
            // Looked up by sale alone and inside the transaction, so the check and the saves that
            // follow see the same state.
            auto contas = service_.get(std::nullopt, v.base.id, &txn);
            // An empty result has two meanings: never generated, or all received already.
            // Generation has to tell them apart and return nothing in the second case.
            if (contas.empty()) contas = service_.gerarContasReceberVenda(v, &txn);
            // The saved version replaces the generated one, so callers get the receivables as the
            // service returned them.
            for (auto &c : contas) c = service_.saveOrUpdateInTransaction(c, txn);
            return contas;
        });
    }

    // Receives one receivable in full. The sale passed in is the one taking the money, which may
    // differ from the sale that created the debt; it must be set before toDto, which builds the
    // receipt to be stored.
    void receber(const ContaPagarReceberDto &conta, const QString &idVenda) {
        auto store = RecebimentoPagamentoStoreFactory::novo(conta, TermosCrediarioDto{});
        store->idVenda = idVenda;
        RecebimentoPagamentoDto r = store->toDto();
        db_->transaction([&](Transaction &txn) { recebimentos_.saveInTransaction(r, txn); });
    }

    ClienteDto maria_ = cliente(QStringLiteral("Maria"));
    // Sales the service can find. The lookup reads this list when it is called, so a test may fill
    // it after the service is built.
    std::vector<VendaDto> vendasConhecidas_;
    // Ids with no match are simply left out of the answer. Every sale in the list needs an id,
    // since it is dereferenced without a check.
    ContaPagarReceberService service_{std::make_shared<ContaPagarReceberRepositoryLocal>(), [this](const QStringList &ids) {
                                          std::vector<VendaDto> out;
                                          for (const auto &v : vendasConhecidas_)
                                              if (ids.contains(*v.base.id)) out.push_back(v);
                                          return out;
                                      }};
    RecebimentoPagamentoRepositoryLocal recebimentos_;
};

// The document number is the device padded to three digits, the sale code, then instalment and
// total. Device 1 with code 57 gives 001.57-1/3: the total counts the three store-credit lines and
// not the cash one. Padding never cuts, so device 1234 stays whole.
TEST_F(Contas, OneReceivablePerStoreCreditLineNumberedByDueDate) {
    const auto contas = service_.gerarContasReceberVenda(venda(QStringLiteral("v1")));
    ASSERT_EQ(contas.size(), 3u);
    const std::vector<std::pair<QString, QDateTime>> esperado = {
        {QStringLiteral("001.57-1/3"), dia(5, 10)}, {QStringLiteral("001.57-2/3"), dia(6, 10)}, {QStringLiteral("001.57-3/3"), dia(7, 10)}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(contas[i].documento, esperado[i].first);
        EXPECT_EQ(contas[i].vencimento, esperado[i].second);
        EXPECT_EQ(contas[i].tipoConta, EnumTipoConta::crediario);
        EXPECT_EQ(contas[i].positivaNegativa, true);
        EXPECT_EQ(contas[i].idCliente, maria_.fields.id);
        // No creation time yet: generation only builds the receivables and leaves storing them to
        // the caller.
        EXPECT_FALSE(contas[i].fields.dataHoraCriado);
    }
    EXPECT_EQ(contas[0].valor, 10);
    EXPECT_EQ(service_.gerarContasReceberVenda(venda(QStringLiteral("v2"), 12))[0].documento, QStringLiteral("012.57-1/3"));
    EXPECT_EQ(service_.gerarContasReceberVenda(venda(QStringLiteral("v3"), 1234))[0].documento, QStringLiteral("1234.57-1/3"));
    VendaDto aVista = venda(QStringLiteral("v4"));
    aVista.pagamento.formasPagamento = {linha(EnumFormaPagamento::dinheiro, 5, std::nullopt)};
    EXPECT_TRUE(service_.gerarContasReceberVenda(aVista).empty());
}

TEST_F(Contas, ASaleSavedAgainNeverOwesTwice) {
    // Built once and reused, so the payment line ids stay the same from one save to the next.
    const VendaDto v = venda(QStringLiteral("v1"));
    const auto primeira = salvarVenda(v);
    ASSERT_EQ(primeira.size(), 3u);
    EXPECT_EQ(salvarVenda(v).front().fields.id, primeira.front().fields.id);  // the open ones are kept

    // Every instalment received (in a later sale): saving this sale again generates nothing.
    inserirVenda(QStringLiteral("v9"));
    for (const auto &c : primeira) receber(c, QStringLiteral("v9"));
    EXPECT_TRUE(service_.get(maria_.fields.id).empty());
    // Nothing is open now, so this save does reach generation, which must notice that the lines
    // were already billed.
    EXPECT_TRUE(salvarVenda(v).empty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM conta_pagar_receber")).toInt(), 3);
}

TEST_F(Contas, OpenReceivablesAndTheUndoOfADeletedSale) {
    const auto a = salvarVenda(venda(QStringLiteral("v1")));
    ClienteDto outro = cliente(QStringLiteral("Outro"));
    ClienteRepositoryLocal().save(outro);
    VendaDto vb = venda(QStringLiteral("v2"));
    // Changed only in the DTO, after the sale row was inserted: the receivables take their
    // customer from the sale object handed to the service.
    vb.cliente->idCliente = outro.fields.id;
    salvarVenda(vb);

    EXPECT_EQ(service_.get().size(), 6u);  // neither customer nor sale: everyone's
    EXPECT_EQ(service_.get(outro.fields.id).size(), 3u);
    EXPECT_EQ(service_.get(std::nullopt, QStringLiteral("v1")).size(), 3u);
    // Received under v2 although v1 owes it. Maria's open list drops from three to two, and 2/3
    // moves to the front.
    receber(a[0], QStringLiteral("v2"));
    const auto abertas = service_.get(maria_.fields.id);
    ASSERT_EQ(abertas.size(), 2u);
    EXPECT_EQ(abertas[0].documento, QStringLiteral("001.57-2/3"));  // by due date

    // This rebuilt sale has new payment line ids, so the undo has to find the receivables through
    // the sale id.
    db_->transaction([&](Transaction &txn) { service_.desfazerContasPagarReceberVenda(venda(QStringLiteral("v1")), txn); });
    EXPECT_TRUE(service_.get(maria_.fields.id).empty());
    // The received one is untouched, and open again once its receipt goes.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT data_hora_deletado FROM conta_pagar_receber WHERE id_conta_pagar_receber = ?"),
                       {*a[0].fields.id}).isNull());
    // Only the receipt is marked deleted, and that alone reopens the receivable. The count is 1
    // because the other two instalments were undone above.
    db_->execute(QStringLiteral("UPDATE recebimento_pagamento SET data_hora_deletado = '2026-05-01T00:00:00.000'"));
    EXPECT_EQ(service_.get(maria_.fields.id).size(), 1u);
}

TEST_F(Contas, OneLiveReceivablePerPaymentLineAfterTheIndexCutOff) {
    const VendaDto v = venda(QStringLiteral("v1"));
    // Generated before the save, while the sale has no stored receivables; afterwards the same
    // call would return nothing to copy.
    auto contas = service_.gerarContasReceberVenda(v);
    auto copia = contas[0];
    // A new id with the same payment line, so the refusal comes from the unique index and not from
    // a repeated key.
    copia.fields.id = generateUuidV1();
    salvarVenda(v);
    EXPECT_NE(falha([&] { service_.saveOrUpdate(copia); }), QString());

    // Rows from before the cut-off are exempt.
    db_->execute(QStringLiteral("DROP INDEX conta_pagar_receber_venda_forma_pagamento_ukey"));
    service_.saveOrUpdate(copia);
    // The cut-off lies one second ahead so that both rows just stored fall before it; otherwise
    // the duplicate pair would stop the index from being created.
    db_->execute(ContaPagarReceberRepositoryLocal::indiceUnico(QDateTime::currentDateTime().addSecs(1)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM conta_pagar_receber WHERE id_venda_forma_pagamento = ?"),
                     {*contas[0].idVendaFormaPagamento}).toInt(), 2);

    ContaPagarReceberDto semSinal = contas[1];
    semSinal.positivaNegativa.reset();
    EXPECT_EQ(falha([&] { service_.saveOrUpdate(semSinal); }), QStringLiteral("Sinal da conta não informado"));
    // The sign is put back first, so the next refusal can only come from the zero value.
    semSinal.positivaNegativa = true;
    semSinal.valor = 0;
    EXPECT_EQ(falha([&] { service_.saveOrUpdate(semSinal); }), QStringLiteral("O valor da conta deve ser maior que zero"));
}

TEST_F(Contas, InstalmentsOfUnfinishedSalesCannotBeChosen) {
    VendaDto aberta = venda(QStringLiteral("v1"));
    aberta.dataHoraFinalizada.reset();
    // Keeps the finish date that venda() sets, so it is the delivery status that gets it refused.
    VendaDto delivery = venda(QStringLiteral("v2"));
    delivery.tipoVenda = EnumTipoVenda::delivery;
    delivery.delivery = VendaDelivery{};
    delivery.delivery->status = EnumDeliveryPedidoStatus::saiuParaEntrega;
    VendaDto pronta = venda(QStringLiteral("v3"));
    vendasConhecidas_ = {aberta, delivery, pronta};

    const auto contaDe = [&](const VendaDto &v) { return service_.gerarContasReceberVenda(v).front(); };
    // One unfinished sale is enough to refuse the whole selection, even next to a valid one.
    EXPECT_EQ(falha([&] { service_.validarContasPagarReceberSelecionadas({contaDe(pronta), contaDe(aberta)}); }),
              QStringLiteral("Não é possível selecionar um recebimento de uma negociação não finalizada.\nRecebimento: 001.57-1/3."));
    EXPECT_EQ(falha([&] { service_.validarContasPagarReceberSelecionadas({contaDe(delivery)}); }),
              QStringLiteral("Não é possível selecionar um recebimento de um delivery não finalizado.\nRecebimento: 001.57-1/3."));
    // Tied to no sale, so there is nothing to look up and it passes.
    ContaPagarReceberDto semVenda;
    semVenda.documento = QStringLiteral("avulsa");
    EXPECT_EQ(falha([&] { service_.validarContasPagarReceberSelecionadas({contaDe(pronta), semVenda}); }), QString());
}

TEST(FineAndInterest, WorkedExampleAndEdgeCases) {
    struct Caso {
        const char *nome;
        EnumTipoJuros tipo;
        double juros, multa;
        int carencia;
        QDateTime vencimento, momento;
        double multaReais, jurosReais;
    };
    // Due at 14:30 so that times earlier in the day show that days are counted by date: 13 March
    // 10:00 is three days late, and 100 at 2% a month gives 100 * 0.02 * 3 / 30 = 0.20.
    const QDateTime venc = dia(3, 10, 14, 30);
    // Rates are percent per 30 days. Fifteen days at 2% give 1.00 simple, and compound 100 *
    // (1.02^0.5 - 1) = 0.995 also rounds to 1.00. The 45-day row is where compounding shows: 4.53
    // against 4.50 simple.
    const std::vector<Caso> casos = {
        {"worked example", EnumTipoJuros::simples, 2, 2, 3, venc, dia(3, 25, 15), 2.00, 1.00},
        {"compound", EnumTipoJuros::composto, 2, 2, 3, venc, dia(3, 25, 15), 2.00, 1.00},
        {"inside the grace days", EnumTipoJuros::simples, 2, 2, 3, venc, dia(3, 12, 23), 0, 0},
        {"just past the grace days", EnumTipoJuros::simples, 2, 2, 3, venc, dia(3, 13, 10), 2.00, 0.20},
        {"due today, no grace", EnumTipoJuros::simples, 2, 2, 0, venc, dia(3, 10, 10), 2.00, 0},
        {"45 days, compound 3%", EnumTipoJuros::composto, 3, 0, 0, venc, dia(4, 24, 12), 0,
         std::round(100 * (std::pow(1.03, 1.5) - 1) * 100) / 100},
        {"grace 5 from 1 June", EnumTipoJuros::simples, 3, 1, 5, dia(6, 1), dia(6, 6, 0, 1), 1.00, 0.50},
    };
    for (const auto &c : casos) {
        ContaPagarReceberDto conta;
        conta.valor = 100;
        conta.vencimento = c.vencimento;
        TermosCrediarioDto termos{c.carencia, c.tipo, c.juros, c.multa};
        auto s = RecebimentoPagamentoStoreFactory::novo(conta, termos);
        // The amounts follow the settlement moment, so it is set before any of them is read.
        s->dataLiquidacao = c.momento;
        EXPECT_DOUBLE_EQ(s->multaReais(), c.multaReais) << c.nome;
        EXPECT_DOUBLE_EQ(s->jurosReais(), c.jurosReais) << c.nome;
        EXPECT_DOUBLE_EQ(s->valorLiquido(), 100 + c.multaReais + c.jurosReais) << c.nome;
        const auto d = s->toDto();
        EXPECT_DOUBLE_EQ(d.valorLiquido, s->valorLiquido()) << c.nome;
        // A stored receipt gives the same amounts again.
        EXPECT_DOUBLE_EQ(RecebimentoPagamentoStoreFactory::fromDto(d)->valorLiquido(), d.valorLiquido) << c.nome;
    }
    // Overdue by calendar date: grace 5 from 1 June is overdue on 7 June, not on 6 June.
    ContaPagarReceberDto conta;
    conta.valor = 100;
    conta.vencimento = dia(6, 1);
    // isVencida turns true one day after the charges of the last table row begin, so neither can
    // be derived from the other.
    auto s = RecebimentoPagamentoStoreFactory::novo(conta, TermosCrediarioDto{5, EnumTipoJuros::simples, 0, 0});
    EXPECT_FALSE(s->isVencida(QDate(2026, 6, 6)));
    EXPECT_TRUE(s->isVencida(QDate(2026, 6, 7)));
    // Made now: received, nothing active, all of it rescheduled until payments are allotted.
    EXPECT_TRUE(s->isLiquidado());
    EXPECT_EQ(s->valorAtivo(), 0);
    EXPECT_DOUBLE_EQ(s->valorReparcelado(), s->valorLiquido());
}

}  // namespace

namespace {

TEST_F(Contas, AFileFromBeforeTheIndexGetsItOnUpgradeKeepingItsRows) {
    const VendaDto v = venda(QStringLiteral("v1"));
    auto contas = service_.gerarContasReceberVenda(v);
    db_->execute(QStringLiteral("DROP INDEX conta_pagar_receber_venda_forma_pagamento_ukey"));
    service_.saveOrUpdate(contas[0]);
    auto repetida = contas[0];
    // Cleared base fields and a new id make this a second row for the same payment line, as an old
    // file could hold.
    repetida.fields = BaseDtoFields{};
    repetida.fields.id = generateUuidV1();
    service_.saveOrUpdate(repetida);
    // The test's handle and the helper's connection are both let go before the file is opened
    // directly.
    db_.reset();
    SQFLiteHelper::closeDb();
    {
        // The block closes this raw connection before the helper opens the file again.
        SqlConnection raw(SQFLiteHelper::getPath());
        upgrade::downgradeTo(raw, 106);
        // SQLite keeps this number in the file; the next open reads 106 and runs the later
        // migrations.
        raw.execute(QStringLiteral("PRAGMA user_version = 106"));
    }
    db_ = SQFLiteHelper::getDb();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = "
                                    "'conta_pagar_receber_venda_forma_pagamento_ukey'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM conta_pagar_receber")).toInt(), 2);
    // Only rows created after the upgrade are held to one per payment line.
    for (int i = 0; i < 2; ++i) {
        auto nova = contas[0];
        nova.fields = BaseDtoFields{};
        nova.fields.id = generateUuidV1();
        // The first new row is accepted despite the two older ones for the same line, since those
        // lie outside the index; the second collides with the first.
        EXPECT_EQ(falha([&] { service_.saveOrUpdate(nova); }).isEmpty(), i == 0) << i;
    }
}

}  // namespace
