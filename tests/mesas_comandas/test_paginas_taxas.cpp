/*
 * Covers the form that registers a service fee and the sale page where fees are ticked on or off.
 * The first test takes one fee from an empty form through refused saves to a stored record, then
 * reopens it. The second gives two pages in turn the address of the same sale list, and checks
 * that ticks reach the sale only on saving. Clearing a mandatory fee goes through an authorization
 * double that the test can make refuse or grant.
 */
#include "app/modules/administrativo/config_taxa_servico/pages/config_taxa_servico_cadastro_page.h"
#include "app/modules/pdv/submodules/venda/submodules/taxa/pages/venda_taxa_servico_page.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/extensions/number_extensions.h"
#include "tests/components/dialog_driver.h"
#include "tests/mesas_comandas/mesas_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace testing_ui;

namespace {

class PaginasTaxas : public MesasFixture {};

TEST_F(PaginasTaxas, FormularioDaTaxa) {
    auto service = std::make_shared<TaxaServicoService>(std::make_shared<TaxaServicoRepositoryLocal>());
    auto lista = std::make_shared<OnDataChangedController>();
    RecordPtr avisado;
    // Keeps the last record announced to the list. It starts out null, so the check after the
    // successful save proves that the form notified its listener.
    lista->setOnDataChanged([&](const RecordPtr &r, bool) { avisado = r; });
    auto controller = std::make_shared<ConfigTaxaServicoCadastroController>(service, lista);
    ConfigTaxaServicoCadastroPage page(controller);
    page.resize(480, 560);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_EQ(page.prefixo()->text().trimmed(), QStringLiteral("%"));
    EXPECT_FALSE(page.scaffold()->deleteButton()->isVisible()) << "a new fee cannot be deleted";
    EXPECT_EQ(page.valor()->text(), QStringLiteral("0,00"));
    page.monetario()->click();
    EXPECT_EQ(page.prefixo()->text().trimmed(), QStringLiteral("R$"));
    // Choosing another kind counts as a change to the form, besides switching the prefix between %
    // and R$.
    EXPECT_TRUE(controller->formChanged);
    page.percentual()->click();
    EXPECT_EQ(page.prefixo()->text().trimmed(), QStringLiteral("%"));

    EXPECT_FALSE(page.scaffold()->saveProcedure());
    EXPECT_EQ(page.nome()->errorText(), QStringLiteral("Campo obrigatório"));
    page.nome()->edit()->setFocus();
    QTest::keyClicks(page.nome()->edit(), QStringLiteral("taxa de servico"));
    // The field turns the first letter into a capital and leaves the rest as typed.
    EXPECT_EQ(page.nome()->text(), QStringLiteral("Taxa de servico"));
    // 0,00 is a number: the register refuses it, in the error dialog.
    whenModal([](QWidget *d) {
        EXPECT_TRUE(d->findChild<QLabel *>() != nullptr);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(page.scaffold()->saveProcedure());
    EXPECT_EQ(TaxaServicoRepositoryLocal().getNumberOfRows(true), 0);

    page.valor()->edit()->selectAll();
    // Digits fill from the cents upwards, so 1000 reads 10,00 and is stored as 10. The kind is
    // percentage because that button was the last one clicked.
    QTest::keyClicks(page.valor()->edit(), QStringLiteral("1000"));
    page.obrigatoria()->click();
    AdministrativoFixture::screenshot(&page, QStringLiteral("taxa_servico_cadastro"));
    EXPECT_TRUE(page.scaffold()->saveProcedure());
    const auto salvas = service->getAllTaxas();
    ASSERT_EQ(salvas.size(), 1u);
    EXPECT_DOUBLE_EQ(salvas[0].valor, 10);
    EXPECT_TRUE(salvas[0].obrigatoria);
    EXPECT_EQ(salvas[0].tipo, EnumTipoTaxaServico::percentual);
    ASSERT_TRUE(avisado);
    // After saving, the same controller allows deletion, so the page need not be reopened for
    // that.
    EXPECT_TRUE(controller->canDelete());

    // Reopened with the stored fee: the delete button shows.
    ConfigTaxaServicoCadastroPage aberta(std::make_shared<ConfigTaxaServicoCadastroController>(service), salvas[0]);
    aberta.show();
    EXPECT_TRUE(aberta.scaffold()->deleteButton()->isVisible());
    EXPECT_EQ(aberta.valor()->text(), QStringLiteral("10,00"));
    // The value is exactly one above the maximum, so this checks the upper edge of the range. The
    // validator is static and takes the text as formatted in the field.
    EXPECT_EQ(ConfigTaxaServicoCadastroPage::validarValor(QStringLiteral("1.000.000.000.000,00")),
              QStringLiteral("O valor máximo é 999.999.999.999"));
}

// Plays the person who authorizes: the test sets admin and concede, while pedidos counts the
// requests and descricao keeps the text of the last one.
struct Autorizacao : IAutorizacaoTaxaObrigatoria {
    bool admin = false;
    bool concede = false;
    int pedidos = 0;
    QString descricao;
    bool operadorAdmin() const override { return admin; }
    bool autorizar(QWidget *, const QString &d, const QString &) override {
        ++pedidos;
        descricao = d;
        return concede;
    }
};

TEST_F(PaginasTaxas, TaxasDaVenda) {
    auto servico = taxa(QStringLiteral("Serviço"), 10, EnumTipoTaxaServico::percentual, true);
    auto couvert = taxa(QStringLiteral("Couvert"), 5, EnumTipoTaxaServico::valor);
    // Both pages below receive the address of this property, so it has to outlive them. Whatever
    // the first page leaves in it is what the second starts from.
    QProperty<QList<VendaTaxaServicoController::TaxaPtr>> daVenda;
    daVenda = {VendaTaxaServicoStoreFactory::fromTaxaServicoDto(QStringLiteral("v"), servico),
               VendaTaxaServicoStoreFactory::fromTaxaServicoDto(QStringLiteral("v"), couvert)};
    auto aut = std::make_shared<Autorizacao>();
    {
        VendaTaxaServicoPage page(std::make_shared<VendaTaxaServicoController>(), &daVenda, aut);
        page.resize(480, 400);
        page.show();
        ASSERT_EQ(page.caixas().size(), 2);
        AdministrativoFixture::screenshot(&page, QStringLiteral("venda_taxa_servico"));
        // A non-administrator clearing the mandatory fee is asked; refused, it stays.
        QTest::mouseClick(page.caixas()[0], Qt::LeftButton);
        // The operator is not an administrator and concede is false, so the click raises one
        // request and the box stays ticked.
        EXPECT_EQ(aut->pedidos, 1);
        EXPECT_EQ(aut->descricao, QStringLiteral("Permissão concedida para remover a taxa Serviço com valor total de ") + ext::money(10));
        EXPECT_TRUE(page.caixas()[0]->isChecked());
        QTest::mouseClick(page.caixas()[1], Qt::LeftButton);  // not mandatory: never asked
        EXPECT_EQ(aut->pedidos, 1);
        // Leaving without saving, discarding: the sale's fees are as they were.
        whenModal([](QWidget *s) { QTest::mouseClick(s->findChild<QPushButton *>("btn descartar sheet"), Qt::LeftButton); });
        EXPECT_TRUE(page.requestBack());
        // The second fee was unticked on the page just before, yet it is still selected in the
        // sale. The page's ticks do not touch the sale until they are saved.
        EXPECT_TRUE(daVenda.value()[1]->selecionada.value());
    }
    {
        // The same double is used again, so the count continues from 1. Clearing the mandatory fee
        // is now granted and makes it 2, and ticking it again leaves it at 2.
        aut->concede = true;
        VendaTaxaServicoPage page(std::make_shared<VendaTaxaServicoController>(), &daVenda, aut);
        page.show();
        QTest::mouseClick(page.caixas()[0], Qt::LeftButton);
        EXPECT_FALSE(page.caixas()[0]->isChecked());
        QTest::mouseClick(page.caixas()[0], Qt::LeftButton);  // ticking again is never asked
        EXPECT_EQ(aut->pedidos, 2);
        QTest::mouseClick(page.caixas()[1], Qt::LeftButton);
        QTest::mouseClick(page.salvarButton(), Qt::LeftButton);
        // The click on the save button is what carries the unticked second fee into the sale, in
        // contrast to the discarded page above.
        EXPECT_FALSE(daVenda.value()[1]->selecionada.value());
    }
    QProperty<QList<VendaTaxaServicoController::TaxaPtr>> vazia;
    VendaTaxaServicoPage semTaxas(std::make_shared<VendaTaxaServicoController>(), &vazia, aut);
    semTaxas.resize(480, 400);
    semTaxas.show();
    // With an empty list the page shows the empty-state widget as soon as it is shown, so no wait
    // is needed.
    EXPECT_TRUE(semTaxas.findChild<NenhumRegistroWidget *>());
    AdministrativoFixture::screenshot(&semTaxas, QStringLiteral("venda_taxa_servico_vazia"));
}

}  // namespace
