#include "app/modules/produto/utils/filtro_produto_texto.h"
#include "app/modules/produto/services/produto_service.h"
#include "tests/produto/produto_fixture.h"

namespace {

class FiltroProduto : public ProdutoFixture {};

QStringList descricoes(const QList<ProdutoDto> &ps) {
    QStringList out;
    for (const auto &p : ps) out << p.descricao;
    return out;
}

}  // namespace

// The products and barcodes are written to the file and read back the way the
// lists read them, so the search sees the stored barcodes and descriptions.
TEST_F(FiltroProduto, BarcodeThenWordsOnStoredProducts) {
    // with sync on the local barcode check is the cloud's, so two products may share one
    setCloud(true);
    salvar(QStringLiteral("Refrigerante Cola Lata 350ml"), {QStringLiteral("7891000100103")});
    salvar(QStringLiteral("Açaí 500ml"), {QStringLiteral("AbC-1")});
    salvar(QStringLiteral("Cerveja Lata"), {QStringLiteral("777")});
    salvar(QStringLiteral("Agua 777 555 ml"), {QStringLiteral("777")});
    salvar(QStringLiteral("Suco de Uva"), {QStringLiteral("555")});
    setCloud(false);
    ProdutoService service(std::make_shared<ProdutoRepositoryLocal>(), nullptr);
    QList<ProdutoDto> todos;
    for (auto &p : service.getAllProdutos()) todos << p;
    ASSERT_EQ(todos.size(), 5);
    std::sort(todos.begin(), todos.end(), [](const ProdutoDto &a, const ProdutoDto &b) {
        return ext::removerAcentos(a.descricao).toLower() < ext::removerAcentos(b.descricao).toLower();
    });
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM prod_cod_barras WHERE codigo_barra = '777'").toInt(), 2);

    struct Caso {
        const char *texto;
        QStringList esperado;
    };
    const QStringList tudo = descricoes(todos);
    const std::vector<Caso> casos = {
        {"7891000100103", {"Refrigerante Cola Lata 350ml"}},          // barcode alone
        {"lata cola", {"Refrigerante Cola Lata 350ml"}},              // words in any order
        {"acai", {"Açaí 500ml"}},                                     // accents and case ignored
        {"ÁbC-1", {"Açaí 500ml"}},                                    // accents of the text go, case counts
        {"abc-1", {}},                                                // a barcode's case counts
        {"lata  cola", {"Refrigerante Cola Lata 350ml"}},             // two blanks: empty piece skipped
        {"   ", tudo},                                                // blanks only
        {"", tudo},                                                   // empty text
        {"555", {"Suco de Uva"}},                                     // one product's barcode beats descriptions
        {"777", {"Agua 777 555 ml"}},                                 // a barcode of two: words instead
        {"lata", {"Cerveja Lata", "Refrigerante Cola Lata 350ml"}},   // order of the list kept
        {"inexistente", {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(descricoes(filtrarProdutosPorTexto(todos, QString::fromUtf8(c.texto))), c.esperado) << c.texto;
    EXPECT_EQ(descricoes(filtrarProdutosPorTexto(todos, std::nullopt)), tudo);
}
