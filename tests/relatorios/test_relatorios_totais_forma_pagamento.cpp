// Totals by payment method over the shop's till operations of one April day:
// cash with change, a card paid on another device, top-up and withdrawal;
// the device filter by payment line and the change by the sale's device; the
// receipt and the operations report read back; inside the program a row
// opens its operations over the period of the query behind it.
#include "app/modules/pdv/submodules/fechamento_caixa/widgets/total_por_forma_pagamento_list_tile.h"
#include "app/modules/pdv/submodules/sangria/repositories/sangria_repository_local.h"
#include "app/modules/pdv/submodules/suprimento/repositories/suprimento_repository_local.h"
#include "app/modules/relatorios/submodules/totais_por_forma_pagamento/totais_por_forma_pagamento_rel_page.h"
#include "app/shared/components/filtros/filtros_widget.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/reports/csv/csv_report.h"
#include "app/shared/reports/pdf/report/pdf_report.h"
#include "app/shared/components/widgets/button_widget.h"
#include "tests/relatorios/programa_fixture.h"
#include "tests/reports/pdf_tools.h"
#include "tests/support/janela.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/guardado.h"

#include <QFile>

using namespace relatorios_teste;

namespace {

// Stamps the seeded operations and the query bounds on one fixed day, so a run does not depend on
// the clock and the printed dates can be compared as literal text. Minutes default to zero: dia(0)
// is midnight, the first instant of the queried period.
QDateTime dia(int h, int m = 0) { return QDateTime(QDate(2026, 4, 10), QTime(h, m)); }

// A sale paid with one line of that form, on that device, and its change.
void pagar(Database &db, const VendaDto &v, EnumFormaPagamento forma, double valor, const QString &dispositivo, double troco) {
    // Rewrites the payment that vender already stored instead of adding one. The match is by sale
    // alone, so a sale with several payment lines would have them all set to the same amount. The
    // line also takes the sale's own time, which keeps payment and sale inside the same queried
    // period.
    db.execute(QStringLiteral("UPDATE venda_forma_pagamento SET forma_pagamento = ?, valor = ?, id_dispositivo = ?, data_hora_criado = ? "
                              "WHERE id_venda = ?"),
               {enumValor(forma), valor, dispositivo, dateTimeToIso(*v.base.dataHoraCriado), *v.base.id});
    // The change belongs to the sale's row and not to the payment line, which is why the two can
    // fall under different devices. Only the database changes here: the caller's VendaDto keeps
    // the values it had before.
    db.execute(QStringLiteral("UPDATE venda SET valor_troco = ? WHERE id_venda = ?"), {troco, *v.base.id});
}

// The three sales as vender returned them, kept so a test can find one again by its code. Each
// starts as an empty placeholder until semearOperacoes assigns it.
struct Operacoes {
    VendaDto troco = Loja::Historico::vazia(), cartao = Loja::Historico::vazia(), outro = Loja::Historico::vazia();
};

// Builds the day behind every expected total. The sales are worth 42, 30 and 20, paid with 50 in
// cash, 30 by card and 25 in cash, so the changes are 8, 0 and 5. The second and third are each
// paid on a device other than the one that sold, the case that tells the two device rules apart.
// Changing an amount here means recomputing the figures in both fixtures' tests.
Operacoes semearOperacoes(Loja &loja) {
    Database &db = loja.db();
    Operacoes o;
    o.troco = loja.vender({{"arroz", 1, 42}}, {dia(9), kDispositivo1, 1});
    pagar(db, o.troco, EnumFormaPagamento::dinheiro, 50, kDispositivo1, 8);
    o.cartao = loja.vender({{"cafe", 1, 30}}, {dia(10), kDispositivo1, 1});
    pagar(db, o.cartao, EnumFormaPagamento::cartaoCredito, 30, kDispositivo2, 0);
    o.outro = loja.vender({{"refri", 2, 10}}, {dia(11), kDispositivo2, 2});
    pagar(db, o.outro, EnumFormaPagamento::dinheiro, 25, kDispositivo1, 5);
    db.execute(QStringLiteral("INSERT INTO suprimento (id_suprimento, data_hora_criado, valor, id_dispositivo) VALUES ('sup-1', ?, 100, ?)"),
               {dateTimeToIso(dia(8)), kDispositivo1});
    // A withdrawal is stored already negative, so adding it up lowers the cash: 100 from the
    // top-up and -30 from here leave 70.
    db.execute(QStringLiteral("INSERT INTO sangria (id_sangria, data_hora_criado, valor, id_dispositivo) VALUES ('san-1', ?, -30, ?)"),
               {dateTimeToIso(dia(12)), kDispositivo1});
    return o;
}

// Joins the three sources that the cash row adds up: top-ups, withdrawals and sales. Without one
// of them its share would drop out of the 132 expected for the whole day.
std::shared_ptr<TotaisPorFormaPagamentoRelService> servico() {
    return std::make_shared<TotaisPorFormaPagamentoRelService>(std::vector<std::shared_ptr<IFechamentoCaixaOperacao>>{
        std::make_shared<SuprimentoRepositoryLocal>(), std::make_shared<SangriaRepositoryLocal>(), VendaRepositoryLocal::criar()});
}

DispositivoClienteDto dispositivo(const QString &id, const QString &nome) {
    DispositivoClienteDto d;
    d.idDispositivo = id;
    d.nome = nome;
    return d;
}

class TotaisFormaPagamento : public ComHistorico {
protected:
    // The base class goes first because the seeding needs the loja_ it prepares. It runs before
    // each test, so no test sees another's operations.
    void SetUp() override {
        ComHistorico::SetUp();
        ops_ = semearOperacoes(*loja_);
    }
    // Turns the callback of filtrar into a return value: an empty string for success, otherwise
    // the error's text. An empty optional leaves that side of the period open, or takes all
    // devices.
    QString consultar(TotaisPorFormaPagamentoRelController &c, std::optional<QDateTime> i, std::optional<QDateTime> f,
                      std::optional<DispositivoClienteDto> d) {
        // Starts as a non-empty text so that a query that never answers cannot pass for a success:
        // the callers compare the result with an empty string.
        QString erro = QStringLiteral("sem resposta");
        bool fim = false;
        c.filtrar(i, f, d, [&](std::exception_ptr e) {
            erro = e ? currentExceptionText(e) : QString();
            fim = true;
        });
        // EXPECT and not ASSERT, since GoogleTest's fatal assertions can only be used in functions
        // returning void.
        EXPECT_TRUE(esperar([&] { return fim; }));
        return erro;
    }
    // Uses the enum's value as the row's index. This holds only because the rows come in enum
    // order, which the first test checks, and it needs a finished query.
    static double total(const TotaisPorFormaPagamentoRelController &c, EnumFormaPagamento f) {
        return c.totaisPorFormaPagamento.value().at(size_t(f)).valorTotal();
    }
    Operacoes ops_;
};

TEST_F(TotaisFormaPagamento, EightRowsByDeviceWithChange) {
    // Declared before the controllers whose callbacks append to it by reference, so it outlives
    // them.
    std::vector<QFileInfo> entregues;
    auto empresa = [] {
        DadosEmpresaDto e;
        e.nome = QStringLiteral("Mercado Aurora");
        return std::optional<DadosEmpresaDto>(e);
    };
    TotaisPorFormaPagamentoRelController c(servico(), empresa, [&](const QFileInfo &f, const QString &) { entregues.push_back(f); });
    struct Caso {
        const char *nome;
        std::optional<DispositivoClienteDto> dispositivo;
        // Device 1 took both cash payments but made only the first sale: 50 + 25 - 8 + 100 - 30 =
        // 137. Device 2 has no cash payment, only the change of its own sale, hence -5, and with
        // the card's 30 a total of 25. The two devices together give the 162 of the whole day.
        double dinheiro, credito, total;
    };
    // Cash: 50 - 8 change + 25 - 5 change + 100 top-up - 30 withdrawal. The device
    // takes payment lines by their own device and the change by the sale's.
    for (const Caso &k : {Caso{"todos", std::nullopt, 132, 30, 162}, Caso{"dispositivo 1", dispositivo(kDispositivo1, "Caixa 1"), 137, 0, 137},
                          Caso{"dispositivo 2", dispositivo(kDispositivo2, "Caixa 2"), -5, 30, 25}}) {
        SCOPED_TRACE(k.nome);
        ASSERT_EQ(consultar(c, dia(0), FiltroPeriodoController::endOfDay(QDate(2026, 4, 10)), k.dispositivo), QString());
        const auto rows = c.totaisPorFormaPagamento.value();
        // Forms of payment without operations keep their row as well, so the count stays at eight
        // whichever device is chosen.
        ASSERT_EQ(rows.size(), 8u);
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].formaPagamento, static_cast<EnumFormaPagamento>(i));
        EXPECT_NEAR(total(c, EnumFormaPagamento::dinheiro), k.dinheiro, 1e-9);
        EXPECT_NEAR(total(c, EnumFormaPagamento::cartaoCredito), k.credito, 1e-9);
        double soma = 0;
        for (const auto &r : rows) soma += r.valorTotal();
        // Checked twice on purpose: against the rows, so the grand total cannot drift from what is
        // listed, and below against the figure worked out by hand.
        EXPECT_NEAR(c.valorTotal.value(), soma, 1e-9);
        EXPECT_NEAR(c.valorTotal.value(), k.total, 1e-9);
    }
    // All devices: the cash summary by kind, the card without a transaction "Indefinido".
    ASSERT_EQ(consultar(c, dia(0), FiltroPeriodoController::endOfDay(QDate(2026, 4, 10)), std::nullopt), QString());
    const auto &dinheiro = c.totaisPorFormaPagamento.value()[0];
    // Groups the cash operations into one line per kind, with the change already taken from the
    // sales: 50 - 8 + 25 - 5 = 62. The loop looks the amount up by kind, so the order of the lines
    // does not matter.
    const auto cash = dinheiro.operacoesEmDinheiroSomadas();
    ASSERT_EQ(cash.size(), 3u);
    for (const auto &l : cash) {
        const double esperado = l.tipo == TipoOperacaoFechamentoCaixaEnum::venda ? 62 : l.tipo == TipoOperacaoFechamentoCaixaEnum::suprimento ? 100 : -30;
        EXPECT_NEAR(l.valor, esperado, 1e-9) << enumTexto(l.tipo);
    }
    const auto credito = c.totaisPorFormaPagamento.value()[1].operacoesCartaoCreditoSomadas();
    // Three lines come back although the day has a single card payment; the last one carries its
    // 30.
    ASSERT_EQ(credito.size(), 3u);
    EXPECT_EQ(credito[2].tipoCartaoCredito, EnumFormaPagamentoCartaoCredito::indefinido);
    EXPECT_NEAR(credito[2].valor, 30, 1e-9);

    // The receipt of the rows held.
    c.exportarReceiptPdf();
    // Read straight after the call, with no waiting: the export has finished, and handed over its
    // file, by the time it returns.
    EXPECT_FALSE(c.loadingReport.value());
    ASSERT_EQ(entregues.size(), 1u);
    const QString recibo = keepCopy(entregues.front().absoluteFilePath(), QStringLiteral("totais_forma_pagamento.pdf"));
    const QString texto = pdfText(recibo);
    for (const QString &p : {QStringLiteral("TOTAIS POR FORMA DE PAGAMENTO"), QStringLiteral("Período: 10/04/2026 00:00 até 10/04/2026 23:59"),
                             QStringLiteral("Dinheiro"), QStringLiteral("132,00"), QStringLiteral("162,00"), QStringLiteral("Sangria")})
        EXPECT_TRUE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
    keepCopy(renderPages(recibo, 60).value(0), QStringLiteral("totais_forma_pagamento_pagina.png"));

    // Without a company record the receipt is refused.
    TotaisPorFormaPagamentoRelController semEmpresa(servico(), [] { return std::optional<DadosEmpresaDto>(); },
                                                    [&](const QFileInfo &f, const QString &) { entregues.push_back(f); });
    EXPECT_THROW(semEmpresa.exportarReceiptPdf(), AppException);
    // The loading flag has to be cleared on the way out of the exception too, or the controller
    // would go on reporting an export in progress.
    EXPECT_FALSE(semEmpresa.loadingReport.value());
}

// The operations of cash: the payment of 50.00 and its change at -8.00; the
// report with the period that was queried and only its end.
TEST_F(TotaisFormaPagamento, OperationsReport) {
    TotaisPorFormaPagamentoRelController c(servico(), {});
    ASSERT_EQ(consultar(c, std::nullopt, FiltroPeriodoController::endOfDay(QDate(2026, 4, 10)), std::nullopt), QString());
    const TotalPorFormaPagamentoRelDto dinheiro = c.totaisPorFormaPagamento.value()[0];
    OperacoesPorFormaPagamentoRelController o(servicos());
    o.init(dinheiro, *c.periodo());
    // A controller takes its operations once; a second init is refused even with the same row and
    // period.
    EXPECT_THROW(o.init(dinheiro, *c.periodo()), AppException);
    const QString troco = QStringLiteral("Troco da Negociação: 1.%1").arg(*ops_.troco.codigoVenda);
    bool achou = false;
    // The change is an operation of its own, separate from the payment it came from, and is
    // recognised by its description with the sale's code. Adding 8 to its -8 must give zero.
    for (const auto &op : dinheiro.operacoes)
        if (op.getDescricao() == troco) achou = std::abs(op.valor + 8) < 1e-9;
    EXPECT_TRUE(achou) << troco.toStdString();
    o.exportarParaPdf();
    o.exportarParaCsv(nullptr);
    const QString pdf = testOutputDir() + QStringLiteral("/operacoes_forma_pagamento.pdf");
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The export only left a report object with the fixture's exporter, so the test generates the
    // document itself. The file is closed before it is read, since buffered bytes might not be on
    // disk yet.
    f.write(PdfReport::fromReport(exportador_->pdfs.back()).generatePdfDocument());
    f.close();
    const QString texto = pdfText(pdf);
    for (const QString &p : {QStringLiteral("Operações por forma de pagamento"), QStringLiteral("Período: até 10/04/2026 23:59"),
                             QStringLiteral("Forma de Pagamento: Dinheiro"), troco, QStringLiteral("-8,00"),
                             QStringLiteral("Qtd. de operações no período: ")})
        EXPECT_TRUE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
    const auto csv = readCsv(CsvReport::fromReport(exportador_->csvs.back()).generate().absoluteFilePath());
    // The header and at least one operation; stopping here also protects the access to the first
    // line below.
    ASSERT_GE(csv.size(), 2u);
    EXPECT_EQ(csv.front(), (QStringList{"Data", "Descrição da operação", "Total R$"}));
}

// ---- inside the program -----------------------------------------------------------------

class TotaisTela : public NoPrograma {
protected:
    // Seeds the same day as the controller tests, so the screen must show the same 132 in cash and
    // -8 of change.
    void semear() override { semearOperacoes(*loja_); }
};

// "Filtrar" for the 10th, then the period store moved on without a query: the
// cash row opens the operations of the 10th, naming the 10th.
TEST_F(TotaisTela, ARowOpensItsOperationsOverTheQueriedPeriod) {
    ASSERT_TRUE(nav().push(QStringLiteral("/relatorios/totais_por_forma_pagamento")));
    auto *p = pagina<TotaisPorFormaPagamentoRelPage>();
    ASSERT_TRUE(p);
    ASSERT_TRUE(esperar([&] { return p->gavetaFiltros() && p->gavetaFiltros()->isVisible(); }));
    p->periodoController().setDataHoraInicial(dia(0));
    p->periodoController().setDataHoraFinal(FiltroPeriodoController::endOfDay(QDate(2026, 4, 10)));
    auto *filtros = qobject_cast<FiltrosWidget *>(p->gavetaFiltros());
    ASSERT_TRUE(filtros);
    pela_janela::clicar(filtros->filtrarButton());
    ASSERT_TRUE(esperar([&] { return p->controller().filtrado.value() && !p->controller().loading.value(); }));
    // Waits for the drawer to be gone before the row is clicked, because the click goes to the
    // window and an open drawer could receive it.
    ASSERT_TRUE(esperar([&] { return !p->gavetaFiltros()->isVisible(); }, 3000));
    // Moves the period store to today after the query. If the row took its period from the store
    // instead of the query, the operations page would name today and the comparison with the 10th
    // would fail.
    p->periodoController().setHoje();
    const Guardado tile = p->lista()->findChild<TotalPorFormaPagamentoListTile *>(QStringLiteral("total forma Dinheiro"));
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->podeTocar());
    const QImage tela = screenshot::save(janela(), testOutputDir() + QStringLiteral("/totais_forma_pagamento_tela.png"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), tela, ext::money(132)));
    EXPECT_TRUE(screenshot::textDrawn(janela(), tela, QStringLiteral("Suprimento")));
    EXPECT_TRUE(p->exportar()->isVisible());
    pela_janela::clicar(tile, QPoint(tile->width() / 2, 16));
    auto *o = pagina<OperacoesPorFormaPagamentoRelPage>();
    ASSERT_TRUE(o) << nav().currentPath().toStdString();
    const auto linhas = o->controller().filtros();
    ASSERT_FALSE(linhas.empty());
    EXPECT_EQ(linhas.front().value, QStringLiteral("10/04/2026 00:00 até 10/04/2026 23:59"));
    QTest::qWait(50);
    const QImage ops = screenshot::save(janela(), testOutputDir() + QStringLiteral("/operacoes_forma_pagamento_tela.png"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), ops, QStringLiteral("Dinheiro")));
    EXPECT_TRUE(screenshot::textDrawn(janela(), ops, ext::money(-8)));
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
