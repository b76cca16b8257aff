/*
 * Drives a PdvController through its public calls and checks the resulting sale, the catalogue
 * lists, the error texts and what the fake dialogs recorded. Answers to dialogs are queued in
 * dialogos_ before the call that opens them; with nothing queued, a dialog counts as closed.
 * Errors reach a test in two ways: thrown ones are caught as text by erroDe, others are shown
 * through the dialogs and land in its erros list. The scale tests add a pseudo-terminal that plays
 * the device, so the real serial code runs as well.
 */
#include "tests/pdv/pdv_fixture.h"

#include "tests/support/pty_balanca.h"
#include "libs/pivelle/src/serial/dispositivo/dispositivo_serial.h"

#include <QTest>

#include <thread>

namespace {

using Pdv = PdvFixture;

// Enables the label scale in the given mode. Without such a config a 13-digit code with a leading
// 2 is refused as not enabled, which the barcode test relies on by leaving the fake untouched.
ConfigBalancaEtiquetadoraDto etiquetadora(EnumModoUtilizacaoBalancaEtiquetadora modo) {
    ConfigBalancaEtiquetadoraDto c;
    c.habilitadoBalancaEtiquetadora = true;
    c.modoUtilizacao = modo;
    return c;
}

// Ids are built from the visible names, so "Molhos" becomes "gc-Molhos" and its option "Mostarda"
// becomes "op-Mostarda"; names must differ within a test to keep the ids distinct. Options keep
// the order given, which lets a test see whether the controller sorts them.
ProdComplementoDto grupoComplementos(const QString &nome, double minimo, double maximo, const QStringList &opcoes) {
    ProdComplementoDto g;
    g.fields.id = QStringLiteral("gc-") + nome;
    g.nome = nome;
    g.limiteMinimo = minimo;
    g.limiteMaximo = maximo;
    for (const QString &o : opcoes) {
        ProdComplementoItemDto i;
        i.fields.id = QStringLiteral("op-") + o;
        i.descricao = o;
        i.preco = 1;
        g.itens.push_back(i);
    }
    return g;
}

// ---- start-up ----------------------------------------------------------------

TEST_F(Pdv, LoadReadsSettingsAndTheCpfLimitOfTheCompanysState) {
    // No settings record: grid kept, no CPF limit.
    PdvController &c = criar();
    c.load(EnumTipoVenda::negociacao);
    EXPECT_TRUE(c.exibirProdutosEmGrid.value());
    EXPECT_FALSE(c.definirLimiteCpf);
    EXPECT_EQ(c.valorLimiteCpf, 0.0);
    EXPECT_FALSE(c.isLoading.value());

    // cfg does not set its own definirLimiteCpf yet, so the entry for SP supplies both the switch
    // and the 500.
    AppConfigDto cfg;
    cfg.exibirProdutosPdvEmGrid = false;
    AppConfigDefaultUfDto sp;
    sp.siglaEstado = QStringLiteral("SP");
    sp.definirLimiteCpf = true;
    sp.valorLimiteCpf = 500;
    cfg.appConfigDefaultUfs = std::vector<AppConfigDefaultUfDto>{sp};
    appConfig_->config = cfg;
    c.load(EnumTipoVenda::negociacao);
    EXPECT_FALSE(c.exibirProdutosEmGrid.value());
    EXPECT_TRUE(c.definirLimiteCpf);
    EXPECT_EQ(c.valorLimiteCpf, 500.0);

    // The device's own choice, even false, wins over the state's default.
    cfg.definirLimiteCpf = false;
    // The fake holds a copy of cfg, so a change to the local variable has to be assigned again
    // before the next load can see it.
    appConfig_->config = cfg;
    c.load(EnumTipoVenda::negociacao);
    EXPECT_FALSE(c.definirLimiteCpf);
}

// A load that throws must still reset isLoading, or the counter would stay in its loading state
// after the message. Both failing paths check this: a finished sale and a missing company.
TEST_F(Pdv, LoadFailuresKeepTheirMessagesAndClearLoading) {
    PdvController &c = criar();
    auto finalizada = std::make_shared<VendaStore>(false, 1);
    finalizada->setDataHoraFinalizada(QDateTime::currentDateTime());
    EXPECT_EQ(erroDe([&] { c.load(EnumTipoVenda::atendimento, std::nullopt, finalizada); }),
              QStringLiteral("Não é possível editar uma venda já finalizada."));
    EXPECT_FALSE(c.isLoading.value());

    auto mesa = std::make_shared<VendaStore>(false, 1);
    mesa->setTipoVenda(EnumTipoVenda::atendimento);
    c.load(EnumTipoVenda::atendimento, EnumStatusMesaComanda::ocupada, mesa);
    // Compares pointers: the controller works on the very store it was given, so the caller and
    // the controller see the same sale.
    EXPECT_EQ(c.venda.value(), mesa);
    EXPECT_TRUE(c.isAtendimento());

    // The company is removed after one load has succeeded, which shows that load asks for it again
    // instead of relying on the earlier answer.
    empresa_->empresa.reset();
    EXPECT_EQ(erroDe([&] { c.load(EnumTipoVenda::negociacao); }), QStringLiteral("Os dados da empresa não foram cadastrados."));
    EXPECT_FALSE(c.isLoading.value());
}

// leituras counts reads of the product list. The first load and its filtering cost one read;
// showing stock is a display matter and leaves the count at 1, while switching to products in
// stock changes which products belong in the list and takes it to 2.
TEST_F(Pdv, OnlyStockSettingChangeReloadsTheProducts) {
    produtos_->lista = {produto("a", "Arroz", 5)};
    PdvController &c = carregado();
    EXPECT_EQ(produtos_->leituras, 1);
    AppConfigDto cfg;
    cfg.exibirEstoque = true;
    appConfig_->config = cfg;
    c.carregarCustomizacaoPDV();
    EXPECT_EQ(produtos_->leituras, 1);
    EXPECT_TRUE(c.exibirEstoque);
    cfg.apenasProdutosComEstoque = true;
    appConfig_->config = cfg;
    c.carregarCustomizacaoPDV();
    EXPECT_EQ(produtos_->leituras, 2);
}

// ---- catalogue ----------------------------------------------------------------

TEST_F(Pdv, CatalogueSearchBarcodeShortcutWordsAccentsAndGroups) {
    // The data is built to collide: "222" belongs to both Água and Biscoito, and two groups differ
    // only in the case of their first letter. The list is also handed over unsorted, so the order
    // seen later is the controller's work.
    auto cafe = produto("1", "Café Torrado Extra Forte", 12, {"7891000100103"});
    grupo(cafe, "g-b", "bebidas");
    auto acucar = produto("2", "AÇÚCAR refinado", 4, {"789"});
    grupo(acucar, "g-m", "Mercearia");
    auto agua = produto("3", "Água sem gás", 2, {"111", "222"});
    grupo(agua, "g-B", "Bebidas");
    auto outro = produto("4", "Biscoito", 3, {"222"});
    grupo(outro, "g-m", "Mercearia");
    produtos_->lista = {outro, cafe, acucar, agua};
    PdvController &c = carregado();

    // Sorted ignoring accents and case; chips "Todos" then groups by description (case kept apart).
    EXPECT_EQ(descricoesFiltradas(), (QStringList{"AÇÚCAR refinado", "Água sem gás", "Biscoito", "Café Torrado Extra Forte"}));
    // The chips come from the groups of the products themselves; Mercearia has two products and
    // still yields one chip.
    QStringList chips;
    for (const auto &g : c.grupos.value()) chips << g.descricao.value_or(QString());
    EXPECT_EQ(chips, (QStringList{"Todos", "Bebidas", "bebidas", "Mercearia"}));

    struct Caso {
        const char *texto;
        const char *grupoId;
        QStringList esperado;
    };
    // Search words may come in any order and ignore case, accents and repeated spaces: "forte
    // cafe" finds "Café Torrado Extra Forte". A unique barcode finds its product even with another
    // group selected. Blank text filters by group alone, which is why "   " with g-m leaves the
    // two Mercearia products.
    const std::vector<Caso> casos{
        {"7891000100103", "g-m", {"Café Torrado Extra Forte"}},  // the shortcut ignores the group
        {"forte cafe", nullptr, {"Café Torrado Extra Forte"}},
        {"TORRADO  Café", nullptr, {"Café Torrado Extra Forte"}},
        {"acucar", nullptr, {"AÇÚCAR refinado"}},
        {"água", nullptr, {"Água sem gás"}},
        {"222", nullptr, {}},  // a shared code is not a shortcut: it filters by description
        {"   ", "g-m", {"AÇÚCAR refinado", "Biscoito"}},
        {"b", "g-m", {"Biscoito"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.texto);
        ProdGrupoDto g;
        if (caso.grupoId) {
            for (const auto &x : c.grupos.value())
                if (x.fields.id == QString::fromLatin1(caso.grupoId)) g = x;
        } else {
            g = c.grupos.value().first();
        }
        // Setting the last searched text directly and then choosing the group filters at once, so
        // the table needs no wait for the search timer.
        c.ultimoTextoPesquisado = QString::fromUtf8(caso.texto);
        c.selecionarGrupo(g);
        EXPECT_EQ(descricoesFiltradas(), caso.esperado);
    }
}

TEST_F(Pdv, SearchWaitsForTheDelayAndAppliesOnlyTheLastText) {
    produtos_->lista = {produto("1", "Arroz", 5), produto("2", "Feijão", 7)};
    PdvController &c = carregado();
    c.setTextoPesquisa(QStringLiteral("a"));
    c.setTextoPesquisa(QStringLiteral("arr"));
    // The timer cannot fire until the event loop runs, so both products are still listed here
    // although two texts have been set. qWaitFor below runs the loop; its 5000 ms is only a
    // ceiling well above the 300 ms delay.
    EXPECT_EQ(descricoesFiltradas().size(), 2);
    EXPECT_TRUE(c.timerPesquisa()->isActive());
    EXPECT_EQ(c.timerPesquisa()->interval(), 300);
    EXPECT_TRUE(QTest::qWaitFor([&] { return descricoesFiltradas() == QStringList{"Arroz"}; }, 5000));
}

// Suco is given no stock and drops out, Bolo has 2 and stays. The pizza has none either, yet
// remains, because multi-flavour products are kept in a list of their own that the stock setting
// does not empty.
TEST_F(Pdv, StockOnlyShowsMultiFlavourWithoutStock) {
    auto semEstoque = produto("1", "Suco", 5);
    auto pizza = produto("2", "Pizza", 0);
    pizza.tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
    auto comEstoque = produto("3", "Bolo", 5);
    comEstoque.qtdEstoque = 2;
    produtos_->lista = {semEstoque, pizza, comEstoque};
    AppConfigDto cfg;
    cfg.apenasProdutosComEstoque = true;
    appConfig_->config = cfg;
    PdvController &c = carregado();
    ASSERT_EQ(c.produtosNormais().size(), 1);
    EXPECT_EQ(c.produtosNormais().first()->descricao, QStringLiteral("Bolo"));
    ASSERT_EQ(c.produtosMultissabores().size(), 1);
    c.alterarLayoutProdutos(false);
    // The chosen layout is written to the settings as well, once, so it can be read back on a
    // later start.
    EXPECT_EQ(appConfig_->gradeGravada, std::vector<bool>{false});
}

// ---- adding items --------------------------------------------------------------

TEST_F(Pdv, BarcodesQuantityShortcutAndTheirErrors) {
    // The codes sit on both sides of the label rule: Feijão's has 13 digits and a leading 2,
    // Óleo's starts the same way but has 12. "55" is shared by two products and must be refused
    // instead of picking one.
    produtos_->lista = {produto("1", "Arroz", 5, {"7891"}), produto("2", "Feijão", 7, {"2000000000011"}),
                        produto("3", "Óleo", 8, {"200000000001"}), produto("4", "Sal", 2, {"55"}), produto("5", "Sal fino", 2, {"55"})};
    PdvController &c = carregado();
    c.setTextoPesquisa(QStringLiteral("3"));
    // Arming a quantity also clears the search box, since the digits typed there were the quantity
    // and not a search.
    c.informarQuantidadeComAtalho(nullptr, QStringLiteral("3"));
    EXPECT_EQ(c.quantidadeItemAInserir.value(), 3);
    EXPECT_EQ(c.textoPesquisa.value(), QString());
    c.adicionarItemCodigoBarras(nullptr, QStringLiteral("7891"));
    c.adicionarItemCodigoBarras(nullptr, QStringLiteral("7891"));
    // A 12-digit code starting with 2 is an ordinary barcode.
    c.adicionarItemCodigoBarras(nullptr, QStringLiteral("200000000001"));
    const auto itens = c.venda.value()->itens.value();
    ASSERT_EQ(itens.size(), 3);
    // The armed 3 is spent by the first Arroz and falls back to 1, so the second scan adds 1. It
    // becomes a line of its own instead of raising the first line to 4.
    EXPECT_EQ(itens[0]->qtd.value(), 3);
    EXPECT_EQ(itens[1]->qtd.value(), 1);
    EXPECT_EQ(itens[2]->descricao.value(), QStringLiteral("Óleo"));

    // The search box is emptied even when the code is unknown, so the next scan does not append to
    // the failed one.
    c.setTextoPesquisa(QStringLiteral("999"));
    EXPECT_EQ(erroDe([&] { c.adicionarItemCodigoBarras(nullptr, QStringLiteral("999")); }),
              QStringLiteral("Nenhum produto encontrado com o código de barras: '999'"));
    EXPECT_EQ(c.textoPesquisa.value(), QString());
    EXPECT_EQ(erroDe([&] { c.adicionarItemCodigoBarras(nullptr, QStringLiteral("55")); }),
              QStringLiteral("Mais de um produto foi encontrado com o mesmo código de barras: '55'"));
    // 13 digits with a leading 2 are a label code, even when a product has it as barcode.
    EXPECT_EQ(erroDe([&] { c.adicionarItemCodigoBarras(nullptr, QStringLiteral("2000000000011")); }),
              QStringLiteral("Balança etiquetadora não habilitada nas configurações."));
    EXPECT_EQ(erroDe([&] { c.informarQuantidadeComAtalho(nullptr, QStringLiteral("0")); }),
              QStringLiteral("Quantidade deve ser maior que zero."));

    // Above 999 asks first; cancelling changes nothing, confirming arms it.
    c.informarQuantidadeComAtalho(nullptr, QStringLiteral("1500"));
    EXPECT_EQ(c.quantidadeItemAInserir.value(), 1);
    dialogos_->confirmacoes = {1500.0};
    c.informarQuantidadeComAtalho(nullptr, QStringLiteral("1500"));
    EXPECT_EQ(c.quantidadeItemAInserir.value(), 1500);
    EXPECT_EQ(dialogos_->chamadas.filter(QStringLiteral("confirmar:1500")).size(), 2);

    // A confirmed zero and a quantity beyond a whole number's range are refused, the armed one kept.
    dialogos_->confirmacoes = {0.0, 3000000000.0};
    EXPECT_EQ(erroDe([&] { c.informarQuantidadeComAtalho(nullptr, QStringLiteral("2000")); }),
              QStringLiteral("Quantidade deve ser maior que zero."));
    EXPECT_FALSE(erroDe([&] { c.informarQuantidadeComAtalho(nullptr, QStringLiteral("3000000000")); }).isEmpty());
    EXPECT_EQ(c.quantidadeItemAInserir.value(), 1500);
}

// enterPressed is called right after the text is set, with no wait for the search delay, so it has
// to apply the pending text itself. Otherwise "macarrao" would be judged against the full list of
// three and give the message for several matches.
TEST_F(Pdv, EnterAddsTheSingleMatchOrExplains) {
    produtos_->lista = {produto("1", "Arroz branco", 5), produto("2", "Arroz integral", 6), produto("3", "Feijão", 7)};
    PdvController &c = carregado();
    c.setTextoPesquisa(QStringLiteral("arroz"));
    EXPECT_EQ(erroDe([&] { c.enterPressed(nullptr); }), QStringLiteral("Mais de um produto encontrado.\nSelecione qual deseja inserir."));
    c.setTextoPesquisa(QStringLiteral("macarrao"));
    EXPECT_EQ(erroDe([&] { c.enterPressed(nullptr); }), QStringLiteral("Nenhum produto encontrado."));
    c.setTextoPesquisa(QStringLiteral("feijao"));
    c.enterPressed(nullptr);
    ASSERT_EQ(c.venda.value()->itens.value().size(), 1);
    EXPECT_EQ(c.textoPesquisa.value(), QString());
    // After a successful addition the filter is dropped along with the text, so the three products
    // are back.
    EXPECT_EQ(descricoesFiltradas().size(), 3);
}

TEST_F(Pdv, LabelCodesByWeightAndByValue) {
    auto queijo = produto("1", "Queijo", 25, {}, 3);
    queijo.codigoProdutoBalancaEtiquetadora = 123;
    auto semPreco = produto("2", "Mortadela", 0, {}, 3);
    semPreco.codigoProdutoBalancaEtiquetadora = 77;
    produtos_->lista = {queijo, semPreco};
    etiquetadora_->config = etiquetadora(EnumModoUtilizacaoBalancaEtiquetadora::Peso);
    PdvController &c = carregado();
    c.informarQuantidadeComAtalho(nullptr, QStringLiteral("4"));  // ignored by weighed goods
    c.adicionarItemCodigoBarras(nullptr, QStringLiteral("2000123012505"));
    // The mode is changed on a running controller: the same code must give the other reading on
    // the next scan, with no new load.
    etiquetadora_->config = etiquetadora(EnumModoUtilizacaoBalancaEtiquetadora::Valor);
    c.adicionarItemCodigoBarras(nullptr, QStringLiteral("2000123012505"));
    auto itens = c.venda.value()->itens.value();
    ASSERT_EQ(itens.size(), 2);
    EXPECT_DOUBLE_EQ(itens[0]->qtd.value(), 1.25);
    EXPECT_DOUBLE_EQ(itens[1]->qtd.value(), 0.5);
    EXPECT_DOUBLE_EQ(itens[1]->valorUnitario.value(), 25.0);
    EXPECT_EQ(c.quantidadeItemAInserir.value(), 1);

    // A product without price asks once per visit in value mode.
    EXPECT_EQ(erroDe([&] { c.adicionarItemCodigoBarras(nullptr, QStringLiteral("2000077010000")); }),
              QStringLiteral("Preço do produto deve ser informado."));
    dialogos_->precos = {20.0};
    c.adicionarItemCodigoBarras(nullptr, QStringLiteral("2000077010000"));
    c.adicionarItemCodigoBarras(nullptr, QStringLiteral("2000077010000"));
    // Three scans, two dialogs: the first was closed, the second answered 20, the third reused
    // that price. Its label reads 01000, so 10.00 / 20 gives the 0.5 checked below.
    EXPECT_EQ(dialogos_->chamadas.filter(QStringLiteral("preco")).size(), 2);
    // The list is fetched again because itens is a copy taken before these scans and would still
    // show two lines.
    itens = c.venda.value()->itens.value();
    ASSERT_EQ(itens.size(), 4);
    EXPECT_DOUBLE_EQ(itens[3]->qtd.value(), 0.5);
    EXPECT_EQ(erroDe([&] { c.adicionarItemCodigoBarras(nullptr, QStringLiteral("2999999000003")); }),
              QStringLiteral("Produto não encontrado com o código de barras: '2999999000003'"));
}

// Serviço has no price and asks for one; Banana asks for its quantity. Closing either dialog is a
// silent cancellation here, unlike the value labels, where a missing price is an error.
TEST_F(Pdv, ClosedTillPriceZeroAndAbandonedAdditions) {
    produtos_->lista = {produto("1", "Serviço", 0, {"10"}), produto("2", "Banana", 6, {"20"}, 3)};
    PdvController &c = carregado();
    c.informarQuantidadeComAtalho(nullptr, QStringLiteral("2"));
    // Closing the price or quantity dialog adds nothing and keeps the armed quantity.
    c.adicionarItemCodigoBarras(nullptr, QStringLiteral("10"));
    c.adicionarItemCodigoBarras(nullptr, QStringLiteral("20"));
    EXPECT_TRUE(c.venda.value()->itens.value().isEmpty());
    EXPECT_EQ(c.quantidadeItemAInserir.value(), 2);
    dialogos_->precos = {3.5};
    dialogos_->quantidades = {0.75};
    c.adicionarItemCodigoBarras(nullptr, QStringLiteral("10"));
    c.adicionarItemCodigoBarras(nullptr, QStringLiteral("20"));
    auto itens = c.venda.value()->itens.value();
    ASSERT_EQ(itens.size(), 2);
    // The quantity armed before the cancelled attempts is still there and goes to Serviço. Banana
    // takes the 0.75 from its dialog instead.
    EXPECT_EQ(itens[0]->qtd.value(), 2);
    EXPECT_DOUBLE_EQ(itens[0]->valorUnitario.value(), 3.5);
    EXPECT_DOUBLE_EQ(itens[1]->qtd.value(), 0.75);

    // The controller is told to look at the till again after the fake is closed, so that the next
    // scan meets the closed state.
    caixa_->aberto = false;
    c.verificarCaixaAberto();
    EXPECT_EQ(erroDe([&] { c.adicionarItemCodigoBarras(nullptr, QStringLiteral("10")); }),
              QStringLiteral("Não é possível realizar esta operação com o caixa fechado."));
    // Delivery sales accept items with the till closed. A count of 1 after the two earlier lines
    // also shows that load began a new sale.
    c.load(EnumTipoVenda::delivery);
    dialogos_->precos = {1.0};
    c.adicionarItemCodigoBarras(nullptr, QStringLiteral("10"));
    EXPECT_EQ(c.venda.value()->itens.value().size(), 1);
}

// The flag lives in the sale's service store, so one is attached before it is set. The check must
// come at the time of adding, since a service can enter closing while its sale is already open.
TEST_F(Pdv, ItemsOfAServiceBeingClosedCannotChange) {
    produtos_->lista = {produto("1", "Arroz", 5, {"1"})};
    PdvController &c = carregado(EnumTipoVenda::atendimento);
    c.venda.value()->atendimento = std::make_shared<VendaAtendimentoStore>();
    c.venda.value()->atendimento.value()->emFechamento = true;
    EXPECT_EQ(erroDe([&] { c.adicionarItemCodigoBarras(nullptr, QStringLiteral("1")); }),
              QStringLiteral("Operação não permitida enquanto o atendimento estiver em fechamento."));
}

// The checkout scale over a pty pair.
class PdvBalanca : public PdvFixture {
protected:
    void SetUp() override {
        PdvFixture::SetUp();
        // Caps the serial code's waits at 20 ms, so a configured sleep of 100 lasts 20. The hook
        // is static and shared by the whole process, which is why TearDown has to remove it;
        // otherwise later tests would run with shortened waits.
        pivelle::DispositivoSerial::setEsperaParaTeste([](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 20))); });
        BalancaCheckoutConfigDto b;
        b.habilitada = true;
        b.modeloBalanca = pivelle::EnumModeloBalanca::toledo;
        // pty_ is a member and thus already constructed when SetUp runs, so its port name can go
        // into the configuration.
        b.porta = pty_.porta();
        b.baudRate = 4800;
        b.bits = 8;
        b.sleep = 100;
        b.tempoLimite = 3000;
        balanca_->config = b;
        auto banana = produto("1", "Banana", 6, {"20"}, 3);
        // Sends Banana to the checkout scale; without this mark its barcode would open the
        // quantity dialog, as in the till test above.
        banana.prodUnidade.pesadaNoCaixa = true;
        produtos_->lista = {banana};
    }
    void TearDown() override { pivelle::DispositivoSerial::setEsperaParaTeste(nullptr); }
    PtyBalanca pty_;
};

TEST_F(PdvBalanca, WeightUnstableAndSilence) {
    PdvController &c = carregado();
    // The reply is a start byte, five digits and an end byte; 01250 becomes 1.25. The literal is
    // split because a hex escape takes in the hex digits that follow it: written in one piece,
    // "\x0201250" would be a single oversized escape.
    pty_.responder({}, QByteArray("\x02" "01250" "\x03"));
    c.adicionarItemCodigoBarras(nullptr, QStringLiteral("20"));
    ASSERT_EQ(c.venda.value()->itens.value().size(), 1);
    EXPECT_DOUBLE_EQ(c.venda.value()->itens.value()[0]->qtd.value(), 1.25);
    EXPECT_TRUE(dialogos_->chamadas.contains(QStringLiteral("Pesando produto...")));

    // Silence: the failure offers manual entry, which is used.
    pty_.responder({}, std::nullopt);
    dialogos_->falhas = {RespostaFalhaBalanca::preencherManualmente};
    dialogos_->quantidades = {0.4};
    c.adicionarItemCodigoBarras(nullptr, QStringLiteral("20"));
    ASSERT_EQ(c.venda.value()->itens.value().size(), 2);
    EXPECT_DOUBLE_EQ(c.venda.value()->itens.value()[1]->qtd.value(), 0.4);
    // The message shown to the operator must be the bare text, without the prefix of an exception.
    ASSERT_EQ(dialogos_->mensagensFalha.size(), 1);
    EXPECT_FALSE(dialogos_->mensagensFalha[0].startsWith(QStringLiteral("Exception: ")));

    // Unstable weight, then "LER NOVAMENTE" after the scale settles; dismissing adds nothing.
    pty_.responder({}, QByteArray("\x02" "IIIII" "\x03"));
    dialogos_->falhas = {RespostaFalhaBalanca::lerNovamente, RespostaFalhaBalanca::fechado};
    c.adicionarItemCodigoBarras(nullptr, QStringLiteral("20"));
    EXPECT_EQ(c.venda.value()->itens.value().size(), 2);
    // The messages accumulate over the test: one from the silence, one from the unstable reading
    // and one from the repeated reading, which fails too before the dialog is closed.
    EXPECT_EQ(dialogos_->mensagensFalha.size(), 3);
}

// Replies that are not a weight above zero never reach the sale: the failure
// dialog says why and, dismissed, adds nothing; the total stays a number.
TEST_F(PdvBalanca, ReplyThatIsNoWeightFailsTheReading) {
    PdvController &c = carregado();
    struct Caso {
        QByteArray resposta;
        const char *erro;
    };
    // nan, inf and 1e308 can all be parsed as floating-point numbers, so successful parsing is not
    // enough to accept a weight. 1e308 is even finite and must still be refused; -0500 is a
    // plausible number and gets its own message.
    const Caso casos[] = {{QByteArray("\x02 nan \x03"), "Valor de peso inválido"},
                          {QByteArray("   inf\r"), "Valor de peso inválido"},
                          {QByteArray("\x02" "1e308" "\x03"), "Valor de peso inválido"},
                          {QByteArray("\x02" "-0500" "\x03"), "Peso negativo."}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.resposta.toStdString());
        pty_.responder({}, caso.resposta);
        dialogos_->falhas = {RespostaFalhaBalanca::fechado};
        // Cleared for every case, so that the size of 1 below counts this reply's failure alone.
        dialogos_->mensagensFalha.clear();
        c.adicionarItemCodigoBarras(nullptr, QStringLiteral("20"));
        ASSERT_EQ(dialogos_->mensagensFalha.size(), 1);
        EXPECT_TRUE(dialogos_->mensagensFalha[0].startsWith(QString::fromUtf8(caso.erro))) << dialogos_->mensagensFalha[0].toStdString();
        EXPECT_TRUE(c.venda.value()->itens.value().isEmpty());
        // This also catches a NaN that slipped into the sale, because a NaN never compares equal
        // to 0.
        EXPECT_DOUBLE_EQ(c.venda.value()->valorTotal(), 0);
    }
}

// ---- add-ons, flavours, discounts, attendants ------------------------------------

TEST_F(Pdv, AddOnsOpenOnlyWithAMinimumAndAreOfferedOnceInOrder) {
    // Molhos requires at least one option, so adding Lanche opens the dialog; Extras has a minimum
    // of 0, so Suco is added without one.
    auto lanche = produto("1", "Lanche", 10, {"1"});
    lanche.prodSubgrupo.fields.id = QStringLiteral("sg1");
    auto suco = produto("2", "Suco", 5, {"2"});
    suco.prodSubgrupo.fields.id = QStringLiteral("sg2");
    produtos_->lista = {lanche, suco};
    complementosRepo_->porSubgrupo[QStringLiteral("sg1")] = {grupoComplementos("Molhos", 1, 2, {"Mostarda", "Barbecue"})};
    complementosRepo_->porSubgrupo[QStringLiteral("sg2")] = {grupoComplementos("Extras", 0, 3, {"Gelo", "Açúcar"})};
    PdvController &c = carregado();
    // A refused dialog must cancel the whole addition, not add the product without its required
    // options.
    dialogos_->complementos = {false};
    c.adicionarItemCodigoBarras(nullptr, QStringLiteral("1"));
    EXPECT_TRUE(c.venda.value()->itens.value().isEmpty());
    dialogos_->complementos = {true};
    c.adicionarItemCodigoBarras(nullptr, QStringLiteral("1"));
    c.adicionarItemCodigoBarras(nullptr, QStringLiteral("2"));
    // Both recorded calls belong to Lanche, the refused one and the accepted one, each offering
    // its two options. Suco left no call.
    EXPECT_EQ(dialogos_->chamadas.filter(QStringLiteral("complementos:")), (QStringList{"complementos:2", "complementos:2"}));
    const auto itens = c.venda.value()->itens.value();
    ASSERT_EQ(itens.size(), 2);
    // The item keeps the options that were offered, selected or not; the selection is a flag on
    // each, set by hand below. Suco was never offered any and has none.
    EXPECT_EQ(itens[0]->complementoItensAll().size(), 2);
    EXPECT_TRUE(itens[1]->complementoItensAll().isEmpty());

    itens[0]->complementoItensAll()[1]->setSelecionado(true);  // Mostarda (sorted second)
    // Builds the offer from the group's options and those already on the item. Mostarda is known
    // from both sides and must appear once, with its selection carried over.
    const auto oferta = c.carregarComplementos(itens[0]);
    QStringList nomes;
    for (const auto &o : oferta) nomes << o->descricao.value() + (o->selecionado.value() ? "*" : "");
    EXPECT_EQ(nomes, (QStringList{"Barbecue", "Mostarda*"}));
    EXPECT_NE(oferta[1].get(), itens[0]->complementoItensAll()[1].get());  // copies

    // The arguments are the minimum and the maximum. Zero for both states no limit, 0 and 3 give
    // an upper limit, 1 and 2 a range, and 1 and 1 collapse to a single number.
    EXPECT_EQ(PdvController::setSubtitulo(0, 0), QStringLiteral("Escolha os complementos"));
    EXPECT_EQ(PdvController::setSubtitulo(0, 3), QStringLiteral("Escolha até 3 complementos"));
    EXPECT_EQ(PdvController::setSubtitulo(1, 2), QStringLiteral("Escolha de 1 até 2 complementos"));
    EXPECT_EQ(PdvController::setSubtitulo(1, 1), QStringLiteral("Escolha 1 complemento"));
    EXPECT_EQ(PdvController::setSubtitulo(0, 1), QStringLiteral("Escolha o complemento"));
    EXPECT_EQ(PdvController::setSubtitulo(1, 0), QStringLiteral("Escolha os complemento"));
}

// A multi-flavour product is unusable without flavours. That is reported through the error dialog
// instead of an exception, so the call returns normally and the sale must be checked for being
// empty.
TEST_F(Pdv, MultiFlavourWithoutFlavoursShowsAnErrorAndAddsNothing) {
    auto pizza = produto("p", "Pizza", 0, {"9"});
    pizza.tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
    auto calabresa = produto("c", "Calabresa", 40);
    produtos_->lista = {pizza, calabresa};
    PdvController &c = carregado();
    c.informarQuantidadeComAtalho(nullptr, QStringLiteral("2"));
    c.adicionarItemCodigoBarras(nullptr, QStringLiteral("9"));
    EXPECT_EQ(dialogos_->erros, QStringList{"Nenhum sabor cadastrado para este multissabor."});
    EXPECT_TRUE(c.venda.value()->itens.value().isEmpty());

    // Links Calabresa to the pizza as its one flavour. The same barcode now gets as far as the
    // flavour dialog, recorded with a count of 1.
    ProdComposicaoItemDto sabor;
    sabor.idProdutoComposto = QStringLiteral("p");
    sabor.produtoItem = std::make_shared<ProdutoDto>(calabresa);
    saboresRepo_->porProduto[QStringLiteral("p")] = {sabor};
    c.adicionarItemCodigoBarras(nullptr, QStringLiteral("9"));
    EXPECT_TRUE(dialogos_->chamadas.contains(QStringLiteral("multissabor:1")));
    // The armed 2 is gone by now, whereas closing a price or quantity dialog keeps it.
    EXPECT_EQ(c.quantidadeItemAInserir.value(), 1);
}

TEST_F(Pdv, DiscountOnACompositionResplitsItsFlavours) {
    auto pizza = produto("p", "Pizza", 0, {"9"});
    pizza.tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
    ProdMultissaborDto m;
    m.idProduto = QStringLiteral("p");
    m.formaCalculoMultissabor = EnumFormaCalculoMultissabor::maiorPreco;
    pizza.multissabor = m;
    produtos_->lista = {pizza};
    PdvController &c = carregado();
    auto venda = c.venda.value();
    auto comp = std::make_shared<VendaItemComposicaoStore>();
    comp->idProduto = QStringLiteral("p");
    QList<VendaItemStore *> linhas;
    // Builds three lines of one composition by hand, at quantity 1 and their own prices, so the
    // shares checked below can come only from the discount call.
    for (double preco : {30.0, 40.0, 50.0}) {
        auto item = VendaItemStoreFactory::novo(produto(QString::number(preco), "Sabor", preco), 1, venda->base.value().id);
        item->composicao = comp;
        venda->adicionarItem(item);
        // The composition stores plain pointers and does not keep its lines alive; the sale they
        // were added to does.
        linhas << item.get();
    }
    comp->itens = linhas;
    DescontoDto d{0, 0, 10, TipoDesconto::DescontoPercentual};
    // The discount is given on one line but belongs to the composition, so it is read back from
    // comp.
    c.setDescontoItem(d, venda->itens.value()[0]);
    EXPECT_DOUBLE_EQ(comp->descontoPercentual(), 10);
    QList<double> partes;
    double total = 0;
    for (const auto &i : venda->itens.value()) {
        partes << i->qtd.value();
        total += i->valorTotalBruto();
    }
    // Three equal shares cannot be written with two decimals, so the first line takes the
    // remaining 0.01 and the sum stays 1. At their own prices the shares would make 39.90; at 50
    // each they make 17 + 16.50 + 16.50 = 50.
    EXPECT_EQ(partes, (QList<double>{0.34, 0.33, 0.33}));
    EXPECT_NEAR(total, 50.0, 0.001);  // the highest flavour's price
}

TEST_F(Pdv, ItemDiscountLimitOfACashier) {
    produtos_->lista = {produto("1", "Arroz", 100, {"1"})};
    PermissoesDto p;
    p.validarDesconto = true;
    p.valorMaximoDesconto = 10;
    permissoes_->permissoes = p;
    PdvController &c = carregado();
    c.adicionarItemCodigoBarras(nullptr, QStringLiteral("1"));
    const auto item = c.venda.value()->itens.value()[0];
    // On a base of 100 a percentage and its amount in reais are the same number, so pct fills both
    // fields and matches an item costing 100.
    auto pedido = [](double pct) { return DescontoDto{100, pct, pct, TipoDesconto::DescontoPercentual}; };

    // Nobody logged in counts as administrator: no limit.
    EXPECT_TRUE(c.verificaDescontoItem(item, pedido(50)));
    app_->setOperador(operador(EnumFuncaoOperador::caixa));
    // The limit is inclusive: 10 passes and 10.01 does not.
    EXPECT_TRUE(c.verificaDescontoItem(item, pedido(10)));
    EXPECT_FALSE(c.verificaDescontoItem(item, pedido(10.01)));
    // A named variable, because setDescontoItem writes the amount in reais and the test reads it
    // back.
    DescontoDto dez = pedido(10);
    c.setDescontoItem(dez, item);
    EXPECT_DOUBLE_EQ(item->descontoPercentual.value(), 10);
    EXPECT_DOUBLE_EQ(dez.descontoReais, 10);
    EXPECT_TRUE(c.verificaDescontoItem(item, pedido(5)));  // lowering never asks

    // A sale discount of its own counts against the same limit in reais.
    DescontoDto zero = pedido(0);
    // The item's discount is taken back to zero first, so that the 8 below is a rise and not a
    // lowering, which would pass without a check. The 8 reais alone fit the limit of 10, but the
    // sale's own 5% adds between 4.60 and 5 reais and goes past it.
    c.setDescontoItem(zero, item);
    c.venda.value()->setDescontoPercentual(5);
    EXPECT_FALSE(c.verificaDescontoItem(item, pedido(8)));
    app_->setOperador(operador(EnumFuncaoOperador::admin));
    EXPECT_TRUE(c.verificaDescontoItem(item, pedido(80)));
}

TEST_F(Pdv, AttendantsOnNewItems) {
    produtos_->lista = {produto("1", "Arroz", 10, {"1"})};
    PdvController &c = carregado();
    c.adicionarItemCodigoBarras(nullptr, QStringLiteral("1"));
    c.adicionarOperadorNosItens(nullptr);  // nobody logged in: nothing
    EXPECT_FALSE(c.venda.value()->itens.value()[0]->operador());
    app_->setOperador(operador(EnumFuncaoOperador::caixa, QStringLiteral("Bia"), 3));
    c.adicionarOperadorNosItens(nullptr);
    // On a counter sale the logged-in operator is put on the item without a question, together
    // with the commission of 3.
    EXPECT_EQ(c.venda.value()->itens.value()[0]->operador()->nome.value(), QStringLiteral("Bia"));
    EXPECT_DOUBLE_EQ(c.venda.value()->itens.value()[0]->comissaoPercentual.value(), 3);

    // A table served by a cashier asks; nobody chosen stops the finishing.
    c.load(EnumTipoVenda::atendimento);
    c.adicionarItemCodigoBarras(nullptr, QStringLiteral("1"));
    EXPECT_EQ(erroDe([&] { c.adicionarOperadorNosItens(nullptr); }), QStringLiteral("Para continuar selecione um atendente."));
    dialogos_->atendentes = {operador(EnumFuncaoOperador::atendente, QStringLiteral("Caio"), 5)};
    c.adicionarOperadorNosItens(nullptr);
    EXPECT_EQ(c.venda.value()->itens.value()[0]->operador()->nome.value(), QStringLiteral("Caio"));
}

// Neither action needs the product list, so the controller is built without filtering. Both
// refusals go to the error dialog and do not throw, which lets the second call run after the first
// and the two messages be compared in order.
TEST_F(Pdv, TableActionsOnACounterSaleAreRefused) {
    PdvController &c = criar();
    c.load(EnumTipoVenda::negociacao);
    c.fecharContaOptionMenu(nullptr);
    c.transferirProdutosOptionMenu(nullptr);
    EXPECT_EQ(dialogos_->erros, (QStringList{QStringLiteral("Apenas atendimentos podem ser fechados."),
                                             QStringLiteral("Para transferir produtos, o atendimento deve estar salvo.")}));
}

}  // namespace
