// Request bodies of the menu push, byte for byte against kept files.
#include "app/modules/integracoes/delivery/submodules/ifood/categoria/categoria_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/complementos/complemento_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/item/item_ifood_service.h"
#include "tests/support/golden.h"

#include <QBuffer>
#include <QImage>

namespace {

// The source directory is joined at compile time, so the kept files are found whatever directory
// the test runs from.
QString golden(const char *nome) { return QStringLiteral(ZANTREL_SOURCE_DIR "/tests/ifood_cardapio/golden/") + nome; }
// Two-space indentation and a final newline are part of the comparison, and ordered_json keeps the
// key order, so a reordered field also counts as a change.
QByteArray texto(const nlohmann::ordered_json &j) { return QByteArray::fromStdString(j.dump(2)) + '\n'; }

TEST(CorposIFood, CategoryCutsItsNameAndCarriesTheGroupKey) {
    ProdGrupoDto g;
    g.fields.id = QStringLiteral("0f4e6a2c-0000-1000-8000-00000000g001");
    g.descricao = QString(120, QLatin1Char('L'));
    g.idProdGrupoIFood = QStringLiteral("   ");  // blank: created anew
    const CategoriaIFood c = CategoriaIFood::fromCategoriaDto(g);
    EXPECT_FALSE(c.sincronizadoComIFood());
    // The 120-letter description is cut to 100 for the name.
    EXPECT_EQ(c.name.size(), 100);
    compararComGolden(golden("categoria.json"), texto(c.toJson()));
}

TEST(CorposIFood, ProductWithAPhotoItsItemAndAnOptionLink) {
    ProdutoDto p;
    p.fields.id = QStringLiteral("0f4e6a2c-0000-1000-8000-00000000p001");
    p.descricao = QStringLiteral("Pastel de queijo com orégano e tomate seco, massa crocante e recheio generoso da casa");
    p.descricaoDetalhada = QString(2500, QLatin1Char('d'));
    p.precoVenda = 12.5;
    ProdPrecoPlataformaDto ifood;
    ifood.plataformaVenda = EnumPlataformaVenda::iFood;
    // Differs from the general price of 12.5, so the kept files show which of the two prices a
    // body carries.
    ifood.precoVenda = 14.9;
    p.precosPlataforma.push_back(ifood);
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    ProdutoIFood corpo = ProdutoIFood::fromProdutoDto(p, jpeg);
    // The description has 85 characters and the name keeps 65 of them; the detailed text of 2500
    // is cut to 2000.
    EXPECT_EQ(corpo.name.size(), 65);
    EXPECT_EQ(corpo.description->size(), 2000);
    // "/9j/" is how base64 writes the JPEG start bytes FF D8 FF, so this shows that the photo's
    // own bytes follow the prefix, which reads image/png here although the photo is a JPEG.
    EXPECT_TRUE(corpo.image->startsWith(QStringLiteral("data:image/png;base64,/9j/")));
    // The photo's bytes change with the image library; the rest is kept.
    corpo.image = QStringLiteral("data:image/png;base64,...");
    // Shortened only after its length was checked above, which keeps the stored file small.
    corpo.description = corpo.description->left(10);
    compararComGolden(golden("produto.json"), texto(corpo.toJson()));
    compararComGolden(golden("item.json"), texto(ItemIFood::fromItemIFood(p).toJson()));

    ProdComplementoDto c;
    c.limiteMinimo = 1;
    // The maximum stays at 0, below the minimum of 1 and with three options present, so the kept
    // file fixes what the link carries in that case.
    c.limiteMaximo = 0;
    c.itens.resize(3);
    compararComGolden(golden("vinculo.json"), texto(VinculoProdutoComplemento::fromComplemento(c).toJson()));
    ProdComplementoItemDto opcao;
    opcao.fields.id = QStringLiteral("0f4e6a2c-0000-1000-8000-00000000c001");
    opcao.preco = 3;
    compararComGolden(golden("opcao.json"), texto(ItemComplementoIFood::fromItemComplemento(opcao).toJson()));
}

}  // namespace
