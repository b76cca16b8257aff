// The stock entry assembled from a purchase invoice: automatic links by barcode
// and by the supplier's code, the unit factor per supplier, and the costs and
// quantities cut on their decimal value.
#include "app/modules/estoque/submodules/entrada_nota_fiscal_compra/controllers/produto_nota_fiscal_controller.h"
#include "app/modules/estoque/submodules/entrada_nota_fiscal_compra/controllers/produtos_nota_fiscal_controller.h"
#include "app/modules/estoque/submodules/entrada_nota_fiscal_compra/services/entrada_nota_fiscal_compra_service.h"
#include "tests/nota_compra/nota_compra_fixture.h"

using namespace nota_compra;

namespace {

class EntradaDaNota : public NotaCompraFixture {
public:
    void SetUp() override {
        NotaCompraFixture::SetUp();
        links_ = std::make_shared<ProdutoFornecedorRepositoryLocal>();
        entrada_ = std::make_shared<EntradaNotaFiscalCompraService>(std::make_shared<EntradaRepositoryLocal>(),
                                                                    std::make_shared<ProdutoRepositoryLocal>(), links_,
                                                                    std::make_shared<ProdutoFornecedorSincServiceAusente>());
    }
    // A stored invoice of the fake supplier with these items.
    NotaFiscalCompraDto nota(std::vector<QString> itens, int numero = 9001) {
        Nota n{chave(numero)};
        n.itens = std::move(itens);
        const QByteArray xml = documentoAssinado(pasta_.path(), n);
        tessaly::xml::Document doc = tessaly::xml::parse(xml);
        NotaFiscalCompraDto r = NotaFiscalCompraDto::fromNfeProc(tessaly::NFeProc::parse(tessaly::xml::root(doc)), xml);
        service_->compactarXML(r);
        return service_->saveOrUpdate(r);
    }
    ProdutoFornecedorDto link(const ProdutoDto &p, const QString &unidade, double fator, std::optional<QString> codigo = std::nullopt,
                              const QString &fornecedor = QStringLiteral("11222333000181")) {
        ProdutoFornecedorDto l;
        l.cpfCnpjFornecedor = fornecedor;
        l.idProduto = *p.fields.id;
        l.unidadeNota = unidade;
        l.quantidadeProduto = fator;
        l.codigoProdutoFornecedor = std::move(codigo);
        links_->save(l);
        return l;
    }
    // The linking form's store over this entry service.
    std::unique_ptr<ProdutoNotaFiscalController> formulario() {
        return std::make_unique<ProdutoNotaFiscalController>(
            entrada_, std::make_shared<ProdUnidadeService>(std::make_shared<ProdUnidadeRepositoryLocal>()),
            std::make_shared<ProdGrupoService>(std::make_shared<ProdGrupoRepositoryLocal>()),
            std::make_shared<ProdutoFornecedorService>(links_));
    }
    std::shared_ptr<ProdutoFornecedorRepositoryLocal> links_;
    std::shared_ptr<EntradaNotaFiscalCompraService> entrada_;
};

TEST_F(EntradaDaNota, ItemsLinkThemselvesByBarcodeThenBySupplierCodeWithTheSuppliersFactor) {
    const ProdutoDto cerveja = salvar(QStringLiteral("Cerveja lata"), {QStringLiteral("7891000100103")});
    const ProdutoDto agua = salvar(QStringLiteral("Água 500ml"));
    const ProdutoDto suco = salvar(QStringLiteral("Suco 1L"));
    const ProdutoDto refri = salvar(QStringLiteral("Refrigerante"), {QStringLiteral("7891000200200")});
    const ProdutoDto outro = salvar(QStringLiteral("De outro fornecedor"));
    link(cerveja, QStringLiteral("CX"), 12);
    link(agua, QStringLiteral("UN"), 1, QStringLiteral("P002"));
    link(suco, QStringLiteral("CX"), 15.0 / 11.0, QStringLiteral("P003"));
    link(outro, QStringLiteral("UN"), 1, QStringLiteral("P005"), QStringLiteral("99888777000166"));
    const NotaFiscalCompraDto n = nota({
        det(1, "P001", "7891000100103", "CX", "10.0000", "cx", "10.0000", "600.00", "CERVEJA LATA CX 12"),
        det(2, "P002", "SEM GTIN", "UN", "6.0000", "UN", "6.0000", "12.00", "AGUA"),
        det(3, "P003", "SEM GTIN", "CX", "11.0000", "cx", "11.0000", "330.00", "SUCO CX"),
        det(4, "P004", "7891000999999", "UN", "2.0000", "UN", "2.0000", "2.30", "SEM CADASTRO"),
        det(5, "P005", "SEM GTIN", "UN", "3.0000", "UN", "3.0000", "20.00", "LINK DE OUTRO"),
        det(6, "P006", "7891000200200", "UN", "3.0000", "UN", "3.0000", "20.00", "REFRI"),
    });

    const EntradaDto e = entrada_->montarEntrada(std::nullopt, n);
    ASSERT_EQ(e.itens.size(), 6u);
    const struct {
        const char *caso;
        std::optional<QString> produto;
        bool comLink;
        double quantidade, custo;
    } esperado[] = {
        {"by barcode, \"CX\" link against \"cx\", 10 boxes of 12", cerveja.fields.id, true, 120, 5.00},
        {"by supplier code without barcode", agua.fields.id, true, 6, 2.00},
        {"11 boxes of factor 15/11 are 15 units, each 22,00", suco.fields.id, true, 15, 22.00},
        {"a barcode no product owns stays unlinked; 2.30 for 2 is 1.15", std::nullopt, false, 2, 1.15},
        {"another supplier's link is not this one's", std::nullopt, false, 3, 6.66},
        {"by barcode without a link: as assembled, 20.00 for 3 is 6.66", refri.fields.id, false, 3, 6.66},
    };
    for (size_t i = 0; i < e.itens.size(); ++i) {
        SCOPED_TRACE(esperado[i].caso);
        const auto &item = e.itens[i];
        EXPECT_EQ(item.produto ? item.produto->fields.id : std::nullopt, esperado[i].produto);
        EXPECT_EQ(item.produtoFornecedor.has_value(), esperado[i].comLink);
        EXPECT_DOUBLE_EQ(item.quantidade, esperado[i].quantidade);
        EXPECT_DOUBLE_EQ(item.precoCusto, esperado[i].custo);
        EXPECT_EQ(item.analytics.vinculadoAutomaticamente, esperado[i].produto.has_value());
    }
    EXPECT_EQ(e.tipoEntrada, EnumTipoEntrada::notaFiscalCompra);
    EXPECT_EQ(e.itens[0].numeroItemNotaFiscal, QStringLiteral("1"));
}

// A box taxed by the unit and the unit itself: each line is converted by the
// link kept under the unit it is sold in. A link an earlier build kept under
// the taxable unit of a box line (a factor per box) still converts that line,
// known by the supplier's code, and moves under the box when it is saved again.
TEST_F(EntradaDaNota, EachLineIsConvertedByTheLinkOfTheUnitItIsSoldIn) {
    const ProdutoDto cerveja = salvar(QStringLiteral("Cerveja lata"));
    const ProdutoDto refri = salvar(QStringLiteral("Refrigerante lata"), {QStringLiteral("7891000200200")});
    const ProdutoDto agua = salvar(QStringLiteral("Água 500ml"));
    // The invoice the earlier build made the first two links from.
    nota({det(1, "C12", "SEM GTIN", "CX", "1.0000", "UN", "12.0000", "30.00", "CERVEJA CX 12"),
          det(2, "R6", "SEM GTIN", "CX", "1.0000", "UN", "6.0000", "30.00", "REFRI CX 6")},
         8999);
    const ProdutoFornecedorDto antigoCerveja = link(cerveja, QStringLiteral("UN"), 12, QStringLiteral("C12"));
    link(refri, QStringLiteral("UN"), 6, QStringLiteral("R6"));
    link(agua, QStringLiteral("CX"), 12, QStringLiteral("A12"));
    link(agua, QStringLiteral("UN"), 1, QStringLiteral("A1"));
    const NotaFiscalCompraDto n = nota({
        det(1, "C12", "SEM GTIN", "CX", "5.0000", "UN", "60.0000", "150.00", "CERVEJA CX 12"),
        det(2, "R6", "7891000200200", "CX", "2.0000", "UN", "12.0000", "60.00", "REFRI CX 6"),
        det(3, "R99", "7891000200200", "CX", "3.0000", "UN", "18.0000", "90.00", "REFRI CX 6 PROMO"),
        det(4, "A12", "SEM GTIN", "CX", "2.0000", "UN", "24.0000", "24.00", "AGUA CX 12"),
        det(5, "A1", "SEM GTIN", "UN", "5.0000", "UN", "5.0000", "7.50", "AGUA"),
    });

    const EntradaDto e = entrada_->montarEntrada(std::nullopt, n);
    ASSERT_EQ(e.itens.size(), 5u);
    const struct {
        const char *caso;
        std::optional<QString> produto;
        std::optional<QString> unidadeDoLink;
        double quantidade, custo;
    } esperado[] = {
        {"an earlier build's link of the box, by the supplier's code: 5 boxes of 12", cerveja.fields.id, "UN", 60, 2.50},
        {"an earlier build's link of the box, by barcode and code: 2 boxes of 6", refri.fields.id, "UN", 12, 5.00},
        {"another box of that barcode, not the line that link was made from: its taxed units", refri.fields.id, std::nullopt, 18, 5.00},
        {"the box's own link: 2 boxes of 12, each bottle 1,00", agua.fields.id, "CX", 24, 1.00},
        {"the bottle's own link: 5 bottles", agua.fields.id, "UN", 5, 1.50},
    };
    for (size_t i = 0; i < e.itens.size(); ++i) {
        SCOPED_TRACE(esperado[i].caso);
        const auto &item = e.itens[i];
        EXPECT_EQ(item.produto ? item.produto->fields.id : std::nullopt, esperado[i].produto);
        EXPECT_EQ(item.produtoFornecedor ? std::optional(item.produtoFornecedor->unidadeNota) : std::nullopt, esperado[i].unidadeDoLink);
        EXPECT_DOUBLE_EQ(item.quantidade, esperado[i].quantidade);
        EXPECT_DOUBLE_EQ(item.precoCusto, esperado[i].custo);
    }

    // Saved again, the box's link moves under CX; the bottle line of the beer,
    // linked in the form, then finds no factor of the box and gets its own.
    EntradaItemDto caixa = e.itens[0];
    caixa.quantidade = 60;
    const auto movido = entrada_->salvarFatorConversao(caixa, *caixa.produtoFornecedor);
    EXPECT_EQ(movido.fields.id, antigoCerveja.fields.id);
    EXPECT_EQ(movido.unidadeNota, QStringLiteral("CX"));
    EXPECT_DOUBLE_EQ(movido.quantidadeProduto, 12);
    const NotaFiscalCompraDto latas = nota({det(1, "C1", "SEM GTIN", "UN", "24.0000", "UN", "24.0000", "60.00", "CERVEJA")}, 9002);
    ProdutosNotaFiscalController pagina(entrada_, service_);
    pagina.load(*latas.fields.id);
    const EntradaItemPtr lata = pagina.entrada.value()->itens.value().value(0);
    ASSERT_TRUE(lata);
    const auto form = formulario();
    form->setEntradaItemStore(lata);
    const auto achado = form->linkParaProduto(cerveja);
    EXPECT_FALSE(achado.link) << achado.link->unidadeNota.toStdString();
    form->vincularProduto(cerveja, achado);
    EXPECT_DOUBLE_EQ(lata->quantidade.value(), 24);
    ASSERT_TRUE(lata->produtoFornecedor);
    EXPECT_EQ(lata->produtoFornecedor->unidadeNota, QStringLiteral("UN"));
    EXPECT_DOUBLE_EQ(lata->produtoFornecedor->quantidadeProduto, 1);
    const EntradaDto seguinte = entrada_->montarEntrada(std::nullopt, nota({
        det(1, "C12", "SEM GTIN", "CX", "2.0000", "UN", "24.0000", "60.00", "CERVEJA CX 12"),
        det(2, "C1", "SEM GTIN", "UN", "10.0000", "UN", "10.0000", "25.00", "CERVEJA"),
    }, 9003));
    EXPECT_DOUBLE_EQ(seguinte.itens[0].quantidade, 24);
    EXPECT_DOUBLE_EQ(seguinte.itens[1].quantidade, 10);
}

// A box link an earlier build kept under the single unit it is taxed in, not
// yet saved again: a single-unit line of the same product under another code
// (by barcode, on a stored entry opened again, or picked in the form) takes
// none of the box's factor, as the supplier's invoices show that code is a
// box. A link of another code kept under the line's unit that no invoice
// shows in another unit still serves.
TEST_F(EntradaDaNota, AnEarlierBuildsBoxLinkUnderTheSingleUnitConvertsNoSingleUnitLine) {
    const ProdutoDto cerveja = salvar(QStringLiteral("Cerveja lata"), {QStringLiteral("7891000100103")});
    const ProdutoDto refri = salvar(QStringLiteral("Refrigerante fardo"), {QStringLiteral("7891000200200")});
    // The invoice the links were made from, entered with the earlier build.
    nota({det(1, "C12", "SEM GTIN", "CX", "5.0000", "UN", "60.0000", "150.00", "CERVEJA CX 12"),
          det(2, "R6", "SEM GTIN", "UN", "2.0000", "UN", "2.0000", "40.00", "REFRI FARDO 6")});
    link(cerveja, QStringLiteral("UN"), 12, QStringLiteral("C12"));
    link(refri, QStringLiteral("UN"), 6, QStringLiteral("R6"));

    const NotaFiscalCompraDto seguinte = nota({
        det(1, "C1", "7891000100103", "UN", "24.0000", "UN", "24.0000", "60.00", "CERVEJA LATA"),
        det(2, "R7", "7891000200200", "UN", "3.0000", "UN", "3.0000", "60.00", "REFRI FARDO 6 NOVO"),
        det(3, "C12", "SEM GTIN", "CX", "1.0000", "UN", "12.0000", "30.00", "CERVEJA CX 12"),
        det(4, "C2", "SEM GTIN", "UN", "10.0000", "UN", "10.0000", "25.00", "CERVEJA LATA SEM CODIGO"),
    }, 9002);
    const EntradaDto e = entrada_->montarEntrada(std::nullopt, seguinte);
    ASSERT_EQ(e.itens.size(), 4u);
    const struct {
        const char *caso;
        std::optional<QString> codigoDoLink;
        double quantidade, custo;
    } esperado[] = {
        {"24 cans by barcode: the box's factor of 12 is not theirs", std::nullopt, 24, 2.50},
        {"another code of a single-unit link: its factor of 6, 60,00 over 18 in cents", "R6", 18, 3.33},
        {"the box line the old link was made from: 1 box of 12", "C12", 12, 2.50},
        {"a can line with neither barcode nor link", std::nullopt, 10, 2.50},
    };
    for (size_t i = 0; i < e.itens.size(); ++i) {
        SCOPED_TRACE(esperado[i].caso);
        const auto &item = e.itens[i];
        EXPECT_EQ(item.produtoFornecedor ? item.produtoFornecedor->codigoProdutoFornecedor : std::nullopt, esperado[i].codigoDoLink);
        EXPECT_DOUBLE_EQ(item.quantidade, esperado[i].quantidade);
        EXPECT_DOUBLE_EQ(item.precoCusto, esperado[i].custo);
    }

    // The stored entry opened again, and the can line linked in the form.
    EntradaDto guardada = e;
    entrada_->carregarProdutoFornecedorEntradaItem(guardada);
    EXPECT_FALSE(guardada.itens[0].produtoFornecedor);
    EXPECT_TRUE(guardada.itens[1].produtoFornecedor);
    ProdutosNotaFiscalController pagina(entrada_, service_);
    pagina.load(*seguinte.fields.id);
    const EntradaItemPtr lata = pagina.entrada.value()->itens.value().value(3);
    ASSERT_TRUE(lata);
    const auto form = formulario();
    form->setEntradaItemStore(lata);
    const auto achado = form->linkParaProduto(cerveja);
    EXPECT_FALSE(achado.link) << achado.link->unidadeNota.toStdString();
    EXPECT_FALSE(achado.proposta) << "the stored invoice tells the box's factor is no single unit's";
}

// The same box link of an earlier build once its invoice is deleted: no
// stored invoice tells the unit its factor counts, so it converts nothing.
// Each can line, by barcode or picked in the form, keeps its own count and
// asks its quantity with the factor offered; the answer is kept under the
// line's own code and the box's link stays as it was. A link of another code
// whose invoices show its unit still converts, and saving a quantity over it
// writes a link of the line's code, never moving that factor.
TEST_F(EntradaDaNota, ALinkWhoseUnitCannotBeToldAsksTheQuantityAndNoClickMovesItsFactor) {
    const ProdutoDto cerveja = salvar(QStringLiteral("Cerveja lata"), {QStringLiteral("7891000100103")});
    const ProdutoDto refri = salvar(QStringLiteral("Refrigerante fardo"), {QStringLiteral("7891000200200")});
    const ProdutoFornecedorDto caixa = link(cerveja, QStringLiteral("UN"), 12, QStringLiteral("C12"));
    const ProdutoFornecedorDto fardo = link(refri, QStringLiteral("UN"), 6, QStringLiteral("R6"));
    const NotaFiscalCompraDto antiga = nota({det(1, "C12", "SEM GTIN", "CX", "5.0000", "UN", "60.0000", "150.00", "CERVEJA CX 12")});
    nota({det(1, "R6", "SEM GTIN", "UN", "2.0000", "UN", "2.0000", "40.00", "REFRI FARDO 6")}, 9002);
    service_->deleteNota(*service_->getByChaveAcesso(antiga.chaveAcesso));

    const NotaFiscalCompraDto latas = nota({
        det(1, "C1", "7891000100103", "UN", "24.0000", "UN", "24.0000", "60.00", "CERVEJA LATA"),
        det(2, "C2", "SEM GTIN", "UN", "12.0000", "UN", "12.0000", "30.00", "CERVEJA LATA PROMO"),
        det(3, "R7", "7891000200200", "UN", "3.0000", "UN", "3.0000", "46.80", "REFRI FARDO 6 NOVO"),
    }, 9003);
    ProdutosNotaFiscalController pagina(entrada_, service_);
    pagina.load(*latas.fields.id);
    const auto itens = pagina.entrada.value()->itens.value();
    ASSERT_EQ(itens.size(), 3);
    const auto form = formulario();

    // Picked in the form: 12 cans, not 144, and the box's factor only offered.
    form->setEntradaItemStore(itens[1]);
    const LinkDaLinha achado = form->linkParaProduto(cerveja);
    EXPECT_FALSE(achado.link);
    ASSERT_TRUE(achado.proposta);
    form->vincularProduto(cerveja, achado);
    const struct {
        const char *caso;
        bool pergunta;
        double quantidade, custo;
        std::optional<double> proposta;
    } esperado[] = {
        {"24 cans by barcode: 24, the box's factor offered", true, 24, 2.50, 288},
        {"12 cans picked in the form: 12, the box's factor offered", true, 12, 2.50, 144},
        {"another code of a link its invoice shows by the unit: 3 of 6, 46,80 over 18 is 2,60", false, 18, 2.60, std::nullopt},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(esperado[i].caso);
        EXPECT_EQ(itens[i]->linkProposto.value().has_value(), esperado[i].pergunta);
        EXPECT_DOUBLE_EQ(itens[i]->quantidade.value(), esperado[i].quantidade);
        EXPECT_EQ(itens[i]->precoCusto.value(), esperado[i].custo) << "in cents, exactly";
        form->setEntradaItemStore(itens[i]);
        EXPECT_EQ(form->quantidadeProposta(), esperado[i].proposta);
    }
    EXPECT_EQ(pagina.pendenciaGerenciaCusto(),
              QStringLiteral("Confirme a quantidade recebida dos seguintes produtos para continuar:\n\n• Cerveja lata\n• Cerveja lata"));

    // The answers: the first takes the offer, the second its own count; the
    // third's quantity saved again over the other code's link.
    form->setEntradaItemStore(itens[0]);
    form->usarProposta();
    EXPECT_DOUBLE_EQ(form->quantidade.value(), 288);
    form->setQuantidade(24);
    form->salvarFatorConversao();
    form->setEntradaItemStore(itens[1]);
    form->setQuantidade(12);
    form->salvarFatorConversao();
    form->setEntradaItemStore(itens[2]);
    form->salvarFatorConversao();
    EXPECT_EQ(pagina.pendenciaGerenciaCusto(), std::nullopt);
    const auto vivos = [&] {
        QStringList r;
        for (const auto &l : db_->query(QStringLiteral("SELECT codigo_produto_fornecedor, unidade_nota, quantidade_produto "
                                                       "FROM produto_fornecedor WHERE data_hora_deletado IS NULL "
                                                       "ORDER BY codigo_produto_fornecedor")))
            r << l.value(QStringLiteral("codigo_produto_fornecedor")).toString() + QLatin1Char(' ') +
                     l.value(QStringLiteral("unidade_nota")).toString() + QLatin1Char(' ') +
                     QString::number(l.value(QStringLiteral("quantidade_produto")).toDouble());
        return r;
    };
    EXPECT_EQ(vivos(), (QStringList{"C1 UN 1", "C12 UN 12", "C2 UN 1", "R6 UN 6", "R7 UN 6"}));
    EXPECT_TRUE(links_->getById(caixa.fields.id).has_value());
    EXPECT_TRUE(links_->getById(fardo.fields.id).has_value());

    // The next invoice: every can line by its own link, nothing asked.
    const EntradaDto seguinte = entrada_->montarEntrada(std::nullopt, nota({
        det(1, "C1", "7891000100103", "UN", "10.0000", "UN", "10.0000", "25.00", "CERVEJA LATA"),
        det(2, "C2", "SEM GTIN", "UN", "6.0000", "UN", "6.0000", "15.00", "CERVEJA LATA PROMO"),
    }, 9004));
    for (const auto &i : seguinte.itens) {
        EXPECT_DOUBLE_EQ(i.quantidade, i.notaFiscalCompraProduto->qtd());
        EXPECT_FALSE(i.linkProposto);
        EXPECT_EQ(i.precoCusto, 2.50);
    }
}

// The bread rolls sold by the unit ("PQ UN 100") leave a link that counts
// rolls, kept under UN, the unit the next invoice's boxes of the same code
// are taxed in: its 2 boxes of 12 enter as their 24 rolls at 1,50 (not 2 at
// 18,00), nothing asked, or, without a barcode, wait to be linked. A link of
// the line's code kept under the taxed unit converts a box only when the
// supplier's other invoices show that code sold in boxes alone (an earlier
// build's link of the box); shown both ways, or not at all, it converts
// nothing and asks with its factor offered. Boxes of 1 to 12.
TEST_F(EntradaDaNota, ALinkUnderTheTaxedUnitConvertsABoxOnlyWhenTheSuppliersInvoicesShowItCountsBoxes) {
    enum Historia { porPeca, porCaixa, dosDoisJeitos, nenhuma };
    const struct {
        Historia historia;
        const char *caso;
        bool converte, pergunta;
    } historias[] = {
        {porPeca, "sold by the unit before: the link counts units", false, false},
        {porCaixa, "sold in boxes before: an earlier build's box link", true, false},
        {dosDoisJeitos, "sold both ways before: cannot be told", false, true},
        {nenhuma, "no other invoice shows the code: cannot be told", false, true},
    };
    std::vector<QString> antes, depois;
    struct Linha {
        const char *caso;
        int n;
        bool converte, pergunta;
        double fator;
    };
    std::vector<Linha> esperado;
    std::vector<std::function<void()>> vincular;
    for (const auto &h : historias)
        for (int n = 1; n <= 12; ++n) {
            const QString codigo = QStringLiteral("H%1N%2").arg(int(h.historia)).arg(n);
            const QString barras = QStringLiteral("7891000500%1%2").arg(int(h.historia)).arg(n, 2, 10, QLatin1Char('0'));
            const ProdutoDto pao = salvar(QStringLiteral("Pão ") + codigo, {barras});
            // The factor the link was stored with: 1 per roll, n per box.
            const double fator = h.historia == porPeca || h.historia == nenhuma ? 1 : n;
            vincular.push_back([=, this] { link(pao, QStringLiteral("UN"), fator, codigo); });
            if (h.historia == porPeca || h.historia == dosDoisJeitos)
                antes.push_back(det(int(antes.size()) + 1, codigo, barras, "UN", "100.0000", "UN", "100.0000", "150.00", "PAO"));
            if (h.historia == porCaixa || h.historia == dosDoisJeitos)
                antes.push_back(det(int(antes.size()) + 1, codigo, barras, "CX", "5.0000", "UN", QString::number(5 * n) + ".0000",
                                    QString::number(7.5 * n, 'f', 2), "PAO CX"));
            depois.push_back(det(int(depois.size()) + 1, codigo, barras, "CX", "2.0000", "UN", QString::number(2 * n) + ".0000",
                                 QString::number(3.0 * n, 'f', 2), "PAO CX"));
            esperado.push_back({h.caso, n, h.converte, h.pergunta, fator});
        }
    // The links written from the invoice before.
    nota(antes, 9001);
    for (const auto &f : vincular) f();
    const EntradaDto e = entrada_->montarEntrada(std::nullopt, nota(depois, 9002));
    ASSERT_EQ(e.itens.size(), esperado.size());
    for (size_t i = 0; i < e.itens.size(); ++i) {
        const auto &x = esperado[i];
        SCOPED_TRACE(::testing::Message() << x.caso << ", box of " << x.n);
        const auto &item = e.itens[i];
        ASSERT_TRUE(item.produto) << "found by its barcode";
        EXPECT_DOUBLE_EQ(item.quantidade, 2 * x.n) << "its rolls, never 2 x a roll's factor";
        EXPECT_EQ(item.precoCusto, 1.50) << "in cents, exactly";
        EXPECT_EQ(item.produtoFornecedor.has_value(), x.converte);
        EXPECT_EQ(item.linkProposto.has_value(), x.pergunta);
        if (item.linkProposto) EXPECT_DOUBLE_EQ(entrada_->aplicarFatorConversao(item, *item.linkProposto), 2 * x.fator);
    }

    // Without a barcode the supplier's code alone finds the product only
    // through a link that converts the line (the boxes of the invoice just
    // opened, stored after the links were, tell nothing of them).
    const EntradaDto semBarras = entrada_->montarEntrada(std::nullopt, nota({
        det(1, "H0N12", "SEM GTIN", "CX", "2.0000", "UN", "24.0000", "36.00", "PAO CX 12"),
        det(2, "H1N12", "SEM GTIN", "CX", "2.0000", "UN", "24.0000", "36.00", "PAO CX 12"),
        det(3, "H2N12", "SEM GTIN", "CX", "2.0000", "UN", "24.0000", "36.00", "PAO CX 12"),
        det(4, "H3N12", "SEM GTIN", "CX", "2.0000", "UN", "24.0000", "36.00", "PAO CX 12"),
    }, 9003));
    const bool ligado[] = {false, true, false, false};
    for (size_t i = 0; i < semBarras.itens.size(); ++i) {
        SCOPED_TRACE(historias[i].caso);
        EXPECT_EQ(semBarras.itens[i].produto.has_value(), ligado[i]);
        EXPECT_DOUBLE_EQ(semBarras.itens[i].quantidade, 24);
        EXPECT_EQ(semBarras.itens[i].precoCusto, 1.50);
    }

    // The bread's 24 saved in the form: a box link of its own, and the
    // supplier's next boxes and rolls each convert by theirs.
    ProdutosNotaFiscalController pagina(entrada_, service_);
    pagina.load(*nota({det(1, "H0N12", "7891000500012", "CX", "2.0000", "UN", "24.0000", "36.00", "PAO CX 12")}, 9004).fields.id);
    const EntradaItemPtr caixa = pagina.entrada.value()->itens.value().value(0);
    ASSERT_TRUE(caixa);
    const auto form = formulario();
    form->setEntradaItemStore(caixa);
    form->setQuantidade(24);
    form->salvarFatorConversao();
    const EntradaDto seguinte = entrada_->montarEntrada(std::nullopt, nota({
        det(1, "H0N12", "7891000500012", "CX", "3.0000", "UN", "36.0000", "54.00", "PAO CX 12"),
        det(2, "H0N12", "7891000500012", "UN", "10.0000", "UN", "10.0000", "15.00", "PAO"),
    }, 9005));
    for (const auto &[i, quantidade, unidade] : {std::tuple{0, 36.0, "CX"}, std::tuple{1, 10.0, "UN"}}) {
        const auto &item = seguinte.itens[size_t(i)];
        EXPECT_DOUBLE_EQ(item.quantidade, quantidade);
        ASSERT_TRUE(item.produtoFornecedor);
        EXPECT_EQ(item.produtoFornecedor->unidadeNota, QString::fromLatin1(unidade));
        EXPECT_FALSE(item.linkProposto);
    }
}

// The same line linked by its barcode and by the supplier's code alone costs
// the same: its value over the units it brings, in cents.
TEST_F(EntradaDaNota, ALineCostsTheSameLinkedByBarcodeOrBySupplierCode) {
    const struct {
        const char *caso;
        const char *uCom, *qCom, *uTrib, *qTrib, *vProd;
        double fator, quantidade, custo;
    } casos[] = {
        {"a box of 3 taxed by the unit, counted as one box", "CX", "1.0000", "UN", "3.0000", "100.00", 1, 1, 100.00},
        {"10,00 over 3 units", "CX", "1.0000", "CX", "1.0000", "10.00", 3, 3, 3.33},
        {"two boxes of 12 taxed by the can, 50,00", "CX", "2.0000", "UN", "24.0000", "50.00", 12, 24, 2.08},
        {"a bonus box at nothing", "CX", "1.0000", "CX", "1.0000", "0.00", 12, 12, 0.00},
        {"7 boxes of 6 taxed by the box, 100,00", "CX", "7.0000", "CX", "7.0000", "100.00", 6, 42, 2.38},
    };
    std::vector<QString> linhas;
    int n = 0;
    for (const auto &c : casos) {
        const QString i = QString::number(n / 2 + 1);
        const ProdutoDto porBarras = salvar(QStringLiteral("Com barras ") + i, {QStringLiteral("789100030000") + i});
        const ProdutoDto porCodigo = salvar(QStringLiteral("Sem barras ") + i);
        link(porBarras, QString::fromLatin1(c.uCom), c.fator, QStringLiteral("B") + i);
        link(porCodigo, QString::fromLatin1(c.uCom), c.fator, QStringLiteral("S") + i);
        for (const auto &[codigo, barras] : {std::pair{QStringLiteral("B") + i, QStringLiteral("789100030000") + i},
                                            std::pair{QStringLiteral("S") + i, QStringLiteral("SEM GTIN")}})
            linhas.push_back(det(++n, codigo, barras, QString::fromLatin1(c.uCom), QString::fromLatin1(c.qCom), QString::fromLatin1(c.uTrib),
                                 QString::fromLatin1(c.qTrib), QString::fromLatin1(c.vProd), QStringLiteral("ITEM ") + codigo));
    }
    const EntradaDto e = entrada_->montarEntrada(std::nullopt, nota(linhas));
    ASSERT_EQ(e.itens.size(), 2 * std::size(casos));
    for (size_t k = 0; k < e.itens.size(); ++k) {
        const auto &c = casos[k / 2];
        SCOPED_TRACE(std::string(c.caso) + (k % 2 ? " (by supplier code)" : " (by barcode)"));
        const auto &item = e.itens[k];
        ASSERT_TRUE(item.produto);
        ASSERT_TRUE(item.produtoFornecedor);
        EXPECT_DOUBLE_EQ(item.quantidade, c.quantidade);
        EXPECT_EQ(item.precoCusto, c.custo) << "in cents, exactly";
    }
}

TEST_F(EntradaDaNota, AZeroOrUnreadableQuantityIsRefusedByTheItemsName) {
    for (const auto &[qCom, qTrib] : {std::pair{"0.0000", "10.0000"}, std::pair{"10.0000", "0"}, std::pair{"abc", "10.0000"}}) {
        SCOPED_TRACE(qCom);
        static int numero = 9100;
        const NotaFiscalCompraDto n = nota({det(1, "P001", "SEM GTIN", "UN", "1.0000", "UN", "1.0000", "10.00", "BOM"),
                                            det(2, "P002", "SEM GTIN", "CX", qCom, "CX", qTrib, "10.00", "CAIXA VAZIA")},
                                           ++numero);
        EXPECT_EQ(falha([&] { entrada_->montarEntrada(std::nullopt, n); }),
                  QStringLiteral("O item 2 da nota fiscal (CAIXA VAZIA) está com a quantidade zerada ou inválida."));
    }
    EXPECT_EQ(linhas("produto_fornecedor"), 0) << "no factor stored for later invoices";
}

// A note stored by an earlier build, before the import refused such numbers,
// is refused by the item's name when its entry opens.
TEST_F(EntradaDaNota, ANoteStoredWithANumberOutOfRangeIsRefusedWhenItsEntryOpens) {
    NotaFiscalCompraDto n = nota({det(1, "P001", "SEM GTIN", "UN", "1.0000", "UN", "1.0000", "10.00", "BOM")});
    Nota antiga{n.chaveAcesso};
    antiga.itens = {det(1, "P001", "SEM GTIN", "UN", "1.0000", "UN", "1.0000", "1e308", "BOM")};
    n.xmlCompactado = documentoAssinado(pasta_.path(), antiga);
    service_->compactarXML(n);
    NotaFiscalCompraRepositoryLocal().update(n);
    EXPECT_EQ(falha([&] { entrada_->montarEntrada(std::nullopt, *service_->getByChaveAcesso(n.chaveAcesso)); }),
              QStringLiteral("O item 1 da nota fiscal (BOM) traz um número inválido ou fora do limite em vProd: 1e308."));
}

TEST_F(EntradaDaNota, SavingAQuantityStoresTheFactorAndLinkingAProductKeepsItsBarcode) {
    const ProdutoDto cerveja = salvar(QStringLiteral("Cerveja"));
    const NotaFiscalCompraDto n = nota({det(1, "P001", "7891000100103", "CX", "10.0000", "CX", "10.0000", "600.00", "CERVEJA")});
    EntradaDto e = entrada_->montarEntrada(std::nullopt, n);
    EntradaItemDto item = e.itens[0];
    item.quantidade = 120;
    const auto r = entrada_->vincularProduto(item, cerveja, std::nullopt);
    EXPECT_DOUBLE_EQ(r.produtoFornecedor.quantidadeProduto, 12);
    EXPECT_EQ(r.produtoFornecedor.unidadeNota, QStringLiteral("CX"));
    EXPECT_EQ(r.produtoFornecedor.codigoProdutoFornecedor, QStringLiteral("P001"));
    EXPECT_EQ(linhas("prod_cod_barras", "codigo_barra = '7891000100103' AND data_hora_deletado IS NULL"), 1);

    // The next invoice of the supplier links itself with that factor.
    const NotaFiscalCompraDto outra = nota({det(1, "P001", "7891000100103", "CX", "5.0000", "CX", "5.0000", "300.00", "CERVEJA")}, 9002);
    const EntradaDto seguinte = entrada_->montarEntrada(std::nullopt, outra);
    EXPECT_DOUBLE_EQ(seguinte.itens[0].quantidade, 60);
    EXPECT_DOUBLE_EQ(seguinte.itens[0].precoCusto, 5);

    // A factor typed as 11 boxes into 15 units stays 15/11 and brings 15 back.
    item = seguinte.itens[0];
    item.produtoFornecedor = r.produtoFornecedor;
    item.quantidade = 75;
    const auto fator = entrada_->salvarFatorConversao(item, *item.produtoFornecedor);
    EXPECT_DOUBLE_EQ(fator.quantidadeProduto, 15);

    item.produto = r.produto;
    ProdutoDto produto = r.produto;
    entrada_->desvincularProduto(item, produto);
    EXPECT_EQ(linhas("produto_fornecedor", "data_hora_deletado IS NULL"), 0);
    EXPECT_EQ(linhas("prod_cod_barras", "codigo_barra = '7891000100103' AND data_hora_deletado IS NULL"), 0);
}

TEST_F(EntradaDaNota, ANewProductFromTheItemTakesItsTaxCodesAndOrigin) {
    const NotaFiscalCompraDto n = nota({det(1, "P001", "7891000100103", "CX", "2.0000", "CX", "2.0000", "50.00", "CERVEJA NOVA")});
    EntradaDto e = entrada_->montarEntrada(std::nullopt, n);
    EntradaItemDto item = e.itens[0];
    ProdutoDto p = entrada_->criarProdutoDaNota(item);
    EXPECT_EQ(p.descricao, QStringLiteral("CERVEJA NOVA"));
    ASSERT_EQ(p.codigosBarras.size(), 1u);
    p.prodUnidade.fields.id = unidade_.toString();
    p.prodGrupo.fields.id = grupo_.toString();
    p.prodSubgrupo.fields.id = subgrupo_.toString();
    p.precoVenda = 10;
    item.quantidade = 24;
    const auto r = entrada_->cadastrarProduto(item, p);
    EXPECT_EQ(r.produto.ncm, QStringLiteral("22021000"));
    EXPECT_EQ(r.produto.origemMercadoria->codigo, 0);
    EXPECT_DOUBLE_EQ(r.produtoFornecedor.quantidadeProduto, 12);
    EXPECT_EQ(r.produtoFornecedor.idProduto, r.produto.fields.id.value_or(QString()));
    EXPECT_EQ(linhas("produto", "descricao = 'CERVEJA NOVA'"), 1);
}

// The items page's entry: a link saved on one item reaches its twin of the
// same barcode with that item's own quantity; the cost review is held back
// while an item has no product or no quantity.
TEST_F(EntradaDaNota, ALinkReachesTheTwinItemAndTheCostReviewNamesWhatIsMissing) {
    const ProdutoDto cerveja = salvar(QStringLiteral("Cerveja"));
    const NotaFiscalCompraDto n = nota({det(1, "P001", "7891000100103", "CX", "2.0000", "CX", "2.0000", "100.00", "CERVEJA"),
                                        det(2, "P002", "7891000100103", "CX", "3.0000", "CX", "3.0000", "150.00", "CERVEJA BONIF"),
                                        det(3, "P003", "SEM GTIN", "UN", "1.0000", "UN", "1.0000", "5.00", "OUTRO"),
                                        det(4, "P004", "7891000100103", "PCT", "4.0000", "CX", "2.0000", "100.00", "CERVEJA PCT")});
    auto pagina = std::make_shared<ProdutosNotaFiscalController>(entrada_, service_);
    pagina->load(*n.fields.id);
    const auto itens = pagina->entrada.value()->itens.value();
    ASSERT_EQ(itens.size(), 4);
    EXPECT_EQ(pagina->pendenciaGerenciaCusto(), QStringLiteral("Cadastre ou vincule todos os produtos para continuar."));

    const auto formulario_ = formulario();
    ProdutoNotaFiscalController &form = *formulario_;
    form.setEntradaItemStore(itens[0]);
    form.setQuantidade(24);
    form.vincularProduto(cerveja, form.linkParaProduto(cerveja));
    EXPECT_DOUBLE_EQ(itens[0]->quantidade.value(), 24);
    EXPECT_DOUBLE_EQ(itens[0]->precoCusto.value(), 4.16) << "100.00 / 24 cut at two decimals";
    pagina->updateEntradaItens(itens[0]);
    ASSERT_TRUE(itens[1]->produto.value());
    EXPECT_EQ(itens[1]->produto.value()->base.id, cerveja.fields.id);
    EXPECT_DOUBLE_EQ(itens[1]->quantidade.value(), 36) << "its own 3 boxes of 12";
    EXPECT_DOUBLE_EQ(itens[1]->precoCusto.value(), 4.16) << "its own 150,00 over its 36 units, in cents";
    ASSERT_TRUE(itens[3]->produto.value());
    EXPECT_EQ(itens[3]->produto.value()->base.id, cerveja.fields.id);
    EXPECT_FALSE(itens[3]->produtoFornecedor) << "a twin sold by the pack has no factor of the box";
    EXPECT_DOUBLE_EQ(itens[3]->quantidade.value(), 2) << "its taxed quantity, not 4 packs of 12";
    EXPECT_DOUBLE_EQ(itens[3]->precoCusto.value(), 50) << "its own 100,00 over those 2";

    form.setEntradaItemStore(itens[2]);
    form.vincularProduto(cerveja, {});
    itens[2]->quantidade = 0;
    EXPECT_EQ(pagina->pendenciaGerenciaCusto(),
              QStringLiteral("Os seguintes produtos estão com quantidade zerada, corrija para continuar:\n\n• Cerveja"));

    // An invoice record without its document has nothing to share.
    NotaFiscalCompraDto semXml = n;
    semXml.xmlCompactado.reset();
    EXPECT_EQ(falha([&] { ProdutosNotaFiscalController::gravarXML(semXml); }), QStringLiteral("XML não encontrado."));
}

// A box (AG12, 2 boxes) and its bonus box of another code (AG12B, CFOP 5910,
// 1 box) with one barcode, and a second line of the box's code. Each line
// holding its own code's link keeps its count when another line of that
// barcode is saved or unlinked; a line with no link of its own, or of the
// code just saved, follows.
TEST_F(EntradaDaNota, ALineWithItsOwnCodesLinkKeepsItWhenATwinIsSaved) {
    const ProdutoDto agua = salvar(QStringLiteral("Água mineral"));
    const NotaFiscalCompraDto n = nota({det(1, "AG12", "7891000900900", "CX", "2.0000", "CX", "2.0000", "24.00", "AGUA CX 12"),
                                        det(2, "AG12B", "7891000900900", "CX", "1.0000", "CX", "1.0000", "12.00", "AGUA CX 12 BONIF")
                                            .replace(QStringLiteral("<CFOP>5102</CFOP>"), QStringLiteral("<CFOP>5910</CFOP>")),
                                        det(3, "AG12", "7891000900900", "CX", "3.0000", "CX", "3.0000", "36.00", "AGUA CX 12")});
    ProdutosNotaFiscalController pagina(entrada_, service_);
    pagina.load(*n.fields.id);
    const auto itens = pagina.entrada.value()->itens.value();
    ASSERT_EQ(itens.size(), 3);
    const auto form = formulario();
    const auto quantidades = [&] {
        std::vector<double> r;
        for (const auto &i : itens) r.push_back(i->quantidade.value());
        return r;
    };
    const auto salvar = [&](int i, double quantidade) {
        form->setEntradaItemStore(itens[i]);
        form->setQuantidade(quantidade);
        form->salvarFatorConversao();
        pagina.updateEntradaItens(itens[i]);
    };

    form->setEntradaItemStore(itens[0]);
    form->setQuantidade(24);
    form->vincularProduto(agua, form->linkParaProduto(agua));
    pagina.updateEntradaItens(itens[0]);
    EXPECT_EQ(quantidades(), (std::vector<double>{24, 12, 36})) << "the others take the box's factor";
    salvar(1, 6);
    EXPECT_EQ(quantidades(), (std::vector<double>{24, 6, 36})) << "the bonus's own count; the boxes keep theirs";
    EXPECT_EQ(itens[0]->precoCusto.value(), 1.00);
    EXPECT_EQ(itens[1]->precoCusto.value(), 2.00);
    salvar(0, 36);
    EXPECT_EQ(quantidades(), (std::vector<double>{36, 6, 54})) << "the line of the box's code follows it, the bonus keeps its 6";
    form->setEntradaItemStore(itens[1]);
    form->desvincularProduto();
    pagina.updateEntradaItens(itens[1]);
    EXPECT_EQ(quantidades(), (std::vector<double>{36, 1, 54}));
    ASSERT_TRUE(itens[0]->produtoFornecedor);
    EXPECT_EQ(itens[0]->produtoFornecedor->codigoProdutoFornecedor, QStringLiteral("AG12"));
    EXPECT_DOUBLE_EQ(itens[0]->produtoFornecedor->quantidadeProduto, 18);
}

}  // namespace
