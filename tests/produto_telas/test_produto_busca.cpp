/*
 * Drives the product search page, its use as a picker and the thumbnail controller over products
 * stored in the test database. The fixture stores three products, and abrir pushes a route and
 * hands back the page's list once its rows have loaded, so a test can read records and type at
 * once. The picker test opens a second list over the first, each with its own controller, and
 * follows a change notification and a tapped answer. The thumbnail test needs no page: it holds
 * one read back with a semaphore to fix the order in which two answers arrive.
 */
#include "app/modules/produto/components/foto_produto_widget.h"
#include "app/modules/produto/pages/busca/produto_busca_page.h"
#include "app/shared/components/app_bar/search_bar_widget.h"
#include "app/shared/extensions/number_extensions.h"
#include "telas_fixture.h"

#include <QBuffer>
#include <QLineEdit>
#include <QListView>
#include <QSemaphore>

#include <atomic>

namespace {

class ProdutoBusca : public TelasFixture {
public:
    // The rows differ in what a tile shows: the cola has a barcode, stock and a red main photo,
    // the açaí has none of these, and the pizza is multi-flavour. The base SetUp comes first
    // because the rest works through the repository and database it leaves ready.
    void SetUp() override {
        TelasFixture::SetUp();
        cola_ = salvar(QStringLiteral("Refrigerante Cola Lata 350ml"), {QStringLiteral("7891000100103")});
        acai_ = salvar(QStringLiteral("Açaí 500ml"));
        ProdutoDto pizza = produto(QStringLiteral("Pizza Meio a Meio"));
        pizza.tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
        pizza.multissabor = ProdMultissaborDto{};
        repo_.save(pizza);
        db_->execute(QStringLiteral("UPDATE produto SET qtd_estoque = 12 WHERE id_produto = ?"), {*cola_.fields.id});
        ProdFotoDto f;
        f.idProduto = *cola_.fields.id;
        f.principal = true;
        f.foto = png(Qt::red);
        modular::Modular::get<ProdFotoService>()->saveOrUpdate(f);
    }
    DefaultList *abrir(const QString &path, const QVariant &args = {}, modular::ResultCallback done = {}) {
        nav_->push(path, args, std::move(done));
        auto *page = pagina<ProdutoBuscaPage>();
        EXPECT_TRUE(page);
        EXPECT_TRUE(esperar([&] { return page->lista()->bodyState() == DefaultList::BodyState::rows; }));
        return page->lista();
    }
    // Reads the records shown at this moment, in row order, so it can be polled while a search is
    // still being answered. The records must be ProdutoDto, since the cast result is dereferenced.
    static QStringList titulos(DefaultList *l) {
        QStringList out;
        for (const auto &r : l->shownRecords()) out << dynamic_cast<const ProdutoDto *>(r.get())->descricao;
        return out;
    }
    ProdutoDto cola_, acai_;
};

}  // namespace

TEST_F(ProdutoBusca, ListsSortedRowsAndSearchesAsTyped) {
    DefaultList *l = abrir(QStringLiteral("/produto/"));
    EXPECT_EQ(titulos(l), QStringList({"Açaí 500ml", "Pizza Meio a Meio", "Refrigerante Cola Lata 350ml"}));

    const DefaultListItem cola = ProdutoBuscaPage::item(l->shownRecords().at(2));
    EXPECT_EQ(cola.subtitle, "Geral - Geral");
    EXPECT_EQ(cola.trailing, ext::money(10) + QStringLiteral("\n12 UN"));
    EXPECT_EQ(cola.leading.pixmap(48, 48).toImage().pixelColor(24, 24), QColor(Qt::red));
    const DefaultListItem pizza = ProdutoBuscaPage::item(l->shownRecords().at(1));
    EXPECT_EQ(pizza.subtitle, QStringLiteral("Geral - Geral · Multissabor"));
    EXPECT_TRUE(pizza.trailing.isEmpty());
    screenshot(host_.get(), QStringLiteral("produto_lista"));

    QLineEdit *campo = l->searchBar()->findChild<QLineEdit *>();
    ASSERT_TRUE(campo);
    campo->setFocus();
    // The words come in the reverse of their order in "Refrigerante Cola Lata 350ml", so matching
    // the typed text as one phrase would find nothing.
    QTest::keyClicks(campo, QStringLiteral("lata cola"));
    EXPECT_TRUE(esperar([&] { return titulos(l) == QStringList({"Refrigerante Cola Lata 350ml"}); }));
    campo->clear();
    // Typed without cedilla or accent, it must still find "Açaí 500ml".
    QTest::keyClicks(campo, QStringLiteral("acai"));
    EXPECT_TRUE(esperar([&] { return titulos(l) == QStringList({"Açaí 500ml"}); }));
}

TEST_F(ProdutoBusca, PickerAnswersTheTappedProduct) {
    QVariant resposta;
    abrir(QStringLiteral("/produto/"));
    auto modulo = modular::Modular::get<ProdutoBuscaController>();
    ASSERT_TRUE(modulo->hasOnDataChanged());
    // The clone starts without a listener; opening the picker with it attaches one there, and the
    // module's controller stays with the first list.
    auto clone = modulo->clone();
    EXPECT_FALSE(clone->hasOnDataChanged());
    DefaultList *l = abrir(QStringLiteral("/produto/buscar"),
                           QVariantMap{{"controller", QVariant::fromValue(clone)}, {"visibilityFloatActionButton", false}},
                           [&](const QVariant &r) { resposta = r; });
    EXPECT_TRUE(clone->hasOnDataChanged());
    EXPECT_FALSE(l->findChild<QWidget *>(QStringLiteral("FAB")) && l->findChild<QWidget *>(QStringLiteral("FAB"))->isVisible());
    // a save reported to the module's controller reaches the first list only
    ProdutoDto novo = cola_;
    // The new name exists only in this copy and is not stored, so a picker that heard the
    // notification would show "Cola Zero" in its last row.
    novo.descricao = QStringLiteral("Cola Zero");
    modulo->notifyOnDataChanged(std::make_shared<ProdutoDto>(novo), false);
    EXPECT_EQ(titulos(l).last(), "Refrigerante Cola Lata 350ml");
    l->tapRow(2);
    ASSERT_TRUE(resposta.canConvert<ProdutoDto>());
    EXPECT_EQ(resposta.value<ProdutoDto>().fields.id, cola_.fields.id);
    EXPECT_EQ(nav_->currentPath(), "/produto/");
}

// Tiles reuse one controller: a slow answer for the product shown before
// must not replace the photo of the product shown now.
TEST_F(ProdutoBusca, ThumbnailKeepsThePhotoOfTheLastId) {
    auto service = modular::Modular::get<ProdFotoService>();
    QSemaphore colaPode;
    std::atomic<bool> colaRespondeu{false};
    const QString cola = *cola_.fields.id;
    FotoProdutoController c([&]() -> FotoProdutoController::Leitura {
        return [&, service, cola](const QString &id) -> std::optional<QByteArray> {
            // The semaphore starts at zero, so this read blocks until the test releases it, while
            // the açaí's read goes straight through.
            if (id == cola) colaPode.acquire();  // the cola's read is slow
            const auto f = service->getFotoPrincipalByIdProduto(id);
            if (id == cola) colaRespondeu = true;
            return f ? f->foto : std::nullopt;
        };
    });
    c.setIdProduto(cola_.fields.id);
    EXPECT_TRUE(c.loading.value());
    c.setIdProduto(acai_.fields.id);
    // The cola's read is still blocked here, so only the açaí's answer can have ended the loading.
    EXPECT_TRUE(esperar([&] { return !c.loading.value(); }));
    colaPode.release();
    EXPECT_TRUE(esperar([&] { return colaRespondeu.load(); }));
    QTest::qWait(50);  // the cola's late answer reaches the UI thread
    EXPECT_EQ(c.idProduto.value(), acai_.fields.id);
    // The açaí has no photo, so a value here could only be the cola's.
    EXPECT_FALSE(c.foto.value().has_value());

    // Released before the id is set, so this second read of the cola does not block.
    colaPode.release();
    c.setIdProduto(cola_.fields.id);
    EXPECT_TRUE(esperar([&] { return !c.loading.value(); }));
    ASSERT_TRUE(c.foto.value().has_value());
    FotoProdutoWidget w(c, 0, 80, 80);
    EXPECT_EQ(w.imagem().toImage().pixelColor(10, 10), QColor(Qt::red));
    c.setIdProduto(std::nullopt);  // no id: the placeholder at once
    EXPECT_FALSE(c.loading.value());
    EXPECT_FALSE(c.foto.value().has_value());
    EXPECT_EQ(c.toString(), "FotoProdutoController(idProduto: null, foto: null, loading: false)");
}
