/*
 * Drives NcmProdutosInvalidosController directly, with no window: products are saved, loaded,
 * searched, selected, given an NCM and saved again. Each test calls load() before it searches or
 * selects. produtosDisplayed holds what the current search shows, while produtos() keeps the
 * hidden products as well. Results are checked in those lists, in the local database and in the
 * requests the fake cloud received.
 */
#include "tests/ncm_config_telas/ncm_support.h"

namespace {

class NcmInvalido : public NcmFixture {};

// Four products, two listed: Cerveja has a code from the table and Apagado is deleted. Bala is
// saved after the bread but comes first, which shows the sorting.
TEST_F(NcmInvalido, ListsMissingAndUnknownNcmsSorted) {
    comNcm(QStringLiteral("Cerveja"), QStringLiteral("22030000"));
    comNcm(QString::fromUtf8("Pão de queijo"), std::nullopt);
    comNcm(QStringLiteral("Bala"), QStringLiteral("99999999"));
    ProdutoDto apagado = comNcm(QStringLiteral("Apagado"), std::nullopt);
    repo_.deleteRecord(apagado);
    NcmProdutosInvalidosController ctl(service);
    ctl.load();
    EXPECT_EQ(nomes(ctl.produtosDisplayed.value()), (QStringList{QStringLiteral("Bala"), QString::fromUtf8("Pão de queijo")}));
    EXPECT_FALSE(ctl.loading.value());
    EXPECT_FALSE(ctl.changed());
}

// The digits 789100 are a barcode of one product and part of the description of another, so a
// barcode match must not end the search.
TEST_F(NcmInvalido, SearchByBarcodeAndByWords) {
    comNcm(QString::fromUtf8("Pão francês"), std::nullopt, {QStringLiteral("789100")});
    comNcm(QStringLiteral("Biscoito de polvilho"), std::nullopt, {QStringLiteral("789200"), QStringLiteral("789999")});
    comNcm(QStringLiteral("Bolo de cenoura"), std::nullopt, {QStringLiteral("789300")});
    comNcm(QStringLiteral("Suco 789100"), std::nullopt);
    NcmProdutosInvalidosController ctl(service);
    ctl.load();
    struct Caso {
        QString texto;
        QStringList esperado;
    } casos[] = {
        // One product by barcode, plus those whose description holds the text.
        {QStringLiteral("789100"), {QString::fromUtf8("Pão francês"), QStringLiteral("Suco 789100")}},
        // The second barcode of a product finds it too.
        {QStringLiteral("789999"), {QStringLiteral("Biscoito de polvilho")}},
        {QStringLiteral("000000"), {}},
        // Either word, each product once, accents ignored.
        {QStringLiteral("pao bolo pão"), {QStringLiteral("Bolo de cenoura"), QString::fromUtf8("Pão francês")}},
        {QStringLiteral("DE"), {QStringLiteral("Biscoito de polvilho"), QStringLiteral("Bolo de cenoura")}},
        {QString(), {QStringLiteral("Biscoito de polvilho"), QStringLiteral("Bolo de cenoura"), QString::fromUtf8("Pão francês"),
                     QStringLiteral("Suco 789100")}},
    };
    // One controller runs all the cases in order, so each search has to start from the full list:
    // "000000" leaves nothing shown, yet the next case finds two products. The empty text at the
    // end brings back all four.
    for (const auto &c : casos) {
        ctl.search(c.texto);
        EXPECT_EQ(nomes(ctl.produtosDisplayed.value()), c.esperado) << c.texto.toStdString();
        EXPECT_EQ(ctl.searchValue.value(), c.texto);
    }
}

// The selection belongs to the product's store, not to the visible list. All three are selected,
// the search leaves only Alfa shown, and the new NCM still reaches Beta and Gama.
TEST_F(NcmInvalido, HiddenSelectionIsChangedAndSavedLocally) {
    comNcm(QStringLiteral("Alfa"), std::nullopt);
    comNcm(QStringLiteral("Beta"), QStringLiteral("99999999"));
    comNcm(QStringLiteral("Gama"), std::nullopt);
    NcmProdutosInvalidosController ctl(service);
    ctl.load();
    for (const auto &s : ctl.produtosDisplayed.value()) s->setSelecionado(true);
    ctl.search(QStringLiteral("alfa"));
    ASSERT_EQ(ctl.produtosDisplayed.value().size(), 1u);
    // Three spaces count as no NCM, so the selected products keep what they had and changed()
    // stays false.
    ctl.alterarNcmProdutosSelecionados(QStringLiteral("   "));  // blank: nothing
    EXPECT_FALSE(ctl.changed());
    ctl.alterarNcmProdutosSelecionados(QStringLiteral("22030000"));
    EXPECT_TRUE(ctl.changed());
    for (const auto &s : ctl.produtos()) EXPECT_EQ(s->ncm.value(), QStringLiteral("22030000"));
    ctl.salvar();
    EXPECT_FALSE(ctl.changed());
    // setCloud(true) is not called in this test, so the save goes to the local database alone and
    // sends no request.
    EXPECT_TRUE(fake.requests().empty());
    for (const auto &s : ctl.produtos()) EXPECT_EQ(repo_.getById(s->produto.fields.id)->ncm, QStringLiteral("22030000"));
    // Saved NCMs that are in the table leave the list on reload.
    ctl.produtosDisplayed = std::vector<ProdutoAlteracaoNcmStorePtr>{};
    ctl.load();
    EXPECT_TRUE(ctl.produtosDisplayed.value().empty());
}

TEST_F(NcmInvalido, WithSyncOnTheChangesGoAsOnePatch) {
    comNcm(QStringLiteral("Alfa"), std::nullopt);
    comNcm(QStringLiteral("Beta"), std::nullopt);
    comNcm(QStringLiteral("Gama"), std::nullopt);
    setCloud(true);
    NcmProdutosInvalidosController ctl(service);
    ctl.load();
    // The list is sorted, so indexes 0 and 2 are Alfa and Gama, with Beta left unselected between
    // them. The copy keeps the stores at hand for the checks after the save.
    auto lista = ctl.produtosDisplayed.value();
    lista[0]->setSelecionado(true);
    lista[2]->setSelecionado(true);
    ctl.alterarNcmProdutosSelecionados(QStringLiteral("19059090"));
    ctl.salvar();
    const auto patches = pedidos("PATCH");
    ASSERT_EQ(patches.size(), 1u);
    const Json doc = Json::parse(patches[0].body);
    ASSERT_EQ(doc["Ids"].size(), 2u);
    // The number before the slash is the position in Ids, so "0/Ncm" addresses the first of the
    // two products sent. The value at index 1 belongs to the second.
    EXPECT_EQ(doc["JsonPatchDocument"][0]["path"], "0/Ncm");
    EXPECT_EQ(doc["JsonPatchDocument"][1]["value"], "19059090");
    EXPECT_EQ(repo_.getById(lista[0]->produto.fields.id)->ncm, QStringLiteral("19059090"));
    // Beta was in the list but not selected, so it is neither sent nor changed locally.
    EXPECT_FALSE(repo_.getById(lista[1]->produto.fields.id)->ncm);
    EXPECT_FALSE(ctl.changed());
}

TEST_F(NcmInvalido, AFailedSaveKeepsTheChanges) {
    comNcm(QStringLiteral("Alfa"), std::nullopt);
    setCloud(true);
    status = 500;
    NcmProdutosInvalidosController ctl(service);
    ctl.load();
    ctl.produtosDisplayed.value()[0]->setSelecionado(true);
    ctl.alterarNcmProdutosSelecionados(QStringLiteral("19059090"));
    // The 500 answer surfaces as an exception from salvar(), so a caller has to catch it.
    EXPECT_ANY_THROW(ctl.salvar());
    // Still changed: leaving asks, and the typed NCM is there to save again.
    EXPECT_TRUE(ctl.changed());
    EXPECT_EQ(ctl.produtos()[0]->ncm.value(), QStringLiteral("19059090"));
    // The local record is still without an NCM: with sync on, a refused patch leaves the database
    // as it was.
    EXPECT_FALSE(repo_.getById(ctl.produtos()[0]->produto.fields.id)->ncm);
    status = 200;
    // Nothing is selected or typed again before this second save; it succeeds from what the
    // controller kept after the refusal.
    ctl.salvar();
    EXPECT_FALSE(ctl.changed());
    EXPECT_EQ(repo_.getById(ctl.produtos()[0]->produto.fields.id)->ncm, QStringLiteral("19059090"));
}

}  // namespace
