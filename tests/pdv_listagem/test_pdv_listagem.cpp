/*
 * Tests the sales listing from the payment text of a single sale up to the page, its filters and
 * its reports. The fixture wires a real controller and a real database read to fakes that count,
 * hold or fail the query and record what is exported or opened. A test stores its sales first,
 * then builds the page, which runs a first query. After that it acts on the widgets or the
 * controller, waits for the answer and compares the controller's list with what is drawn. Sales
 * come back newest first, and many expectations index cards and rows by that order.
 */
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem/controllers/linha_pagamento.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem/pdv_listagem_page.h"
#include "app/modules/relatorios/components/exportar_button_widget.h"
#include "app/shared/components/buscas_widgets/record_busca_widget.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/reports/csv/csv_report.h"
#include "app/shared/reports/pdf/report/pdf_report.h"
#include "bench/support/mes_de_vendas.h"
#include "tests/components/dialog_driver.h"
#include "tests/pdv_listagem/listagem_fakes.h"
#include "tests/pdv_listagem/listagem_fixture.h"
#include "tests/pdv_listagem/vigia_janela.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/janela.h"
#include "tests/support/venda_linhas.h"
#include "tests/support/guardado.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QSemaphore>
#include <QSet>
#include <QTest>

#include <atomic>

using testing_ui::waitFor;
using testing_ui::whenModal;

namespace {

// Returns a copy of its public field, so a test could change the settings after the controller was
// built. None here does, and the defaults apply.
struct FakeConfigComprovantes : IConfigComprovantesService {
    ConfigComprovantesDto config;
    ConfigComprovantesDto getConfig() const override { return config; }
};
// Keeps the reports instead of writing files. The export test then checks that one report reached
// each of the two lists.
struct FakeExportador : IReportExporter {
    std::vector<Report> pdfs, csvs;
    void exportarParaPdf(const Report &r) override { pdfs.push_back(r); }
    void exportarParaCsv(QWidget *, const Report &r) override { csvs.push_back(r); }
};
// The real reads, or a failure on demand; once armed, the next read is held
// until released (3 s at most), so the window can be looked at meanwhile.
struct VendasQueFalham : IPdvListagemVendaService {
    PdvListagemVendaServiceLocal real;
    std::atomic<bool> falhar = false;
    // Mutable because the query method is const, and atomic because the query runs off the test's
    // thread, which reads these values while the query is held.
    mutable std::atomic<int> consultas = 0;
    mutable std::atomic<bool> segurar = false;
    mutable std::atomic<bool> emCurso = false;
    mutable QSemaphore portao;
    std::vector<VendaSimpleDto> getVendasSimple(const std::optional<QStringList> &ids, const std::optional<QDateTime> &i,
                                                const std::optional<QDateTime> &f, const std::optional<QString> &c,
                                                EnumVendaSituacao s, const std::optional<QString> &d,
                                                const std::optional<QString> &o,
                                                const std::optional<QString> &m) const override {
        // Counted before the hold and the failure, so a query that throws counts as well.
        ++consultas;
        // The exchange disarms the hold as it reads it: one armed query waits, and the next one
        // goes straight through.
        if (segurar.exchange(false)) {
            emCurso = true;
            // The result is ignored on purpose of the timeout: with or without a release the read
            // goes on, so a test that stops before releasing does not leave the query waiting for
            // good.
            portao.tryAcquire(1, 3000);
        }
        // Clears the running flag on both ways out, the normal return and the exception. Since it
        // lives to the end of the method, the flag stays up during the real read and not just
        // during the hold.
        struct Fim {
            std::atomic<bool> &b;
            ~Fim() { b = false; }
        } fim{emCurso};
        // Thrown before the real read, so a failing query gives no partial list.
        if (falhar) throw AppException(QStringLiteral("Falha ao ler as vendas."));
        return real.getVendasSimple(ids, i, f, c, s, d, o, m);
    }
    std::vector<VendaDto> getVendasPorCliente(const QString &id) const override { return real.getVendasPorCliente(id); }
};

// Searches the whole tree below the widget, hidden labels included, and keeps the order in which
// they are found. The card tests compare that order with the newest-first list.
QStringList textos(QWidget *w, const QString &objeto) {
    QStringList t;
    for (auto *l : w->findChildren<QLabel *>(objeto)) t << l->text();
    return t;
}

OperadorDto operador(const QString &id, const QString &nome, EnumFuncaoOperador funcao) {
    OperadorDto o;
    o.fields.id = id;
    o.nome = nome;
    o.funcao = funcao;
    return o;
}

}  // namespace

// ---- payment line ------------------------------------------------------------------

TEST(LinhaPagamento, CashTakesTheChangeAndNothingIsDropped) {
    // One row per case. A null text in the two payment columns stands for a sale without that
    // field, which is not the same as an empty text.
    struct Caso {
        const char *nome;
        double total;
        QString formas, valores;
        bool cancelada;
        QString esperado;
    };
    const QString dinheiro = QStringLiteral("Dinheiro");
    // The first two lists run in parallel, form code beside amount. In the first case 50 + 50 is
    // given for 80, so the change of 20 leaves 80 in cash. In the third, 30 in cash and 50 on the
    // card pay 50: the change of 30 uses up the cash and its entry goes. In the fourth, codes
    // 3,1,3 with 10 each become one group of two worth 20, then one of 10.
    const std::vector<Caso> casos{
        {"two cash entries share the change", 80, "0,0", "50,50", false, dinheiro + " (2) " + ext::money(80)},
        {"cancelled by the user keeps what was given", 80, "0,0", "50,50", true, dinheiro + " (2) " + ext::money(100)},
        {"cash wholly given back is dropped", 50, "0,1", "30,50", false, "Cartão de crédito " + ext::money(50)},
        {"forms in first-seen order, grouped", 30, "3,1,3", "10,10,10", false,
         "Pix (2) " + ext::money(20) + " + Cartão de crédito " + ext::money(10)},
        {"no payment text", 0, QString(), QString(), false, QString()},
    };
    for (const auto &c : casos) {
        VendaSimpleDto v;
        v.valorTotal = c.total;
        // A null text leaves the optional unset, which is how the last case gets a sale with no
        // payment at all.
        if (!c.formas.isNull()) v.formasPagamento = c.formas;
        if (!c.valores.isNull()) v.valoresFormasPagamento = c.valores;
        v.canceladaPeloUsuario = c.cancelada;
        EXPECT_EQ(LinhaPagamento::of(v).texto(QStringLiteral(" + ")), c.esperado) << c.nome;
    }
}

// ---- the query on a real database ---------------------------------------------------

class Listagem : public ListagemBanco {
public:
    // The base is set up first, then the fakes, then the controller that receives them. The
    // company is passed as a function that reads the field when called, so a test may fill it in
    // after this method has run.
    void SetUp() override {
        ListagemBanco::SetUp();
        config = std::make_shared<FakeConfigComprovantes>();
        exportador = std::make_shared<FakeExportador>();
        vendas = std::make_shared<VendasQueFalham>();
        app = std::make_shared<AppController>();
        controller = std::make_shared<PdvListagemController>(PdvListagemController::Dependencias{
            vendas, app, config, exportador, [this] { return empresa; }});
    }

    // Builds, shows and starts the page, then waits for its first query, so a caller gets a page
    // with its list already loaded. Sales, signed-in operator and the like must therefore be in
    // place before the call. The default size is wide enough for the filter panel to stand beside
    // the list.
    std::unique_ptr<PdvListagemPage> pagina(QSize tamanho = {1100, 700}) {
        PdvListagemPage::Dependencias d{controller, app, std::make_shared<SemDispositivos>(), std::make_shared<SemMesas>(),
                                        [this](const QString &id, std::function<void()> aoVoltar) {
                                            abertos << id;
                                            if (antesDeVoltar) antesDeVoltar();
                                            aoVoltar();
                                        }};
        auto p = std::make_unique<PdvListagemPage>(QStringLiteral("Negociações"), std::move(d));
        p->resize(tamanho);
        p->show();
        p->init();
        // A non-fatal check, because the fatal ones need a function that returns void and this one
        // returns the page.
        EXPECT_TRUE(respondeu());
        return p;
    }
    // The query of the last apply answered and its list is drawn.
    bool respondeu() {
        // Waits for the flag to fall and gives up after 10 seconds. With no query under way it is
        // already down and the wait ends at once, so call this after the action that starts the
        // query.
        const bool ok = waitFor([&] { return !controller->filtrando.value(); }, 10000);
        // Runs the event loop a little longer so the list can be drawn from the new values. The
        // answer was taken beforehand and is not changed by this.
        QTest::qWait(20);
        return ok;
    }

    // The three payment cases of one shift.
    void turno() {
        // A larger argument to hoje means a later sale, so the list reads card, cancelled, eighty.
        // The totals are 50 + 80 + 80 = 210, or 130 without the cancelled one; several tests rely
        // on these figures.
        oitenta = salvar(vendaPaga(80, {forma(EnumFormaPagamento::dinheiro, 50), forma(EnumFormaPagamento::dinheiro, 50)}),
                         hoje(1));
        cancelada = salvar(vendaPaga(80, {forma(EnumFormaPagamento::dinheiro, 50), forma(EnumFormaPagamento::dinheiro, 50)}),
                           hoje(2));
        // Cancelled by the user after being stored, so its payment line shows the 100 handed over,
        // while the equal sale above shows 80.
        cancelarPeloUsuario(cancelada);
        // The cash of 30 is given back in full as change, since the card alone covers the 50. The
        // stored payments still hold both entries.
        cartao = salvar(vendaPaga(50, {forma(EnumFormaPagamento::dinheiro, 30), forma(EnumFormaPagamento::cartaoCredito, 50)}),
                        hoje(3));
    }

    std::shared_ptr<FakeConfigComprovantes> config;
    std::shared_ptr<FakeExportador> exportador;
    // Shared with the controller, so a test can arm a failure or a hold on the very object the
    // page queries.
    std::shared_ptr<VendasQueFalham> vendas;
    std::shared_ptr<AppController> app;
    std::shared_ptr<PdvListagemController> controller;
    // Empty unless a test sets it; the controller reads it through the function given in SetUp.
    std::optional<DadosEmpresaDto> empresa;
    QStringList abertos;
    // Optional hook, run after the sale is opened and before the page hears of the return. It lets
    // a test change the database in between.
    std::function<void()> antesDeVoltar;
    // Placeholder values until turno replaces them with the stored sales; their ids mean nothing
    // before that.
    VendaDto oitenta{BaseDtoFields{}, {}, 1}, cancelada{BaseDtoFields{}, {}, 1}, cartao{BaseDtoFields{}, {}, 1};
};

TEST_F(Listagem, SituationsNotesAndIdentifierOnTheStoredSales) {
    turno();
    // Deleted without the user's cancellation (a table merged into another): listed under no situation but its own filter.
    VendaDto removida = salvar(vendaPaga(10, {forma(EnumFormaPagamento::pix, 10)}), hoje(4));
    // Written straight to the table so that the deletion date is set without a cancellation by the
    // user. The three queries below that compare whole lists would show the sale if the date were
    // ignored.
    db_->execute(QStringLiteral("UPDATE venda SET data_hora_deletado = ? WHERE id_venda = ?"),
                 {dateTimeToIso(QDateTime::currentDateTime()), *removida.base.id});
    // Not finished: never listed.
    inserirVendaMinima(*db_, QStringLiteral("aberta"));
    // Dates the unfinished sale inside the queried period, so its absence is due to its state and
    // not to its date.
    db_->execute(QStringLiteral("UPDATE venda SET data_hora_criado = ? WHERE id_venda = 'aberta'"), {dateTimeToIso(hoje(5))});
    // The NFC-e of the card sale and two NF-e referencing it: the newest one counts.
    notaFiscal(QStringLiteral("nfce"), 65, 123, 1);
    vincularNota(cartao, QStringLiteral("nfce"));
    // Dated 60 seconds back, so number 8 has to win over number 7 by being the newer note.
    notaFiscal(QStringLiteral("nfe-velha"), 55, 7, 2, QStringLiteral("nfce"), QDateTime::currentDateTime().addSecs(-60));
    notaFiscal(QStringLiteral("nfe"), 55, 8, 2, QStringLiteral("nfce"));

    // Asks with a period around the test sales and no other filter but the situation and, if
    // given, the identifier. The ids keep the order of the answer.
    auto ids = [&](EnumVendaSituacao s, std::optional<QString> identificador = std::nullopt) {
        QStringList r;
        for (const auto &v : vendas_.getVendasSimple(std::nullopt, hoje(-60), hoje(60), std::nullopt, s, std::nullopt,
                                                     std::nullopt, identificador))
            r << *v.base.id;
        return r;
    };
    // Newest creation first.
    EXPECT_EQ(ids(EnumVendaSituacao::qualquer), (QStringList{*cartao.base.id, *cancelada.base.id, *oitenta.base.id}));
    EXPECT_EQ(ids(EnumVendaSituacao::ativa), (QStringList{*cartao.base.id, *oitenta.base.id}));
    EXPECT_EQ(ids(EnumVendaSituacao::cancelada), (QStringList{*cancelada.base.id}));
    // The card sale has an NFC-e linked and must be left out; the eighty sale has none and must be
    // in.
    EXPECT_FALSE(ids(EnumVendaSituacao::desvinculada).contains(*cartao.base.id));
    EXPECT_TRUE(ids(EnumVendaSituacao::desvinculada).contains(*oitenta.base.id));

    // Looks the sale up by id alone, with no period, to read the fields that the query joins to
    // it.
    const auto lista = vendas_.getVendasSimple(QStringList{*cartao.base.id}, std::nullopt, std::nullopt, std::nullopt,
                                               EnumVendaSituacao::qualquer, std::nullopt, std::nullopt, std::nullopt);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].numeroNFCe, 123);
    EXPECT_EQ(lista[0].serieNFCe, 1);
    EXPECT_EQ(lista[0].numeroNFe, 8);
    EXPECT_EQ(lista[0].serieNFe, 2);
    // The raw lists still hold the cash that was given back: 30 in form 0 and 50 in form 1.
    // Dropping it is left to the payment line.
    EXPECT_EQ(lista[0].formasPagamento, QStringLiteral("0,1"));
    EXPECT_EQ(lista[0].valoresFormasPagamento, QStringLiteral("30,50"));

    // A tab sale found by the start of its identifier; the typed text is no pattern.
    db_->execute(QStringLiteral("INSERT INTO venda_atendimento (id_venda_atendimento, data_hora_criado, id_venda, "
                                "id_comanda_config, identificador) VALUES ('at1', ?, ?, 'c1', 'A%12')"),
                 {dateTimeToIso(hoje(1)), *oitenta.base.id});
    // The stored identifier is A%12. Read as plain text, A% is its beginning and matches, while a
    // lone % is not, so it finds nothing. A_1 would match A%1 if the underscore were a wildcard,
    // so it must find nothing too.
    EXPECT_EQ(ids(EnumVendaSituacao::qualquer, QStringLiteral("A%")), (QStringList{*oitenta.base.id}));
    EXPECT_EQ(ids(EnumVendaSituacao::qualquer, QStringLiteral("A%12")), (QStringList{*oitenta.base.id}));
    EXPECT_TRUE(ids(EnumVendaSituacao::qualquer, QStringLiteral("%")).isEmpty());
    EXPECT_TRUE(ids(EnumVendaSituacao::qualquer, QStringLiteral("A_1")).isEmpty());
}

TEST_F(Listagem, CardsShowThePaymentLinesAndTheTotal) {
    turno();
    notaFiscal(QStringLiteral("nfce"), 65, 321, 3);
    vincularNota(oitenta, QStringLiteral("nfce"));
    db_->execute(QStringLiteral("UPDATE venda SET nome_cliente = 'Maria Souza', cpf_cliente = '123.456.789-09', "
                                "observacao = 'Entregar no balcão' WHERE id_venda = ?"),
                 {*oitenta.base.id});
    auto p = pagina();
    ASSERT_EQ(controller->vendas.value().size(), 3u);
    const QString dinheiro = QStringLiteral("Dinheiro");
    // Newest first: the card sale without its cash, the cancelled one with all 100, and the eighty
    // sale after change.
    EXPECT_EQ(textos(p.get(), QStringLiteral("pagamento")),
              (QStringList{"Cartão de crédito " + ext::money(50), dinheiro + " (2) " + ext::money(100),
                           dinheiro + " (2) " + ext::money(80)}));
    // The cancelled sale: labelled, red and struck through.
    const auto rotulos = p->findChildren<QLabel *>(QStringLiteral("Cancelada"));
    ASSERT_EQ(rotulos.size(), 1);
    // The label's parent is the card, so the number and value looked up below belong to the
    // cancelled sale and not to a neighbour.
    auto *cartaoCancelado = rotulos[0]->parentWidget();
    auto *numero = cartaoCancelado->findChild<QLabel *>(QStringLiteral("numero"));
    EXPECT_TRUE(numero->font().strikeOut());
    EXPECT_TRUE(numero->styleSheet().contains(QStringLiteral("#d32f2f")));
    EXPECT_TRUE(cartaoCancelado->findChild<QLabel *>(QStringLiteral("valor"))->font().strikeOut());
    EXPECT_EQ(textos(p.get(), QStringLiteral("nfce")), QStringList{QStringLiteral("NFC-e Núm/Série: 321/3")});
    EXPECT_EQ(textos(p.get(), QStringLiteral("cliente")), QStringList{QStringLiteral("Maria Souza (123.456.789-09)")});
    EXPECT_EQ(textos(p.get(), QStringLiteral("observacao")), QStringList{QStringLiteral("Entregar no balcão")});
    // An NFC-e is linked to one sale and no NF-e exists, so no card may carry that label.
    EXPECT_TRUE(textos(p.get(), QStringLiteral("nfe")).isEmpty());
    // The total counts the listed cancelled sale too.
    EXPECT_DOUBLE_EQ(controller->valorTotalNegociacoes.value(), 210);
    EXPECT_EQ(p->findChild<QLabel *>(QStringLiteral("Total"))->text(), ext::money(210));
    EXPECT_TRUE(p->findChild<QPushButton *>(QStringLiteral("Exportar"))->isVisible());
    // Wide window: the panel stands beside the list, no filter button.
    EXPECT_TRUE(p->painelFiltros()->isVisible());
    EXPECT_FALSE(p->findChild<QPushButton *>(QStringLiteral("Btn Filtros"))->isVisible());
    foto(p.get(), QStringLiteral("pdv_listagem_paisagem"));

    // Only the active ones: value 1 of the chips.
    p->filtros().situacao.setItemSelecionado(1);
    p->refiltrar();
    ASSERT_TRUE(respondeu());
    EXPECT_EQ(controller->vendas.value().size(), 2u);
    EXPECT_TRUE(p->findChildren<QLabel *>(QStringLiteral("Cancelada")).isEmpty());
    EXPECT_DOUBLE_EQ(controller->valorTotalNegociacoes.value(), 130);
}

// The window is taller than wide, so the panel is hidden at first and the filter button takes its
// place.
TEST_F(Listagem, TallWindowOpensTheFiltersAsADrawerThatClosesOnApply) {
    turno();
    auto p = pagina({480, 820});
    const Guardado botao = p->findChild<QPushButton *>(QStringLiteral("Btn Filtros"));
    EXPECT_TRUE(botao->isVisible());
    EXPECT_FALSE(p->painelFiltros()->isVisible());
    foto(p.get(), QStringLiteral("pdv_listagem_retrato"));
    QTest::mouseClick(botao, Qt::LeftButton);
    ASSERT_TRUE(p->gavetaFiltros());
    EXPECT_TRUE(p->gavetaFiltros()->isVisible());
    foto(p.get(), QStringLiteral("pdv_listagem_retrato_filtros"));
    // "Cancelada" is value 2; apply from the drawer.
    p->filtros().situacao.setItemSelecionado(2);
    auto *drawer = qobject_cast<FiltrosWidget *>(p->gavetaFiltros());
    ASSERT_TRUE(drawer);
    QTest::mouseClick(drawer->filtrarButton(), Qt::LeftButton);
    // Polled, because the drawer need not be hidden by the time the click returns.
    EXPECT_TRUE(waitFor([&] { return !p->gavetaFiltros()->isVisible(); }));
    ASSERT_TRUE(respondeu());
    ASSERT_EQ(controller->vendas.value().size(), 1u);
    EXPECT_EQ(controller->vendas.value()[0].base.id, cancelada.base.id);
}

// No sale is stored, so the page's first query answers with an empty list. The total still shows a
// formatted zero.
TEST_F(Listagem, EmptyPeriodShowsTheEmptyStateAndHidesTheExport) {
    auto p = pagina();
    EXPECT_TRUE(controller->vendas.value().empty());
    auto *vazio = p->findChild<NenhumRegistroWidget *>();
    ASSERT_TRUE(vazio);
    EXPECT_TRUE(vazio->isVisible());
    EXPECT_EQ(vazio->text(), QStringLiteral("Nenhum registro encontrado."));
    EXPECT_EQ(p->findChild<QLabel *>(QStringLiteral("Total"))->text(), ext::money(0));
    EXPECT_FALSE(p->findChild<QPushButton *>(QStringLiteral("Exportar"))->isVisible());
    // The chip "Qualquer" (value 0) is the one chosen when the page opens.
    EXPECT_EQ(p->filtros().situacao.itemSelecionado.value(), 0);
    EXPECT_EQ(controller->situacaoFiltrada, QStringLiteral("Qualquer"));
    foto(p.get(), QStringLiteral("pdv_listagem_vazia"));
}

TEST_F(Listagem, AnOperatorWhoIsNotAdministratorSeesOnlyOwnSales) {
    VendaDto minha = vendaPaga(20, {forma(EnumFormaPagamento::pix, 20)});
    // The two sales differ in operator id, and the signed-in operator matches the first. Both fall
    // in the same period, so the operator filter is what separates them.
    minha.idOperador = QStringLiteral("op-caixa");
    minha = salvar(minha, hoje(1));
    VendaDto outra = vendaPaga(30, {forma(EnumFormaPagamento::pix, 30)});
    outra.idOperador = QStringLiteral("op-outro");
    salvar(outra, hoje(2));
    // Has to be set before the page is built, since the very first query is already expected to be
    // limited to this operator.
    app->operador = operador(QStringLiteral("op-caixa"), QStringLiteral("Carla"), EnumFuncaoOperador::caixa);

    auto p = pagina();
    ASSERT_EQ(controller->vendas.value().size(), 1u);
    EXPECT_EQ(controller->vendas.value()[0].base.id, minha.base.id);
    EXPECT_FALSE(p->filtros().operador.operadorAdmin.value());
    EXPECT_EQ(p->filtros().operador.operador.value()->nome, QStringLiteral("Carla"));
    // Applying the panel keeps the lock: still only Carla's sale.
    p->refiltrar();
    ASSERT_TRUE(respondeu());
    EXPECT_EQ(controller->vendas.value().size(), 1u);
    const auto filtros = controller->filtros();
    // Looks for the line anywhere in the list, so the order of the other filter lines does not
    // matter here.
    EXPECT_TRUE(std::any_of(filtros.begin(), filtros.end(), [](const ReportFilter &f) {
        return f.label == QStringLiteral("Usuário: ") && f.value == QStringLiteral("Carla");
    }));
}

TEST_F(Listagem, TapOpensTheSummaryAndTheListIsQueriedAgainOnReturn) {
    turno();
    auto p = pagina();
    // Read after the first query has answered, so the later difference counts what the return
    // caused.
    const int antes = vendas->consultas;
    // The summary deletes nothing here but a new sale lands meanwhile.
    antesDeVoltar = [&] { salvar(vendaPaga(15, {forma(EnumFormaPagamento::pix, 15)}), hoje(10)); };
    auto cartoes = p->findChildren<QWidget *>(QStringLiteral("Cartao Venda"));
    ASSERT_EQ(cartoes.size(), 3);
    // The first card is the newest sale, the one paid by card, and its id is expected in the list
    // of opened sales.
    QTest::mouseClick(cartoes[0], Qt::LeftButton, {}, QPoint(20, 10));
    ASSERT_TRUE(respondeu());
    EXPECT_EQ(abertos, QStringList{*cartao.base.id});
    EXPECT_EQ(vendas->consultas, antes + 1);
    EXPECT_EQ(controller->vendas.value().size(), 4u);
}

TEST_F(Listagem, FailingQueryKeepsTheListAndShowsTheError) {
    turno();
    auto p = pagina();
    ASSERT_EQ(controller->vendas.value().size(), 3u);
    // Switched on after the page has loaded, so there is a list of three for the failed query to
    // leave alone.
    vendas->falhar = true;
    QString mensagem;
    // Registered before the apply, so it is ready when the error dialog opens. It collects the
    // text of the dialog's labels and then presses the button that closes it.
    whenModal([&](QWidget *d) {
        for (auto *l : d->findChildren<QLabel *>()) mensagem += l->text();
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("BtnOkErrorDialog")), Qt::LeftButton);
    });
    p->refiltrar();
    // Waits for the dialog's text rather than for the query flag, because the message is what the
    // next check needs.
    EXPECT_TRUE(waitFor([&] { return !mensagem.isEmpty(); }));
    EXPECT_TRUE(mensagem.contains(QStringLiteral("Falha ao ler as vendas.")));
    EXPECT_FALSE(controller->filtrando.value());
    EXPECT_EQ(controller->vendas.value().size(), 3u);
}

TEST_F(Listagem, AMonthFilteredIsDrawnOnceUnderTheOverlayThatStaysUpWhileTheQueryRuns) {
    gravarMesDeVendas(60, dispositivo());
    auto p = pagina();
    // The window must be exposed before clicks are sent through it and its paintings are counted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p.get()));
    const Guardado painel = qobject_cast<FiltrosWidget *>(p->painelFiltros());
    ASSERT_TRUE(painel);
    pela_janela::clicar(p->findChild<QWidget *>(QStringLiteral("chip periodo 2")));  // 1M
    const Guardado lista = p->findChild<QAbstractScrollArea *>(QStringLiteral("Lista Vendas"));
    ASSERT_TRUE(lista);

    // Created after the first load and before the held query, so the cards and paintings it
    // records belong to the filtering under test.
    VigiaDaJanela vigia([&] { return vendas->emCurso.load(); });
    // Armed this late so that the page's own first query is not the one held.
    vendas->segurar = true;
    pela_janela::clicar(painel->filtrarButton());
    // While the query is held: the overlay covers the list, reads "Buscando
    // negociações" and has been painted.
    EXPECT_TRUE(waitFor([&] { return vigia.pinturasDuranteConsulta > 0; }, 2000)) << "the overlay was never painted";
    EXPECT_TRUE(vendas->emCurso);
    const Guardado carregando = p->findChild<QWidget *>(QStringLiteral("Carregando"));
    ASSERT_TRUE(carregando);
    // Finds the innermost visible widget at the centre of the list, in page coordinates. It may be
    // the overlay or something inside it, such as its text, and both count as covering.
    QWidget *sob = p->childAt(lista->mapTo(p.get(), lista->rect().center()));
    EXPECT_TRUE(sob && (sob == carregando || carregando->isAncestorOf(sob))) << "the list is not covered";
    auto *texto = carregando->findChild<QLabel *>(QStringLiteral("load text"));
    ASSERT_TRUE(texto);
    EXPECT_EQ(texto->text(), QStringLiteral("Buscando negociações"));
    // Lets the held read go on. It comes after the overlay checks, which hold only while the query
    // is unanswered.
    vendas->portao.release();
    ASSERT_TRUE(respondeu());
    ASSERT_EQ(controller->vendas.value().size(), 60u);
    EXPECT_FALSE(carregando->isVisible());
    EXPECT_EQ(p->findChild<QLabel *>(QStringLiteral("Total"))->text(), ext::money(60 * 80));

    // One answer, one drawing: no sale got a second card, and only the cards
    // in view were made. The newest sale is at the top.
    const QStringList depoisDoFiltrar = vigia.cartoes;
    // The set drops duplicates, so equal sizes mean that no sale was given two cards.
    EXPECT_EQ(QSet<QString>(depoisDoFiltrar.begin(), depoisDoFiltrar.end()).size(), depoisDoFiltrar.size()) << depoisDoFiltrar.join(", ").toStdString();
    // Counts the cards that touch the viewport, those cut by its edge included, after moving their
    // rectangles into its coordinates.
    int emVista = 0;
    for (auto *c : p->findChildren<QWidget *>(QStringLiteral("Cartao Venda")))
        if (c->isVisible() && QRect(c->mapTo(lista->viewport(), QPoint()), c->size()).intersects(lista->viewport()->rect()))
            ++emVista;
    EXPECT_GT(emVista, 2);
    // Leaves room for some cards made ahead of the view: with 5 in sight up to 12 may exist, far
    // below the 60 sales of the month.
    EXPECT_LE(depoisDoFiltrar.size(), 2 * emVista + 2) << "cards made for sales out of view";
    EXPECT_EQ(numeroDoCartao(cartaoEm(lista->viewport(), QPoint(30, 12))), QStringLiteral("Nº 001.60"));

    // The scroll bar dragged to its end: the oldest sale comes into view, and
    // its card opens its summary.
    const Guardado<QScrollBar> barra = lista->verticalScrollBar();
    arrastarAteOFim(barra);
    // Gives the list time to make and place the cards for the new position before they are
    // searched.
    QTest::qWait(50);
    EXPECT_EQ(barra->value(), barra->maximum());
    // The sales are numbered from the oldest, so number 1 is the last in the list. Visibility is
    // checked because cards that are not shown may still exist as children.
    QWidget *ultimo = nullptr;
    for (auto *c : p->findChildren<QWidget *>(QStringLiteral("Cartao Venda")))
        if (c->isVisible() && numeroDoCartao(c) == QStringLiteral("Nº 001.1")) ultimo = c;
    ASSERT_TRUE(ultimo) << "the oldest sale is not in view";
    // Checks the full record again, scrolling included: bringing the end into view must not have
    // made a second card for a sale.
    EXPECT_EQ(QSet<QString>(vigia.cartoes.begin(), vigia.cartoes.end()).size(), vigia.cartoes.size());
    pela_janela::clicar(ultimo, QPoint(30, 12));
    // The return from the summary starts another query, and it has to finish before the test ends.
    ASSERT_TRUE(respondeu());
    EXPECT_EQ(abertos, QStringList{QStringLiteral("mes-1")});
}

// ---- where the list stands -----------------------------------------------------------------
// A month of 2,000 sales whose cards differ in height (a customer on every
// 7th, a note on every 11th, an NFC-e on every 5th), scrolled by the wheel.

class ListagemDoMes : public Listagem {
public:
    // The month is stored before the page is built, so its first query can already see it. A fatal
    // failure here keeps the test body from running, so the tests use the pointers without
    // checking them.
    void SetUp() override {
        Listagem::SetUp();
        gravarMesDeVendas(2000, dispositivo());
        p = pagina();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(p.get()));
        painel = qobject_cast<FiltrosWidget *>(p->painelFiltros());
        lista = p->findChild<QAbstractScrollArea *>(QStringLiteral("Lista Vendas"));
        ASSERT_TRUE(painel && lista);
    }
    // A period chip ("chip periodo 0" Hoje, 1 7D, 2 1M), then Filtrar.
    void filtrar(int chip) {
        pela_janela::clicar(p->findChild<QWidget *>(QStringLiteral("chip periodo %1").arg(chip)));
        pela_janela::clicar(painel->filtrarButton());
        // The fatal check leaves this helper and not the test that called it, which goes on to its
        // own checks.
        ASSERT_TRUE(respondeu());
    }
    // The number of the card at that height of the list's view, and where the card starts.
    std::pair<QString, int> cartaoNaAltura(int y) {
        // The offset is negative when the card begins above the visible edge, and 0 when there is
        // no card at that height.
        QWidget *c = cartaoEm(lista->viewport(), QPoint(30, y));
        return {numeroDoCartao(c), c ? c->mapTo(lista->viewport(), QPoint()).y() : 0};
    }
    // The first sale is the newest one. The list must not be empty, as front has no value to give
    // then.
    QString maisNova() const { return QStringLiteral("Nº 001.") + QString::number(controller->vendas.value().front().codigoVenda); }

    // Declared in the derived class, so the page is destroyed before the hook, the list of opened
    // sales and the other base members that its callback reaches through the fixture.
    std::unique_ptr<PdvListagemPage> p;
    FiltrosWidget *painel = nullptr;
    QAbstractScrollArea *lista = nullptr;
};

TEST_F(ListagemDoMes, FiltrarAfterScrollingDownStartsAtTheNewestSale) {
    for (int chip : {0, 1}) {  // Hoje, 7D
        SCOPED_TRACE(chip);
        // Back to the month on each pass, because the shorter period left by the previous pass may
        // not scroll far enough.
        filtrar(2);
        pela_janela::rolar(lista->viewport(), -60);
        // Makes sure the list really moved; otherwise finding it at 0 after the filter would prove
        // nothing.
        ASSERT_GT(lista->verticalScrollBar()->value(), 2000);
        filtrar(chip);
        EXPECT_EQ(lista->verticalScrollBar()->value(), 0);
        EXPECT_EQ(cartaoNaAltura(12).first, maisNova());
        // The bar at 0 is not enough: the newest card has to start exactly at the upper edge, with
        // no offset left over.
        EXPECT_EQ(cartaoNaAltura(12).second, 0) << "the newest card is not at the top";
    }
}

TEST_F(ListagemDoMes, BackFromASaleTheListStandsWhereItWasWithTheSaleInSight) {
    filtrar(2);
    // The steps add up, since the first return leaves the list where it was: the second pass ends
    // 190 steps down. That tests the position both near the start and deeper in the month.
    for (int passos : {40, 150}) {
        SCOPED_TRACE(passos);
        pela_janela::rolar(lista->viewport(), -passos);
        // Remembers the card at mid-height and where it starts, which fixes the list's place to
        // the pixel.
        const auto [numero, y] = cartaoNaAltura(lista->viewport()->height() / 2);
        ASSERT_FALSE(numero.isEmpty());
        const int consultas = vendas->consultas;
        pela_janela::clicar(cartaoEm(lista->viewport(), QPoint(30, lista->viewport()->height() / 2)), QPoint(30, 12));
        ASSERT_TRUE(respondeu());
        // Without this, a list that was never reloaded would pass the position check below.
        ASSERT_EQ(vendas->consultas, consultas + 1) << "the list was not queried again";
        EXPECT_EQ(cartaoNaAltura(lista->viewport()->height() / 2), std::make_pair(numero, y));
    }
}

// ---- the report -------------------------------------------------------------------------

TEST_F(Listagem, FilterLinesFollowWhatWasApplied) {
    const QDateTime inicio = hoje(-60), fim = hoje(60);
    // Applies the filter on the controller directly, with no page, and joins label and value into
    // one text per line. The lines are read after the query has answered.
    auto linhas = [&](std::optional<QDateTime> i, std::optional<QDateTime> f) {
        controller->filtrar(i, f, std::nullopt, std::nullopt, EnumVendaSituacao::desvinculada, std::nullopt, std::nullopt);
        respondeu();
        QStringList r;
        for (const auto &l : controller->filtros()) r << l.label + l.value;
        return r;
    };
    const QString situacao = QStringLiteral("Situação da venda: NFC-e não vinculada");
    EXPECT_EQ(linhas(inicio, fim),
              (QStringList{"Período: " + ext::formatted(inicio) + " até " + ext::formatted(fim), situacao}));
    EXPECT_EQ(linhas(inicio, std::nullopt), (QStringList{"Período: a partir de " + ext::formatted(inicio), situacao}));
    EXPECT_EQ(linhas(std::nullopt, fim), (QStringList{"Período: até " + ext::formatted(fim), situacao}));
    // With neither end given there is no period line at all, while the situation line remains.
    EXPECT_EQ(linhas(std::nullopt, std::nullopt), (QStringList{situacao}));

    ClienteDto cliente;
    cliente.nome = QStringLiteral("Maria Souza");
    DispositivoClienteDto dispositivo;
    dispositivo.nome = QStringLiteral("Caixa 2");
    dispositivo.idDispositivo = QStringLiteral("d2");
    // The identifier is passed too but gets no line: four lines are expected, with the situation
    // last even when it filters nothing.
    controller->filtrar(std::nullopt, std::nullopt, cliente,
                        operador(QStringLiteral("op"), QStringLiteral("Carla"), EnumFuncaoOperador::caixa),
                        EnumVendaSituacao::qualquer, dispositivo, QStringLiteral("12"));
    respondeu();
    QStringList r;
    for (const auto &l : controller->filtros()) r << l.label + l.value;
    EXPECT_EQ(r, (QStringList{"Cliente: Maria Souza", "Usuário: Carla", "Dispositivo: Caixa 2", "Situação da venda: Qualquer"}));
}

TEST_F(Listagem, ReportAsPdfAndCsv) {
    turno();
    // The delivery sale is stored later than the three of the shift, so it becomes row 0 and moves
    // them down: card 1, cancelled 2, eighty 3.
    VendaDto entrega = vendaPaga(25, {forma(EnumFormaPagamento::pix, 25)});
    entrega.tipoVenda = EnumTipoVenda::delivery;
    entrega.cliente = clienteVenda(std::nullopt, QStringLiteral("Ana Lima"));
    VendaDelivery d;
    d.status = EnumDeliveryPedidoStatus::finalizado;
    d.tipoEntrega = EnumDeliveryTipoEntrega::retiradaNoLocal;
    d.pagamento = VendaDeliveryPagamento{EnumDeliveryMomentoCobranca::cobrancaAntecipada, std::nullopt, 0, {}};
    entrega.delivery = d;
    entrega = salvar(entrega, hoje(4));
    // Set after the controller was built; it reaches the report because the company is asked for
    // when needed.
    empresa = DadosEmpresaDto{};
    empresa->nome = QStringLiteral("Mercado Aurora");
    auto p = pagina();
    ASSERT_EQ(controller->vendas.value().size(), 4u);

    Report r = controller->gerarReport();
    EXPECT_EQ(r.title, QStringLiteral("Negociações"));
    EXPECT_EQ(r.subtitle, QStringLiteral("Mercado Aurora"));
    ASSERT_EQ(r.columns.size(), 5u);
    QStringList titulos;
    for (const auto &c : r.columns) titulos << c.title;
    EXPECT_EQ(titulos, (QStringList{"Negociação", "Data", "Cliente", "Pagamento", "Total R$"}));
    // The count includes the cancelled sale: three from the shift and the delivery make 4.
    EXPECT_EQ(r.columns[0].customTotalizador, QStringLiteral("Qtd. de negociações: 4"));
    EXPECT_TRUE(r.columns[4].totalizar);
    EXPECT_EQ(r.rows[0][0].toString(), controller->vendas.value()[0].codigoVendaDisplay() + " (delivery)");
    EXPECT_EQ(controller->vendas.value()[0].base.id, entrega.base.id);
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("Ana Lima"));
    EXPECT_TRUE(r.rows[2][0].toString().endsWith(QStringLiteral(" Canc.")));
    // The payment cell holds a list, not a plain text. The column turns it into the line shown,
    // and item 1 of it is the amount as a number, here 80 after change.
    EXPECT_EQ(r.columns[3].cellText(r.rows[3][3]), "Dinheiro (2) " + ext::money(80));
    EXPECT_DOUBLE_EQ(r.rows[3][3].toList().value(1).toDouble(), 80);

    // The export goes through the report's own exporter.
    // Through the shared export button: it unfolds its two choices by clicks.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p.get()));
    const Guardado exportar = p->findChild<ExportarButtonWidget *>();
    ASSERT_TRUE(exportar);
    // The button folds up after a choice, so it has to be clicked again to offer the second one.
    // The counts below show that each choice reached a different exporter method once.
    for (int escolha : {0, 1}) {
        pela_janela::clicar(exportar);
        ASSERT_TRUE(exportar->opcao(escolha));
        pela_janela::clicar(exportar->opcao(escolha));
        EXPECT_FALSE(exportar->dial());
    }
    EXPECT_EQ(exportador->pdfs.size(), 1u);
    EXPECT_EQ(exportador->csvs.size(), 1u);
    EXPECT_FALSE(controller->gerandoRelatorio.value());

    // The PDF as a reader sees it.
    const QString pdf = pastaDeSaida() + QStringLiteral("/negociacoes.pdf");
    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(PdfReport::fromReport(r).generatePdfDocument());
    // Closed before the external program opens the file, so that no bytes are left in the write
    // buffer.
    arquivo.close();
    QProcess texto;
    // The layout option keeps the columns in place, and the final dash sends the text to standard
    // output. The program has to be installed: if it cannot start, the wait below returns false
    // and the test stops.
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(20000));
    const QString lido = QString::fromUtf8(texto.readAllStandardOutput());
    // The count of sales is looked for in two pieces, so a line break inside that cell does not
    // matter.
    for (const QString &esperado : {QStringLiteral("Negociações"), QStringLiteral("Mercado Aurora"),
                                    QStringLiteral("Situação da venda:"), QStringLiteral("Qtd. de"), QStringLiteral("negociações: 4"),
                                    QStringLiteral("Canc."), QStringLiteral("(delivery)"), QStringLiteral("Dinheiro (2)"),
                                    QStringLiteral("Cartão de crédito")})
        EXPECT_TRUE(lido.contains(esperado)) << esperado.toStdString() << "\n" << lido.toStdString();
    QProcess pagina1;
    // With the single-file option just the first page is drawn and no page number is added to the
    // name, so the image can be loaded below under a fixed name.
    pagina1.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"),
                                               QStringLiteral("-singlefile"), pdf, pastaDeSaida() + QStringLiteral("/negociacoes_pdf")});
    ASSERT_TRUE(pagina1.waitForFinished(20000));
    const QImage pagina(pastaDeSaida() + QStringLiteral("/negociacoes_pdf.png"));
    // Catches a missing or unreadable image, for which the program's end alone is no proof.
    ASSERT_FALSE(pagina.isNull());
    EXPECT_GT(screenshot::colours(pagina, pagina.rect()), 2) << "the page shows the report, not a blank sheet";

    const auto csv = CsvReport::fromReport(r).lines();
    ASSERT_GE(csv.size(), 5u);
    EXPECT_EQ(csv[0], (QStringList{"Negociação", "Data", "Cliente", "Pagamento", "Total R$"}));
    EXPECT_EQ(csv[4][3], "Dinheiro (2) " + ext::money(80));
    EXPECT_TRUE(csv[3][0].endsWith(QStringLiteral(" Canc.")));
}
