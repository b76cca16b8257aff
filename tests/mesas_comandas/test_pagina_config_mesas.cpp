/*
 * Drives the page that switches tables and tabs on, covering which controls react, how the
 * consumption limit is validated, what gets stored and how the first-steps form moves on. The
 * stored setting arrives after the page is shown, so tests wait for a sign of it, such as the
 * limit reading 0,00, before they act. The last test clicks before that moment on purpose. Stored
 * results are read back through a fresh repository, not from the page.
 */
#include "app/modules/administrativo/config_mesas_comandas/pages/config_mesas_comandas_page.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "tests/components/dialog_driver.h"
#include "tests/support/clique_janela.h"
#include "tests/mesas_comandas/mesas_fixture.h"
#include "tests/support/guardado.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace testing_ui;

namespace {

class PaginaConfigMesas : public MesasFixture {
protected:
    // The same service fills the first two parameters, and the third reads open services from the
    // local repository, which is what the refusal to switch off depends on. The callback captures
    // this, so no controller may outlive the fixture.
    std::shared_ptr<ConfigMesasComandasController> controller() {
        auto s = std::make_shared<ConfigMesasComandasService>(std::make_shared<ConfigMesasComandasRepositoryLocal>());
        auto a = std::make_shared<VendaAtendimentoService>(std::make_shared<VendaAtendimentoRepository>(), nullptr, nullptr);
        auto c = std::make_shared<ConfigMesasComandasController>(s, s, a);
        c->onProximaEtapa = [this] { ++proximas_; };
        return c;
    }
    // Counts moves to the next step and is not reset within a test: a plain skip makes it 1, a
    // confirmed skip 2 and a save 3.
    int proximas_ = 0;
};

TEST_F(PaginaConfigMesas, LimiteERecusas) {
    auto c = controller();
    ConfigMesasComandasPage page(c);
    page.resize(480, 640);
    page.show();
    // Nothing is stored yet, so the page settles on its defaults: switch off, limit 0,00 and the
    // controls behind the switch disabled.
    ASSERT_TRUE(waitFor([&] { return !c->isLoading.value() && page.limite()->text() == QStringLiteral("0,00"); }));
    EXPECT_FALSE(page.habilitar()->isChecked());
    EXPECT_FALSE(page.radioTipo(EnumTipoAtendimentoConfig::comandas)->isEnabled());
    EXPECT_FALSE(page.configurarTaxas()->isEnabled());
    EXPECT_FALSE(page.limite()->edit()->isEnabled());

    page.habilitar()->click();
    EXPECT_TRUE(page.configurarMesas()->isVisible());
    EXPECT_FALSE(page.configurarComandas()->isVisible());
    page.radioTipo(EnumTipoAtendimentoConfig::comandas)->click();
    EXPECT_TRUE(page.configurarComandas()->isVisible());
    QString rota;
    // Takes the place of navigation, so the route asked for can be read without a navigator. It is
    // relative, with no leading slash.
    page.abrirRota = [&](const QString &r) { rota = r; };
    page.configurarTaxas()->click();
    EXPECT_EQ(rota, QStringLiteral("taxa_servico"));

    page.limitar()->click();
    page.limite()->edit()->selectAll();
    // An empty limit and a limit of zero are refused with different messages, so both are tried.
    // In each case saveProcedure() returns false and the reason appears under the field.
    QTest::keyClick(page.limite()->edit(), Qt::Key_Backspace);
    EXPECT_FALSE(page.scaffold()->saveProcedure());
    EXPECT_EQ(page.limite()->errorText(), QStringLiteral("Campo obrigatório"));
    QTest::keyClicks(page.limite()->edit(), QStringLiteral("0"));
    EXPECT_FALSE(page.scaffold()->saveProcedure());
    EXPECT_EQ(page.limite()->errorText(), QStringLiteral("O valor deve ser maior que 0"));
    page.limite()->edit()->selectAll();
    // Digits fill the field from the cents upwards, so 15000 reads 150,00. Selecting everything
    // first makes the typing replace the 0 left by the previous step.
    QTest::keyClicks(page.limite()->edit(), QStringLiteral("15000"));
    EXPECT_EQ(page.limite()->text(), QStringLiteral("150,00"));
    AdministrativoFixture::screenshot(&page, QStringLiteral("config_mesas_comandas"));
    EXPECT_TRUE(page.scaffold()->saveProcedure());
    const auto salvo = *ConfigMesasComandasRepositoryLocal().getFirst();
    EXPECT_TRUE(salvo.habilitado);
    EXPECT_EQ(salvo.tipoAtendimento, EnumTipoAtendimentoConfig::comandas);
    EXPECT_DOUBLE_EQ(salvo.limiteConsumo.valor, 150);

    // A table service open: switching off is refused in the error dialog and nothing changes.
    venda(QStringLiteral("v1"));
    VendaAtendimentoRegistro r;
    // Ties the open service to the sale made above. One such record is enough for switching off to
    // be refused.
    r.idVenda = QStringLiteral("v1");
    r.identificador = QStringLiteral("#1000");
    VendaAtendimentoRepository().save(r);
    auto c2 = controller();
    ConfigMesasComandasPage outra(c2);
    outra.show();
    // The click below is meant to switch off. Before the stored setting arrives the box is still
    // unticked, and the same click would switch it on.
    ASSERT_TRUE(waitFor([&] { return outra.habilitar()->isChecked(); }));
    outra.habilitar()->click();
    QString mensagem;
    // Registered before saving, because the error dialog opens inside saveProcedure() and has to
    // be closed for that call to return. The callback copies the text while the labels still
    // exist, then closes the dialog with Escape.
    whenModal([&](QWidget *d) {
        for (auto *l : d->findChildren<QLabel *>())
            if (l->text().contains(QStringLiteral("Não é permitido"))) mensagem = l->text();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(outra.scaffold()->saveProcedure());
    EXPECT_EQ(mensagem, QStringLiteral("Não é permitido desabilitar com atendimentos em aberto."));
    EXPECT_TRUE(ConfigMesasComandasRepositoryLocal().getFirst()->habilitado);
}

TEST_F(PaginaConfigMesas, PrimeirosPassosPular) {
    auto c = controller();
    ConfigMesasComandasPage page(c, true);
    page.resize(480, 640);
    page.show();
    ASSERT_TRUE(page.pular());
    ASSERT_TRUE(waitFor([&] { return page.limite()->text() == QStringLiteral("0,00"); }));
    // Typing a limit alone is no change: PULAR leaves without asking.
    page.limitar()->click();
    // Cleared by hand so that the check below sees only the effect of typing, whatever ticking the
    // limit box did to the flag.
    c->formChanged = false;
    QTest::keyClicks(page.limite()->edit(), QStringLiteral("5"));
    EXPECT_FALSE(c->formChanged.value());
    page.pular()->click();
    EXPECT_EQ(proximas_, 1);

    // Changing the switch, unlike typing a limit, counts as a change, so the next skip opens a
    // confirmation and moves on only after its button is pressed.
    page.habilitar()->click();
    whenModal([](QWidget *d) {
        EXPECT_TRUE(d->findChild<QLabel *>() != nullptr);
        auto *b = d->findChild<QPushButton *>(QStringLiteral("btn confirma pular config mesas/comandas"));
        ASSERT_TRUE(b);
        QTest::mouseClick(b, Qt::LeftButton);
    });
    page.pular()->click();
    EXPECT_EQ(proximas_, 2);
    EXPECT_FALSE(ConfigMesasComandasRepositoryLocal().getFirst()) << "skipping stores nothing";
    AdministrativoFixture::screenshot(&page, QStringLiteral("config_mesas_comandas_primeiros_passos"));

    // "Continuar" with the switch on saves, then moves on.
    auto *continuar = page.findChild<QWidget *>(QStringLiteral("btn salvar bottom"));
    ASSERT_TRUE(continuar);
    EXPECT_TRUE(page.scaffold()->saveProcedure());
    // In the first-steps form a successful save moves on by itself, taking the count from 2 to 3.
    EXPECT_EQ(proximas_, 3);
    EXPECT_TRUE(ConfigMesasComandasRepositoryLocal().getFirst()->habilitado);
}

// The stored setting read as the page opens never undoes a click made before
// it arrived: the switch and the limit box, clicked at once through the
// window, either ignore that click (the form is not there yet) or keep it. A
// click once the form is there holds, and is what the page would save.
TEST_F(PaginaConfigMesas, AClickAsThePageOpensIsNotUndoneByTheStoredSetting) {
    ConfigMesasComandasDto desligado;  // stored: off, no limit
    ConfigMesasComandasRepositoryLocal().save(desligado);
    // Lets the same steps run for both boxes: caixa is a pointer to the page method that returns
    // the box, and guardado reads the matching value from the store, so widget and data can be
    // compared.
    struct Caso {
        const char *nome;
        QCheckBox *(ConfigMesasComandasPage::*caixa)() const;
        std::function<bool(const ConfigMesasComandasStore &)> guardado;
    };
    const std::vector<Caso> casos{
        {"habilitar", &ConfigMesasComandasPage::habilitar, [](const ConfigMesasComandasStore &s) { return s.habilitado.value(); }},
        {"limitar consumo", &ConfigMesasComandasPage::limitar,
         [](const ConfigMesasComandasStore &s) { return s.limiteConsumo->habilitado.value(); }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case gets its own controller and page. Nothing is saved in the loop, so both cases
        // start from the stored setting that is off and without a limit.
        auto c = controller();
        ConfigMesasComandasPage page(c);
        page.resize(480, 640);
        const Guardado<QCheckBox> caixa = (page.*caso.caixa)();
        QList<bool> mostrados;
        // Connected before the page is shown, so toggles made by the click and toggles made by the
        // arriving setting are both recorded, in order.
        QObject::connect(caixa, &QCheckBox::toggled, [&mostrados](bool v) { mostrados << v; });
        page.show();
        clicarNaJanela(caixa, QPoint(8, caixa->height() / 2));
        // Read before the wait, so that it tells whether the early click got through. If it did,
        // the box must still be ticked after the setting arrives; if the list is empty, the box
        // must still be unticked.
        const bool alcancou = !mostrados.isEmpty();
        ASSERT_TRUE(waitFor([&] { return page.limite()->text() == QStringLiteral("0,00") && caixa->isVisible(); }))
            << "the page read the stored setting";
        QCoreApplication::processEvents();
        EXPECT_EQ(caixa->isChecked(), alcancou) << "shown in turn: " << ::testing::PrintToString(mostrados);
        EXPECT_EQ(caixa->isChecked(), caso.guardado(*c->config.value())) << "what the page would save";

        // Clicks again only if the early click was ignored, since a second click on a ticked box
        // would untick it.
        if (!caixa->isChecked()) clicarNaJanela(caixa, QPoint(8, caixa->height() / 2));
        QCoreApplication::processEvents();
        EXPECT_TRUE(caixa->isChecked());
        EXPECT_TRUE(caso.guardado(*c->config.value()));
        AdministrativoFixture::screenshot(&page, QStringLiteral("config_mesas_comandas_clique_cedo_") + QString::fromLatin1(caso.nome));
    }
}

}  // namespace
