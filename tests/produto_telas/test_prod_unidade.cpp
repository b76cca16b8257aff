/*
 * Takes the unit screens through the real navigation: the list with its search, the same list as a
 * picker, and the form. The form test follows one new unit from typing to the stored row and back
 * into the form, with the list page staying open underneath so that its refresh can be seen. The
 * point that needs most care is the switch for weighing at the till, which follows the number of
 * decimals until the user sets it by hand.
 */
#include "app/modules/produto/submodules/prod_unidade/prod_unidade_module.h"
#include "app/modules/produto/submodules/prod_unidade/prod_unidade_pages.h"
#include "app/shared/components/app_bar/search_bar_widget.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "dialog_driver.h"
#include "telas_fixture.h"
#include "tests/support/guardado.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

class ProdUnidade : public TelasFixture {
public:
    std::vector<std::pair<QString, std::shared_ptr<modular::Module>>> modulos() override {
        return {{QStringLiteral("/prod_unidade"), std::make_shared<ProdUnidadeModule>()}};
    }
    // Opens the list page and waits for its rows, so callers can read records at once. The
    // callback receives the picked unit and stays empty for tests that need no answer.
    DefaultList *lista(const QString &path, modular::ResultCallback done = {}) {
        nav_->push(path, {}, std::move(done));
        auto *page = pagina<ProdUnidadeListagemPage>();
        EXPECT_TRUE(page);
        EXPECT_TRUE(esperar([&] { return page->lista()->bodyState() == DefaultList::BodyState::rows; }));
        return page->lista();
    }
    static QStringList titulos(DefaultList *l) {
        QStringList out;
        for (const auto &r : l->shownRecords()) out << ProdUnidadeListagemPage::item(r).title;
        return out;
    }
    // Replaces the text by key events, as a user would, so the field's reactions to editing run.
    // An empty text leaves the field blank.
    static void digitar(QLineEdit *e, const QString &t) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, t);
    }
};

}  // namespace

TEST_F(ProdUnidade, ListsSeedUnitsAndSearchesDescriptionOrDecimals) {
    DefaultList *l = lista(QStringLiteral("/prod_unidade/"));
    ASSERT_EQ(titulos(l), QStringList({"KG", "LT", "MT", "MT²", "MT³", "PC", "PR", "UN"}));
    EXPECT_EQ(ProdUnidadeListagemPage::item(l->shownRecords().last()).subtitle, "Nenhuma casa decimal");
    EXPECT_EQ(ProdUnidadeListagemPage::item(l->shownRecords().first()).subtitle, "3 casas decimais");
    auto c = modular::Modular::get<ProdUnidadeController>();
    struct Caso {
        const char *texto;
        // Words are matched one by one, in the description or in the number of decimals. "m 2"
        // finds all three metre units, "MT" among them by its 2 decimals. "3" finds KG and LT but
        // not "MT³", as the raised figure does not count as a 3. Blanks alone keep the whole list.
        QStringList esperado;
    } casos[] = {{"kg", {"KG"}}, {"3", {"KG", "LT"}}, {"m 2", {"MT", "MT²", "MT³"}}, {"  ", titulos(l)}};
    for (const auto &cs : casos) {
        QStringList got;
        for (const auto &r : c->where(l->allRecords(), QString::fromUtf8(cs.texto))) got << ProdUnidadeListagemPage::item(r).title;
        EXPECT_EQ(got, cs.esperado) << cs.texto;
    }
}

TEST_F(ProdUnidade, PickerAnswersTheTappedUnit) {
    QVariant r;
    DefaultList *l = lista(QStringLiteral("/prod_unidade/buscar"), [&](const QVariant &v) { r = v; });
    // Rows count from 0, so 7 is the last of the eight seed units, "UN".
    l->tapRow(7);
    ASSERT_TRUE(r.canConvert<ProdUnidadeDto>());
    EXPECT_EQ(r.value<ProdUnidadeDto>().descricao, "UN");
}

TEST_F(ProdUnidade, FormDecimalsMoveTheSwitchUntilTouchedAndFiveIsRefused) {
    const Guardado<DefaultList> l = lista(QStringLiteral("/prod_unidade/"));
    const int antes = l->allRecords().size();
    nav_->push(QStringLiteral("/prod_unidade/adicionar"));
    auto *f = pagina<ProdUnidadeCadastroPage>();
    ASSERT_TRUE(f);
    // Passes both when the form has no delete button and when it has a hidden one.
    EXPECT_FALSE(f->scaffold()->deleteButton() && f->scaffold()->deleteButton()->isVisible());
    const Guardado<QCheckBox> pesar = f->pesarNoCaixa();
    // Without a number of decimals there is nothing to follow, so the switch is off and disabled.
    EXPECT_FALSE(pesar->isEnabled());
    EXPECT_FALSE(pesar->isChecked());

    digitar(f->descricao()->edit(), QStringLiteral("CX"));
    digitar(f->casasDecimais()->edit(), QStringLiteral("2"));
    EXPECT_TRUE(pesar->isEnabled());
    EXPECT_TRUE(pesar->isChecked());  // follows the decimals
    // Clicks near the left edge, where the box is drawn.
    QTest::mouseClick(pesar, Qt::LeftButton, {}, QPoint(5, pesar->height() / 2));
    EXPECT_FALSE(pesar->isChecked());
    digitar(f->casasDecimais()->edit(), QStringLiteral("3"));
    EXPECT_FALSE(pesar->isChecked());  // the user's choice stays
    // The field lets a 5 be typed; the limit of 4 is enforced when saving.
    digitar(f->casasDecimais()->edit(), QStringLiteral("5"));
    screenshot(host_.get(), QStringLiteral("unidade_form"));
    EXPECT_FALSE(f->scaffold()->saveProcedure());
    EXPECT_EQ(f->casasDecimais()->errorText(), "O valor máximo é 4");
    EXPECT_EQ(f->descricao()->text(), "CX");  // nothing typed is lost
    // The message changes from the maximum to the required one without another save, and the
    // switch goes back to its disabled state.
    digitar(f->casasDecimais()->edit(), QString());
    EXPECT_EQ(f->casasDecimais()->errorText(), "Campo obrigatório");
    EXPECT_FALSE(pesar->isEnabled());
    EXPECT_FALSE(pesar->isChecked());

    // The earlier choice of "off" outlives the cleared field: typing 2 does not tick the switch
    // again, so the one click below turns it on. Had it followed the decimals, the click would
    // have turned it off and the row would read 2/0.
    digitar(f->casasDecimais()->edit(), QStringLiteral("2"));
    QTest::mouseClick(pesar, Qt::LeftButton, {}, QPoint(5, pesar->height() / 2));
    ASSERT_TRUE(f->scaffold()->saveProcedure());
    EXPECT_EQ(nav_->currentPath(), "/prod_unidade/");
    ASSERT_EQ(l->allRecords().size(), antes + 1);  // the list follows the save
    // Decimals and switch are joined into one text, so a single comparison covers both columns.
    const auto cx = scalar("SELECT numero_casas_decimais || '/' || pesada_no_caixa FROM prod_unidade WHERE descricao = 'CX'");
    EXPECT_EQ(cx.toString(), "2/1");

    // opened again: stored, so it can be deleted
    l->tapRow(0);
    // "CX" sorts before "KG", so the tapped row 0 is the new unit.
    auto *g = pagina<ProdUnidadeCadastroPage>();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->descricao()->text(), "CX");
    EXPECT_TRUE(modular::Modular::get<ProdUnidadeCadastroController>()->canDelete());
}
