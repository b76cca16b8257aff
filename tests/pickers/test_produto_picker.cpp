/*
 * Tests the product picker, which pairs a group with a subgroup, on a real ProdGrupoService over a
 * local database. The fixture sets up two groups with a subgroup each, and the controller uses the
 * service to find the group of a subgroup it is given. The first test checks the rule between the
 * two on the controller alone; the others go through the element, its two fields and the search
 * pages.
 */
#include "app/shared/components/buscas_widgets/busca_widget.h"
#include "app/shared/components/buscas_widgets/produto_busca_widget.h"
#include "app/shared/database/sqflite_helper.h"
#include "dialog_driver.h"
#include "picker_navigation.h"
#include "tests/support/temp_dir.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A fresh database with the seed group "Geral" and a second group, each
// with one subgroup.
class ProdutoPicker : public ::testing::Test {
public:
    // The directory object is created before getDb() and removed last, so the database is open
    // just while the directory exists. The service is built after the database has been obtained.
    void SetUp() override {
        dir_ = std::make_unique<ScopedBaseDir>();
        db_ = SQFLiteHelper::getDb();
        service_ = std::make_shared<ProdGrupoService>(std::make_shared<ProdGrupoRepositoryLocal>());
        // Dereferenced without a check, so the setup relies on the new database already having its
        // default group.
        geral_ = *service_->getGrupoPadrao();
        ProdGrupoDto b;
        b.descricao = QStringLiteral("Bebidas");
        ProdSubgrupoDto s;
        s.descricao = QStringLiteral("Cervejas");
        b.prodSubgrupos.push_back(s);
        bebidas_ = service_->saveOrUpdate(b);
        // Read back by the id from the save, so that the tests work with the group and subgroup as
        // they are stored.
        bebidas_ = *service_->getById(bebidas_.fields.id);
        // The tests call front() on both lists, which is undefined on an empty one. A fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_EQ(bebidas_.prodSubgrupos.size(), 1u);
        ASSERT_FALSE(geral_.prodSubgrupos.empty());
    }
    void TearDown() override {
        // The fixture gives up its own handle before closeDb(), and the directory goes after that,
        // so no database file is still in use when it is removed.
        db_.reset();
        SQFLiteHelper::closeDb();
        dir_.reset();
    }

    std::unique_ptr<ScopedBaseDir> dir_;
    std::shared_ptr<Database> db_;
    std::shared_ptr<ProdGrupoService> service_;
    ProdGrupoDto geral_, bebidas_;
};

}  // namespace

TEST_F(ProdutoPicker, SubgroupAlwaysBelongsToTheChosenGroup) {
    ProdutoBuscaWidgetController c(service_);
    c.setGrupo(ProdGrupoStoreFactory::fromDto(geral_));
    c.setSubgrupo(ProdSubgrupoStoreFactory::fromDto(geral_.prodSubgrupos.front()));
    ASSERT_TRUE(c.subgrupo.value());

    // fromDto() makes a new store object here, so being the same group cannot depend on the same
    // pointer.
    c.setGrupo(ProdGrupoStoreFactory::fromDto(geral_));  // the same group again keeps the subgroup
    EXPECT_TRUE(c.subgrupo.value());
    c.setGrupo(ProdGrupoStoreFactory::fromDto(bebidas_));  // another group drops it
    EXPECT_FALSE(c.subgrupo.value());

    // a subgroup of another group switches to its group first
    c.setSubgrupo(ProdSubgrupoStoreFactory::fromDto(geral_.prodSubgrupos.front()));
    // The controller held "Bebidas" when it got a subgroup of "Geral". It reads the owning group
    // through the service and puts that in place first; in the other order the change of group
    // would drop the new subgroup.
    EXPECT_EQ(c.grupo.value()->base.id, geral_.fields.id);
    EXPECT_EQ(c.grupo.value()->descricao.value(), "Geral");
    EXPECT_TRUE(c.subgrupo.value());

    // its group cannot be read: the group stays, the subgroup is set anyway
    ProdSubgrupoDto orfao;
    orfao.idProdGrupo = QStringLiteral("grupo-inexistente");
    orfao.descricao = QStringLiteral("Avulso");
    // No group has this id, so "Geral" stays beside a subgroup that is not its own. Code using the
    // pair must therefore not take a match for granted.
    c.setSubgrupo(ProdSubgrupoStoreFactory::fromDto(orfao));
    EXPECT_EQ(c.grupo.value()->base.id, geral_.fields.id);
    EXPECT_EQ(c.subgrupo.value()->descricao.value(), "Avulso");

    c.setGrupo(nullptr);  // clearing the group clears the subgroup
    EXPECT_FALSE(c.subgrupo.value());
    EXPECT_EQ(c.toString(), "ProdutoBuscaWidgetController(grupo: null, subgrupo: null)");
}

TEST_F(ProdutoPicker, ElementOpensTheGroupAndSubgroupSearches) {
    PickerNavigation n;
    ProdutoBuscaWidgetController c(service_);
    ProdutoBuscaWidget element(c);
    activate(&element);
    EXPECT_EQ(element.findChild<QLabel *>()->text(), "Produto");
    // no group: the subgroup picker is disabled and has no clear button
    QTest::mouseClick(element.subgrupoField()->edit(), Qt::LeftButton);
    // The subgroup search needs a group to search in, so without one the click must not leave the
    // start page.
    EXPECT_EQ(n.current(), "/");
    EXPECT_FALSE(element.grupoField()->clearButton()->isVisible());
    EXPECT_FALSE(element.subgrupoField()->clearButton()->isVisible());

    QTest::mouseClick(element.grupoField()->edit(), Qt::LeftButton);
    ASSERT_EQ(n.current(), "/prod_grupo/buscar");
    n.nav.popPage(n.nav.currentPage(), QVariant::fromValue(bebidas_));
    EXPECT_EQ(element.grupoField()->text(), "Bebidas");
    EXPECT_TRUE(element.grupoField()->clearButton()->isVisible());

    QTest::mouseClick(element.subgrupoField()->edit(), Qt::LeftButton);
    ASSERT_EQ(n.current(), "/produto/buscar_subgrupo");
    // The page receives a list of two: the chosen group as a record, then the service. The size is
    // asserted first because the elements are read by index.
    const auto args = subgrupoArgs().toList();
    ASSERT_EQ(args.size(), 2);
    EXPECT_EQ(args[0].value<ProdGrupoDto>().fields.id, bebidas_.fields.id);
    // This compares pointers: the page must work on the picker's own service, not on another
    // instance.
    EXPECT_EQ(args[1].value<std::shared_ptr<ProdGrupoService>>(), service_);
    n.nav.popPage(n.nav.currentPage(), QVariant::fromValue(bebidas_.prodSubgrupos.front()));
    EXPECT_EQ(element.subgrupoField()->text(), "Cervejas");
    EXPECT_TRUE(element.subgrupoField()->clearButton()->isVisible());

    QTest::mouseClick(element.subgrupoField()->edit(), Qt::LeftButton);
    n.nav.popPage(n.nav.currentPage());  // closed without a choice
    EXPECT_EQ(element.subgrupoField()->text(), "Cervejas");

    // The name changes inside the held group, without setGrupo(). The element therefore has to
    // observe the fields of the group as well as the choice itself.
    c.grupo.value()->setDescricao(QStringLiteral("Bebidas geladas"));  // the text follows the store
    EXPECT_EQ(element.grupoField()->text(), "Bebidas geladas");

    // Only the group is cleared by hand; the subgroup, its text and its clear button must go with
    // it.
    QTest::mouseClick(element.grupoField()->clearButton(), Qt::LeftButton);
    EXPECT_FALSE(c.grupo.value());
    EXPECT_FALSE(c.subgrupo.value());
    EXPECT_EQ(element.grupoField()->text(), "");
    EXPECT_EQ(element.subgrupoField()->text(), "");
    EXPECT_FALSE(element.subgrupoField()->clearButton()->isVisible());
}

TEST_F(ProdutoPicker, AFailingSearchShowsTheErrorAndKeepsTheChoice) {
    // Without the search pages the navigation itself fails, which stands in for a failing search.
    PickerNavigation n(/*withPages=*/false);
    ProdutoBuscaWidgetController c(service_);
    c.setGrupo(ProdGrupoStoreFactory::fromDto(geral_));
    ProdutoBuscaWidget element(c);
    activate(&element);
    QString shown;
    // Must be in place before the click: it collects the labels while the dialog is open, then
    // closes it so that the test can go on.
    testing_ui::whenModal([&](QWidget *dialog) {
        for (auto *l : dialog->findChildren<QLabel *>()) shown += l->text() + "\n";
        dialog->close();
    });
    QTest::mouseClick(element.grupoField()->edit(), Qt::LeftButton);
    EXPECT_TRUE(shown.contains("Ops!")) << shown.toStdString();
    // Both the text and the store are checked, since either could lose the group while the error
    // is handled.
    EXPECT_EQ(element.grupoField()->text(), "Geral");
    EXPECT_EQ(c.grupo.value()->base.id, geral_.fields.id);
}
