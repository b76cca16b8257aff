// The commissions and the service fees reports over the shop's history and
// an April of table, tab and counter sales: users' bases, percentages and
// commissions, an item split between two users, a fee share taken off the
// base, deleted item lines and deleted fee rows left out, the fee filter;
// the fees actually charged with their table or tab, declined fees, open and
// cancelled sales left out; exports read back.
#include "app/modules/relatorios/submodules/comissoes/comissoes_rel_page.h"
#include "app/modules/relatorios/submodules/taxas_por_atendimento/taxas_por_atendimento_page.h"
#include "app/modules/relatorios/components/exportar_button_widget.h"
#include "app/shared/components/filtros/filtros_widget.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/reports/csv/csv_report.h"
#include "app/shared/reports/pdf/report/pdf_report.h"
#include "app/shared/values/styles/app_theme.h"
#include "tests/relatorios/relatorios_fixture.h"
#include "tests/reports/pdf_tools.h"
#include "tests/support/screenshot_checks.h"

#include <QFile>
#include <QLabel>

using namespace relatorios_teste;

namespace {

// Builds a local time on a day of April 2026, so abril(6, 10) is 6 April at 10:00.
QDateTime abril(int d, int h, int m = 0) { return QDateTime(QDate(2026, 4, d), QTime(h, m)); }

// Fixture that adds three finished April sales to the inherited history, one at the counter, one
// on a tab and one on a table. Their items, attendances and fee rows are then adjusted straight in
// the database. The amounts are picked so that each rule under test shows up as a different total.
class ComissoesTaxas : public ComHistorico {
protected:
    void SetUp() override {
        // The base set-up has to run first, since everything below uses the inherited loja_ and
        // h_.
        ComHistorico::SetUp();
        Database &db = loja_->db();
        // Carla's own rate is 3 %, unlike the 5 % and 10 % stored on her items further down. That
        // difference lets the tests tell the rate at the time of sale from the current one.
        db.execute(QStringLiteral("INSERT INTO operador (id_operador, nome, login, senha, funcao, comissao_percentual) "
                                  "VALUES ('op-carla', 'carla', 'carla', 'x', 0, 3)"));
        // The reports are expected to print the first fee's value as a percentage (10,00%) and the
        // couvert's as money.
        db.execute(QStringLiteral("INSERT INTO taxa_servico (id_taxa_servico, nome, tipo, valor) VALUES "
                                  "('taxa-10', 'Taxa de serviço 10%', 1, 10), ('couvert', 'Couvert', 2, 15)"));
        // Carla's counter sale: 1000.00 at 5 % and 10.00 at 10 %.
        carla_ = loja_->vender({{"cafe", 1, 1000}, {"banana", 1, 10}}, {abril(6, 10), kDispositivo1, 1, QStringLiteral("op-carla")});
        item(carla_, 0, QStringLiteral("comissao_percentual = 5"));
        item(carla_, 1, QStringLiteral("comissao_percentual = 10"));
        // Rui's tab: one item recorded for Ana (30.00), one for nobody (20.00).
        tab_ = loja_->vender({{"arroz", 1, 30}, {"acucar", 1, 20}}, {abril(7, 20), kDispositivo1, 1, QStringLiteral("op-rui")});
        // Only the first item changes hands. The second keeps no user of its own, and the report
        // is expected to credit its 20.00 to Rui, the user of the sale.
        item(tab_, 0, QStringLiteral("id_operador = 'op-ana'"));
        // Ana's table: 100.00 whose fee share is 10.00, and a deleted line of 50.00.
        mesa_ = loja_->vender({{"refri", 1, 100}, {"oleo", 1, 50, 0, 0, false, true}},
                              {abril(8, 21), kDispositivo1, 1, QStringLiteral("op-ana")});
        // The fee share comes off the base: 100.00 - 10.00 leaves 90.00. Index 0 is the refri
        // line; the deleted oleo line is index 1.
        item(mesa_, 0, QStringLiteral("taxa_servico_reais_operacao = 10"));

        db.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        atendimento(mesa_, QStringLiteral("id_mesa_config"), QStringLiteral("5"), abril(8, 19));
        atendimento(tab_, QStringLiteral("id_comanda_config"), QStringLiteral("12"), abril(7, 18));
        // The cancelled and the open sale get an attendance here and a selected fee below. That
        // way only the state of the sale can keep them out of the fees report.
        atendimento(h_.cancelada, QStringLiteral("id_mesa_config"), QStringLiteral("9"), abril(1, 12));
        atendimento(h_.mesa, QStringLiteral("id_mesa_config"), QStringLiteral("2"), abril(1, 12));
        db.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        // Only this row and the tab's couvert count: 10 + 15 = 25. The other amounts (5, 101, 2.50
        // and 1.25) are all different, so any row that slips in moves the total and can be
        // recognised by how much.
        taxa(mesa_, "taxa-10", "Taxa de serviço 10%", 1, 10, 10, true);
        taxa(tab_, "taxa-10", "Taxa de serviço 10%", 1, 10, 5, false);  // declined
        taxa(tab_, "couvert", "Couvert", 2, 15, 15, true);
        taxa(carla_, "taxa-10", "Taxa de serviço 10%", 1, 10, 101, true, true);  // its row deleted
        taxa(h_.cancelada, "taxa-10", "Taxa de serviço 10%", 1, 10, 2.5, true);
        taxa(h_.mesa, "taxa-10", "Taxa de serviço 10%", 1, 10, 1.25, true);
    }
    // Rewrites columns of one stored item, with i following the order of v.itens. The set text
    // goes into the SQL as it is, so it must be a complete assignment with its own quotes. Only
    // the database changes; the VendaDto in memory keeps its old values.
    void item(const VendaDto &v, size_t i, const QString &set) {
        loja_->db().execute(QStringLiteral("UPDATE venda_item SET ") + set + QStringLiteral(" WHERE id_venda_item = ?"), {*v.itens[i].base.id});
    }
    // Records the table or tab of a sale. The column name is put in with arg because SQL cannot
    // bind names, while the values are bound. The row's id is built from the sale's id alone, so
    // call this once per sale.
    void atendimento(const VendaDto &v, const QString &coluna, const QString &identificador, const QDateTime &aberto) {
        loja_->db().execute(QStringLiteral("INSERT INTO venda_atendimento (id_venda_atendimento, data_hora_criado, id_venda, %1, "
                                           "identificador) VALUES (?, ?, ?, ?, ?)")
                                .arg(coluna),
                            {QStringLiteral("at-") + *v.base.id, dateTimeToIso(aberto), *v.base.id, coluna + identificador, identificador});
    }
    // Records a fee on a sale. The row's id joins the fee's and the sale's ids, so a sale can hold
    // different fees but each one only once.
    void taxa(const VendaDto &v, const char *id, const char *nome, int tipo, double valor, double total, bool selecionada,
              bool excluida = false) {
        const QDateTime criado = v.base.dataHoraCriado.value_or(QDateTime());
        // An empty QVariant is bound as NULL, which marks the row as not deleted. A deleted row
        // reuses the creation time as its deletion time. The name is read as UTF-8 because it
        // carries accents; the ids are plain ASCII.
        loja_->db().execute(QStringLiteral("INSERT INTO venda_taxa_servico (id_venda_taxa_servico, data_hora_criado, data_hora_deletado, "
                                           "id_venda, id_taxa_servico, nome, tipo, valor, valor_total, selecionada) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {QStringLiteral("%1-%2").arg(QString::fromLatin1(id), *v.base.id), dateTimeToIso(criado),
                             excluida ? QVariant(dateTimeToIso(criado)) : QVariant(), *v.base.id, QString::fromLatin1(id),
                             QString::fromUtf8(nome), tipo, valor, total, selecionada ? 1 : 0});
    }
    // The sale number as the report is expected to show it. The sale must already have its code,
    // since the optional is dereferenced.
    static QString numero(const VendaDto &v) { return QStringLiteral("001.%1").arg(*v.codigoVenda); }
    // Writes the report to a PDF named after nome in the test output folder, keeps an image of its
    // first page and returns its text. The file stays there, and the fees test reads it again by
    // the same name.
    QString exportarPdf(const Report &r, const QString &nome) {
        const QString pdf = testOutputDir() + QLatin1Char('/') + nome + QStringLiteral(".pdf");
        QFile f(pdf);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(PdfReport::fromReport(r).generatePdfDocument());
        // Closing flushes the data to disk; the tools below open the file by its path and need it
        // whole.
        f.close();
        keepCopy(renderPages(pdf, 60).value(0), nome + QStringLiteral("_pagina.png"));
        return pdfText(pdf);
    }
    // Placeholders until SetUp stores the real sales in them.
    VendaDto carla_ = Loja::Historico::vazia(), tab_ = Loja::Historico::vazia(), mesa_ = Loja::Historico::vazia();
};

// The 10 % fee as a filter value; its id matches the row inserted by SetUp.
TaxaServicoDto taxaDez() {
    TaxaServicoDto t;
    t.fields.id = QStringLiteral("taxa-10");
    t.nome = QStringLiteral("Taxa de serviço 10%");
    return t;
}

// One report row reduced to the values compared: user, base, number of sales, percentage and
// commission.
struct Linha {
    QString nome;
    double base;
    int vendas;
    double percentual, comissao;
};

// Copies the controller's rows in their current order, so the tests can check sorting as well as
// values.
std::vector<Linha> linhas(const ComissoesRelController &c) {
    std::vector<Linha> out;
    for (const auto &l : c.comissoes.value())
        out.push_back({l.operador.nome, l.valorTotalAtendimentos, l.qtdAtendimentos, l.comissaoPercentual, l.valorTotalComissao()});
    return out;
}

TEST_F(ComissoesTaxas, CommissionsByUser) {
    auto c = std::make_unique<ComissoesRelController>(std::make_shared<ComissoesRelService>(std::make_shared<ComissoesRelRepository>()),
                                                      servicos());
    FiltroComissoesRel f;
    f.inicio = abril(1, 0);
    f.fim = FiltroPeriodoController::endOfDay(QDate(2026, 4, 30));
    struct Caso {
        const char *nome;
        EnumTipoComissaoRel tipo;
        std::optional<TaxaServicoDto> taxa;
        std::vector<Linha> esperadas;
        // The expected total adds up the users' counts: 2 + 1 + 1 = 4. Rui's tab counts once for
        // Ana and once for Rui, so this is more than the three sales behind it.
        int vendas;
        double comissao;
    };
    // Carla's 7.5 is the plain mean of her items' 5 and 10, and 1010.00 at 7.5 % gives 75.75;
    // summing line by line would give 51.00. With her current rate it is 1010.00 at 3 %, or 30.30.
    // The rows are expected by name with case ignored, which puts carla between Ana and Rui.
    const Caso casos[] = {
        // Ana: her 30.00 in Rui's tab and 90.00 of her table (the deleted line left out), two sales.
        {"vendido", EnumTipoComissaoRel::valorVendido, std::nullopt,
         {{"Ana", 120, 2, 0, 0}, {"carla", 1010, 1, 7.5, 75.75}, {"Rui", 20, 1, 0, 0}}, 4, 75.75},
        {"atual", EnumTipoComissaoRel::valorAtual, std::nullopt,
         {{"Ana", 120, 2, 0, 0}, {"carla", 1010, 1, 3, 30.30}, {"Rui", 20, 1, 0, 0}}, 4, 30.30},
        // Only the table selected the fee: Carla's fee row was deleted, Rui's tab declined it.
        {"com a taxa", EnumTipoComissaoRel::valorVendido, taxaDez(), {{"Ana", 90, 1, 0, 0}}, 1, 0},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // The same filter object serves all cases, so both fields are set on every turn, including
        // a fee of nullopt to clear the previous one.
        f.tipoComissao = k.tipo;
        f.taxaServico = k.taxa;
        ASSERT_EQ(consultar(*c, f), QString());
        const auto obtidas = linhas(*c);
        // Stops here on a mismatch, because the loop indexes both vectors by the same i.
        ASSERT_EQ(obtidas.size(), k.esperadas.size());
        for (size_t i = 0; i < obtidas.size(); ++i) {
            EXPECT_EQ(obtidas[i].nome, k.esperadas[i].nome);
            EXPECT_NEAR(obtidas[i].base, k.esperadas[i].base, 1e-9) << obtidas[i].nome.toStdString();
            EXPECT_EQ(obtidas[i].vendas, k.esperadas[i].vendas) << obtidas[i].nome.toStdString();
            EXPECT_NEAR(obtidas[i].percentual, k.esperadas[i].percentual, 1e-9) << obtidas[i].nome.toStdString();
            EXPECT_NEAR(obtidas[i].comissao, k.esperadas[i].comissao, 1e-9) << obtidas[i].nome.toStdString();
        }
        EXPECT_EQ(c->qtdVendasTotal.value(), k.vendas);
        EXPECT_NEAR(c->comissaoTotal.value(), k.comissao, 1e-9);
        EXPECT_EQ(c->tipoComissao.value(), k.tipo);
    }

    // "Total" ascending: the smallest base first; "Atendente" descending: Z to A, case ignored.
    f.taxaServico.reset();
    // The bases are 20 for Rui, 120 for Ana and 1010 for carla.
    f.ordenacao = EnumOrdenacaoComissaoRel::total;
    ASSERT_EQ(consultar(*c, f), QString());
    EXPECT_EQ(linhas(*c).front().nome, QStringLiteral("Rui"));
    f.ordenacao = EnumOrdenacaoComissaoRel::usuario;
    f.ascendente = false;
    ASSERT_EQ(consultar(*c, f), QString());
    // A case-sensitive descending sort would put carla first, since lower-case letters come after
    // capitals.
    EXPECT_EQ(linhas(*c).front().nome, QStringLiteral("Rui"));
    EXPECT_EQ(linhas(*c).back().nome, QStringLiteral("Ana"));

    // The export: filter lines, the note and the columns.
    f.operador = OperadorDto();
    // The sort order set above stays in the filter, but with one user there is a single row and it
    // has no effect.
    f.operador->fields.id = QStringLiteral("op-carla");
    f.operador->nome = QStringLiteral("carla");
    f.taxaServico.reset();
    f.tipoComissao = EnumTipoComissaoRel::valorAtual;
    ASSERT_EQ(consultar(*c, f), QString());
    c->exportarParaPdf();
    c->exportarParaCsv(nullptr);
    // exportador_ collects the exported reports, so the test can turn them into files itself and
    // read those back.
    ASSERT_EQ(exportador_->pdfs.size(), 1u);
    const QString texto = exportarPdf(exportador_->pdfs.back(), QStringLiteral("comissoes"));
    for (const QString &p : {QStringLiteral("Comissões"), QStringLiteral("Período: 01/04/2026 00:00 até 30/04/2026 23:59"),
                             QStringLiteral("Usuário: carla"), QStringLiteral("O valor total não considera taxas."),
                             QStringLiteral("Comissão R$"), QStringLiteral("1.010,00"), QStringLiteral("30,30")})
        EXPECT_TRUE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
    // The CSV is generated from the collected report and parsed again: the header comes first,
    // then carla's row.
    const auto csv = readCsv(CsvReport::fromReport(exportador_->csvs.back()).generate().absoluteFilePath());
    ASSERT_GE(csv.size(), 2u);
    EXPECT_EQ(csv.front(), (QStringList{"Usuário", "Total*", "Qtd. vendas", "Ticket médio", "Comissão %", "Comissão R$"}));
    EXPECT_EQ(csv[1].first(), QStringLiteral("carla"));
    EXPECT_EQ(csv[1].last(), QStringLiteral("30,30"));
}

// A failed query keeps the rows, their kind and the filter lines.
TEST_F(ComissoesTaxas, AFailedCommissionsQueryKeepsTheFilterLines) {
    auto c = std::make_unique<ComissoesRelController>(std::make_shared<ComissoesRelService>(std::make_shared<ComissoesRelRepository>()),
                                                      servicos());
    FiltroComissoesRel f;
    f.inicio = abril(1, 0);
    ASSERT_EQ(consultar(*c, f), QString());
    // A copy taken before the failure, to compare with the lines afterwards. Only the start date
    // is set, hence a single line.
    const auto antes = c->filtros();
    ASSERT_EQ(antes.size(), 1u);
    // Taking the users' table away makes the next query fail without touching its data. The name
    // is put back before the checks.
    loja_->db().execute(QStringLiteral("ALTER TABLE operador RENAME TO operador_fora"));
    FiltroComissoesRel outro;
    // This filter differs from the first in period, kind and fee. If the controller took it over
    // despite the failure, the kind and the filter lines below would change.
    outro.tipoComissao = EnumTipoComissaoRel::valorAtual;
    outro.taxaServico = taxaDez();
    EXPECT_NE(consultar(*c, outro), QString());
    loja_->db().execute(QStringLiteral("ALTER TABLE operador_fora RENAME TO operador"));
    EXPECT_EQ(c->comissoes.value().size(), 3u);
    // The first filter never set a kind, so this is also its default.
    EXPECT_EQ(c->tipoComissao.value(), EnumTipoComissaoRel::valorVendido);
    const auto depois = c->filtros();
    ASSERT_EQ(depois.size(), 1u);
    EXPECT_EQ(depois.front().value, antes.front().value);
}

TEST_F(ComissoesTaxas, ServiceFeesCharged) {
    auto c = std::make_unique<TaxasPorAtendimentoController>(
        std::make_shared<TaxasPorAtendimentoService>(std::make_shared<TaxasPorAtendimentoRepositoryLocal>()), servicos());
    // Of any period: the tab's couvert and the table's 10 %, by finalisation; declined, open and cancelled left out.
    ASSERT_EQ(consultar(*c, FiltroTaxasPorAtendimento{}), QString());
    // A copy, so the later queries do not change these rows.
    const auto rows = c->taxasPorAtendimento.value();
    ASSERT_EQ(rows.size(), 2u);
    // The tab was finalised on the 7th at 20:00 and the table on the 8th at 21:00, so the couvert
    // comes first.
    EXPECT_EQ(rows[0].vendaTaxaServico.nome, QStringLiteral("Couvert"));
    // The label follows the column filled in the attendance: id_comanda_config gives "Comanda",
    // id_mesa_config gives "Mesa".
    EXPECT_EQ(rows[0].identificadorAtendimento(), QStringLiteral("Comanda: 12"));
    EXPECT_EQ(rows[0].numeroVenda, numero(tab_));
    EXPECT_EQ(rows[1].identificadorAtendimento(), QStringLiteral("Mesa: 5"));
    EXPECT_NEAR(c->valorTotal.value(), 25, 1e-9);
    // One fee, up to the 7th: nothing; up to the 8th: the table.
    FiltroTaxasPorAtendimento f{std::nullopt, FiltroPeriodoController::endOfDay(QDate(2026, 4, 7)), taxaDez()};
    ASSERT_EQ(consultar(*c, f), QString());
    EXPECT_TRUE(c->taxasPorAtendimento.value().empty());
    f.fim = FiltroPeriodoController::endOfDay(QDate(2026, 4, 8));
    ASSERT_EQ(consultar(*c, f), QString());
    ASSERT_EQ(c->taxasPorAtendimento.value().size(), 1u);
    // With no start date the period line has only its "até" half; the export below checks the
    // opposite case, a start without an end.
    EXPECT_EQ(c->filtros().front().value, QStringLiteral("até 08/04/2026 23:59"));

    // A block per fee in the PDF; the CSV's columns and cells.
    ASSERT_EQ(consultar(*c, FiltroTaxasPorAtendimento{abril(1, 0), std::nullopt, std::nullopt}), QString());
    c->exportarParaPdf();
    c->exportarParaCsv(nullptr);
    const QString texto = exportarPdf(exportador_->pdfs.back(), QStringLiteral("taxas_servico"));
    for (const QString &p : {QStringLiteral("Taxas de serviço"), QStringLiteral("Período: a partir de 01/04/2026 00:00"),
                             QStringLiteral("Couvert"), QStringLiteral("Taxa de serviço 10%"), QStringLiteral("Comanda: 12"),
                             QStringLiteral("Mesa: 5"), QStringLiteral("10,00%"), QStringLiteral("25,00")})
        EXPECT_TRUE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
    // 595 x 842 points is A4 in portrait. The file is the one exportarPdf has just written.
    EXPECT_TRUE(pdfInfo(testOutputDir() + QStringLiteral("/taxas_servico.pdf")).contains(QStringLiteral("595 x 842 pts")));
    const auto csv = readCsv(CsvReport::fromReport(exportador_->csvs.back()).generate().absoluteFilePath());
    ASSERT_GE(csv.size(), 3u);
    EXPECT_EQ(csv.front(), (QStringList{"Data/Hora", "Taxa", "Valor", "Venda", "Atendimento", "Total R$"}));
    // The time is that of the sale, 20:00, not 18:00 when the tab was opened.
    EXPECT_EQ(csv[1], (QStringList{"07/04/2026 20:00", "Couvert", ext::money(15), numero(tab_), "Comanda: 12", ext::money(15)}));
}

// ---- the screens --------------------------------------------------------------------------

// Qt's complaints about style sheets it cannot read, while it lives (such a
// widget is drawn without its style).
class AvisosDeEstilo {
public:
    // Empties the list left by an earlier instance, then installs the handler and keeps the
    // previous one. Qt takes a plain function pointer, so the state is static and shared. Use one
    // instance at a time: a second would keep receber as the previous handler and forward to
    // itself without end.
    AvisosDeEstilo() {
        lista().clear();
        anterior() = qInstallMessageHandler(&AvisosDeEstilo::receber);
    }
    // Puts the earlier handler back, so messages stop being collected once the object goes out of
    // scope.
    ~AvisosDeEstilo() { qInstallMessageHandler(anterior()); }
    QStringList vistos() const { return lista(); }

private:
    static QtMessageHandler &anterior() {
        static QtMessageHandler h = nullptr;
        return h;
    }
    static QStringList &lista() {
        static QStringList l;
        return l;
    }
    // Collects only the style sheet complaints but passes every message on, so the usual log stays
    // complete.
    static void receber(QtMsgType tipo, const QMessageLogContext &ctx, const QString &msg) {
        if (msg.contains(QLatin1String("Could not parse stylesheet"))) lista() << msg;
        if (anterior()) anterior()(tipo, ctx, msg);
    }
};

// A page shown on its own in a narrow window: its drawer opens, "Filtrar" in
// it lists the period's rows, and the screenshot shows them.
class TelasComissoesTaxas : public ComissoesTaxas {
protected:
    // Works with any page that offers gavetaFiltros() and a controller with filtrado and loading.
    // The page's filters must be set before the call, because the click on "Filtrar" queries with
    // them. The checks here do not stop the test; callers assert the row count themselves.
    template <class P>
    QImage filtrar(P &pagina, const QString &nome) {
        pagina.resize(480, 720);
        pagina.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&pagina));
        // The drawer is not opened from here; the page is expected to show it by itself.
        EXPECT_TRUE(esperar([&] { return pagina.gavetaFiltros() && pagina.gavetaFiltros()->isVisible(); }));
        auto *filtros = qobject_cast<FiltrosWidget *>(pagina.gavetaFiltros());
        EXPECT_TRUE(filtros);
        // ASSERT cannot be used in a function that returns a value, so a wrong drawer type ends
        // here with a null image instead of a null dereference.
        if (!filtros) return {};
        QTest::mouseClick(filtros->filtrarButton(), Qt::LeftButton);
        // Both conditions are needed: a filter has been applied and its query is no longer
        // running.
        EXPECT_TRUE(esperar([&] { return pagina.controller().filtrado.value() && !pagina.controller().loading.value(); }));
        // The screenshot must wait for the drawer to go, or it would be drawn over the rows.
        EXPECT_TRUE(esperar([&] { return !pagina.gavetaFiltros()->isVisible(); }, 3000));
        // Lets pending events run, so the page is laid out and painted before the capture.
        QTest::qWait(50);
        return screenshot::save(&pagina, testOutputDir() + QLatin1Char('/') + nome + QStringLiteral(".png"));
    }
};

TEST_F(TelasComissoesTaxas, CommissionsPageListsUsersAfterFiltrar) {
    ComissoesRelPage pagina(std::make_shared<ComissoesRelController>(
        std::make_shared<ComissoesRelService>(std::make_shared<ComissoesRelRepository>()), servicos()));
    pagina.filtros().periodoController.setDataHoraInicial(abril(1, 0));
    pagina.filtros().periodoController.setDataHoraFinal(FiltroPeriodoController::endOfDay(QDate(2026, 4, 30)));
    // Option 1 is the current rate, which the screen shows as "Comissão atual: 3,00%" for carla.
    pagina.filtros().opcaoComissaoController.setItemSelecionado(1);
    const QImage tela = filtrar(pagina, QStringLiteral("comissoes_tela"));
    ASSERT_EQ(pagina.controller().comissoes.value().size(), 3u);
    // 30.30 is carla's 1010.00 at 3 %, and the count of 2 belongs to Ana, the only user with two
    // sales.
    for (const QString &t : {QStringLiteral("Comissões"), QStringLiteral("carla"), QStringLiteral("Comissão atual: 3,00%"),
                             ext::money(30.30), QStringLiteral("Qtd. vendas: 2"), QStringLiteral("O valor total não considera taxas.")})
        EXPECT_TRUE(screenshot::textDrawn(&pagina, tela, t)) << t.toStdString();
    EXPECT_TRUE(pagina.exportar()->isVisible());
}

TEST_F(TelasComissoesTaxas, ServiceFeesPageListsFeesAfterFiltrar) {
    // Declared before the page so that it is already listening while the page is built and styled,
    // and outlives it.
    AvisosDeEstilo avisos;
    TaxasPorAtendimentoPage pagina(std::make_shared<TaxasPorAtendimentoController>(
        std::make_shared<TaxasPorAtendimentoService>(std::make_shared<TaxasPorAtendimentoRepositoryLocal>()), servicos()));
    pagina.periodo().setDataHoraInicial(abril(1, 0));
    pagina.periodo().setDataHoraFinal(FiltroPeriodoController::endOfDay(QDate(2026, 4, 30)));
    const QImage tela = filtrar(pagina, QStringLiteral("taxas_servico_tela"));
    // The same two fees as in the query test, and 25.00 again as their total.
    ASSERT_EQ(pagina.controller().taxasPorAtendimento.value().size(), 2u);
    for (const QString &t : {QStringLiteral("Taxas de serviço"), QStringLiteral("Couvert"), QStringLiteral("(Comanda: 12)"),
                             QStringLiteral("(Mesa: 5)"), QStringLiteral("10,00%"), ext::money(25)})
        EXPECT_TRUE(screenshot::textDrawn(&pagina, tela, t)) << t.toStdString();
    EXPECT_TRUE(pagina.exportar()->isVisible());
    // The note under the title, in the small text's grey.
    auto *nota = pagina.findChild<QLabel *>(QStringLiteral("nota relatorio"));
    // The label is found by its object name, and the checks below dereference it.
    ASSERT_TRUE(nota);
    EXPECT_EQ(nota->text(), QStringLiteral("* Somente de vendas finalizadas."));
    // Compares the colour in the palette, which is where the label's text colour is expected to be
    // set.
    EXPECT_EQ(nota->palette().color(QPalette::WindowText), AppTheme::textColor(TextStyle::bodySmall));
    // On failure the collected complaints are printed, one per line.
    EXPECT_TRUE(avisos.vistos().isEmpty()) << avisos.vistos().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
