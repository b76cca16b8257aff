// Stores of the product's child rows.
#include "app/modules/produto/stores/prod_item_stores.h"

#include <gtest/gtest.h>

namespace {

TEST(ItemStores, BarcodeCarriesItsDeletionAndPriceClonesShareTheBase) {
    ProdCodBarrasDto dto;
    dto.fields.id = QStringLiteral("c1");
    dto.codigoBarra = QStringLiteral("789");
    ProdCodBarrasStore barras;
    barras.fromDto(dto);
    // The mark is set on the store after loading, so it can reach the DTO only if toDto copies it.
    barras.dataHoraDeletado = QDateTime::currentDateTime();
    const auto volta = barras.toDto();
    EXPECT_TRUE(volta.fields.dataHoraDeletado);
    EXPECT_EQ(volta.fields.id, QStringLiteral("c1"));
    ProdCodBarrasDto outro;
    outro.codigoBarra = QStringLiteral("789");
    EXPECT_EQ(volta, outro);  // barcodes are equal by their text

    ProdPrecoPlataformaDto p;
    p.plataformaVenda = EnumPlataformaVenda::iFood;
    p.precoVenda = 12.9;
    auto preco = ProdPrecoPlataformaStore::fromDto(p);
    // No id was given to p here, yet the store's base must have one.
    ASSERT_TRUE(preco->base->id);
    preco->setUsarPrecoDiferente(true);
    auto copia = preco->clone();
    // The flag was switched on in the original just above; a clone starts with it off again.
    EXPECT_FALSE(copia->usarPrecoDiferente());
    EXPECT_TRUE(copia->isIFood());
    // Both stores point at one base, so a deletion marked through the copy shows in the original.
    // Code that needs an independent price row can't rely on clone alone.
    copia->base->dataHoraDeletado = QDateTime::currentDateTime();
    EXPECT_TRUE(preco->base->dataHoraDeletado);
}

TEST(ItemStores, PhotoDeletionAndComplementRoundTrip) {
    ProdFotoDto f;
    f.idProduto = QStringLiteral("p");
    f.foto = QByteArray("png");
    auto foto = ProdFotoStore::fromDto(f);
    // Deleting only marks the photo; the store stays usable and its DTO carries the time.
    foto->deletar();
    EXPECT_TRUE(foto->toDto().fields.dataHoraDeletado);

    ProdComplementoDto c;
    c.nome = QStringLiteral("Bordas");
    c.tipoComplemento = EnumTipoComplemento::borda;
    ProdComplementoItemDto i;
    i.descricao = QStringLiteral("Catupiry");
    i.preco = 5;
    c.itens.push_back(i);
    auto store = ProdComplementoStore::fromDto(c);
    // Selection starts off when a complement is loaded.
    EXPECT_FALSE(store->selecionado.value());
    const auto volta = store->toDto();
    EXPECT_EQ(volta.tipoComplemento, EnumTipoComplemento::borda);
    ASSERT_EQ(volta.itens.size(), 1u);
    EXPECT_DOUBLE_EQ(volta.itens[0].preco, 5);

    ProdAjusteEstoqueStore ajuste;
    ajuste.setQtdAjuste(-2.5);
    ajuste.setIdProduto(QStringLiteral("p"));
    EXPECT_DOUBLE_EQ(ajuste.toDto().qtdAjuste, -2.5);
    EXPECT_TRUE(ajuste.toDto().fields.id);
}

}  // namespace
