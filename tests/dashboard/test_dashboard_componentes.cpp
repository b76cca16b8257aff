// Cards, alerts and the pending NFC-e notice on a real database file (sales,
// products, NCM table and fiscal notes), with fakes for the rest.
#include "app/modules/dashboard/services/dashboard_service.h"
#include "app/modules/nota_fiscal/services/numeros_usados_aviso.h"
#include "app/shared/extensions/number_extensions.h"
#include "tests/dashboard/dashboard_fixture.h"
#include "tests/support/espera.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/venda_linhas.h"
#include "tests/support/guardado.h"

#include <QDialog>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Fixture that puts the dashboard's controllers over the real service and a database file. SetUp
// builds the service from the three local repositories, so what the helpers insert through db is
// what a load counts. A test inserts rows, runs a load through carregar, then reads the
// controllers' stores or builds the widgets over them. Settings, receivables and the digital
// account come from the fakes of DashboardFixture, whose record fields a test may replace between
// two loads.
class ComponentesDashboard : public ::testing::Test, public DashboardFixture {
protected:
    void SetUp() override {
        db = SQFLiteHelper::getDb();
        servico = std::make_shared<DashboardService>(VendaRepositoryLocal::criar(),
                                                     std::make_shared<ProdutoRepositoryLocal>(),
                                                     std::make_shared<NotaFiscalRepositoryLocal>());
        criarPagina(servico);
    }

    // Takes the first value of the first row, so the query must select a single column and must
    // find a row.
    QVariant valor(const QString &sql) { return db->query(sql).first().begin().value(); }

    // Inserts the smallest valid sale, then sets by UPDATE what the card's rules look at: creation
    // time, gross item total and net total. A null finalizada is an unfinished sale and a non-null
    // deletada a deleted one.
    void venda(const QString &id, const QString &criado, const QVariant &finalizada, double bruto, double liquido,
               const QVariant &deletada = {}) {
        inserirVendaMinima(*db, id, finalizada, deletada);
        db->execute(QStringLiteral("UPDATE venda SET data_hora_criado = ?, valor_total_bruto_itens = ?, valor_total_liquido = ? "
                                   "WHERE id_venda = ?"),
                    {criado, bruto, liquido, id});
    }

    // A null estoque, minimo or ncm is stored as NULL, which the alert rules tell apart from 0: no
    // recorded stock with a minimum of 5 counts as low, while a minimum of 0 raises nothing.
    void produto(int codigo, const QVariant &estoque, const QVariant &minimo, const QVariant &ncm, bool deletado = false) {
        // Unit, group and subgroup are borrowed from whatever rows the database already holds, so
        // each of these tables needs at least one row before a product is inserted.
        const QString unidade = valor(QStringLiteral("SELECT id_prod_unidade FROM prod_unidade LIMIT 1")).toString();
        const QString grupo = valor(QStringLiteral("SELECT id_prod_grupo FROM prod_grupo LIMIT 1")).toString();
        const QString subgrupo = valor(QStringLiteral("SELECT id_prod_subgrupo FROM prod_subgrupo LIMIT 1")).toString();
        db->execute(QStringLiteral("INSERT INTO produto (id_produto, descricao, id_prod_unidade, id_prod_grupo, id_prod_subgrupo, "
                                   "origem_mercadoria, codigo_produto, qtd_estoque, qtd_estoque_minimo, ncm, data_hora_deletado) "
                                   "VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)"),
                    {generateUuidV1(), QStringLiteral("Produto %1").arg(codigo), unidade, grupo, subgrupo, codigo, estoque,
                     minimo, ncm, deletado ? QVariant(QStringLiteral("2027-01-01T00:00:00.000")) : QVariant()});
    }

    // The state is fixed to SP and the exception left empty. A deleted code stays in the table
    // with a deletion time, so a test can check that such a row no longer makes a product's NCM
    // valid.
    void ncm(const QString &codigo, bool deletado = false) {
        db->execute(QStringLiteral("INSERT INTO ncm_config (id_ncm_config, sigla_estado, codigo_ncm, excecao, data_hora_deletado) "
                                   "VALUES (?, 'SP', ?, '', ?)"),
                    {generateUuidV1(), codigo, deletado ? QVariant(QStringLiteral("2027-01-01T00:00:00.000")) : QVariant()});
    }

    // Only the columns that decide the pending count vary: terminal, situation, offline and
    // archived. Model, series, value and issue time are the same for each note.
    void nota(const QString &dispositivo, int situacao, int offline, int arquivada) {
        // Static, so the number goes on rising across the tests of one run, and neither the number
        // nor the access key made from it repeats.
        static int numero = 0;
        ++numero;
        db->execute(QStringLiteral("INSERT INTO nota_fiscal (id_nota_fiscal, modelo, chave_acesso, serie, numero, data_hora_emissao, "
                                   "cnf, valor_total, situacao, is_offline, is_arquivada, id_dispositivo) VALUES (?, '65', ?, 1, ?, "
                                   "'2027-03-10T10:00:00.000', '1', 10, ?, ?, ?, ?)"),
                    {generateUuidV1(), QString::number(numero), numero, situacao, offline, arquivada, dispositivo});
    }

    // Runs a load and waits for its callback. The text returned is empty on success and the error
    // message on failure, which is why the tests compare it with QString().
    QString carregar(const std::function<void(DashboardConcluido)> &f) { return esperar(f); }
    // A number of NFC-e series 1 the authority held, kept for the shop.
    NotaFiscalNumeroUsadoDto numeroUsado(int numero, std::optional<QString> idNota = std::nullopt, bool resolvido = false) {
        NotaFiscalNumeroUsadoDto u;
        u.serie = 1;
        u.numero = numero;
        u.codigo = QStringLiteral("539");
        u.idNotaFiscal = idNota;
        NotaFiscalNumeroUsadoRepositoryLocal repo;
        // registrar works inside the caller's transaction. Its result replaces u, so that
        // marcarResolvidos and the caller get the record as stored and not the one filled in
        // above.
        db->transaction([&](Transaction &txn) { u = *repo.registrar(u, txn); });
        if (resolvido) repo.marcarResolvidos({u});
        return u;
    }

    // Puts a fresh record in the fake, so any other NFC-e setting made earlier goes back to its
    // default. The change shows only after the next load.
    void habilitarNfce(bool habilitada) {
        NfeConfigDto n;
        n.isNfcHabilitada = habilitada;
        nfe->record = n;
    }

    std::shared_ptr<Database> db;
    // Kept beyond SetUp so that a test can build new controllers over the same service, as the
    // restart in the notice test does.
    std::shared_ptr<DashboardService> servico;
};

// A missing label gives "(sem nome)" with the name filled in, so a failed comparison tells which
// label was absent. raiz itself must not be null.
QString texto(QWidget *raiz, const QString &nome) {
    auto *l = raiz->findChild<QLabel *>(nome);
    return l ? l->text() : QStringLiteral("(sem %1)").arg(nome);
}

// A number an issue passed over is told at once, after the dialogs of the
// screen that issued the note have closed, with the alert's count reloaded;
// a note of this file renumbered is told by the pending notes instead.
TEST_F(ComponentesDashboard, ANumberPassedOverIsToldOnceNoDialogIsUp) {
    auto &a = *controllers.alertas;
    // Stands for the steps of the screen that issues the note: while this modal dialog is visible
    // the notices have to wait.
    QDialog passos;
    passos.setModal(true);
    passos.show();
    NumerosUsadosAviso::avisar(numeroUsado(102));
    NumerosUsadosAviso::avisar(numeroUsado(103));
    // With a note id the number belongs to a note of this file, so the text expected below leaves
    // 90 out although the alert still counts it.
    NumerosUsadosAviso::avisar(numeroUsado(90, QStringLiteral("nota-impressa")));
    NumerosUsadosAviso::avisar(numeroUsado(80), true);  // a stored note dropped, not yet replaced
    // Runs the event loop for a while, so a notice wrongly shown over the dialog would have been
    // recorded by now.
    QTest::qWait(100);
    EXPECT_TRUE(reg.numerosUsados.isEmpty()) << "not over the steps of the issue";
    passos.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reg.numerosUsados.isEmpty(); }, espera(5000)));
    // Four calls end in one text: 102 and 103 share a sentence, 80 gets its own paragraphs, and 90
    // is not mentioned.
    ASSERT_EQ(reg.numerosUsados.size(), 1) << "one notice for the numbers of one issue";
    // Compares only the beginning: what follows "Notas emitidas" is left free.
    EXPECT_TRUE(reg.numerosUsados[0].startsWith(QString::fromUtf8("NFC-e série 1: a SEFAZ já tem as notas de número 102 e 103, que não "
                                                                  "estão neste computador.\n\nA emissão seguiu com o número seguinte.\n\n"
                                                                  "NFC-e série 1: a SEFAZ já tem a nota de número 80, que não está neste "
                                                                  "computador.\n\nA nota deste computador com esse número foi descartada: a "
                                                                  "próxima nota da venda sai com o número seguinte. Notas emitidas")))
        << reg.numerosUsados[0].toStdString();
    // All four numbers are unresolved, 90 included. The test runs no load of its own, so the value
    // 4 shows that giving the notice reloaded the count.
    EXPECT_EQ(a.qtdNumerosUsadosSefaz.value(), std::optional<int>(4));
}

}  // namespace

// A sale belongs to the day by its creation time, from midnight to 23:59:59.000 inclusive, and
// must be finished and not deleted. Each row below breaks or touches one of these rules, with 10
// March 2027 as the day.
TEST_F(ComponentesDashboard, SalesOfTodayCountByCreationTimeWithinTheDay) {
    venda("a", "2027-03-10T10:00:00.000", "2027-03-10T10:05:00.000", 100, 100);
    venda("b", "2027-03-09T23:00:00.000", "2027-03-10T00:10:00.000", 50, 50);  // created yesterday
    venda("c", "2027-03-10T11:00:00.000", QVariant(), 30, 30);                   // not finished
    venda("d", "2027-03-10T11:00:00.000", "2027-03-10T11:01:00.000", 40, 40, "2027-03-10T11:02:00.000");  // deleted
    venda("e", "2027-03-10T12:00:00.000", "2027-03-10T12:01:00.000", 0, 7);      // value, no count
    venda("f", "2027-03-10T23:59:59.500", "2027-03-10T23:59:59.900", 80, 80);    // after 23:59:59.000
    venda("g", "2027-03-10T23:59:59.000", "2027-03-10T23:59:59.400", 5, 5);      // the end is included
    auto &card = *controllers.totalVendasHojeCard;
    EXPECT_EQ(carregar([&](DashboardConcluido f) { card.load(f); }), QString());
    // Sales a, e and g pass: 100 + 7 + 5 = 112. The fallback of -1 keeps a value that was never
    // loaded from looking like a real total.
    EXPECT_DOUBLE_EQ(card.valorTotal.value().value_or(-1), 112);
    // Only a and g are counted. Sale e has a gross item total of 0, so its net 7 enters the sum
    // but not the number of sales.
    EXPECT_EQ(card.quantidade.value(), std::optional<int>(2));
    EXPECT_FALSE(card.error.value());
}

// Each group of rows holds the cases that count beside those that miss by a single condition, so a
// rule that loosens changes one of the expected numbers.
TEST_F(ComponentesDashboard, AlertCountsFollowTheRules) {
    ncm(QStringLiteral("22030000"));
    ncm(QStringLiteral("99999999"), true);
    produto(1, 2, 5, QStringLiteral("22030000"));   // under its minimum
    produto(2, QVariant(), 5, QVariant());          // no stock recorded, no NCM
    produto(3, 5, 5, QStringLiteral("99999999"));   // at its minimum; NCM only in a deleted row
    produto(4, 0, 0, QStringLiteral("22030000"));   // no minimum
    produto(5, 0, 5, QVariant(), true);             // deleted
    nota(QStringLiteral("disp-1"), 0, 1, 0);        // counts
    nota(QStringLiteral("disp-1"), 9, 1, 0);        // counts
    nota(QStringLiteral("disp-1"), 0, 1, 1);        // archived
    nota(QStringLiteral("disp-2"), 0, 1, 0);        // other terminal
    nota(QStringLiteral("disp-1"), 1, 1, 0);        // authorised
    numeroUsado(102);                                 // counts
    numeroUsado(103, QStringLiteral("nota-1"));       // counts: a note of this file renumbered
    numeroUsado(104, std::nullopt, true);             // dealt with
    habilitarNfce(true);
    auto &a = *controllers.alertas;
    EXPECT_EQ(carregar([&](DashboardConcluido f) { a.load(f); }), QString());
    // Products 1 (2 under 5) and 2 (no stock recorded) count. Product 3 has exactly its minimum of
    // 5, product 4 has no minimum and product 5 is deleted.
    EXPECT_EQ(a.qtdEstoqueMinimo.value(), std::optional<int>(2));
    // Situations 0 and 9 both count as pending, provided the note is offline, not archived and
    // issued by this terminal, disp-1.
    EXPECT_EQ(a.qtdNotasOffline.value(), std::optional<int>(2));
    // Product 2 has no NCM and product 3 has one found only in a deleted row. Deleted product 5
    // has none either, but is left out.
    EXPECT_EQ(a.qtdProdutosNcmInvalido.value(), std::optional<int>(2));
    EXPECT_EQ(a.qtdNumerosUsadosSefaz.value(), std::optional<int>(2));
    // Counts the kinds of alert above zero, not the items: four kinds of 2 each give 4, not 8.
    EXPECT_EQ(a.qtd.value(), 4);

    DashboardAlertas painel(*manager);
    EXPECT_TRUE(texto(&painel, QStringLiteral("cabecalhoAlertas")).contains(QStringLiteral("Alertas")));
    auto *estoque = painel.findChild<QPushButton *>(QStringLiteral("alertaEstoqueMinimo"));
    ASSERT_TRUE(estoque);
    EXPECT_TRUE(texto(estoque, QStringLiteral("texto")).contains(QStringLiteral("2 Produtos")));

    // NFC-e disabled: no NCM line, whatever the codes.
    habilitarNfce(false);
    // The products have not changed, so products 2 and 3 would still count; the setting alone
    // brings the NCM count to 0 and the kinds from 4 to 3.
    EXPECT_EQ(carregar([&](DashboardConcluido f) { a.load(f); }), QString());
    EXPECT_EQ(a.qtdProdutosNcmInvalido.value(), std::optional<int>(0));
    EXPECT_EQ(a.qtd.value(), 3);
    // The panel built before the second load has followed the stores, and the line is gone from
    // its children, not merely hidden.
    EXPECT_FALSE(painel.findChild<QPushButton *>(QStringLiteral("alertaNcmInvalido")));
    // The panel as it shows: the heading and both alert lines drawn.
    painel.resize(420, painel.sizeHint().height());
    const QImage tela = screenshot::save(&painel, caminhoTela(QStringLiteral("dashboard_alertas")));
    EXPECT_TRUE(screenshot::textDrawn(&painel, tela, QStringLiteral("Alertas")));
    EXPECT_TRUE(screenshot::textDrawn(&painel, tela, QStringLiteral("2 Produtos")));
}

TEST_F(ComponentesDashboard, AlertLinesWordsAndBigCounts) {
    struct Caso {
        int qtd;
        const char *texto;
    };
    // 999 is the last count written in full; from 1000 on the text stays at "999+", however large
    // the number.
    for (const Caso &c : {Caso{1, "1"}, Caso{999, "999"}, Caso{1000, "999+"}, Caso{1500, "999+"}})
        EXPECT_EQ(DashboardAlertas::textoQtd(c.qtd), QString::fromLatin1(c.texto));
    auto &a = *controllers.alertas;
    // The stores are set by hand with no load, so the panel's wording is tested apart from the
    // counting rules.
    a.qtdEstoqueMinimo = 1;
    a.qtdNotasOffline = 0;
    a.qtdProdutosNcmInvalido = 1500;
    DashboardAlertas painel(*manager);
    EXPECT_TRUE(texto(painel.findChild<QPushButton *>(QStringLiteral("alertaEstoqueMinimo")), QStringLiteral("texto"))
                    .contains(QStringLiteral("1 Produto<")));
    EXPECT_TRUE(texto(painel.findChild<QPushButton *>(QStringLiteral("alertaNcmInvalido")), QStringLiteral("texto"))
                    .contains(QStringLiteral("999+ Produtos")));
    EXPECT_FALSE(painel.findChild<QPushButton *>(QStringLiteral("alertaNotasPendentes")));
    for (const Caso &c : {Caso{1, "1 Número<"}, Caso{2, "2 Números<"}}) {
        // Set while the panel is already built, so this also checks that a line appears and
        // changes its wording from singular to plural as the store changes.
        a.qtdNumerosUsadosSefaz = c.qtd;
        EXPECT_TRUE(texto(painel.findChild<QPushButton *>(QStringLiteral("alertaNumerosUsadosSefaz")), QStringLiteral("texto"))
                        .contains(QString::fromUtf8(c.texto)));
    }
    // The count of pending notes is already 0, so after these three no kind of alert is left and
    // the panel has nothing to show.
    a.qtdNumerosUsadosSefaz = 0;
    a.qtdEstoqueMinimo = 0;
    a.qtdProdutosNcmInvalido = 0;
    EXPECT_FALSE(painel.isVisibleTo(nullptr) && painel.isVisible());
    EXPECT_TRUE(painel.isHidden());
}

TEST_F(ComponentesDashboard, TwoTapsOnAnAlertWithin400msOpenOnce) {
    auto &a = *controllers.alertas;
    a.qtdEstoqueMinimo = 3;
    DashboardAlertas painel(*manager);
    const Guardado linha = painel.findChild<QPushButton *>(QStringLiteral("alertaEstoqueMinimo"));
    ASSERT_TRUE(linha);
    QTest::qWait(450);  // clear of any earlier guarded tap
    linha->click();
    // Falls inside the 400 ms of the tap above and is dropped. Comparing the whole list of routes
    // proves that exactly one was opened.
    linha->click();
    EXPECT_EQ(reg.rotas, QStringList{QStringLiteral("/relatorios/estoque_minimo")});
}

TEST_F(ComponentesDashboard, CardsShowValuesMaskedValuesAndErrors) {
    // The digital account card needs its setting enabled; without it the load makes no balance
    // request, as the end of this test shows.
    contaDigital->record = ContaDigitalConfigDto{};
    contaDigital->record->habilitado = true;
    contaDigital->record->token = QStringLiteral("t");
    // Two open instalments: 10.5 + 20 gives the 30.5 expected on the card, and their number goes
    // to the subtitle.
    receber->setValores({10.5, 20});
    venda("a", "2027-03-10T10:00:00.000", "2027-03-10T10:05:00.000", 100, 100);
    ASSERT_EQ(carregar([&](DashboardConcluido f) { manager->load(f); }), QString());
    EXPECT_EQ(contaDigital->pedidosSaldo, 1);
    // Built after the load, so the cards have to take the values already in the stores and not
    // wait for a change.
    DashboardCards cards(*manager);
    cards.resize(900, 300);
    auto *vendas = cards.findChild<QWidget *>(QStringLiteral("TotalVendasHojeCard"));
    auto *caixa = cards.findChild<QWidget *>(QStringLiteral("TotaisCaixaAtualCard"));
    auto *receberCard = cards.findChild<QWidget *>(QStringLiteral("TotalAReceberCard"));
    const Guardado conta = cards.findChild<QWidget *>(QStringLiteral("ContaDigitalSaldoCard"));
    EXPECT_EQ(texto(vendas, QStringLiteral("valor")), ext::money(100));
    EXPECT_EQ(texto(vendas, QStringLiteral("valorSubtitulo")), QStringLiteral("Hoje - 1 venda realizada"));
    EXPECT_EQ(texto(caixa, QStringLiteral("valor")), ext::money(0));
    EXPECT_EQ(texto(caixa, QStringLiteral("valorSubtitulo")), QStringLiteral("Nenhum caixa aberto"));
    EXPECT_EQ(texto(receberCard, QStringLiteral("valor")), ext::money(30.5));
    EXPECT_EQ(texto(receberCard, QStringLiteral("valorSubtitulo")), QStringLiteral("2 parcelas em aberto"));
    EXPECT_EQ(texto(conta, QStringLiteral("valor")), ext::money(1234.5));
    EXPECT_EQ(texto(conta, QStringLiteral("valor2")), ext::money(99.9));
    EXPECT_FALSE(conta->isHidden());

    // No load follows: the cards react to the setting itself. Only amounts of money are masked,
    // and subtitles such as the number of instalments stay readable.
    controllers.controller->setHideValoresDashboard();
    for (QWidget *c : {vendas, caixa, receberCard, conta.data()}) EXPECT_EQ(texto(c, QStringLiteral("valor")), QStringLiteral("R$ •••••"));
    EXPECT_EQ(texto(conta, QStringLiteral("valor2")), QStringLiteral("R$ •••••"));
    EXPECT_EQ(texto(conta, QStringLiteral("valor2Subtitulo")), QStringLiteral("A receber"));
    EXPECT_EQ(texto(receberCard, QStringLiteral("valorSubtitulo")), QStringLiteral("2 parcelas em aberto"));
    // One instalment is told as one.
    receber->setValores({25.9});
    ASSERT_EQ(carregar([&](DashboardConcluido f) { controllers.totalAReceberCard->load(f); }), QString());
    cards.atualizar();
    EXPECT_EQ(texto(receberCard, QStringLiteral("valorSubtitulo")), QStringLiteral("1 parcela em aberto"));

    // The balance service fails: the error line, and the card still opens the panel.
    contaDigital->saldo.reset();
    // The load still ends with an empty text although the balance failed: the failure is kept in
    // the card's own error store and does not fail the load.
    ASSERT_EQ(carregar([&](DashboardConcluido f) { controllers.contaDigitalCard->load(f); }), QString());
    EXPECT_EQ(controllers.contaDigitalCard->error.value(), std::optional<QString>("Não foi possível obter os valores da Conta Digital."));
    auto *erro = conta->findChild<QPushButton *>(QStringLiteral("erro"));
    ASSERT_TRUE(erro);
    EXPECT_FALSE(erro->isHidden());
    erro->click();
    EXPECT_EQ(reg.erros, QStringList{QStringLiteral("Não foi possível obter os valores da Conta Digital.")});
    // Waits out the 400 ms tap guard, so that the click on the error line cannot swallow the next
    // one.
    QTest::qWait(450);
    // Clicks near the card's corner, not on the error line. The single address expected next also
    // shows that the click on the error line had opened nothing.
    QTest::mouseClick(conta, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(reg.urls, QStringList{QStringLiteral("https://conta.exemplo.test/")});

    // Disabled: no card and no request.
    contaDigital->record->habilitado = false;
    ASSERT_EQ(carregar([&](DashboardConcluido f) { manager->load(f); }), QString());
    // One request from the first full load and one from the failed load make 2; the load with the
    // account disabled adds none.
    EXPECT_EQ(contaDigital->pedidosSaldo, 2);
    // The card is hidden and not destroyed, so the widget found before the loads can still be
    // asked.
    EXPECT_TRUE(conta->isHidden());
    salvarTela(&cards, QStringLiteral("dashboard_cards_ocultos"));
}

// The notice appears for a company with a CNPJ while some fiscal setting is missing, until someone
// closes it. The steps share one state and build on each other, so their order matters.
TEST_F(ComponentesDashboard, NoticeForLegalEntitiesThatHaveNotClosedIt) {
    auto &aviso = *controllers.aviso;
    auto carregarAviso = [&] { return carregar([&](DashboardConcluido f) { aviso.load(f); }); };
    // CPF: never, whatever the settings.
    fx.empresa->record = empresaEm(QStringLiteral("SP"), QStringLiteral("12345678909"));
    EXPECT_EQ(carregarAviso(), QString());
    EXPECT_FALSE(aviso.exibir.value());
    // A CNPJ written with punctuation counts by its digits; items are missing.
    fx.empresa->record = empresaEm(QStringLiteral("SP"), QStringLiteral("12.345.678/0001-95"));
    // Without the punctuation this is 12345678000195, the 14 digits of a CNPJ.
    EXPECT_EQ(carregarAviso(), QString());
    EXPECT_TRUE(aviso.exibir.value());
    // Everything present: no notice.
    fx.empresa->record->endereco.logradouro = QStringLiteral("Rua A");
    fx.empresa->record->inscricaoEstadual = QStringLiteral("123");
    // A default record is enough: for the notice the fiscal configuration has to exist, not to be
    // filled in.
    fiscal->record = ConfiguracaoFiscalDto{};
    habilitarNfce(true);
    EXPECT_EQ(carregarAviso(), QString());
    EXPECT_FALSE(aviso.exibir.value());
    // A blank state registration is pending.
    fx.empresa->record->inscricaoEstadual = QStringLiteral("  ");
    // Only this field differs from the complete company above, so two spaces alone bring the
    // notice back.
    EXPECT_EQ(carregarAviso(), QString());
    EXPECT_TRUE(aviso.exibir.value());
    // Closed: hidden at once and never again on this terminal, also after a restart.
    aviso.hide();
    EXPECT_FALSE(aviso.exibir.value());
    // The closing is kept in the app's configuration, which is what lets it survive the
    // controllers being rebuilt below.
    EXPECT_TRUE(configApp().hideConfigNotaFiscal);
    app.reset();
    criarControllers(servico);
    // From here on the test goes through controllers.aviso, because the reference aviso was taken
    // from the controllers before the restart. The registration is still blank, so only the saved
    // closing keeps the notice away.
    EXPECT_EQ(carregar([&](DashboardConcluido f) { controllers.aviso->load(f); }), QString());
    EXPECT_FALSE(controllers.aviso->exibir.value());
    // Without a company record the load fails and the notice stays as it was.
    fx.empresa->record.reset();
    EXPECT_EQ(carregar([&](DashboardConcluido f) { controllers.aviso->load(f); }),
              QStringLiteral("Não foi possível obter os dados da empresa."));
    // A failed load must also end the loading state, or the notice would seem busy for good.
    EXPECT_FALSE(controllers.aviso->loading.value());
}
