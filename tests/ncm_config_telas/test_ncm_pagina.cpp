// "Verificação de NCM" driven by clicks and keys.
#include "tests/support/janela.h"
#include "tests/ncm_config_telas/ncm_support.h"
#include "tests/support/pasta_saida.h"

#include "app/modules/administrativo/ncm_config/pages/ncm_produtos_invalidos_page.h"
#include "app/shared/components/app_bar/search_bar_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "tests/components/dialog_driver.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using testing_ui::waitFor;

void foto(QWidget *w, const QString &nome) {
    w->grab().save(pastaDeSaida() + QStringLiteral("/") + nome + QStringLiteral(".png"));
}

// Presses the button with that text in the next application-modal window.
// (It runs after this returns: it holds nothing of this frame.)
// Presses the button of that label on the next dialog that shows one: a
// progress dialog of the save may come first, under load.
void pressionar(const QString &rotulo) {
    const auto botao = [rotulo]() -> QPushButton * {
        QWidget *m = QApplication::activeModalWidget();
        if (!m || !m->isVisible()) return nullptr;
        for (auto *b : m->findChildren<QPushButton *>())
            if (b->isVisible() && b->text().compare(rotulo, Qt::CaseInsensitive) == 0) return b;
        return nullptr;
    };
    pela_janela::quando(botao, [botao](QWidget *) {
        if (QPushButton *b = botao()) b->click();
    }, 15000);
}

class NcmPagina : public NcmFixture {};

TEST_F(NcmPagina, SelectAllGiveOneNcmFailSaveAndLeave) {
    comNcm(QStringLiteral("Alfa chocolate"), std::nullopt, {QStringLiteral("7891000")});
    comNcm(QStringLiteral("Beta biscoito"), QStringLiteral("99999999"));
    comNcm(QStringLiteral("Gama bala"), std::nullopt, {QStringLiteral("7892000"), QStringLiteral("7893000")});
    auto ctl = std::make_shared<NcmProdutosInvalidosController>(service);
    int saidas = 0;
    NcmProdutosInvalidosPage::Telas telas;
    telas.editarNcm = [](QWidget *) { return std::optional<QString>(QStringLiteral("19059090")); };
    telas.sair = [&] { ++saidas; };
    NcmProdutosInvalidosPage page(ctl, telas);
    page.resize(480, 800);
    page.show();
    ASSERT_TRUE(waitFor([&] { return page.linhas().size() == 3; }));
    EXPECT_FALSE(page.editarButton()->isVisible());
    foto(&page, QStringLiteral("ncm_invalidos_retrato"));

    page.selecionarTodos()->click();
    ASSERT_TRUE(waitFor([&] { return page.editarButton()->isVisible(); }));
    // Search by barcode: only that product shown; the selection of the others stays.
    page.searchBar()->findChild<QToolButton *>(QStringLiteral("Btn buscar"))->click();
    QLineEdit *campo = page.searchBar()->searchAppBar()->field();
    QTest::keyClicks(campo, QStringLiteral("7892000"));
    ASSERT_TRUE(waitFor([&] { return page.linhas().size() == 1; }));
    page.editarButton()->click();
    for (const auto &s : ctl->produtos()) EXPECT_EQ(s->ncm.value(), QStringLiteral("19059090"));
    foto(&page, QStringLiteral("ncm_invalidos_busca"));

    // A failed save keeps the changes and leaving asks first.
    setCloud(true);
    status = 500;
    pressionar(QStringLiteral("OK"));
    EXPECT_FALSE(page.salvar());
    EXPECT_TRUE(ctl->changed());
    pressionar(QStringLiteral("Cancelar"));
    EXPECT_FALSE(page.voltar());
    EXPECT_EQ(saidas, 0);

    // Saved as one patch: the products now valid leave the list.
    status = 200;
    pressionar(QStringLiteral("OK"));
    EXPECT_TRUE(page.salvar());
    EXPECT_EQ(pedidos("PATCH").size(), 2u);  // the refused one and this one
    ASSERT_TRUE(waitFor([&] { return page.vazio()->isVisible(); }));
    EXPECT_EQ(page.vazio()->text(), QStringLiteral("Nenhum produto encontrado"));
    EXPECT_FALSE(ctl->changed());
    EXPECT_TRUE(page.voltar());
    EXPECT_EQ(saidas, 1);
}

TEST_F(NcmPagina, DiscardingLeavesTheProductsUnchangedInLandscape) {
    const ProdutoDto p = comNcm(QStringLiteral("Alfa"), std::nullopt);
    auto ctl = std::make_shared<NcmProdutosInvalidosController>(service);
    int saidas = 0;
    NcmProdutosInvalidosPage::Telas telas;
    telas.editarNcm = [](QWidget *) { return std::optional<QString>(QStringLiteral("22030000")); };
    telas.sair = [&] { ++saidas; };
    NcmProdutosInvalidosPage page(ctl, telas);
    page.resize(1100, 650);
    page.show();
    ASSERT_TRUE(waitFor([&] { return page.linhas().size() == 1; }));
    page.linhas()[0]->click();
    page.editarButton()->click();
    EXPECT_TRUE(page.findChild<QLabel *>(QStringLiteral("Subtitulo"))->text().startsWith(QStringLiteral("NCM: 22030000 ")));
    foto(&page, QStringLiteral("ncm_invalidos_paisagem"));
    pressionar(QStringLiteral("Descartar"));
    EXPECT_TRUE(page.voltar());
    EXPECT_EQ(saidas, 1);
    EXPECT_FALSE(repo_.getById(p.fields.id)->ncm);
}

}  // namespace
