/*
 * Drives the short product form from the product picker, through real clicks and key presses, and
 * checks both the picker's list and the database rows. The handler for a dialog is registered
 * before the click that opens it, and the assertions after the click rely on it having run. One
 * test saves a product with its photo, the other makes the photo insert fail.
 */
#include "app/modules/produto/components/lista_selecionavel.h"
#include "app/modules/produto/components/produto_cadastro_simplificado_dialog.h"
#include "app/modules/produto/pages/busca/selecionar/produto_selecionar_page.h"
#include "dialog_driver.h"
#include "telas_fixture.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDialog>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

class CadastroSimplificado : public TelasFixture {
public:
    // The base product travels to the picker in the route arguments. The wait covers rows that
    // load after the page is mounted; a failed expectation does not stop the test, so the result
    // can still be null.
    ProdutoSelecionarPage *abrirPicker() {
        ProdutoSelecionarDto dto{.titulo = "Produtos", .subtitulo = "Selecione os produtos para formar os sabores."};
        dto.produtoBase = base_;
        nav_->push(QStringLiteral("/produto/selecionar"), QVariantMap{{"dto", QVariant::fromValue(dto)}});
        auto *p = pagina<ProdutoSelecionarPage>();
        EXPECT_TRUE(p && esperar([&] { return p->lista()->count() > 0; }));
        return p;
    }
    // The name may belong to the line edit itself or to a widget wrapping it; null when neither
    // gives one.
    static QLineEdit *campo(QWidget *d, const QString &nome) {
        QWidget *w = d->findChild<QWidget *>(nome);
        if (auto *e = qobject_cast<QLineEdit *>(w)) return e;
        return w ? w->findChild<QLineEdit *>() : nullptr;
    }
    // The price is cleared before typing, so the new text replaces what the field held. An empty
    // preco leaves it blank.
    static void preencher(QWidget *d, const QString &descricao, const QString &preco) {
        QTest::keyClicks(campo(d, QStringLiteral("Descrição")), descricao);
        auto *p = campo(d, QStringLiteral("Preço de venda"));
        p->selectAll();
        QTest::keyClick(p, Qt::Key_Backspace);
        QTest::keyClicks(p, preco);
    }
    static void clicar(QWidget *root, const QString &nome) { root->findChild<QAbstractButton *>(nome)->click(); }
    int contar(const char *tabela) { return scalar((QString("SELECT COUNT(*) FROM ") + tabela).toUtf8().constData()).toInt(); }
    void SetUp() override {
        TelasFixture::SetUp();
        base_ = salvar(QStringLiteral("Pizza Calabresa"));
        // Read back through the service, so base_ is the product as stored; it is the sole one at
        // this point.
        base_ = modular::Modular::get<IProdutoService>()->getAllProdutos().front();
    }
    ProdutoDto base_;
};

}  // namespace

TEST_F(CadastroSimplificado, StoresProductAndPhotoAndTicksTheNewRow) {
    auto *p = abrirPicker();
    QString campos;
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        auto c = modular::Modular::get<ProdutoCadastroSimplificadoController>();
        EXPECT_EQ(c->produto->prodUnidade.value().descricao, "UN");  // from the base product
        EXPECT_EQ(c->produto->prodSubgrupo.value().descricao, "Geral");
        // This save must be refused and leave the dialog open, since the same dialog is filled in
        // and saved again below.
        clicar(d, QStringLiteral("Btn Salvar"));  // description missing
        for (auto *l : d->findChildren<QLabel *>()) campos += l->text() + "|";
        preencher(d, QStringLiteral("Pizza Portuguesa"), QStringLiteral("12,50"));
        c->setFoto(png(Qt::blue));
        TelasFixture::screenshot(d, QStringLiteral("cadastro_simplificado"));
        clicar(d, QStringLiteral("Btn Salvar"));
    });
    p->novoProduto()->click();
    EXPECT_TRUE(campos.contains("Campo obrigatório"));
    ASSERT_EQ(p->lista()->linhas(), 2);
    // Both checks concern the added product: marcado counts it as row 1, while texto takes index 2
    // for it.
    EXPECT_TRUE(p->lista()->texto(1 + 1).startsWith("Pizza Portuguesa"));
    EXPECT_TRUE(p->lista()->marcado(1));
    // Typed with a decimal comma, "12,50" must be stored as the number 12.5.
    EXPECT_EQ(scalar("SELECT preco_venda FROM produto WHERE descricao = 'Pizza Portuguesa'").toDouble(), 12.5);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM prod_foto f JOIN produto p ON p.id_produto = f.id_produto "
                     "WHERE p.descricao = 'Pizza Portuguesa' AND f.principal = 1").toInt(), 1);
}

// The photo's write fails: the product written before it in the same
// transaction is not kept either, and the dialog stays with what was typed.
TEST_F(CadastroSimplificado, FailingPhotoWriteLeavesNothing) {
    // Aborts inserts into prod_foto alone, so the product's own insert still succeeds first and
    // there is something to roll back.
    db_->execute(QStringLiteral("CREATE TRIGGER falha_foto BEFORE INSERT ON prod_foto BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    auto *p = abrirPicker();
    const int produtos = contar("produto");
    QString erro, digitado;
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        preencher(d, QStringLiteral("Pizza Portuguesa"), QString());
        modular::Modular::get<ProdutoCadastroSimplificadoController>()->setFoto(png(Qt::blue));
        // Registered before the save click, because the error dialog opens on top of the form
        // during that click.
        testing_ui::whenModal([&](QWidget *e) {
            for (auto *l : e->findChildren<QLabel *>()) erro += l->text();
            static_cast<QDialog *>(e)->reject();
            // Reading and cancelling wait 50 ms so that the error dialog can close first. d is
            // captured by value because this runs after the enclosing handlers may have returned;
            // as the timer's context it also drops the call if the form is gone.
            QTimer::singleShot(50, d, [&, d] {
                digitado = campo(d, QStringLiteral("Descrição"))->text();
                clicar(d, QStringLiteral("Btn Cancelar"));
            });
        }, d);
        clicar(d, QStringLiteral("Btn Salvar"));
    });
    p->novoProduto()->click();
    EXPECT_TRUE(erro.contains("disco cheio")) << erro.toStdString();
    EXPECT_EQ(digitado, "Pizza Portuguesa");
    EXPECT_EQ(contar("produto"), produtos);
    EXPECT_EQ(contar("prod_foto"), 0);
    EXPECT_EQ(p->lista()->linhas(), 1);  // nothing appended
}
