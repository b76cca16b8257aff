// The receivables report over the shop's instalments: what each period kind,
// situation, customer and device lists, interest and fine simple and compound
// against the liquidation date, a deleted receipt that reopens its
// instalment, the orderings, no financial settings, the exports read back; and
// inside the program the dashboard's card, which shows the open instalments'
// count and face total and opens the report listing them at once.
#include "app/app_controller.h"
#include "app/modules/dashboard/components/dashboard_cards/dashboard_cards_controllers.h"
#include "app/modules/relatorios/components/exportar_button_widget.h"
#include "app/modules/relatorios/relatorios_page.h"
#include "app/modules/relatorios/submodules/contas_receber/contas_receber_page.h"
#include "app/modules/relatorios/submodules/contas_receber/services/contas_receber_service.h"
#include "app/shared/components/filtros/filtros_widget.h"
#include "app/shared/components/menu/menu_item_widget.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/reports/csv/csv_report.h"
#include "app/shared/reports/pdf/report/pdf_report.h"
#include "platform/modular/modular.h"
#include "tests/relatorios/contas_receber_fixture.h"
#include "app/shared/components/widgets/button_widget.h"
#include "tests/relatorios/programa_fixture.h"
#include "tests/reports/pdf_tools.h"
#include "tests/support/janela.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/guardado.h"

#include <QFile>
#include <QScrollArea>
#include <QScrollBar>

using namespace relatorios_teste;

namespace {

// The shop's history with instalments laid over its sales, and a controller built directly on the
// repositories without a page. The tests run their queries through c_ and read the rows back
// through ids() and linha().
class ContasReceberRel : public ComHistorico {
protected:
    void SetUp() override {
        ComHistorico::SetUp();
        // Needs the open database and the sales in h_, so it comes after the base SetUp().
        semearContasReceber(loja_->db(), vendasDasContas(h_));
        // The repository is held by the function and the settings are read when the controller
        // calls it. A test can therefore delete them after SetUp() and the next query notices.
        auto financeiro = std::make_shared<FinanceiroConfigRepositoryLocal>();
        c_ = std::make_unique<ContasReceberController>(
            std::make_shared<ContasReceberService>(std::make_shared<ContasReceberRepositoryLocal>()),
            [financeiro] { return financeiro->getFirst(); }, servicos());
    }
    void TearDown() override {
        // The controller goes before the base takes its own things down, in the reverse order of
        // SetUp().
        c_.reset();
        ComHistorico::TearDown();
    }
    // The ids in the order of the rows, so a comparison checks the ordering too. A row without an
    // id gives an empty text, which no expected list contains.
    QStringList ids() const {
        QStringList out;
        for (const auto &l : c_->contasReceber.value()) out << l->contaPagarReceber->fields.id.value_or(QString());
        return out;
    }
    // Finds a row by its instalment's id, so a test of amounts does not depend on the ordering. It
    // throws when the id is not listed, which fails the test with that id in the message. The
    // reference points into a row of the current result, so use it before the next query.
    const RecebimentoPagamentoStore &linha(const QString &id) const {
        for (const auto &l : c_->contasReceber.value())
            if (l->contaPagarReceber->fields.id == id) return *l;
        throw std::runtime_error("sem a linha " + id.toStdString());
    }
    std::unique_ptr<ContasReceberController> c_;
};

// A device as a filter takes it: the id selects the instalments, and the name is what the report
// prints in its filter line.
DispositivoClienteDto dispositivo(const QString &id, const QString &nome) {
    DispositivoClienteDto d;
    d.idDispositivo = id;
    d.nome = nome;
    return d;
}

TEST_F(ContasReceberRel, PeriodKindsSituationsCustomerAndDevice) {
    ClienteDto maria;
    maria.fields.id = QStringLiteral("cli-maria");
    maria.nome = QStringLiteral("Maria Souza");
    struct Caso {
        const char *nome;
        FiltroContasReceberRel f;
        QStringList esperadas;
    };
    // Sets the four fields that the cases vary. Customer and device stay empty here and are added
    // to the two cases that need them further down.
    auto filtro = [](std::optional<QDateTime> i, std::optional<QDateTime> f, EnumTipoPeriodo tipo, ContasReceberSituacao s) {
        FiltroContasReceberRel r;
        r.inicio = i;
        r.fim = f;
        r.tipoPeriodo = tipo;
        r.situacao = s;
        return r;
    };
    // The last moment of the day. An end at midnight would lose what was received or fell due
    // during that day.
    const auto fimDia = [](int a, int m, int d) { return FiltroPeriodoController::endOfDay(QDate(a, m, d)); };
    // The kind of period decides which date is compared, and an instalment without that date is
    // left out once a period is given: open ones have no liquidation date, so "abertas por
    // liquidação" is empty, and "sem-vencimento" is missing from those due until January. By issue
    // date it is listed, as that date exists.
    std::vector<Caso> casos = {
        // Every open one, of any date: the deleted receipt reopened its instalment, the deleted instalment is gone.
        // By customer, accents off and capitals first: Ávila, Maria, bruno.
        {"abertas", filtro(std::nullopt, std::nullopt, EnumTipoPeriodo::emissao, ContasReceberSituacao::Ativo),
         {"estornada", "sem-vencimento", "aberta"}},
        {"liquidadas em março", filtro(diaHora(2026, 3, 1), fimDia(2026, 3, 2), EnumTipoPeriodo::liquidacao, ContasReceberSituacao::Liquidado),
         {"composto", "simples"}},
        {"abertas por liquidação", filtro(diaHora(2026, 3, 1), fimDia(2026, 3, 2), EnumTipoPeriodo::liquidacao, ContasReceberSituacao::Ativo),
         {}},
        {"vencidas até janeiro", filtro(std::nullopt, fimDia(2026, 1, 31), EnumTipoPeriodo::vencimento, ContasReceberSituacao::Qualquer),
         {"composto", "simples"}},
        {"emitidas desde 15/01", filtro(diaHora(2026, 1, 15, 9), std::nullopt, EnumTipoPeriodo::emissao, ContasReceberSituacao::Qualquer),
         {"estornada", "sem-vencimento", "aberta"}},
        {"emitidas em dezembro", filtro(diaHora(2025, 12, 1), fimDia(2025, 12, 31), EnumTipoPeriodo::emissao, ContasReceberSituacao::Qualquer),
         {"composto", "simples"}},
    };
    // Situation and period are both left open, so the device alone decides: of the five
    // instalments two belong to sales of device 1.
    Caso porDispositivo{"do dispositivo 1", filtro(std::nullopt, std::nullopt, EnumTipoPeriodo::emissao, ContasReceberSituacao::Qualquer),
                        {"composto", "aberta"}};
    porDispositivo.f.dispositivo = dispositivo(kDispositivo1, QStringLiteral("Caixa 1"));
    casos.push_back(porDispositivo);
    Caso porCliente{"da Maria", filtro(std::nullopt, std::nullopt, EnumTipoPeriodo::emissao, ContasReceberSituacao::Qualquer),
                    {"simples", "sem-vencimento"}};
    // The filter carries the customer's id and name. Her two instalments are one received and one
    // open, which shows that the situation does not narrow the list here.
    porCliente.f.cliente = maria;
    casos.push_back(porCliente);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // An ASSERT, because after a failure the controller keeps the rows of the previous case
        // and the comparison would report the wrong thing.
        ASSERT_EQ(consultar(*c_, caso.f), QString());
        EXPECT_EQ(ids(), caso.esperadas);
    }
}

// Interest and fine run from the due date to the liquidation date with the
// receipt's own terms; an open one to now with the settings' (30 days late:
// one month of 1 %); what was received short of the amount due is shown as
// re-instalmented.
TEST_F(ContasReceberRel, InterestFineAndTotals) {
    // No period and any situation, so that received and open instalments stand in one result and
    // both totals are filled.
    FiltroContasReceberRel todas;
    todas.situacao = ContasReceberSituacao::Qualquer;
    ASSERT_EQ(consultar(*c_, todas), QString());
    // The amounts of one row. Face value, interest and fine make up liquido; of that, what was
    // received is liquidado, the part left over after a receipt is reparcelado, and what an open
    // instalment still owes is ativo.
    struct Caso {
        const char *id;
        double juros, multa, liquido, liquidado, reparcelado, ativo;
    };
    // Each has a face value of 100. The interest agrees with 3 % a month over two months: 6
    // simple, and 100 x (1.03 x 1.03 - 1) = 6.09 compound. With the fine of 2, "composto" owes
    // 108.09; 100 was received, so 8.09 is left over. "aberta" owes 100 + 1 + 2 = 103, all of it
    // still active.
    for (const Caso &k : {Caso{"simples", 6, 2, 108, 108, 0, 0}, Caso{"composto", 6.09, 2, 108.09, 100, 8.09, 0},
                          Caso{"aberta", 1, 2, 103, 0, 0, 103}}) {
        SCOPED_TRACE(k.id);
        const RecebimentoPagamentoStore &l = linha(QString::fromLatin1(k.id));
        // Compared with a tolerance, as the rates and powers do not come out exact in binary.
        EXPECT_NEAR(l.jurosReais(), k.juros, 1e-9);
        EXPECT_NEAR(l.multaReais(), k.multa, 1e-9);
        EXPECT_NEAR(l.valorLiquido(), k.liquido, 1e-9);
        EXPECT_NEAR(l.valorLiquidado(), k.liquidado, 1e-9);
        EXPECT_NEAR(l.valorReparcelado(), k.reparcelado, 1e-9);
        EXPECT_NEAR(l.valorAtivo(), k.ativo, 1e-9);
    }
    // 108 + 100 received. The 8.09 that "composto" fell short is in neither total: it was not
    // received, and its instalment is no longer open.
    EXPECT_NEAR(c_->valorTotalLiquidado.value(), 208, 1e-9);
    // "aberta" is due 30 days before the day of the run, so its 103 is fixed. "estornada" has a
    // fixed due date and its interest grows from day to day, so its amount is read from the row
    // and not written here.
    EXPECT_NEAR(c_->valorTotalAtivo.value(),
                103 + linha(QStringLiteral("sem-vencimento")).valorLiquido() + linha(QStringLiteral("estornada")).valorLiquido(), 1e-9);
}

// Rows that compare equal may come in either order, so each is read as its key.
TEST_F(ContasReceberRel, Orderings) {
    // Each map gives the text that stands for an instalment under one ordering. Instalments with
    // the same text are interchangeable in the expected lists.
    const QMap<QString, QString> cliente{{"simples", "Maria"}, {"composto", "Ávila"}, {"aberta", "bruno"},
                                         {"sem-vencimento", "Maria"}, {"estornada", "Ávila"}};
    const QMap<QString, QString> valor{{"simples", "100"}, {"composto", "100"}, {"aberta", "100"}, {"sem-vencimento", "50"},
                                       {"estornada", "40"}};
    const QMap<QString, QString> vencimento{{"simples", "jan"}, {"composto", "jan"}, {"aberta", "hoje-30"},
                                            {"sem-vencimento", "-"}, {"estornada", "fev"}};
    struct Caso {
        ContasReceberOrdenacao ordenacao;
        bool ascendente;
        // Points to one of the maps above, which live until the end of the test.
        const QMap<QString, QString> *chave;
        QStringList esperadas;
    };
    // Without a due date first both ways; accents off and capitals before small letters.
    for (const Caso &k : {Caso{ContasReceberOrdenacao::Vencimento, true, &vencimento, {"-", "jan", "jan", "fev", "hoje-30"}},
                          Caso{ContasReceberOrdenacao::Vencimento, false, &vencimento, {"-", "hoje-30", "fev", "jan", "jan"}},
                          Caso{ContasReceberOrdenacao::Valor, true, &valor, {"40", "50", "100", "100", "100"}},
                          Caso{ContasReceberOrdenacao::Valor, false, &valor, {"100", "100", "100", "50", "40"}},
                          Caso{ContasReceberOrdenacao::Cliente, true, &cliente, {"Ávila", "Ávila", "Maria", "Maria", "bruno"}},
                          Caso{ContasReceberOrdenacao::Cliente, false, &cliente, {"bruno", "Maria", "Maria", "Ávila", "Ávila"}}}) {
        // Any situation, so that all five instalments take part in each ordering.
        FiltroContasReceberRel f;
        f.situacao = ContasReceberSituacao::Qualquer;
        f.ordenacao = k.ordenacao;
        f.ascendente = k.ascendente;
        ASSERT_EQ(consultar(*c_, f), QString());
        QStringList chaves;
        // Turns the ids into keys. By value, "simples", "composto" and "aberta" all read "100", so
        // their order among themselves does not matter.
        for (const QString &id : ids()) chaves << k.chave->value(id);
        // Descending by due date is not the ascending list turned round: "-" stays first and only
        // the dated ones are reversed. The message names the ordering and the direction, as the
        // loop has no trace of its own.
        EXPECT_EQ(chaves, k.esperadas) << enumTexto(k.ordenacao) << " " << k.ascendente;
    }
}

// Without financial settings the query fails with its message and keeps the
// rows and filter lines of the last one that succeeded.
TEST_F(ContasReceberRel, NoFinancialSettingsKeepsRowsAndFilterLines) {
    // A query with situation, kind of period and start all set, so that the failing filter below
    // differs from it in each of them.
    FiltroContasReceberRel f;
    f.situacao = ContasReceberSituacao::Liquidado;
    f.tipoPeriodo = EnumTipoPeriodo::liquidacao;
    f.inicio = diaHora(2026, 3, 1);
    ASSERT_EQ(consultar(*c_, f), QString());
    const QStringList antes = ids();
    // Copied before the failure; filtros() is called again afterwards and has to give the same
    // lines.
    const auto linhas = c_->filtros();
    // Taken away after a query has succeeded, so there is an earlier result to keep. An open
    // instalment needs these settings for its interest, but the query fails on their absence as a
    // whole.
    loja_->db().execute(QStringLiteral("DELETE FROM financeiro_config"));
    FiltroContasReceberRel outro;
    outro.situacao = ContasReceberSituacao::Ativo;
    EXPECT_EQ(consultar(*c_, outro), QStringLiteral("Configurações financeiras não encontradas."));
    // Two states that must not be mixed up: the query is over, so the busy flag drops, while the
    // list on screen is still a filtered one.
    EXPECT_FALSE(c_->filtrando.value());
    EXPECT_TRUE(c_->contasFiltradas.value());
    EXPECT_EQ(ids(), antes);
    const auto depois = c_->filtros();
    // Asserted before the loop, which indexes both lists with the same i.
    ASSERT_EQ(depois.size(), linhas.size());
    for (size_t i = 0; i < depois.size(); ++i) {
        EXPECT_EQ(depois[i].label, linhas[i].label);
        EXPECT_EQ(depois[i].value, linhas[i].value);
    }
}

// The PDF in landscape with a block per customer (name, main address, phone,
// e-mail) and the CSV with the customer's column, read back.
TEST_F(ContasReceberRel, ExportsReadBack) {
    // The due date until 28 February and device 2 leave two instalments: one received in full and
    // one open again. Together they fill both kinds of row in the exports.
    FiltroContasReceberRel f;
    f.situacao = ContasReceberSituacao::Qualquer;
    f.tipoPeriodo = EnumTipoPeriodo::vencimento;
    f.fim = FiltroPeriodoController::endOfDay(QDate(2026, 2, 28));
    f.dispositivo = dispositivo(kDispositivo2, QStringLiteral("Caixa 2"));
    ASSERT_EQ(consultar(*c_, f), QString());
    ASSERT_EQ(ids(), (QStringList{"estornada", "simples"}));
    // The exporter of the fixture collects the reports instead of asking for a file. The test then
    // runs the PDF and CSV generators itself, so what is read back is the real output.
    c_->exportarParaPdf();
    c_->exportarParaCsv(nullptr);
    ASSERT_EQ(exportador_->pdfs.size(), 1u);
    ASSERT_EQ(exportador_->csvs.size(), 1u);
    const QString pdf = testOutputDir() + QStringLiteral("/contas_receber.pdf");
    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(PdfReport::fromReport(exportador_->pdfs.back()).generatePdfDocument());
    // Closed before the tools read it, as the last bytes may still be in the file's buffer.
    arquivo.close();
    // A4 measures 595 x 842 points, so the wider side first means landscape. The output of the
    // tool is added to the message, since the size is looked for as text.
    EXPECT_TRUE(pdfInfo(pdf).contains(QStringLiteral("842 x 595 pts"))) << pdfInfo(pdf).toStdString();
    const QString texto = pdfText(pdf);
    // Pieces of text and not whole lines, because the text taken out of a PDF does not keep the
    // columns reliably. With an end and no start the period prints as "até".
    for (const QString &parte :
         {QStringLiteral("Contas a receber"), QStringLiteral("Mercado Aurora"), QStringLiteral("Vencimento: até 28/02/2026 23:59"),
          QStringLiteral("Situação"), QStringLiteral("Qualquer"), QStringLiteral("Dispositivo: Caixa 2"), QStringLiteral("Ávila Torres"),
          QStringLiteral("Maria Souza"), QStringLiteral("Rua das Flores, 120, Centro, Curitiba, PR"), QStringLiteral("CEP: 80020-000"),
          QStringLiteral("41 99999-0000"), QStringLiteral("maria@example.com"), QStringLiteral("02/03/2026"), QStringLiteral("108,00"),
          QStringLiteral("A liquidar R$"), QStringLiteral("Reparcelado R$")})
        EXPECT_TRUE(texto.contains(parte)) << parte.toStdString() << "\n" << texto.toStdString();
    // The blocks follow the rows: Ávila before Maria, with the accent off.
    EXPECT_LT(texto.indexOf(QStringLiteral("Ávila Torres")), texto.indexOf(QStringLiteral("Maria Souza")));
    // In the PDF the customer heads a block and has no column. No customer is filtered either, so
    // the word may not appear in the filter lines.
    EXPECT_FALSE(texto.contains(QStringLiteral("Cliente")));
    keepCopy(renderPages(pdf, 60).value(0), QStringLiteral("contas_receber_pagina.png"));

    const auto csv = readCsv(CsvReport::fromReport(exportador_->csvs.back()).generate().absoluteFilePath());
    // Header and two rows at least; the checks below index up to 2.
    ASSERT_GE(csv.size(), 3u);
    EXPECT_EQ(csv.front(), (QStringList{"Liquidação", "Cliente", "Emissão", "Documento", "Vencimento", "Valor R$", "Juros R$", "Multa R$",
                                        "A liquidar R$", "Reparcelado R$", "Liquidado R$", "Ativo R$"}));
    // 100,00 + 6,00 + 2,00 = 108,00 to be paid, all of it received, so the columns for the
    // remainder and for the active amount are zero. Amounts are written with a comma and two
    // places.
    EXPECT_EQ(csv[2], (QStringList{"02/03/2026", "Maria Souza", "01/12/2025", "001.simples", "01/01/2026", "100,00", "6,00", "2,00",
                                   "108,00", "0,00", "108,00", "0,00"}));
    EXPECT_EQ(csv[1][1], QStringLiteral("Ávila Torres"));
    // The receipt of this one was deleted, so it has no liquidation date and the first column is
    // empty.
    EXPECT_EQ(csv[1][0], QString());

    // Only a start: "a partir de".
    FiltroContasReceberRel inicio;
    // The kind of period is left at its default, which the label below shows to be the issue date.
    inicio.inicio = diaHora(2026, 1, 15, 9);
    ASSERT_EQ(consultar(*c_, inicio), QString());
    const auto linhas = c_->filtros();
    ASSERT_FALSE(linhas.empty());
    EXPECT_EQ(linhas.front().label, QStringLiteral("Emissão: "));
    EXPECT_EQ(linhas.front().value, QStringLiteral("a partir de 15/01/2026 09:00"));

    // No company record: neither export writes.
    loja_->db().execute(QStringLiteral("DELETE FROM dados_empresa"));
    // The error reaches the caller directly, and the flag that marks a report in progress has to
    // drop all the same. The count stays at 1, the PDF exported earlier in this test.
    EXPECT_THROW(c_->exportarParaPdf(), AppException);
    EXPECT_FALSE(c_->gerandoRelatorio.value());
    EXPECT_EQ(exportador_->pdfs.size(), 1u);
}

// ---- inside the program -----------------------------------------------------------------

class ContasReceberTela : public NoPrograma {
protected:
    // Sales without users: the program logs in no one before its dashboard.
    void semear() override {
        // One sale on each of the devices 1 and 2, and a second on device 1 fifty days later, 1
        // March. Their ids go into the structure in the order they are sold, since a braced list
        // is evaluated from left to right, and the instalments hang on them by position.
        const QDateTime jan(QDate(2026, 1, 10), QTime(10, 0));
        const VendasDasContas v{*loja_->vender({{"cafe", 1, 20}}, {jan, kDispositivo1, 1}).base.id,
                                *loja_->vender({{"arroz", 1, 25}}, {jan, kDispositivo2, 2}).base.id,
                                *loja_->vender({{"refri", 1, 12.5}}, {jan.addDays(50), kDispositivo1, 1}).base.id};
        semearContasReceber(loja_->db(), v);
    }
};

// The card counts the three open instalments at their face values (190.00);
// tapped, the report lists them at once with an empty period, clears the
// flag and opens no drawer; a narrow window scrolls the totals sideways.
TEST_F(ContasReceberTela, DashboardCardOpensTheOpenInstalments) {
    // The same controller the card on the dashboard uses, taken from the running program. Its
    // values are empty until the card has loaded, so the test waits for the count first.
    auto card = modular::Modular::get<TotalAReceberCardController>();
    ASSERT_TRUE(esperar([&] { return card->numParcelas.value().has_value(); }));
    EXPECT_EQ(card->numParcelas.value(), 3);
    // 100 + 50 + 40 at face value. The report asks 103 for the first of them, interest and fine
    // included, so the two screens differ on purpose of definition and not by rounding.
    EXPECT_NEAR(card->valorTotal.value().value_or(0), 190, 1e-9);
    const Guardado<QWidget> cartao = doDashboard(QStringLiteral("TotalAReceberCard"));
    ASSERT_TRUE(cartao);
    // A large open one, so that the totals outgrow a narrow card.
    loja_->db().execute(QStringLiteral("INSERT INTO conta_pagar_receber (id_conta_pagar_receber, data_hora_criado, tipo_conta, "
                                       "id_cliente, positiva_negativa, valor, vencimento, documento) VALUES ('grande', ?, 0, "
                                       "'cli-bruno', 1, 123456789, NULL, '001.grande')"),
                        {dateTimeToIso(QDateTime::currentDateTime())});
    // Taken before the tap, as the program leaves the dashboard with it.
    const QImage dash = screenshot::save(janela(), testOutputDir() + QStringLiteral("/contas_receber_dashboard.png"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), dash, QStringLiteral("Total a receber")));
    pela_janela::clicar(cartao);
    const Guardado<ContasReceberPage> p = pagina<ContasReceberPage>();
    ASSERT_TRUE(p) << nav().currentPath().toStdString();
    EXPECT_EQ(nav().currentPath(), QStringLiteral("/relatorios/contas_receber"));
    // Both conditions are needed: the first says that a result has arrived, the second that no
    // query is still running.
    ASSERT_TRUE(esperar([&] { return p->controller().contasFiltradas.value() && !p->controller().filtrando.value(); }));
    EXPECT_FALSE(modular::Modular::get<AppController>()->abrirRelatorioDireto);
    // The three that the card counted and the large one inserted after it had loaded: the report
    // runs its own query and does not reuse the card's figures.
    EXPECT_EQ(p->controller().contasReceber.value().size(), 4u);
    // Both ends are empty in the filter controls too, so what the drawer would show matches the
    // rows on the page.
    EXPECT_FALSE(p->filtros().periodo.dataHoraInicial.value().has_value());
    EXPECT_FALSE(p->filtros().periodo.dataHoraFinal.value().has_value());
    // Something that must not happen cannot be waited for, so the event loop gets a moment in
    // which a drawer opened late would appear.
    QTest::qWait(50);
    // Passes whether the drawer was never created or exists and is hidden.
    EXPECT_FALSE(p->gavetaFiltros() && p->gavetaFiltros()->isVisible());
    EXPECT_TRUE(p->exportar()->isVisible());
    const QImage tela = screenshot::save(janela(), testOutputDir() + QStringLiteral("/contas_receber_tela.png"));
    for (const QString &t : {QStringLiteral("Contas a receber"), QStringLiteral("bruno lima"), QStringLiteral("A receber"),
                             QStringLiteral("Doc: 001.aberta"), QStringLiteral("A liquidar: ") + ext::money(103)})
        EXPECT_TRUE(screenshot::textDrawn(janela(), tela, t)) << t.toStdString();

    // Narrow: the row is wider than the card and scrolls by its bar.
    widget_->resize(420, 700);
    // The bar belongs to the scroll area of the totals, so clicks on it scroll that row and not
    // the page.
    const Guardado<QScrollBar> barra = p->totais()->scroll()->horizontalScrollBar();
    ASSERT_TRUE(esperar([&] { return barra->maximum() > 0 && barra->isVisible(); }, 5000));
    // A layout settles over several events after a resize, so the widths are waited for. The card
    // has to be wider than the visible part, or there would be nothing to scroll and the clicks
    // below would prove nothing.
    ASSERT_TRUE(esperar([&] { return p->controller().sizeNumCard.value() > p->totais()->scroll()->viewport()->width(); }, 5000));
    const QImage estreita = screenshot::save(janela(), testOutputDir() + QStringLiteral("/contas_receber_estreita.png"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), estreita, QStringLiteral("A receber")));
    // Clicks 4 pixels from the right end of the bar, as a user would. The 40 is a limit, so a bar
    // that does not react ends in a failed comparison below and not in an endless loop.
    for (int i = 0; i < 40 && barra->value() < barra->maximum(); ++i)
        pela_janela::clicar(barra, QPoint(barra->width() - 4, barra->height() / 2));
    EXPECT_EQ(barra->value(), barra->maximum());
    // Errors the program reported along the way fail the test as well, with their texts joined in
    // the message.
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();
}

// From the menu: no query, the drawer opens; "Filtrar" with "Liquidado" lists
// the two received ones and the green box without "Reparcelado" for the one
// paid in full.
TEST_F(ContasReceberTela, MenuOpensTheDrawerAndFiltersOnDemand) {
    QWidget *tile = doDashboard(QStringLiteral("BtnRelatoriosCard"));
    ASSERT_TRUE(tile);
    pela_janela::clicar(tile);
    RelatoriosPage *menu = pagina<RelatoriosPage>();
    ASSERT_TRUE(menu);
    auto *entrada = menu->findChild<menu::MenuItemWidget *>(QStringLiteral("Contas a receber"));
    ASSERT_TRUE(entrada);
    // Pressed near the right edge, 12 pixels in, and not on the text: the entry has to react over
    // its whole width.
    pela_janela::clicar(entrada, QPoint(entrada->width() - 12, entrada->height() / 2));
    const Guardado<ContasReceberPage> p = pagina<ContasReceberPage>();
    ASSERT_TRUE(p) << nav().currentPath().toStdString();
    ASSERT_TRUE(esperar([&] { return p->gavetaFiltros() && p->gavetaFiltros()->isVisible(); }));
    // Time for a query started by mistake to finish, since the next check is that none did.
    QTest::qWait(100);
    EXPECT_FALSE(p->controller().contasFiltradas.value());
    // Opened from the menu, the period starts today at midnight, while the card opens the same
    // page with no period at all.
    EXPECT_EQ(p->filtros().periodo.dataHoraInicial.value(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    const QImage gaveta = screenshot::save(janela(), testOutputDir() + QStringLiteral("/contas_receber_gaveta.png"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), gaveta, QStringLiteral("Tipo de período")));
    // The chips are pressed where the user presses them.
    QWidget *liquidado = nullptr;
    // Looks through all the descendants of the drawer and keeps a button with this text that is
    // visible. A hidden one cannot be clicked, so it is passed over.
    for (QWidget *b : p->gavetaFiltros()->findChildren<QWidget *>())
        if (auto *l = qobject_cast<QAbstractButton *>(b); l && l->text() == QStringLiteral("Liquidado") && l->isVisible()) liquidado = b;
    ASSERT_TRUE(liquidado);
    pela_janela::clicar(liquidado);
    // The click has to reach the controller behind the chips: 1 is the position of "Liquidado"
    // among the situations.
    EXPECT_EQ(p->filtros().situacao.itemSelecionado.value(), 1);
    // With the start left at today, instalments from earlier dates would drop out. Both ends are
    // cleared so that the situation alone decides.
    p->filtros().periodo.setDataHoraInicial(std::nullopt);
    p->filtros().periodo.setDataHoraFinal(std::nullopt);
    // The drawer is handed out as a more general type; its "Filtrar" button is reached through the
    // filter widget, and the cast gives null if it is something else.
    auto *filtros = qobject_cast<FiltrosWidget *>(p->gavetaFiltros());
    ASSERT_TRUE(filtros);
    pela_janela::clicar(filtros->filtrarButton());
    ASSERT_TRUE(esperar([&] { return p->controller().contasFiltradas.value() && !p->controller().filtrando.value(); }));
    ASSERT_EQ(p->controller().contasReceber.value().size(), 2u);
    // The drawer closes by itself after the query. It is waited for because it would otherwise lie
    // over the list in the screenshot.
    ASSERT_TRUE(esperar([&] { return !p->gavetaFiltros()->isVisible(); }, 3000));
    const QImage tela = screenshot::save(janela(), testOutputDir() + QStringLiteral("/contas_receber_liquidadas.png"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), tela, QStringLiteral("Recebido")));
    // 108.09 due less 100 received, the same remainder that the controller test computes for
    // "composto".
    EXPECT_TRUE(screenshot::textDrawn(janela(), tela, QStringLiteral("Reparcelado: ") + ext::money(8.09)));
    // Counted by object name: one label for the instalment received short and none for the one
    // paid in full, against two received boxes. A label shown with a zero amount would make the
    // count 2.
    const auto reparcelados = p->lista()->findChildren<QLabel *>(QStringLiteral("reparcelado conta"));
    EXPECT_EQ(reparcelados.size(), 1);
    EXPECT_EQ(p->lista()->findChildren<QWidget *>(QStringLiteral("recebido conta")).size(), 2);
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
