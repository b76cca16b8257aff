#include "app/modules/produto/pages/busca/produto_busca_controller.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/shared/components/responsive/filter_produto_by_text.h"
#include "app/shared/extensions/string_extensions.h"
#include "tests/produto/produto_fixture.h"

namespace {

class FiltroProduto : public ProdutoFixture {
public:
    // Five stored products, two of them sharing the barcode 777, read back
    // the way the lists read them.
    void SetUp() override {
        ProdutoFixture::SetUp();
        // with sync on the local barcode check is the cloud's, so two products may share one
        setCloud(true);
        salvar(QStringLiteral("Refrigerante Cola Lata 350ml"), {QStringLiteral("7891000100103")});
        salvar(QStringLiteral("Açaí 500ml"), {QStringLiteral("AbC-1")});
        salvar(QStringLiteral("Cerveja Lata"), {QStringLiteral("777")});
        salvar(QStringLiteral("Agua 777 555 ml"), {QStringLiteral("777")});
        salvar(QStringLiteral("Suco de Uva"), {QStringLiteral("555")});
        setCloud(false);
    }
};

struct Caso {
    const char *texto;
    QStringList esperado;
};

QStringList descricoes(const Records &rs) {
    QStringList out;
    for (const auto &r : rs) out << dynamic_cast<const ProdutoDto *>(r.get())->descricao;
    return out;
}

const QStringList kOrdem = {"Açaí 500ml", "Agua 777 555 ml", "Cerveja Lata", "Refrigerante Cola Lata 350ml", "Suco de Uva"};

// The same answers whatever way the list is searched.
const std::vector<Caso> &casos() {
    static const std::vector<Caso> c = {
        {"7891000100103", {"Refrigerante Cola Lata 350ml"}},          // barcode alone
        {"lata cola", {"Refrigerante Cola Lata 350ml"}},              // words in any order
        {"acai", {"Açaí 500ml"}},                                     // accents and case ignored
        {"ÁbC-1", {"Açaí 500ml"}},                                    // accents of the text go, case counts
        {"abc-1", {}},                                                // a barcode's case counts
        {"lata  cola", {"Refrigerante Cola Lata 350ml"}},             // two blanks: empty piece skipped
        {"   ", kOrdem},                                              // blanks only
        {"", kOrdem},                                                 // empty text
        {"555", {"Suco de Uva"}},                                     // one product's barcode beats descriptions
        {"777", {"Agua 777 555 ml"}},                                 // a barcode of two: words instead
        {"lata", {"Cerveja Lata", "Refrigerante Cola Lata 350ml"}},   // order of the list kept
        {"inexistente", {}},
        {"a", kOrdem},                                                // found many times in one: listed once
        {"ml uva", {}},                                               // words of two products are not one's
    };
    return c;
}

}  // namespace

// The products and barcodes are written to the file and read back the way the
// lists read them, so the search sees the stored barcodes and descriptions.
TEST_F(FiltroProduto, BarcodeThenWordsOnStoredProducts) {
    ProdutoService service(std::make_shared<ProdutoRepositoryLocal>(), nullptr);
    std::vector<ProdutoDto> todos = service.getAllProdutos();
    ASSERT_EQ(todos.size(), 5u);
    std::sort(todos.begin(), todos.end(), [](const ProdutoDto &a, const ProdutoDto &b) {
        return FilterProdutoByText::dobrar(a.descricao) < FilterProdutoByText::dobrar(b.descricao);
    });
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM prod_cod_barras WHERE codigo_barra = '777'").toInt(), 2);
    std::vector<const ProdutoDto *> ponteiros;
    for (const auto &p : todos) ponteiros.push_back(&p);
    const FilterProdutoByText busca(ponteiros);
    auto achados = [&](const std::optional<QString> &t) {
        QStringList out;
        for (int i : busca.posicoes(t)) out << busca.produto(i)->descricao;
        return out;
    };
    for (const auto &c : casos()) EXPECT_EQ(achados(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
    EXPECT_EQ(achados(std::nullopt), kOrdem);
}

// The list page's controller: sorted by folded description at fetch, each
// search over the fetched list; after a save reported to the page the list it
// holds is no longer the fetched one and is searched as it stands.
TEST_F(FiltroProduto, ListControllerSearchesTheFetchedAndTheChangedList) {
    ProdutoBuscaController c(std::make_shared<ProdutoService>(std::make_shared<ProdutoRepositoryLocal>(), nullptr));
    Records todos = c.fetch();
    ASSERT_EQ(descricoes(todos), kOrdem);
    for (const auto &caso : casos()) EXPECT_EQ(descricoes(c.where(todos, QString::fromUtf8(caso.texto))), caso.esperado) << caso.texto;

    // What the list page does with a saved product: the old entry goes, the
    // saved record comes in and the list is sorted again.
    ProdutoDto suco = *dynamic_cast<const ProdutoDto *>(todos.last().get());
    suco.descricao = QStringLiteral("Água de coco");
    suco.codigosBarras.front().codigoBarra = QStringLiteral("999");
    ProdCodBarrasDto apagado;
    apagado.codigoBarra = QStringLiteral("7891000100103");  // removed in the form, kept marked for the save
    apagado.fields.dataHoraDeletado = QDateTime::currentDateTime();
    suco.codigosBarras.push_back(apagado);
    todos.removeLast();
    todos << std::make_shared<ProdutoDto>(suco);
    c.sort(todos);
    EXPECT_EQ(descricoes(todos),
              QStringList({"Açaí 500ml", "Agua 777 555 ml", "Água de coco", "Cerveja Lata", "Refrigerante Cola Lata 350ml"}));
    const std::vector<Caso> depois = {
        {"999", {"Água de coco"}},
        {"agua", {"Agua 777 555 ml", "Água de coco"}},
        {"555", {"Agua 777 555 ml"}},  // the barcode left with the old record: words now
        {"7891000100103", {"Refrigerante Cola Lata 350ml"}},  // a barcode marked deleted names nothing
        {"lata", {"Cerveja Lata", "Refrigerante Cola Lata 350ml"}},
        {"", descricoes(todos)},
    };
    for (const auto &caso : depois) EXPECT_EQ(descricoes(c.where(todos, QString::fromUtf8(caso.texto))), caso.esperado) << caso.texto;
}

// The fold the lists sort by and search in: accents removed, lower case,
// the same whether the text is plain ASCII or not.
TEST(FiltroProdutoDobra, AccentsGoAndCaseFolds) {
    for (const char *t : {"Refrigerante COLA Lata 350ml", "Açaí 500ML", "PÃO DE AÇÚCAR", "Øre ß ÿ", "", "x\u00a0Y", "ÉCLAIR@[`{"})
        EXPECT_EQ(FilterProdutoByText::dobrar(QString::fromUtf8(t)), ext::removerAcentos(QString::fromUtf8(t)).toLower()) << t;
    EXPECT_EQ(FilterProdutoByText::dobrar(QStringLiteral("Açaí ABC")), QStringLiteral("acai abc"));
    EXPECT_EQ(FilterProdutoByText::dobrar(QStringLiteral("AZaz@[`{")), QStringLiteral("azaz@[`{"));
}

// A product added to a list being searched (the picker's "Novo produto") is
// found at once, and a barcode it shares is no longer one product's.
TEST_F(FiltroProduto, AddedProductJoinsTheSearch) {
    const ProdutoDto pao = comCodigos(produto(QStringLiteral("Pão francês")), {QStringLiteral("100")});
    const ProdutoDto leite = comCodigos(produto(QStringLiteral("Leite integral")), {QStringLiteral("200")});
    const ProdutoDto queijo = comCodigos(produto(QStringLiteral("Pão de queijo")), {QStringLiteral("300"), QStringLiteral("200")});
    FilterProdutoByText busca({&pao, &leite});
    EXPECT_EQ(busca.posicoes(QStringLiteral("200")), std::vector<int>({1}));
    busca.acrescentar(&queijo);
    EXPECT_EQ(busca.size(), 3);
    EXPECT_EQ(busca.dobrada(2), QStringLiteral("pao de queijo"));
    EXPECT_EQ(busca.posicoes(QStringLiteral("300")), std::vector<int>({2}));
    EXPECT_EQ(busca.posicoes(QStringLiteral("pão")), std::vector<int>({0, 2}));
    EXPECT_EQ(busca.posicoes(QStringLiteral("200")), std::vector<int>()) << "two products carry it: no description holds it";
}
