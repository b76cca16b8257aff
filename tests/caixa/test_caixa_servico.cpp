/*
 * Exercises the till service and its repositories: opening, closing, totals, neighbouring tills,
 * deletion rules and repair of a device with two open tills. Most tests use the shared fixture,
 * act through the service or store rows directly to reach states that the service refuses to
 * create, and then check both the returned objects and the stored rows. kEste is the device the
 * program runs as, and kOutro shows that another device's rows stay out. One test needs no
 * database, and the last one starts the whole program to check the real bindings.
 */
#include "tests/caixa/caixa_fixture.h"

#include "app/modules/pdv/submodules/fechamento_caixa/services/i_fechamento_caixa_service.h"
#include "app/shared/exceptions/app_exception.h"
#include "platform/modular/modular.h"
#include "tests/support/root_app.h"

#include <thread>

namespace {

// Reads the clock on each call, so two calls with the same argument differ slightly. A test that
// needs the same instant twice keeps it in a variable.
QDateTime agoraMenos(int minutos) { return QDateTime::currentDateTime().addSecs(-60 * minutos); }

// The result refers to an element inside c, so c has to outlive it. A missing payment kind throws
// and fails the test, which keeps it apart from a kind that is present with a total of 0.
const FechamentoCaixaFormaPagamentoDto &total(const FechamentoCaixaDto &c, EnumFormaPagamento f) {
    for (const auto &t : c.fechamentoCaixaFormaPagamentos)
        if (t.formaPagamento == f) return t;
    throw std::runtime_error("sem total");
}

// Turns a refusal into text that can be compared. Only AppException is caught, so an exception of
// another type escapes and fails the test. The marker for no error makes a refusal that did not
// happen readable in the failure output.
template <class F>
QString mensagemDe(F &&f) {
    try {
        f();
    } catch (const AppException &e) {
        return e.message();
    }
    return QStringLiteral("<sem erro>");
}

}  // namespace

using Caixa = CaixaFixture;

TEST_F(Caixa, DeviceWithoutTillsHasNoCurrentTillAndOpensTheFirst) {
    EXPECT_FALSE(service->getCurrent(kEste));
    EXPECT_FALSE(service->temCaixaAberto(kEste));
    EXPECT_EQ(mensagemDe([&] { service->validarCaixaAberto(); }),
              QStringLiteral("Não é possível realizar esta operação com o caixa fechado."));
    EXPECT_EQ(mensagemDe([&] { service->fecharCaixa(kEste); }), QStringLiteral("Não foi possível busca informações do caixa."));

    // The refusals above need a device without a till, so the first opening comes only here.
    const auto aberto = service->abrirCaixa(kEste, 0, QDateTime::currentDateTime());
    EXPECT_TRUE(service->temCaixaAberto(kEste));
    EXPECT_NO_THROW(service->validarCaixaAberto());
    // A float of 0 stores no deposit; the cash summary still has its three lines.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM suprimento")).toInt(), 0);
    const auto atual = service->getCurrent(kEste);
    ASSERT_TRUE(atual);
    EXPECT_EQ(atual->fields.id, aberto.fields.id);
    // The cash entry exists with a value of 0; total() would throw if it were left out.
    EXPECT_DOUBLE_EQ(total(*atual, EnumFormaPagamento::dinheiro).valor, 0);
    EXPECT_EQ(atual->operacoesEmDinheiroSomadas().size(), 3u);
    EXPECT_EQ(mensagemDe([&] { service->abrirCaixa(kEste, 10, QDateTime::currentDateTime()); }),
              QStringLiteral("Já existe um caixa aberto."));
}

TEST_F(Caixa, CashAndCreditTotalsOfAnOpenTill) {
    // The float is stored as a deposit. Cash is therefore 100 + 50 - 10 - 30 + 20 = 130, credit is
    // 90 + 40 + 25 = 155, and together they make 285.
    service->abrirCaixa(kEste, 100, agoraMenos(60));
    vendas->add(EnumFormaPagamento::dinheiro, 50, agoraMenos(50), kEste);
    vendas->add(EnumFormaPagamento::dinheiro, -10, agoraMenos(50), kEste);  // change of that sale
    sangria(-30, agoraMenos(40));
    suprimento(20, agoraMenos(30));
    vendas->add(EnumFormaPagamento::cartaoCredito, 90, agoraMenos(20), kEste, EnumFormaPagamentoCartaoCredito::parcelado, 3);
    vendas->add(EnumFormaPagamento::cartaoCredito, 40, agoraMenos(20), kEste, EnumFormaPagamentoCartaoCredito::aVista, 1);
    vendas->add(EnumFormaPagamento::cartaoCredito, 25, agoraMenos(20), kEste, EnumFormaPagamentoCartaoCredito::indefinido);
    // Other devices and earlier times do not count.
    vendas->add(EnumFormaPagamento::dinheiro, 999, agoraMenos(20), kOutro);
    // Recorded an hour before the opening, so it belongs to no part of this till's period. The
    // amounts of 999 would be obvious in a total if they leaked in.
    sangria(-999, agoraMenos(120));
    suprimento(999, agoraMenos(20), kOutro);
    // A cancelled withdrawal no longer counts.
    auto cancelada = sangria(-5, agoraMenos(10));
    sangriaRepo->deleteRecord(cancelada);

    const auto c = service->getCurrent(kEste);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->fechamentoCaixaFormaPagamentos.size(), 8u);
    EXPECT_DOUBLE_EQ(total(*c, EnumFormaPagamento::dinheiro).valor, 130);
    EXPECT_DOUBLE_EQ(total(*c, EnumFormaPagamento::cartaoCredito).valor, 155);
    EXPECT_DOUBLE_EQ(c->valorTotal(), 285);
    // All eight kinds are present in the service's own order, including those without any
    // movement.
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(c->fechamentoCaixaFormaPagamentos[i].formaPagamento, FechamentoCaixaService::formasPagamento()[i]);

    struct Linha {
        TipoOperacaoFechamentoCaixaEnum tipo;
        double valor;
        const char *descricao;
    };
    // One line per kind of operation, in a fixed order. The float and the later deposit merge into
    // 100 + 20 = 120, and the sale and its change into 50 - 10 = 40.
    const std::vector<Linha> dinheiro{{TipoOperacaoFechamentoCaixaEnum::suprimento, 120, "Suprimento"},
                                      {TipoOperacaoFechamentoCaixaEnum::sangria, -30, "Sangria"},
                                      {TipoOperacaoFechamentoCaixaEnum::venda, 40, "Negociação"}};
    const auto somadas = c->operacoesEmDinheiroSomadas();
    ASSERT_EQ(somadas.size(), dinheiro.size());
    for (size_t i = 0; i < dinheiro.size(); ++i) {
        EXPECT_EQ(somadas[i].tipo, dinheiro[i].tipo) << i;
        EXPECT_DOUBLE_EQ(somadas[i].valor, dinheiro[i].valor) << i;
        EXPECT_EQ(somadas[i].getDescricao(), QString::fromUtf8(dinheiro[i].descricao)) << i;
    }
    // The groups come in a fixed order too: the sale in instalments was recorded first but is
    // listed second.
    const auto credito = c->operacoesCartaoCreditoSomadas();
    ASSERT_EQ(credito.size(), 3u);
    EXPECT_EQ(credito[0].tipoCartaoCredito, EnumFormaPagamentoCartaoCredito::aVista);
    EXPECT_DOUBLE_EQ(credito[0].valor, 40);
    EXPECT_EQ(credito[1].tipoCartaoCredito, EnumFormaPagamentoCartaoCredito::parcelado);
    EXPECT_DOUBLE_EQ(credito[1].valor, 90);
    EXPECT_EQ(credito[2].tipoCartaoCredito, EnumFormaPagamentoCartaoCredito::indefinido);
    EXPECT_DOUBLE_EQ(credito[2].valor, 25);
}

TEST_F(Caixa, ClosingStoresEightTotalsAndASecondCloseIsRefused) {
    service->abrirCaixa(kEste, 100, agoraMenos(60));
    vendas->add(EnumFormaPagamento::pix, 12.5, agoraMenos(30), kEste);
    const auto fechado = service->fecharCaixa(kEste);
    ASSERT_TRUE(fechado.dataFechamento);
    // Wrapped in a list because it is bound to the placeholder of the queries below.
    const QVariantList id{*fechado.fields.id};
    const QString linhas = QStringLiteral("SELECT COUNT(*) FROM fechamento_caixa_forma_pagamento WHERE id_fechamento_caixa = ?");
    // A row is written for each payment kind, although only cash and pix had any movement.
    EXPECT_EQ(scalar(linhas, id).toInt(), 8);
    const QVariant fechamento = scalar(QStringLiteral("SELECT data_fechamento FROM fechamento_caixa WHERE id_fechamento_caixa = ?"), id);

    // Later operations of the period do not change the stored totals.
    vendas->add(EnumFormaPagamento::pix, 1000, agoraMenos(20), kEste);
    // A sum made afresh would give 12.5 + 1000 = 1012.5 for pix. The 12.5 shows that a closed till
    // is read from its stored rows.
    const auto depois = service->getCurrent(kEste);
    ASSERT_TRUE(depois);
    ASSERT_EQ(depois->fechamentoCaixaFormaPagamentos.size(), 8u);
    EXPECT_DOUBLE_EQ(total(*depois, EnumFormaPagamento::dinheiro).valor, 100);
    EXPECT_DOUBLE_EQ(total(*depois, EnumFormaPagamento::pix).valor, 12.5);

    // The refused second close must leave no trace: still eight rows, and the closing date equal
    // to the one read before.
    EXPECT_EQ(mensagemDe([&] { service->fecharCaixa(kEste); }), QStringLiteral("O caixa já está fechado."));
    EXPECT_EQ(scalar(linhas, id).toInt(), 8);
    EXPECT_EQ(scalar(QStringLiteral("SELECT data_fechamento FROM fechamento_caixa WHERE id_fechamento_caixa = ?"), id), fechamento);
}

TEST_F(Caixa, ClosingRefusals) {
    // The till is stored directly for the other device, as the service is running as kEste. The
    // second case stores one that opens tomorrow, so closing it now would come before its opening.
    caixa(agoraMenos(10), std::nullopt, kOutro);
    EXPECT_EQ(mensagemDe([&] { service->fecharCaixa(kOutro); }), QStringLiteral("Não é possível fechar o caixa de outro dispositivo."));
    caixa(QDateTime::currentDateTime().addDays(1));
    EXPECT_EQ(mensagemDe([&] { service->fecharCaixa(kEste); }), QStringLiteral("A data de fechamento é anterior a de abertura."));
}

TEST_F(Caixa, RacingOpeningsLeaveOneOpenTill) {
    for (int rodada = 0; rodada < 5; ++rodada) {
        // Two threads write these counters, so they have to be atomic. Exactly one thread may open
        // the till and the other must be refused with an AppException; an exception of another
        // type would leave the thread and end the process.
        std::atomic<int> abertos{0}, recusados{0};
        auto abrir = [&] {
            try {
                service->abrirCaixa(kEste, 10, QDateTime::currentDateTime());
                ++abertos;
            } catch (const AppException &) {
                ++recusados;
            }
        };
        std::thread a(abrir), b(abrir);
        a.join();
        b.join();
        EXPECT_EQ(abertos.load(), 1);
        EXPECT_EQ(recusados.load(), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM fechamento_caixa WHERE data_fechamento IS NULL")).toInt(), 1);
        // Each round has to end without an open till, otherwise both threads of the next one would
        // be refused.
        service->fecharCaixa(kEste);
    }
}

TEST_F(Caixa, RacingClosesStoreOneSetOfTotals) {
    const auto aberto = service->abrirCaixa(kEste, 10, agoraMenos(5));
    std::atomic<int> fechados{0};
    // The loser's refusal is expected and ignored, and only successes are counted. Two closes that
    // both went through would store 16 rows instead of 8.
    auto fechar = [&] {
        try {
            service->fecharCaixa(kEste);
            ++fechados;
        } catch (const AppException &) {
        }
    };
    std::thread a(fechar), b(fechar);
    a.join();
    b.join();
    EXPECT_EQ(fechados.load(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM fechamento_caixa_forma_pagamento")).toInt(), 8);
}

TEST_F(Caixa, PostDatedOperations) {
    service->abrirCaixa(kEste, 0, agoraMenos(5));
    EXPECT_FALSE(service->getPostDated(kEste));
    // The date in the year 2100 lies ahead but is not reported, while a sale one minute ahead is.
    // The check therefore has an upper limit as well as a lower one.
    vendas->add(EnumFormaPagamento::dinheiro, 5, QDateTime(QDate(2100, 1, 1), QTime(0, 0)), kEste);
    EXPECT_FALSE(service->getPostDated(kEste));
    vendas->add(EnumFormaPagamento::dinheiro, 5, QDateTime::currentDateTime().addSecs(60), kEste);
    EXPECT_TRUE(service->getPostDated(kEste));
    EXPECT_FALSE(service->getPostDated(kOutro));
}

TEST_F(Caixa, TwoOpenTillsAreReportedAndRepaired) {
    // Both tills are stored directly, because the service refuses to open a second one.
    const auto antigo = caixa(agoraMenos(120));
    const auto novo = caixa(agoraMenos(60));
    // Returns the older till, not the current one. After the repair it returns nothing although
    // the newer till is still open, so what it finds is a till left open behind a later one.
    auto encontrado = caixaRepo->getCaixaAberto(kEste);
    ASSERT_TRUE(encontrado);
    EXPECT_EQ(encontrado->fields.id, antigo.fields.id);

    caixaRepo->verificarCaixasAbertos(kEste);
    EXPECT_FALSE(caixaRepo->getCaixaAberto(kEste));
    const auto reparado = caixaRepo->getById(antigo.fields.id);
    ASSERT_TRUE(reparado && reparado->dataFechamento);
    // The older till is closed at the moment the newer one opened, so the two periods meet without
    // a gap or an overlap.
    EXPECT_EQ(*reparado->dataFechamento, *novo.dataAbertura);
    EXPECT_TRUE(caixaRepo->getById(novo.fields.id)->isAberto());
    // With one open till nothing changes.
    caixaRepo->verificarCaixasAbertos(kEste);
    EXPECT_TRUE(caixaRepo->getById(novo.fields.id)->isAberto());

    // An opening on a device left with two open tills reports them and goes on.
    service->fecharCaixa(kEste);
    caixa(agoraMenos(30));
    const auto ultimo = caixa(agoraMenos(20));
    // The till of 30 minutes ago stays open behind the closed one. The next opening goes through,
    // since the latest till is closed, and the one left behind is what gets reported.
    service->fecharCaixa(kEste);  // closes the latest only
    EXPECT_NO_THROW(service->abrirCaixa(kEste, 0, QDateTime::currentDateTime()));
    ASSERT_EQ(relatados.size(), 1u);
    EXPECT_NE(relatados.front().fields.id, ultimo.fields.id);
}

TEST_F(Caixa, CurrentPreviousAndNext) {
    const auto a = caixa(agoraMenos(300), agoraMenos(250));
    const auto b = caixa(agoraMenos(200), agoraMenos(150));
    const auto c = caixa(agoraMenos(100));
    // The newest till of all belongs to the other device. It must neither become the current till
    // of kEste nor be found as the one after c.
    caixa(agoraMenos(50), std::nullopt, kOutro);
    EXPECT_EQ(service->getCurrent(kEste)->fields.id, c.fields.id);
    EXPECT_EQ(service->getPrevious(*c.fields.id, kEste)->fields.id, b.fields.id);
    EXPECT_EQ(service->getPrevious(*b.fields.id, kEste)->fields.id, a.fields.id);
    EXPECT_FALSE(service->getPrevious(*a.fields.id, kEste));
    EXPECT_EQ(service->getNext(*a.fields.id, kEste)->fields.id, b.fields.id);
    EXPECT_FALSE(service->getNext(*c.fields.id, kEste));
    // An empty id is a caller's mistake and throws, unlike a till that is not found, which gives
    // an empty result.
    EXPECT_THROW(caixaRepo->getById(QString()), ArgumentError);

    // A closed till without totals comes back with an empty list.
    EXPECT_TRUE(service->getPrevious(*c.fields.id, kEste)->fechamentoCaixaFormaPagamentos.empty());
    // The latest till deleted: no current till, although older ones exist.
    auto apagado = *caixaRepo->getById(c.fields.id);
    caixaRepo->deleteRecord(apagado);
    EXPECT_FALSE(service->getCurrent(kEste));
    EXPECT_FALSE(service->temCaixaAberto(kEste));
}

TEST_F(Caixa, TotalsMarkedDeletedAreLeftOut) {
    service->abrirCaixa(kEste, 10, agoraMenos(60));
    const auto fechado = service->fecharCaixa(kEste);
    // Marks one stored total as deleted directly in the table. A normal read then gives 8 - 1 = 7
    // totals, while a query that asks for deleted rows still gives 8.
    db_->execute(QStringLiteral("UPDATE fechamento_caixa_forma_pagamento SET data_hora_deletado = '2020-01-01T00:00:00.000' "
                                "WHERE forma_pagamento = 1"));
    QueryOptions<FechamentoCaixaDto> todos;
    todos.deleted = true;
    EXPECT_EQ(caixaRepo->getFull(todos).front().fechamentoCaixaFormaPagamentos.size(), 8u);
    EXPECT_EQ(caixaRepo->getById(fechado.fields.id)->fechamentoCaixaFormaPagamentos.size(), 7u);
    // With all its totals marked deleted, the till itself is no longer found, though its own row
    // was not touched. A closed till that never had any total rows is different: it is found, with
    // an empty list.
    db_->execute(QStringLiteral("UPDATE fechamento_caixa_forma_pagamento SET data_hora_deletado = '2020-01-01T00:00:00.000'"));
    EXPECT_FALSE(caixaRepo->getById(fechado.fields.id));
}

TEST_F(Caixa, DeleteTriggersGuardWithdrawalsAndDeposits) {
    // One withdrawal and one deposit lie before the opening and one of each after it, which gives
    // a row for each of the four refusals.
    const auto anterior = sangria(-10, agoraMenos(120));
    const auto anteriorSup = suprimento(10, agoraMenos(120));
    service->abrirCaixa(kEste, 0, agoraMenos(60));
    const auto depois = sangria(-10, agoraMenos(30));
    const auto depoisSup = suprimento(10, agoraMenos(30));

    struct Caso {
        const char *nome;
        QString dispositivo;
        std::function<void()> excluir;
        const char *mensagem;
    };
    // The repositories are called directly, so the refusals hold without the checks of the service
    // or the page. Each function only runs inside the loop, after the device of its case has been
    // set.
    const std::vector<Caso> casos{
        {"withdrawal on another device", kOutro, [&] { sangriaRepo->deleteRecord(depois); },
         "Não é possível excluir uma sangria de outro dispositivo."},
        {"deposit on another device", kOutro, [&] { suprimentoRepo->deleteRecord(depoisSup); },
         "Não é possível excluir um suprimento de outro dispositivo."},
        {"withdrawal of a closed till", kEste, [&] { sangriaRepo->deleteRecord(anterior); },
         "Não é possível excluir uma sangria de um caixa já fechado."},
        {"deposit of a closed till", kEste, [&] { suprimentoRepo->deleteRecord(anteriorSup); },
         "Não é possível excluir um suprimento de um caixa já fechado."},
    };
    for (const auto &caso : casos) {
        setDispositivo(caso.dispositivo);
        EXPECT_EQ(mensagemDe(caso.excluir), QString::fromUtf8(caso.mensagem)) << caso.nome;
    }
    // The device has to be put back, as the close below is only allowed on the till's own device.
    setDispositivo(kEste);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sangria WHERE data_hora_deletado IS NOT NULL")).toInt(), 0);

    // Recorded after the latest opening: cancellable, also once that till is closed.
    service->fecharCaixa(kEste);
    // A copy, since the stored record is const. Reason and note are written with the deletion, and
    // the record may lack an operator and still be read back.
    SangriaDto comMotivo = depois;
    comMotivo.motivoExclusao = QStringLiteral("erro de digitação");
    comMotivo.observacao = QStringLiteral("nota");
    comMotivo.idOperador.reset();
    sangrias->deleteRecord(comMotivo);
    const auto lidas = sangrias->getSangriasByDate(std::nullopt, std::nullopt, kEste, std::nullopt,
                                                   EnumStatusOperacoesFiltradas::canceladas);
    ASSERT_EQ(lidas.size(), 1u);
    EXPECT_DOUBLE_EQ(lidas.front().valor, -10);
    EXPECT_EQ(lidas.front().motivoExclusao, QStringLiteral("erro de digitação"));
    EXPECT_EQ(lidas.front().observacao, QStringLiteral("nota"));
    EXPECT_TRUE(lidas.front().fields.dataHoraDeletado);
    // The end of the period comes before its start in this call. The only withdrawal since the
    // opening is the cancelled one, so no row is left.
    EXPECT_EQ(sangriaRepo->getOperacoesByPeriod(QDateTime::currentDateTime(), agoraMenos(60), kEste).size(), 0u);
}

TEST_F(Caixa, MovementsByPeriodAndStatus) {
    // Kept in variables so that the first two withdrawals lie exactly on the limits used in the
    // queries.
    const QDateTime inicio = agoraMenos(100), fim = agoraMenos(50);
    sangria(-1, inicio);
    sangria(-2, fim);
    sangria(-4, agoraMenos(40));
    // No till is opened in this test, and the repository still accepts the deletion.
    auto cancelada = sangria(-8, agoraMenos(70));
    sangriaRepo->deleteRecord(cancelada);

    struct Caso {
        EnumStatusOperacoesFiltradas status;
        std::optional<QDateTime> de, ate;
        double soma;
    };
    // The amounts are powers of two, so a sum tells which rows were found: -11 is -1 - 2 - 8, and
    // -6 is -2 - 4. An absent limit leaves that side of the period open.
    const std::vector<Caso> casos{
        {EnumStatusOperacoesFiltradas::concluidas, inicio, fim, -3},  // both ends included
        {EnumStatusOperacoesFiltradas::canceladas, inicio, fim, -8},
        {EnumStatusOperacoesFiltradas::qualquer, inicio, fim, -11},
        {EnumStatusOperacoesFiltradas::qualquer, std::nullopt, fim, -11},
        {EnumStatusOperacoesFiltradas::concluidas, fim, std::nullopt, -6},
    };
    for (const auto &caso : casos) {
        double soma = 0;
        for (const auto &s : sangrias->getSangriasByDate(caso.de, caso.ate, kEste, std::nullopt, caso.status)) soma += s.valor;
        EXPECT_DOUBLE_EQ(soma, caso.soma) << static_cast<int>(caso.status);
    }
    // Cancelled rows are left out here, so only the -1 and the -2 on the limits remain.
    const auto linhas = sangriaRepo->getOperacoesByPeriod(fim, inicio, kEste);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas.front().identificador, QString());
    EXPECT_EQ(linhas.front().getDescricao(), QStringLiteral("Sangria"));
    suprimento(3, inicio);
    // Withdrawals carry an identifier that is present but empty, while deposits carry none at all.
    EXPECT_FALSE(suprimentoRepo->getOperacoesByPeriod(fim, inicio, kEste).front().identificador);
}

TEST(CaixaLinhas, DescriptionsAndInstalments) {
    struct Caso {
        TipoOperacaoFechamentoCaixaEnum tipo;
        std::optional<QString> identificador;
        double valor;
        std::optional<int> parcela;
        const char *descricao;
        const char *parcelas;
    };
    // A sale with a negative amount is change and is described as such, while a withdrawal is
    // negative by nature and keeps its name. An identifier is added only when it is neither absent
    // nor empty. Instalments are shown from two upwards, so 1 gives an empty text and 2 gives "em
    // 2X".
    const std::vector<Caso> casos{
        {TipoOperacaoFechamentoCaixaEnum::venda, QStringLiteral("3.15"), -5, std::nullopt, "Troco da Negociação: 3.15", ""},
        {TipoOperacaoFechamentoCaixaEnum::venda, QStringLiteral("3.15"), 5, 3, "Negociação: 3.15", "em 3X"},
        {TipoOperacaoFechamentoCaixaEnum::venda, std::nullopt, 5, 1, "Negociação", ""},
        {TipoOperacaoFechamentoCaixaEnum::venda, std::nullopt, 5, 2, "Negociação", "em 2X"},
        {TipoOperacaoFechamentoCaixaEnum::sangria, QString(), -5, std::nullopt, "Sangria", ""},
        {TipoOperacaoFechamentoCaixaEnum::suprimento, std::nullopt, 5, std::nullopt, "Suprimento", ""},
    };
    for (const auto &c : casos) {
        FechamentoCaixaOperacaoItem i;
        i.tipo = c.tipo;
        i.identificador = c.identificador;
        i.valor = c.valor;
        i.parcela = c.parcela;
        EXPECT_EQ(i.getDescricao(), QString::fromUtf8(c.descricao));
        EXPECT_EQ(i.getParcelasToDisplay(), QString::fromUtf8(c.parcelas));
    }
    EXPECT_EQ(enumGetByDescription<TipoOperacaoFechamentoCaixaEnum>(QStringLiteral("Sangria")),
              TipoOperacaoFechamentoCaixaEnum::sangria);
    EXPECT_FALSE(enumGetByDescription<TipoOperacaoFechamentoCaixaEnum>(QStringLiteral("x")));
}

TEST_F(Caixa, OpeningWithoutTheDepositSourceWritesNothing) {
    // The sources are given without the deposit repository. A float of 50 has to be stored as a
    // deposit, so the opening fails, and the count of 0 shows that the till row is not left behind
    // without its float.
    FechamentoCaixaService semSuprimento(caixaRepo, FechamentoCaixaService::Fontes{sangriaRepo, vendas},
                                         [](const FechamentoCaixaDto &, const FechamentoCaixaDto &) {});
    EXPECT_EQ(mensagemDe([&] { semSuprimento.abrirCaixa(kEste, 50, QDateTime::currentDateTime()); }),
              QStringLiteral("Não foi possível abrir o caixa.\nErro: Suprimento repository não encontrado."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM fechamento_caixa")).toInt(), 0);
}

TEST_F(Caixa, UnknownStoredPaymentKindFailsTheLoad) {
    service->abrirCaixa(kEste, 10, agoraMenos(60));
    const auto fechado = service->fecharCaixa(kEste);
    // Replaces a stored payment kind with a number that no kind uses. The whole load has to fail,
    // because skipping the row would give a till whose totals are silently incomplete.
    db_->execute(QStringLiteral("UPDATE fechamento_caixa_forma_pagamento SET forma_pagamento = 42 WHERE forma_pagamento = 3"));
    EXPECT_THROW(caixaRepo->getById(fechado.fields.id), AppException);
}

// The till as the program binds it: the credit-card lines of a sale read
// their terminal transaction's instalments, so the totals split them into
// "à vista" (one), "parcelado" (more) and those keyed in without a terminal.
TEST(CaixaNoPrograma, CreditCardTotalsSplitByInstalmentsOfTheTerminal) {
    // The program has to be started before the database and the service are asked for, since both
    // come from its own set-up and not from the fixture.
    root_app::Root root;
    root.widget->show();
    root_app::esperarPrimeiraTela(root);
    auto db = SQFLiteHelper::getDb();
    const QString dispositivo = QStringLiteral("dispositivo-caixa");
    // The rows go in from parent to child: till, sale, payment lines, terminal transactions. All
    // of them carry or lead to the same device id, which the query below asks for.
    db->transaction([&](Transaction &t) {
        t.execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, id_dispositivo) "
                                 "VALUES ('c1', '2026-01-01T08:00:00.000', '2026-01-01T08:00:00.000', ?)"),
                  {dispositivo});
        // The sale falls an hour after the opening and is finished. Its total of 155 is the sum of
        // the three payment lines, 40 + 90 + 25, so no change is due.
        t.execute(QStringLiteral("INSERT INTO venda (id_venda, data_hora_criado, codigo_venda, codigo_dispositivo, id_dispositivo, "
                                 "data_hora_finalizada, valor_total_bruto_itens, valor_total_complementos_itens, "
                                 "valor_total_desconto_reais_itens, valor_total_liquido_itens, desconto_percentual, desconto_reais, "
                                 "informado_desconto_percentual_ou_reais, valor_total_liquido, valor_total_liquido_recebimentos, "
                                 "valor_total, valor_pago, valor_troco) VALUES ('v1', '2026-01-01T09:00:00.000', 1, 1, ?, "
                                 "'2026-01-01T09:00:05.000', 155, 0, 0, 155, 0, 0, 0, 155, 0, 155, 155, 0)"),
                  {dispositivo});
        struct Linha {
            const char *id;
            double valor;
            int parcelas;  // 0: keyed in, no terminal
        };
        for (const Linha &l : {Linha{"f1", 40, 1}, Linha{"f2", 90, 3}, Linha{"f3", 25, 0}}) {
            t.execute(QStringLiteral("INSERT INTO venda_forma_pagamento (id_venda_forma_pagamento, data_hora_criado, id_venda, "
                                     "id_dispositivo, forma_pagamento, valor) VALUES (?, '2026-01-01T09:00:01.000', 'v1', ?, 1, ?)"),
                      {QString::fromLatin1(l.id), dispositivo, l.valor});
            // Only lines paid at a terminal get a transaction row. The third line has none, which
            // is what makes its kind undefined rather than one instalment.
            if (l.parcelas > 0)
                t.execute(QStringLiteral("INSERT INTO venda_forma_pagamento_transacao (id_venda_forma_pagamento_transacao, "
                                         "data_hora_criado, id_transacao, codigo_autorizacao, nsu_transacao, parcela, "
                                         "id_venda_forma_pagamento) VALUES (?, '2026-01-01T09:00:01.000', ?, 'A', 'N', ?, ?)"),
                          {QStringLiteral("t") + QString::fromLatin1(l.id), QStringLiteral("tx") + QString::fromLatin1(l.id),
                           l.parcelas, QString::fromLatin1(l.id)});
        }
    });
    const auto caixa = modular::Modular::get<IFechamentoCaixaService>()->getCurrent(dispositivo);
    ASSERT_TRUE(caixa);
    const auto credito = caixa->operacoesCartaoCreditoSomadas();
    ASSERT_EQ(credito.size(), 3u);
    // One instalment gives 40 in the first group, three give 90 in the second, and the line
    // without a transaction gives 25 in the last.
    const std::vector<std::pair<EnumFormaPagamentoCartaoCredito, double>> esperado{
        {EnumFormaPagamentoCartaoCredito::aVista, 40},
        {EnumFormaPagamentoCartaoCredito::parcelado, 90},
        {EnumFormaPagamentoCartaoCredito::indefinido, 25}};
    for (size_t i = 0; i < esperado.size(); ++i) {
        SCOPED_TRACE(credito[i].getDescricao().toStdString());
        EXPECT_EQ(credito[i].tipoCartaoCredito, esperado[i].first);
        EXPECT_DOUBLE_EQ(credito[i].valor, esperado[i].second);
    }
}
