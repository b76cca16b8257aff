/*
 * Checks the photo store by itself and then through the widget that shows it. The first test feeds
 * batches of generated images to the store and follows the visible list, the main photo and the
 * selection as photos are added and removed. The second drives the same kind of store through the
 * widget, whose images come from a callback in place of a file picker.
 */
#include "app/modules/produto/components/produto_fotos_cadastro_widget.h"
#include "dialog_driver.h"
#include "telas_fixture.h"

#include <QLabel>
#include <QToolButton>

namespace {
QList<QByteArray> imagens(int n) {
    QList<QByteArray> out;
    const QColor cores[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta, Qt::gray, Qt::black};
    // The colours repeat after eight, so imagens(9) would end in red again.
    for (int i = 0; i < n; ++i) out << TelasFixture::png(cores[i % 8]);
    return out;
}
}  // namespace

TEST(FotosCadastro, LimitMainPhotoAndRemoval) {
    int mudancas = 0;
    FotosProdutoCadastro f(QStringLiteral("produto-1"));
    f.onChanged = [&] { ++mudancas; };
    // Three photos give three onChanged calls: one for each photo, not one for the batch.
    f.adicionar(imagens(3));
    ASSERT_EQ(f.fotosVisiveis().size(), 3);
    EXPECT_TRUE(f.fotosVisiveis()[0]->principal.value());  // the first of a product without photos
    EXPECT_EQ(f.indexFotoSelecionada.value(), 2);          // the last added is selected
    EXPECT_EQ(mudancas, 3);

    f.adicionar(imagens(2));
    // The message is compared inside and the exception thrown on, because EXPECT_THROW checks the
    // type alone. 5 visible + 3 = 8 passes the limit of 7, and the whole batch is refused.
    EXPECT_THROW(
        {
            try {
                f.adicionar(imagens(3));
            } catch (const AppException &e) {
                EXPECT_EQ(e.toString(), "Não é possível salvar mais de 7 imagens.");
                throw;
            }
        },
        AppException);
    EXPECT_EQ(f.fotosVisiveis().size(), 5);  // nothing added

    // a stored photo is kept marked deleted and no longer counts
    f.fotosVisiveis()[1]->base.dataHoraCriado = QDateTime::currentDateTime();
    const auto primeira = f.fotosVisiveis()[0];
    f.remover(primeira);  // the main one, never stored: dropped, the next becomes main
    EXPECT_EQ(f.fotos.value().size(), 4);
    EXPECT_TRUE(f.fotosVisiveis()[0]->principal.value());
    EXPECT_EQ(f.indexFotoSelecionada.value(), 0);
    // The photo given a creation date was at index 1 and moved to 0 when the one before it was
    // dropped.
    f.remover(f.fotosVisiveis()[0]);
    EXPECT_EQ(f.fotos.value().size(), 4);  // stored: still there, hidden
    EXPECT_EQ(f.fotosVisiveis().size(), 3);
    // 3 visible + 4 new = 7 just fits, since the hidden deleted photo takes no place.
    f.adicionar(imagens(4));
    EXPECT_EQ(f.fotosVisiveis().size(), 7);
    f.usarComoPrincipal(f.fotosVisiveis()[6]);
    int principais = 0;
    for (const auto &v : f.fotosVisiveis()) principais += v->principal.value();
    EXPECT_EQ(principais, 1);
}

TEST(FotosCadastro, AreaShowsStripChipAndAddTileWhileThereIsRoom) {
    FotosProdutoCadastro f(QStringLiteral("produto-1"));
    int pedidas = 0;
    ProdutoFotosCadastroWidget w(f, [&](QWidget *, std::function<void(int)> checar) {
        ++pedidas;
        // The callback announces how many photos it is about to answer, so the limit can be
        // checked before they are handed over.
        checar(2);
        return imagens(2);
    });
    w.resize(420, 260);
    w.show();
    ASSERT_TRUE(w.adicionarTile());
    w.adicionarTile()->click();
    QTest::qWait(20);
    EXPECT_EQ(f.fotosVisiveis().size(), 2);
    EXPECT_FALSE(w.principalChip()->isVisible());  // the last added is selected, not the main one
    w.findChild<QToolButton *>(QStringLiteral("miniatura 0"))->click();
    QTest::qWait(20);
    EXPECT_TRUE(w.principalChip()->isVisible());
    TelasFixture::screenshot(&w, QStringLiteral("fotos_cadastro"));
    // 2 + 5 = 7 reaches the limit.
    f.adicionar(imagens(5));
    QTest::qWait(20);
    EXPECT_FALSE(w.adicionarTile());  // 7 photos: no add tile
    EXPECT_EQ(pedidas, 1);
}
