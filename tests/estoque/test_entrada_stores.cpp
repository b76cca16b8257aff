// The entry while it is put together: totals, quantity and barcode texts
// follow the items; a stored entry comes back under fresh keys.
#include "app/modules/estoque/submodules/entrada/factories/entrada_factory.h"
#include "app/shared/extensions/number_extensions.h"

#include <gtest/gtest.h>

namespace {

// Pastes the given children into a one-item det element and parses it the way an invoice would be
// read. The text goes in unescaped, so a caller must pass well-formed XML. The number beside it is
// the same supplier document in each invoice item built here.
NotaFiscalCompraProdutoDto itemNota(const char *prod) {
    const QByteArray xml = QByteArray("<det nItem=\"1\"><prod>") + prod + "</prod></det>";
    tessaly::xml::Document doc = tessaly::xml::parse(xml);
    return NotaFiscalCompraProdutoDto(tessaly::Det::parse(tessaly::xml::root(doc)), QStringLiteral("11222333000181"));
}

// The unit's decimals and description matter as much as the product's own, since the quantity text
// is built from them. Barcodes keep the order given.
std::shared_ptr<ProdutoStore> produto(const QString &descricao, int casasUnidade, const QString &unidade,
                                      const QStringList &barras = {}) {
    ProdutoDto p = ProdutoDto::novo();
    p.descricao = descricao;
    p.prodUnidade.descricao = unidade;
    p.prodUnidade.numeroCasasDecimais = casasUnidade;
    for (const auto &b : barras) {
        ProdCodBarrasDto c;
        c.codigoBarra = b;
        p.codigosBarras.push_back(c);
    }
    return std::shared_ptr<ProdutoStore>(ProdutoStore::fromDto(p));
}

// The entry key is the fixed text "e", which matches no entry built here: an item belongs to an
// entry in these tests by being put in its itens list.
EntradaItemPtr item(double quantidade, double custo, std::optional<NotaFiscalCompraProdutoDto> nota = std::nullopt,
                    std::shared_ptr<ProdutoStore> p = nullptr) {
    return std::make_shared<EntradaItemStore>(BaseStoreFields(), QStringLiteral("e"), quantidade, custo, std::nullopt,
                                              std::move(nota), std::move(p));
}

TEST(EntradaStores, TotalsFollowEveryChange) {
    // 3 x 3.333 is 9.999, which the item rounds to 10.00 before the entry adds anything up.
    auto a = item(3, 3.333);
    EXPECT_EQ(a->precoCustoTotal.value(), 10.0);
    auto b = item(1, 2.5);
    auto e = EntradaFactory::newStore(EnumTipoEntrada::manual);
    e->itens = QList<EntradaItemPtr>{a, b};
    EXPECT_EQ(e->valorTotal.value(), 12.5);
    // The item is already in the list and the list isn't assigned again, so the total has to
    // follow the item itself: 13.332 rounds to 13.33, plus 2.5 gives 15.83.
    a->quantidade = 4;
    EXPECT_EQ(e->valorTotal.value(), ext::toRound(4 * 3.333, 2) + 2.5);
    b->precoCusto = 1;
    EXPECT_DOUBLE_EQ(e->valorTotal.value(), 13.33 + 1);
    // With the other item dropped from the list, its 13.33 has to leave the total: 1 x 1 remains.
    e->itens = QList<EntradaItemPtr>{b};
    EXPECT_EQ(e->valorTotal.value(), 1);
    EXPECT_TRUE(e->toString().contains(QStringLiteral("valorTotal: 1")));
}

TEST(EntradaStores, QuantityDescriptionAndBarcodeTexts) {
    // Neither invoice nor product: the description falls back on a fixed text, and the barcode is
    // absent rather than empty.
    auto semNada = item(1.5, 1);
    EXPECT_EQ(semNada->descricaoProduto.value(), QStringLiteral("Produto não identificado"));
    EXPECT_EQ(semNada->quantidadeDisplay.value(), QStringLiteral("1,5"));
    EXPECT_FALSE(semNada->codigoBarras.value());

    auto nota = item(2.25, 1, itemNota("<xProd>CERVEJA LATA</xProd><qCom>2.25</qCom><cEANTrib>SEM GTIN</cEANTrib><uTrib>CX</uTrib>"));
    EXPECT_EQ(nota->quantidadeDisplay.value(), QStringLiteral("2,25"));
    EXPECT_EQ(nota->descricaoProduto.value(), QStringLiteral("CERVEJA LATA"));
    EXPECT_EQ(nota->codigoBarrasDisplay.value(), QStringLiteral("Não informado"));
    // Here the barcode is present but empty, unlike the item without an invoice above.
    EXPECT_EQ(nota->codigoBarras.value(), QString());
    EXPECT_EQ(nota->descricaoUnidadeNotaFiscal(), QStringLiteral("CX"));
    EXPECT_TRUE(nota->toString().contains(QStringLiteral("produtoVinculado: false")));

    auto e = EntradaFactory::newStore(EnumTipoEntrada::notaFiscalCompra);
    e->itens = QList<EntradaItemPtr>{nota};
    EXPECT_TRUE(e->temProdutoNaoVinculado.value());
    // Linking changes the item in place, and the entry's flag must follow without a new list.
    // Three decimals turn 2.25 into "2,250", the unit is appended, and the product's description
    // replaces the invoice's.
    nota->produto = produto(QStringLiteral("Cerveja"), 3, QStringLiteral("KG"));
    EXPECT_FALSE(e->temProdutoNaoVinculado.value()) << "the last unlinked item got its product";
    EXPECT_EQ(nota->quantidadeDisplay.value(), QStringLiteral("2,250 KG"));
    EXPECT_EQ(nota->descricaoProduto.value(), QStringLiteral("Cerveja"));

    // The product's own barcode when it equals the invoice's EAN, else the EAN.
    const char *comEan = "<xProd>X</xProd><qCom>1</qCom><cEANTrib>7891000100103</cEANTrib>";
    auto igual = item(1, 1, itemNota(comEan), produto(QStringLiteral("X"), 0, QString(), {"111", "7891000100103"}));
    EXPECT_EQ(igual->codigoBarras.value(), QStringLiteral("7891000100103"));
    auto outro = item(1, 1, itemNota(comEan), produto(QStringLiteral("X"), 0, QString(), {"111"}));
    EXPECT_EQ(outro->codigoBarras.value(), QStringLiteral("7891000100103"));
    EXPECT_EQ(outro->quantidadeDisplay.value(), QStringLiteral("1 ")) << "a unit without description leaves the blank";
    // Without an invoice there is no EAN to compare with, so the product's own "111" isn't used.
    auto manual = item(1, 1, std::nullopt, produto(QStringLiteral("X"), 0, QStringLiteral("UN"), {"111"}));
    EXPECT_FALSE(manual->codigoBarras.value());
}

TEST(EntradaStores, StoredEntryComesBackUnderFreshKeys) {
    EntradaDto d;
    // Creation times are set on the entry and its items so that the later checks see them cleared.
    d.fields.dataHoraCriado = QDateTime::currentDateTime();
    d.dataHora = QDateTime::currentDateTime();
    d.tipoEntrada = EnumTipoEntrada::manual;
    FornecedorDto f(BaseDtoFields{}, QStringLiteral("Alfa Ltda"), QStringLiteral("Alfa"), QStringLiteral("11222333000181"));
    d.fornecedor = f;
    for (double q : {5.0, 3.0}) {
        EntradaItemDto i;
        i.fields.dataHoraCriado = QDateTime::currentDateTime();
        i.idEntrada = *d.fields.id;
        i.quantidade = q;
        i.precoCusto = 3.333;
        i.precoCustoTotal = 999;  // a stale total is recomputed
        i.produto = ProdutoDto::novo();
        d.itens.push_back(i);
    }
    const EntradaDto a = EntradaFactory::recriarIds(d);
    // A second copy from the same source shows that keys are drawn anew at each call.
    const EntradaDto b = EntradaFactory::recriarIds(d);
    EXPECT_NE(a.fields.id, d.fields.id);
    EXPECT_NE(a.fields.id, b.fields.id);
    EXPECT_FALSE(a.fields.dataHoraCriado);
    // Fatal on purpose, because the loop indexes both item lists with the same n.
    ASSERT_EQ(a.itens.size(), 2u);
    for (size_t n = 0; n < a.itens.size(); ++n) {
        // The items must point to the copy's new key; keeping the old one would tie them to the
        // source entry.
        EXPECT_EQ(a.itens[n].idEntrada, *a.fields.id);
        EXPECT_NE(a.itens[n].fields.id, d.itens[n].fields.id);
        EXPECT_FALSE(a.itens[n].fields.dataHoraCriado);
        // For the item of 3 that is 9.999 rounded to 10.00, in place of the 999 it came with.
        EXPECT_EQ(a.itens[n].precoCustoTotal, ext::toRound(d.itens[n].quantidade * 3.333, 2));
    }
    EXPECT_EQ(a.fornecedor->fields.id, f.fields.id) << "the supplier stays the same record";
    EXPECT_EQ(a.dataHora, d.dataHora);

    const auto nova = EntradaFactory::newStore(EnumTipoEntrada::manual);
    EXPECT_TRUE(nova->base.id);
    EXPECT_FALSE(nova->fornecedor.value());
    EXPECT_TRUE(nova->itens.value().isEmpty());
    EXPECT_EQ(nova->valorTotal.value(), 0);
}

}  // namespace
