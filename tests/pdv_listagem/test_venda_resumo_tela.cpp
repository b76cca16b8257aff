// The summary screen offscreen: panel or drawer by the window's shape, the
// rows of the summary card, the payment rows, the cards and the menu entries.
#include "app/modules/pdv/pages/pdv_listagem/pdv_venda_resumo/pdv_venda_resumo_page.h"
#include "app/modules/pdv/components/resumo/resumo_widgets.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_venda_resumo/widgets/resumo_forma_pagamento_widget.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/shared/components/widgets/expansion_tile_default.h"
#include "app/shared/extensions/number_extensions.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "tests/pdv_listagem/resumo_fakes.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/espera.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QCoreApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

namespace {

// A fixed wait can end, on a loaded machine, before the page's queued load and
// redraw have run: after it, deliver whatever is still posted.
void esperar(int ms) {
    QTest::qWait(ms);
    // Several rounds are made because an event delivered in one may post another, for example a
    // load that asks for a redraw. The fixed number of rounds keeps a widget that posts without
    // end from hanging the test.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The short wait comes before the grab so that a pending layout is in the picture. The name is
// given without extension: resumo_paisagem ends up as resumo_paisagem.png in the output folder.
QString foto(Guardado<QWidget> w, const QString &nome) {
    esperar(30);
    const QString caminho = pastaDeSaida() + QStringLiteral("/") + nome + QStringLiteral(".png");
    w->grab().save(caminho);
    return caminho;
}

// A payment line with just a form and a value. Tests that need a removed one set the deletion date
// on the result.
VendaFormaPagamentoDto forma(EnumFormaPagamento f, double valor) {
    VendaFormaPagamentoDto p;
    p.formaPagamento = f;
    p.valor = valor;
    return p;
}

// One unit without discount, so the unit price and the three totals are the same number: "Café"
// and 10 give the id "i-Café" and 10 in all four. The description also serves as product id, so
// two items in one sale need different descriptions to have different ids.
VendaItemDto itemVenda(const QString &descricao, double valor) {
    VendaItemDto i;
    i.base.id = QStringLiteral("i-") + descricao;
    i.idProduto = descricao;
    i.descricao = descricao;
    i.unidade = QStringLiteral("UN");
    i.qtd = 1;
    i.valorUnitario = i.valorTotalBruto = i.valorTotalLiquido = i.valorTotalOperacao = valor;
    return i;
}

}  // namespace

// Fixture for the real page over fake services. A test prepares a sale, opens it with abrir, then
// reads labels by object name or clicks buttons; what the page would do outside itself is recorded
// in the lists and counters below. The stores vendas, notas and config come from the base and can
// be filled before opening.
class ResumoTela : public Resumo {
public:
    void SetUp() override {
        // The base is set up first, as the page opened later mixes its stores with the fakes made
        // here.
        Resumo::SetUp();
        empresa = std::make_shared<EmpresaFalsa>();
        contas = std::make_shared<ContasFalsas>();
    }
    void TearDown() override {
        // The page is destroyed before the base undoes its set-up, so no widget outlives the
        // surroundings it was built in.
        pagina.reset();
        Resumo::TearDown();
    }
    // A counter sale of 30,00 paid in cash, with content, shareable and printable.
    VendaDto vendaSimples() {
        VendaDto v = venda();
        // Starts without a fiscal note; a test that wants one sets the link to the key under which
        // it stores the note.
        v.idNotaFiscal.reset();
        v.codigoVenda = 12;
        v.tipoVenda = EnumTipoVenda::negociacao;
        // The items add up to the totals and the payment below: 10 + 20 = 30. With no difference
        // to explain, the summary card shows just the sale value and the amount paid, and each
        // test then changes the one thing it is about.
        v.itens = {itemVenda(QStringLiteral("Café"), 10), itemVenda(QStringLiteral("Pão de queijo"), 20)};
        v.valorTotalBrutoItens = v.valorTotalLiquidoItens = v.valorTotalLiquido = v.valorTotal = 30;
        v.valorPago = 30;
        v.pagamento.formasPagamento = {forma(EnumFormaPagamento::dinheiro, 30)};
        v.podeSerCompartilhada = v.podeSerImpressa = true;
        return v;
    }
    // Opens the sale in a new page with a new controller and returns that page. The next call
    // replaces the page, so a reference or widget pointer from an earlier call must not be used
    // after it. The sale needs an id, which is dereferenced at once.
    PdvVendaResumoPage &abrir(const VendaDto &v, QSize tamanho, std::optional<bool> menu = std::nullopt) {
        // The page receives an id and not the sale, so the record must be stored before it opens.
        // Opening the same id again replaces the stored record instead of keeping the old one.
        vendas->vendas.insert_or_assign(*v.base.id, v);
        // Stands in for the deletion dialog: it counts the call and returns a copy of the sale,
        // marked cancelled or not by cancelarAoExcluir. The returned flag is what decides whether
        // the menu goes back to the list.
        PdvVendaResumoController::Dependencias d{vendas, notas, config, [this](QWidget *, const VendaDto &x) {
                                                     ++exclusoes;
                                                     VendaDto r = x;
                                                     r.vendaCancelada = cancelarAoExcluir;
                                                     return r;
                                                 }};
        d.dadosEmpresaService = empresa;
        d.contaPagarReceberService = contas;
        d.clienteService = clientes;
        d.modoHomologacao = [] { return true; };
        controlador = std::make_shared<PdvVendaResumoController>(std::move(d));
        MenuLateraResumoVendaSelecionadaWidget::Acoes acoes;
        acoes.voltarParaLista = [this] { ++voltas; };
        acoes.abrirArquivo = [this](QWidget *, const QString &c) { arquivos << c; };
        // Questions are recorded and answered with confirmarMenu, read at the moment of the click,
        // so a test may change the answer after the page is open.
        acoes.confirmar = [this](QWidget *, const QString &m, const QString &sim, const std::optional<QString> &nao) {
            confirmacoes << m;
            // The refuse label is optional. When the menu passes none, "(padrão)" is recorded, so
            // "EMITIR/(padrão)" means that the dialog's default label applies.
            botoes << sim + QStringLiteral("/") + nao.value_or(QStringLiteral("(padrão)"));
            return confirmarMenu;
        };
        acoes.erro = [this](QWidget *, const QString &m) { erros << m; };
        PdvVendaResumoPage::Dependencias pd{controlador, acoes};
        pd.fechar = [this] { ++fechamentos; };
        // Errors of the page and of its menu go into the same list in the order they arrive, so a
        // test that compares the whole list also proves that no other message was shown.
        pd.erro = [this](QWidget *, const QString &m) { erros << m; };
        // With no value for menu the window's shape chooses between panel and drawer; true or
        // false overrides that choice.
        pagina = std::make_unique<PdvVendaResumoPage>(*v.base.id, menu, std::move(pd));
        // The size is set before the first show, so the page is laid out straight away in the
        // shape the test asks for.
        pagina->resize(tamanho);
        pagina->show();  // the first show loads the sale
        esperar(30);
        return *pagina;
    }
    // Lists the titles of the summary rows by their widgets' names: "Linha Valor venda:" loses its
    // first six characters and becomes "Valor venda:". The order is that of the widget tree, and
    // the tests compare it too.
    QStringList linhasResumo() const {
        QStringList r;
        for (auto *w : pagina->findChildren<QWidget *>())
            if (w->objectName().startsWith(QStringLiteral("Linha "))) r << w->objectName().mid(6);
        return r;
    }
    QString texto(const QString &nome) const {
        auto *l = pagina->findChild<QLabel *>(nome);
        // A missing label gives a text instead of a null pointer, so a comparison fails with a
        // readable message and the test does not crash.
        return l ? l->text() : QStringLiteral("(nenhum)");
    }
    // Taps the card's header, so a second call on the same card closes it again. ASSERT_TRUE
    // leaves just this helper: the calling test carries on and reports its own failures.
    void abrirCard(const QString &nome) {
        auto *tile = pagina->findChild<ExpansionTileDefault *>(nome + QStringLiteral(" tile"));
        ASSERT_TRUE(tile);
        tile->tap();
        // The tile needs a moment to finish opening or closing before the caller looks at it or
        // takes a picture.
        QTest::qWait(260);
    }

    // Returns a blank company record for every read, enough for code that needs a company to be
    // present but not its details.
    struct EmpresaFalsa : IDadosEmpresaService {
        std::optional<DadosEmpresaDto> getFirst() const override { return DadosEmpresaDto{}; }
        std::optional<DadosEmpresaDto> getById(const std::optional<QString> &, bool) const override { return DadosEmpresaDto{}; }
        DadosEmpresaDto saveOrUpdate(DadosEmpresaDto r) override { return r; }
    };
    // A sale without receivable accounts, and checks that accept everything, so a refusal seen in
    // these tests does not come from here.
    struct ContasFalsas : IContaPagarReceberService {
        std::vector<ContaPagarReceberDto> get(const std::optional<QString> &, const std::optional<QString> &, SqlExecutor *) const override {
            return {};
        }
        std::vector<ContaPagarReceberDto> gerarContasReceberVenda(const VendaDto &, SqlExecutor *) const override { return {}; }
        void desfazerContasPagarReceberVenda(const VendaDto &, Transaction &) override {}
        void validarContasPagarReceberSelecionadas(const std::vector<ContaPagarReceberDto> &) const override {}
    };

    std::shared_ptr<EmpresaFalsa> empresa;
    std::shared_ptr<ContasFalsas> contas;
    // Created with the fixture and empty; a test puts customers in by id before it opens the sale.
    std::shared_ptr<ClientesFalsos> clientes = std::make_shared<ClientesFalsos>();
    std::shared_ptr<PdvVendaResumoController> controlador;
    std::unique_ptr<PdvVendaResumoPage> pagina;
    // These two are the answers given by the fakes in abrir. They are read through the fixture
    // when the action happens, so they can change while a page is open.
    bool cancelarAoExcluir = true;
    bool confirmarMenu = true;
    // One "confirm/refuse" entry for each question in confirmacoes, at the same position.
    QStringList botoes;
    // voltas counts the menu's returns to the list, as after a deletion; fechamentos counts the
    // page closing itself, as after a failed load.
    int voltas = 0, fechamentos = 0;
    // These grow over the whole test, across several pages, until the test clears them.
    QStringList arquivos, confirmacoes, erros;
};

TEST_F(ResumoTela, PanelOrDrawerByTheWindowsShape) {
    struct Caso {
        // Three states: absent leaves the choice to the shape, false gives neither panel nor
        // drawer, true gives both whatever the shape.
        std::optional<bool> menu;
        QSize tamanho;
        bool painel, drawer;
    };
    const std::vector<Caso> casos{
        {std::nullopt, {1280, 800}, true, false}, {std::nullopt, {600, 960}, false, true},
        {false, {1280, 800}, false, false},       {true, {600, 960}, true, true},
    };
    for (const auto &caso : casos) {
        // The trace names the failing case by width and menu, for example "600 true" or "1280
        // ausente".
        SCOPED_TRACE(std::to_string(caso.tamanho.width()) + (caso.menu ? (*caso.menu ? " true" : " false") : " ausente"));
        auto &p = abrir(vendaSimples(), caso.tamanho, caso.menu);
        EXPECT_EQ(p.painel() != nullptr, caso.painel);
        EXPECT_EQ(p.drawer() != nullptr, caso.drawer);
        if (p.painel()) {
            // The panel is a fixed part of the page and has nothing to close, whereas the drawer
            // needs its own close button.
            EXPECT_FALSE(p.painel()->findChild<QToolButton *>(QStringLiteral("Btn close")));
        }
        if (p.drawer()) {
            EXPECT_TRUE(p.drawer()->findChild<QToolButton *>(QStringLiteral("Btn close")));
        }
        auto *botaoMenu = p.findChild<QToolButton *>(QStringLiteral("Btn menu"));
        ASSERT_TRUE(botaoMenu);
        // The menu button opens the drawer, so it is shown exactly when there is one. isHidden
        // reads the button's own state and does not depend on the window being on screen.
        EXPECT_EQ(!botaoMenu->isHidden(), caso.drawer);
    }
    // Across the square the menu moves from the panel to the drawer and back.
    auto &p = abrir(vendaSimples(), {1280, 800});
    foto(&p, QStringLiteral("resumo_paisagem"));
    EXPECT_FALSE(p.retrato());
    // The open page is resized, not opened again: 600 by 960 is taller than wide, so the panel
    // must give way to a drawer in the same object.
    p.resize(600, 960);
    esperar(30);
    EXPECT_FALSE(p.painel());
    ASSERT_TRUE(p.drawer());
    EXPECT_TRUE(p.retrato());
    foto(&p, QStringLiteral("resumo_retrato"));
    // Opening and closing are checked right after the clicks, without a wait, so drawerAberto must
    // change while the click is handled.
    QTest::mouseClick(p.findChild<QToolButton *>(QStringLiteral("Btn menu")), Qt::LeftButton);
    EXPECT_TRUE(p.drawerAberto());
    foto(&p, QStringLiteral("resumo_retrato_drawer"));
    QTest::mouseClick(p.drawer()->findChild<QToolButton *>(QStringLiteral("Btn close")), Qt::LeftButton);
    EXPECT_FALSE(p.drawerAberto());
    p.resize(1280, 800);
    esperar(30);
    EXPECT_TRUE(p.painel());
    // The drawer is gone after the resize, so pointers taken from it before must not be kept
    // across a change of shape.
    EXPECT_FALSE(p.drawer());
}

TEST_F(ResumoTela, TheSummaryRowsFollowTheSale) {
    struct Caso {
        // A name for the trace, a change applied to the plain sale, and the exact rows expected
        // from top to bottom.
        const char *nome;
        std::function<void(VendaDto &)> mudar;
        QStringList linhas;
    };
    // With nothing between the items and the sale value, the items row would repeat the same
    // number and is left out. The cases with a discount, a fee or complements bring it back.
    const QStringList base{QStringLiteral("Valor venda:"), QStringLiteral("Total pago:")};
    const std::vector<Caso> casos{
        {"balcao", [](VendaDto &) {}, base},
        {"desconto venda",
         [](VendaDto &v) {
             // 30 of items less 2 of discount gives 28, so the items row and the sale row now
             // differ.
             v.descontoReais = 2;
             v.valorTotalLiquido = v.valorTotal = 28;
         },
         {QStringLiteral("Valor itens:"), QStringLiteral("Desconto venda:"), QStringLiteral("Valor venda:"), QStringLiteral("Total pago:")}},
        {"entrega gratis",
         [](VendaDto &v) {
             v.tipoVenda = EnumTipoVenda::delivery;
             v.delivery = VendaDelivery{};
             // A free delivery has a fee of 0 and still gets its row: what counts is that the fee
             // is present, not its amount.
             v.delivery->taxaEntrega = VendaDeliveryTaxaEntrega{QStringLiteral("Grátis"), 0};
         },
         {QStringLiteral("Valor itens:"), QStringLiteral("Taxa de entrega:"), QStringLiteral("Valor venda:"), QStringLiteral("Total pago:")}},
        {"recebimentos e troco",
         [](VendaDto &v) {
             // Receipts of 50 on top of the sale of 30 make a total of 80; 100 paid leaves 20 of
             // change. The sale value stays at 30, and the separate total row appears because the
             // two now differ.
             RecebimentoPagamentoDto r;
             r.valor = 50;
             v.recebimentosPagamentos = {r};
             v.valorTotalLiquidoRecebimentos = 50;
             v.valorTotal = 80;
             v.valorPago = 100;
             v.valorTroco = 20;
         },
         {QStringLiteral("Valor venda:"), QStringLiteral("Valor recebimentos:"), QStringLiteral("Valor total:"), QStringLiteral("Total pago:"),
          QStringLiteral("Troco:")}},
        {"itens com desconto e complementos",
         [](VendaDto &v) {
             // Three amounts that each add a row. The totals are left at 30 on purpose: this case
             // looks at which rows appear and in what order, not at the sum.
             v.valorTotalDescontoReaisItens = 1;
             v.valorTotalComplementosItens = 3;
             v.valorTotalTaxasServico = 2.5;
         },
         {QStringLiteral("Valor itens:"), QStringLiteral("Valor complementos:"), QStringLiteral("Desconto itens venda:"),
          QStringLiteral("Taxas de serviço:"), QStringLiteral("Valor venda:"), QStringLiteral("Total pago:")}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A fresh sale for each case, so a change made by one does not reach the next.
        VendaDto v = vendaSimples();
        caso.mudar(v);
        abrir(v, {1280, 800});
        EXPECT_EQ(linhasResumo(), caso.linhas);
    }
    // The discount row in red with its minus sign.
    VendaDto v = vendaSimples();
    v.descontoReais = 2;
    auto &p = abrir(v, {1280, 800});
    auto *linha = p.findChild<QWidget *>(QStringLiteral("Linha Desconto venda:"));
    ASSERT_TRUE(linha);
    const auto rotulos = linha->findChildren<QLabel *>();
    // A row has two labels, the title and then the amount, so index 1 below is the amount.
    ASSERT_EQ(rotulos.size(), 2);
    EXPECT_EQ(rotulos[1]->text(), QStringLiteral("-") + ext::money(2));
    EXPECT_TRUE(rotulos[1]->styleSheet().contains(QStringLiteral("#d32f2f")));
    abrirCard(QStringLiteral("Card resumo"));
    foto(&p, QStringLiteral("resumo_card_aberto"));
    // Counts the item lines of the sale, Café and Pão de queijo.
    EXPECT_EQ(texto(QStringLiteral("Resumo itens")), QStringLiteral("Itens: 2"));
    // Without a payment form the block says so.
    v = vendaSimples();
    v.pagamento.formasPagamento.clear();
    abrir(v, {1280, 800});
    EXPECT_EQ(texto(QStringLiteral("Nenhuma forma")), QStringLiteral("Nenhuma forma de pagamento."));
}

TEST_F(ResumoTela, RemovedPaymentFormsAreStruck) {
    struct Caso {
        bool cancelada, deletada, formaDeletada, peloUsuario, riscada;
    };
    // A removed form is struck when the sale itself still exists, cancelled or not. When the sale
    // was deleted too, its forms went with it and are struck only if the user had cancelled that
    // payment: {true, true, true, false} is left plain and {true, true, true, true} is struck.
    const std::vector<Caso> casos{
        {false, false, false, false, false}, {false, false, true, false, true}, {true, true, true, false, false},
        {true, true, true, true, true},      {true, false, true, false, true},
    };
    for (const auto &c : casos) {
        VendaFormaPagamentoDto f = forma(EnumFormaPagamento::cartaoCredito, 50);
        // Whether a date is present marks the removal; its value plays no part in the table.
        if (c.formaDeletada) f.base.dataHoraDeletado = QDateTime::currentDateTime();
        f.pagamentoCanceladoPeloUsuario = c.peloUsuario;
        VendaDto v = vendaSimples();
        v.vendaCancelada = c.cancelada;
        if (c.deletada) v.base.dataHoraDeletado = QDateTime::currentDateTime();
        v.pagamento.formasPagamento = {f};
        auto &p = abrir(v, {1280, 800});
        auto *w = p.findChild<ResumoFormaPagamentoWidget *>();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->riscada(), c.riscada) << c.cancelada << c.deletada << c.formaDeletada << c.peloUsuario;
        auto *nome = w->findChild<QLabel *>(QStringLiteral("Forma pagamento nome"));
        EXPECT_EQ(nome->text(), enumDescricao(EnumFormaPagamento::cartaoCredito) + QStringLiteral(":"));
        // Checked on the font as well as through riscada(), so the state must have reached the
        // label that is drawn.
        EXPECT_EQ(nome->font().strikeOut(), c.riscada);
    }
}

TEST_F(ResumoTela, CustomerAndFiscalCards) {
    // No customer name, a note document: "Cliente sem cadastro".
    VendaDto v = vendaSimples();
    // The document typed for the note is enough for the customer card to appear, even though the
    // sale has no registered customer.
    v.cpfCnpjNotaFiscal = QStringLiteral("111.444.777-35");
    abrir(v, {1280, 800});
    EXPECT_EQ(texto(QStringLiteral("Cliente nome")), QStringLiteral("Cliente sem cadastro"));
    EXPECT_EQ(texto(QStringLiteral("Cliente documento")), QStringLiteral("CPF/CNPJ: 111.444.777-35"));
    // Neither: no card.
    abrir(vendaSimples(), {1280, 800});
    EXPECT_FALSE(pagina->findChild<QWidget *>(QStringLiteral("Card Cliente")));
    EXPECT_FALSE(pagina->findChild<QWidget *>(QStringLiteral("Card nota fiscal")));
    EXPECT_FALSE(pagina->findChild<QWidget *>(QStringLiteral("Card nfe")));
    // A cancelled NFC-e and an NF-e in batch processing.
    v = vendaSimples();
    // The sale links to the NFC-e alone. The NF-e stored below names "nfce" as the note it
    // references, and that is how the page finds it.
    v.idNotaFiscal = QStringLiteral("nfce");
    // Set but empty: the card depends on whether an observation was given, not on its text.
    v.observacao = QString();
    auto nfce = nota(QStringLiteral("nfce"), EnumModelo::NFCe, EnumSituacaoNotaFiscal::cancelada);
    nfce.numero = 101;
    nfce.serie = 1;
    nfce.chaveAcesso = QStringLiteral("41261212345678000195650010000001011000043210");
    notas->notas[QStringLiteral("nfce")] = nfce;
    notas->notas[QStringLiteral("nfe")] =
        nota(QStringLiteral("nfe"), EnumModelo::NFe, EnumSituacaoNotaFiscal::loteEmProcessamento, QStringLiteral("nfce"));
    auto &p = abrir(v, {1280, 800});
    auto *titulo = p.findChild<QLabel *>(QStringLiteral("NFC-e titulo"));
    ASSERT_TRUE(titulo);
    EXPECT_EQ(titulo->text(), QStringLiteral("NFC-e  Núm/Série"));
    // The line through the title marks the cancelled note. The NF-e in processing is neither
    // cancelled nor finished, so its title stays plain further down.
    EXPECT_TRUE(titulo->font().strikeOut());
    EXPECT_EQ(texto(QStringLiteral("NFC-e numero")), QStringLiteral("101/1"));
    auto *badge = p.findChild<QLabel *>(QStringLiteral("Badge lote"));
    ASSERT_TRUE(badge);
    // The hint sends the user to an entry of the menu, so the test also checks below that this
    // entry is enabled.
    EXPECT_EQ(badge->toolTip(), QStringLiteral("Use a opção \"Consultar Lote NF-e\" no menu lateral."));
    EXPECT_FALSE(p.findChild<QLabel *>(QStringLiteral("NF-e titulo"))->font().strikeOut());
    abrirCard(QStringLiteral("Card nota fiscal"));
    // The 44 digits are shown in eleven groups of four; the stored key has no spaces.
    EXPECT_EQ(texto(QStringLiteral("Chave de acesso")), QStringLiteral("4126 1212 3456 7800 0195 6500 1000 0001 0110 0004 3210"));
    EXPECT_TRUE(p.findChild<QWidget *>(QStringLiteral("Card observacao"))) << "an empty observation still shows its card";
    EXPECT_TRUE(p.painel()->botao(QStringLiteral("Consultar Lote NF-e"))->isEnabled());
    foto(&p, QStringLiteral("resumo_notas"));
}

TEST_F(ResumoTela, MenuEntriesFollowTheFlags) {
    struct Caso {
        const char *nome;
        std::function<void(VendaDto &)> mudar;
        // No value means that no NF-e is stored for the case; otherwise it is the situation of the
        // one that references the NFC-e.
        std::optional<EnumSituacaoNotaFiscal> nfe;
        bool nfcHabilitada;
        // Compartilhar, Excluir, Imprimir, Emitir NFC-e, Emitir NF-e, Consultar, Cancelar, DANFE (enabled)
        std::vector<bool> habilitadas;
        // nfeVisiveis covers the three NF-e entries together. Visible and enabled are separate
        // matters: an entry may be shown greyed out.
        bool nfceVisivel, nfeVisiveis;
    };
    using S = EnumSituacaoNotaFiscal;
    // The NFC-e entry is visible when the NFC-e is switched on. The NF-e entries are also visible
    // when it is off but the sale already has an NFC-e, as in "nfce autorizada"; with neither, as
    // in "sem conteudo", they are hidden.
    const std::vector<Caso> casos{
        {"sem nota", [](VendaDto &) {}, std::nullopt, true, {1, 1, 1, 1, 0, 0, 0, 0}, true, true},
        {"sem conteudo",
         [](VendaDto &v) {
             // Without items or value there is nothing to share, print or issue, and deleting is
             // the one entry left enabled.
             v.valorTotalLiquidoItens = 0;
             v.itens.clear();
         },
         std::nullopt, false, {0, 1, 0, 0, 0, 0, 0, 0}, false, false},
        {"nfce autorizada", [](VendaDto &v) { v.idNotaFiscal = QStringLiteral("nfce"); }, std::nullopt, false, {1, 1, 1, 0, 1, 0, 0, 0}, false,
         true},
        {"nfe autorizada", [](VendaDto &v) { v.idNotaFiscal = QStringLiteral("nfce"); }, S::autorizada, true, {1, 1, 1, 0, 0, 0, 1, 1}, true,
         true},
        {"nfe em lote", [](VendaDto &v) { v.idNotaFiscal = QStringLiteral("nfce"); }, S::loteEmProcessamento, true, {1, 1, 1, 0, 0, 1, 0, 0},
         true, true},
        {"cancelada",
         [](VendaDto &v) {
             // A cancelled sale can no longer be deleted, yet printing and the NFC-e stay enabled.
             // Sharing goes off together with the flag set on the next line.
             v.vendaCancelada = true;
             v.podeSerCompartilhada = false;
         },
         std::nullopt, true, {0, 0, 1, 1, 0, 0, 0, 0}, true, true},
    };
    // The positions match those of habilitadas, so the order here and in the table must change
    // together.
    const QStringList titulos{QStringLiteral("Compartilhar"),        QStringLiteral("Excluir"),       QStringLiteral("Imprimir"),
                              QStringLiteral("Emitir NFC-e"),        QStringLiteral("Emitir NF-e"),   QStringLiteral("Consultar Lote NF-e"),
                              QStringLiteral("Cancelar NF-e"),       QStringLiteral("Exportar DANFE")};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Otherwise an NF-e stored by one case would still reference the NFC-e in the next.
        notas->notas.clear();
        // Stored in every case, even where the sale has no link to it: "sem nota" thereby shows
        // that an unlinked note does not close the emission.
        notas->notas[QStringLiteral("nfce")] = nota(QStringLiteral("nfce"), EnumModelo::NFCe, EnumSituacaoNotaFiscal::autorizada);
        if (caso.nfe) notas->notas[QStringLiteral("nfe")] = nota(QStringLiteral("nfe"), EnumModelo::NFe, *caso.nfe, QStringLiteral("nfce"));
        // Set before the page opens, as the menu is built from the configuration in force at that
        // time.
        config->config->isNfcHabilitada = caso.nfcHabilitada;
        VendaDto v = vendaSimples();
        caso.mudar(v);
        auto &p = abrir(v, {1280, 800});
        esperar(10);
        auto *menu = p.painel();
        ASSERT_TRUE(menu);
        for (int i = 0; i < titulos.size(); ++i) {
            // Hidden entries are returned as well, so their enabled state can be checked even when
            // the user would not see them.
            auto *b = menu->botao(titulos[i]);
            ASSERT_TRUE(b) << titulos[i].toStdString();
            EXPECT_EQ(b->isEnabled(), caso.habilitadas[size_t(i)]) << titulos[i].toStdString();
        }
        EXPECT_EQ(!menu->botao(QStringLiteral("Emitir NFC-e"))->isHidden(), caso.nfceVisivel);
        for (const auto &t : {QStringLiteral("Emitir NF-e"), QStringLiteral("Consultar Lote NF-e"), QStringLiteral("Cancelar NF-e")})
            EXPECT_EQ(!menu->botao(t)->isHidden(), caso.nfeVisiveis) << t.toStdString();
        // Sharing keeps its place in the menu in all cases and is just disabled when it does not
        // apply.
        EXPECT_FALSE(menu->botao(QStringLiteral("Compartilhar"))->isHidden());
    }
}

TEST_F(ResumoTela, ADeletedCustomerKeepsThePageAndRefusesOnlyTheNfe) {
    VendaDto v = vendaSimples();
    v.idNotaFiscal = QStringLiteral("nfce");
    v.cliente = clienteCompleto(QStringLiteral("111.444.777-35"));
    // The sale's copy of the name differs from the one in the register, "Maria", so the label
    // checked below shows which of the two the page uses.
    v.cliente->nomeCliente = QStringLiteral("Maria na venda");
    ClienteDto apagado;
    apagado.fields.id = QStringLiteral("c1");
    apagado.nome = QStringLiteral("Maria");
    // The fake still returns the customer, but marked as deleted: the record exists and can no
    // longer be used for a note.
    apagado.fields.dataHoraDeletado = QDateTime::currentDateTime();
    clientes->clientes[QStringLiteral("c1")] = apagado;
    auto &p = abrir(v, {1280, 800});
    EXPECT_EQ(fechamentos, 0) << "the page stays open";
    EXPECT_TRUE(erros.isEmpty());
    EXPECT_EQ(texto(QStringLiteral("Cliente nome")), QStringLiteral("Maria na venda"));
    auto *menu = p.painel();
    EXPECT_TRUE(menu->botao(QStringLiteral("Excluir"))->isEnabled());
    EXPECT_TRUE(menu->botao(QStringLiteral("Imprimir"))->isEnabled());
    // The entry is not greyed out for a deleted customer. The question comes first, then the
    // refusal with its reason, which tells the user more than a disabled button.
    QTest::mouseClick(menu->botao(QStringLiteral("Emitir NF-e")), Qt::LeftButton);
    EXPECT_EQ(confirmacoes, QStringList{QStringLiteral("Emitir NF-e?")});
    EXPECT_EQ(erros, QStringList{QStringLiteral("Não é possível emitir a NF-e: o cliente vinculado a esta venda foi excluído.")});
    EXPECT_FALSE(controlador->temNFe());
    // A failed read still closes the page with its message.
    vendas->falhar = true;
    // The refusal of the NF-e is still in the list and would spoil the comparison below.
    erros.clear();
    abrir(v, {1280, 800});
    // One close in the whole test: the deleted customer caused none, the failed read exactly one.
    EXPECT_EQ(fechamentos, 1);
    EXPECT_EQ(erros, QStringList{QStringLiteral("Banco indisponível.")});
}

TEST_F(ResumoTela, MenuActionsAndWhatFollowsThem) {
    // Sharing to a local file from the drawer: the file offered, the drawer closed.
    vendas->compartilhado = QStringLiteral("/tmp/venda.pdf");
    auto &p = abrir(vendaSimples(), {600, 960});
    // Opened from code, since the menu button has its own test; the sharing is then clicked inside
    // the drawer as a user would.
    p.abrirDrawer();
    QTest::mouseClick(p.drawer()->botao(QStringLiteral("Compartilhar")), Qt::LeftButton);
    EXPECT_EQ(arquivos, QStringList{QStringLiteral("/tmp/venda.pdf")});
    // After the action the drawer must not stay in front of the page.
    EXPECT_FALSE(p.drawerAberto());
    // From the panel only the file.
    auto &q = abrir(vendaSimples(), {1280, 800});
    QTest::mouseClick(q.painel()->botao(QStringLiteral("Compartilhar")), Qt::LeftButton);
    // The list goes on from the drawer's share, so 2 means one more file from the panel.
    EXPECT_EQ(arquivos.size(), 2);
    // A deletion that cancels the sale goes back to the list; one that does not stays.
    cancelarAoExcluir = false;
    QTest::mouseClick(q.painel()->botao(QStringLiteral("Excluir")), Qt::LeftButton);
    EXPECT_EQ(exclusoes, 1);
    // The deletion went through, as the counter above shows, but the sale was not cancelled, so
    // the page has no reason to leave.
    EXPECT_EQ(voltas, 0);
    cancelarAoExcluir = true;
    QTest::mouseClick(q.painel()->botao(QStringLiteral("Excluir")), Qt::LeftButton);
    EXPECT_EQ(voltas, 1);
    // A refused deletion shows its message and changes nothing.
    VendaDto outra = vendaSimples();
    // The sale now belongs to another device, which the controller must notice before it calls the
    // deletion.
    outra.idDispositivo = QStringLiteral("outro");
    auto &r = abrir(outra, {1280, 800});
    QTest::mouseClick(r.painel()->botao(QStringLiteral("Excluir")), Qt::LeftButton);
    EXPECT_EQ(erros, QStringList{QStringLiteral("Não é possível excluir uma negociação criada por outro dispositivo.")});
    // Still the two deletions from before: the refused one stopped ahead of the callback.
    EXPECT_EQ(exclusoes, 2);
}

TEST_F(ResumoTela, ReprintLeavesOutRemovedPaymentLines) {
    VendaDto v = vendaSimples();
    VendaFormaPagamentoDto removida = forma(EnumFormaPagamento::pix, 30);
    // The line stays in the record with a deletion date, which is how a removed payment reaches
    // the reprint.
    removida.base.dataHoraDeletado = QDateTime::currentDateTime();
    v.pagamento.formasPagamento.push_back(removida);
    auto &p = abrir(v, {1280, 800});
    std::vector<ImpressaoComprovantesDados> impressos;
    PdvVendaResumoController::Telas t;
    // The data is copied while the callback runs, so it can be examined after the click has
    // returned.
    t.reimprimir = [&](QWidget *, const ImpressaoComprovantesDados &d) { impressos.push_back(d); };
    // Installed after the page is open and before the click, so the reprint goes to the recorder
    // and no print dialog appears.
    controlador->setTelas(std::move(t));
    QTest::mouseClick(p.painel()->botao(QStringLiteral("Imprimir")), Qt::LeftButton);
    ASSERT_EQ(impressos.size(), 1u);
    ASSERT_EQ(impressos[0].venda.pagamento.formasPagamento.size(), 1u);
    EXPECT_EQ(impressos[0].venda.pagamento.formasPagamento[0].formaPagamento, EnumFormaPagamento::dinheiro);
    // The removed line must be dropped from a copy. Taken out of the controller's own sale, it
    // would also vanish from the screen, where it is shown struck.
    EXPECT_EQ(controlador->venda.value().pagamento.formasPagamento.size(), 2u) << "the summary keeps its record";
    // The company data goes along with the sale; here it is the blank record of the fake.
    EXPECT_TRUE(impressos[0].empresa.has_value());
}

TEST_F(ResumoTela, FiscalEntriesAskFirstAndADismissalCallsNothing) {
    VendaDto v = vendaSimples();
    v.idNotaFiscal = QStringLiteral("nfce");
    notas->notas[QStringLiteral("nfce")] = nota(QStringLiteral("nfce"), EnumModelo::NFCe, EnumSituacaoNotaFiscal::autorizada);
    notas->notas[QStringLiteral("nfe")] =
        nota(QStringLiteral("nfe"), EnumModelo::NFe, EnumSituacaoNotaFiscal::autorizada, QStringLiteral("nfce"));
    auto &p = abrir(v, {1280, 800});
    // From here each question is answered no, so whatever would happen after it must not happen.
    confirmarMenu = false;
    auto *menu = p.painel();
    // Cancelling is enabled here; the other two are driven through their handlers.
    QTest::mouseClick(menu->botao(QStringLiteral("Cancelar NF-e")), Qt::LeftButton);
    menu->emitirNFe();
    menu->consultarLoteNFe();
    EXPECT_EQ(confirmacoes, (QStringList{QStringLiteral("Cancelar NF-e?"), QStringLiteral("Emitir NF-e?"), QStringLiteral("Consultar NF-e?")}));
    // The entry for cancelling uses CANCELAR as its confirm button and therefore names the other
    // one VOLTAR, so the two cannot be confused.
    EXPECT_EQ(botoes, (QStringList{QStringLiteral("CANCELAR/VOLTAR"), QStringLiteral("EMITIR/(padrão)"), QStringLiteral("CONSULTAR/VOLTAR")}));
    EXPECT_TRUE(erros.isEmpty()) << "nothing was called";
    EXPECT_EQ(controlador->nfe.value()->situacao, EnumSituacaoNotaFiscal::autorizada);
    // Confirmed, a refusal of the controller reaches the error dialog with its message.
    confirmarMenu = true;
    // Pinned online so that the connection check passes and the refusal seen is the one about the
    // missing receipt number.
    ConnectivityUtils::setOnlineForTesting(true);
    menu->consultarLoteNFe();
    // The pinned answer is removed, otherwise the slow resolver installed below would not be
    // consulted.
    ConnectivityUtils::setOnlineForTesting(std::nullopt);
    EXPECT_EQ(erros, QStringList{QStringLiteral("Nota fiscal não possui número de recibo.")});
    // Asked from an event of the screen's thread with the names answering 2 s
    // late: the connection's check waits on a worker, the window turning.
    erros.clear();
    // Stands for a slow name lookup: it blocks its thread for 2 s and then reports success, so the
    // call ends in the same refusal as before.
    ConnectivityUtils::setResolverForTesting([](const QString &, std::chrono::milliseconds) {
        QThread::msleep(2000);
        return true;
    });
    QElapsedTimer ultima;
    int maiorParadaMs = 0;
    QTimer pulso;
    pulso.setInterval(10);
    // Each tick measures the time since the last one and keeps the longest gap. While the window
    // turns, gaps stay near 10 ms; a lookup run on this thread would leave one of about 2000 ms,
    // far above the limit of 500 below.
    QObject::connect(&pulso, &QTimer::timeout, [&] { maiorParadaMs = std::max<int>(maiorParadaMs, int(ultima.restart())); });
    ultima.start();
    pulso.start();
    bool feito = false;
    // Run from the event loop, as a real click would be. feito is set once the call has returned,
    // so the wait below covers the whole query.
    QTimer::singleShot(0, menu, [&] {
        menu->consultarLoteNFe();
        feito = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return feito; }, espera(20000)));
    pulso.stop();
    // The resolver is shared by the whole process and must be removed, or later tests would wait 2
    // s as well.
    ConnectivityUtils::setResolverForTesting(std::nullopt);
    EXPECT_LT(maiorParadaMs, espera(500)) << "the window stood still";
    EXPECT_EQ(erros, QStringList{QStringLiteral("Nota fiscal não possui número de recibo.")});
}

TEST_F(ResumoTela, ACompositionIsDrawnOnceAlsoAfterTheCardIsToggled) {
    VendaDto v = vendaSimples();
    VendaItemDto sabor1 = itemVenda(QStringLiteral("Calabresa"), 20), sabor2 = itemVenda(QStringLiteral("Mussarela"), 20);
    // Both flavours carry the id of the same composition, which makes them parts of one pizza.
    // Three items therefore give two lines, the drink and the pizza.
    sabor1.idVendaItemComposicao = sabor2.idVendaItemComposicao = QStringLiteral("pizza");
    v.itens = {itemVenda(QStringLiteral("Refrigerante"), 8), sabor1, sabor2};
    VendaItemComposicaoDto pizza;
    pizza.base = BaseDtoFields{QStringLiteral("pizza"), QDateTime::currentDateTime(), std::nullopt, std::nullopt};
    pizza.descricao = QStringLiteral("Pizza grande");
    v.composicoes = {pizza};
    RecebimentoPagamentoDto r;
    r.valor = 10;
    v.recebimentosPagamentos = {r};
    auto &p = abrir(v, {1280, 800});
    // Counts anew on each call, because toggling the card may rebuild the rows and a stored list
    // would be out of date.
    auto linhas = [&] { return p.findChild<QWidget *>(QStringLiteral("Lista de itens"))->findChildren<ResumoItemWidget *>().size(); };
    EXPECT_EQ(linhas(), 2);
    // The count follows the lines drawn, so the pizza counts once and not once per flavour.
    EXPECT_EQ(texto(QStringLiteral("Resumo itens")), QStringLiteral("Itens: 2"));
    EXPECT_EQ(texto(QStringLiteral("Resumo recebimentos")), QStringLiteral("Recebimentos: 1"));
    abrirCard(QStringLiteral("Card resumo"));
    esperar(30);
    // If the rows were added again without removing the old ones, this would be 4. The second
    // toggle checks the way back.
    EXPECT_EQ(linhas(), 2);
    abrirCard(QStringLiteral("Card resumo"));
    esperar(30);
    EXPECT_EQ(linhas(), 2);
    foto(&p, QStringLiteral("resumo_composicao"));
}

// A sale of thousands of one-flavour pizzas (a composition each): the summary
// makes the lines in sight only, each pizza with its flavour, and the last
// one once scrolled to the end; in both layouts.
TEST_F(ResumoTela, ASaleOfThousandsOfLinesMakesTheLinesInSight) {
    VendaDto v = vendaSimples();
    constexpr int kPizzas = 2000;
    v.itens.clear();
    v.composicoes.clear();
    for (int i = 0; i < kPizzas; ++i) {
        VendaItemDto sabor = itemVenda(QStringLiteral("Calabresa ") + QString::number(i), 30);
        const QString pizza = QStringLiteral("pizza-") + QString::number(i);
        sabor.idVendaItemComposicao = pizza;
        v.itens.push_back(sabor);
        VendaItemComposicaoDto c;
        c.base = BaseDtoFields{pizza, QDateTime::currentDateTime(), std::nullopt, std::nullopt};
        c.descricao = QStringLiteral("Pizza ") + QString::number(i);
        v.composicoes.push_back(c);
    }
    // One landscape and one portrait window, because the list sits in a different layout in each.
    for (const QSize tamanho : {QSize(1280, 800), QSize(700, 1000)}) {
        SCOPED_TRACE(tamanho.width());
        auto &p = abrir(v, tamanho);
        auto *lista = p.findChild<QWidget *>(QStringLiteral("Lista de itens"));
        ASSERT_TRUE(lista);
        // Takes the rows that are visible within the page. Rows made but hidden do not count, so
        // the number speaks about what is drawn.
        const auto feitas = [&] {
            QList<ResumoItemWidget *> r;
            for (auto *l : lista->findChildren<ResumoItemWidget *>())
                if (l->isVisibleTo(&p)) r << l;
            return r;
        };
        ASSERT_FALSE(feitas().isEmpty());
        // A loose bound: well above what fits in the window and far below the 2000 lines of the
        // sale, so it holds for both sizes and still fails if a widget is made for each line.
        EXPECT_LT(feitas().size(), 200) << "one widget per line";
        EXPECT_EQ(feitas().first()->textos().value(0), QStringLiteral("Pizza 0"));
        EXPECT_TRUE(feitas().first()->textos().contains(QStringLiteral("Calabresa 0")));
        QScrollArea *rolagem = nullptr;
        for (auto *a : p.findChildren<QScrollArea *>())
            if (a->isAncestorOf(lista)) rolagem = a;
        ASSERT_TRUE(rolagem);
        // Dragged to the end until it stays there (rows measured on the way move it).
        for (int i = 0; i < 20; ++i) {
            // The maximum is read again on each pass, because it changes as rows get their real
            // height and the end moves away.
            rolagem->verticalScrollBar()->setValue(rolagem->verticalScrollBar()->maximum());
            esperar(10);
        }
        ResumoItemWidget *ultima = nullptr;
        // Numbering starts at 0, so the last of the 2000 is "Pizza 1999".
        for (auto *l : feitas())
            if (l->textos().value(0) == QStringLiteral("Pizza ") + QString::number(kPizzas - 1)) ultima = l;
        EXPECT_TRUE(ultima) << "the last line is made at the end";
        // Checked again after the scroll: the rows passed on the way must not have piled up.
        EXPECT_LT(feitas().size(), 200);
    }
}
