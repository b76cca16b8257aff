// The tax defaults form and the pending NFC-e checklist over a real database
// file: the two percentages shown only for CSOSN 500, what a save stores, the
// trigger's refusal, and the checklist turning green on return.
#include "app/modules/administrativo/configuracao_fiscal/fiscal_page.h"
#include "app/modules/administrativo/configuracao_fiscal/saida/configuracao_fiscal_saida_page.h"
#include "app/modules/administrativo/fiscal/services/configuracao_fiscal_service.h"
#include "app/modules/configuracoes_pendentes_nfe/configuracoes_pendentes_nfe_page.h"
#include "app/shared/components/buscas_widgets/busca_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "tests/configuracoes_fiscais/fiscais_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// abrir() swaps the page's two search pages for lambdas, so a test drives a search by setting icms
// or pis and then clicking the field with tocar(). What a save really stored is read back with
// scalar(), straight from the database.
class ConfiguracaoFiscalTelas : public FiscaisFixture {
protected:
    std::shared_ptr<ConfiguracaoFiscalService> servico =
        std::make_shared<ConfiguracaoFiscalService>(std::make_shared<ConfiguracaoFiscalRepositoryLocal>());

    // The page after its load, with the search pages answering `icms` / `pis`.
    std::unique_ptr<ConfiguracaoFiscalSaidaPage> abrir(std::shared_ptr<ConfiguracaoFiscalSaidaController> c) {
        auto p = std::make_unique<ConfiguracaoFiscalSaidaPage>(std::move(c));
        // The member is read when the field is clicked, not here, so a test can set icms after the
        // page is open. An empty value stands for leaving the search without a choice.
        p->buscarIcms = [this](auto fim) { fim(icms); };
        p->buscarPisCofins = [this](auto fim) { fim(pis); };
        p->resize(700, 600);
        p->show();
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
        return p;
    }
    static void tocar(BuscaWidget *b) { QTest::mouseClick(b->edit(), Qt::LeftButton); }
    std::optional<QString> icms;
    std::optional<QString> pis;
};

TEST_F(ConfiguracaoFiscalTelas, DefaultRowShowsBothPercentagesForCsosn500AndSavesBy500Rule) {
    auto c = std::make_shared<ConfiguracaoFiscalSaidaController>(servico);
    int fechou = 0;
    c->fechar = [&fechou] { ++fechou; };
    auto p = abrir(c);
    EXPECT_EQ(p->csosn()->text(), SituacaoTributariaIcmsDto::getByCodigo(QStringLiteral("500")).display());
    EXPECT_EQ(p->cstPisCofins()->text(), SituacaoTributariaPisCofinsDto::getByCodigo(QStringLiteral("99")).display());
    EXPECT_TRUE(p->reducao()->isVisible());
    EXPECT_TRUE(p->aliquota()->isVisible());
    EXPECT_EQ(p->reducao()->text(), QStringLiteral("0,00"));
    EXPECT_EQ(p->aliquota()->text(), QStringLiteral("0,00"));
    salvarTela(p.get(), QStringLiteral("configuracao_fiscal_padrao_500"));

    // Typed percentages reach the store on save; an empty one saves 0.0, not NULL.
    p->reducao()->setText(QString());
    // The digits are typed without a separator: the field keeps two decimals, so 1875 reads as
    // 18,75 and is stored as 18.75.
    QTest::keyClicks(p->aliquota()->edit(), "1875");
    ASSERT_TRUE(p->scaffold()->saveProcedure());
    EXPECT_EQ(fechou, 1);
    EXPECT_DOUBLE_EQ(scalar("SELECT p_aliq_efet_icms FROM config_fiscal").toDouble(), 18.75);
    // NULL is ruled out first because a null QVariant also converts to 0.0, so the comparison
    // below could not tell the two apart.
    EXPECT_FALSE(scalar("SELECT p_red_bc_efet_icms FROM config_fiscal").isNull());
    EXPECT_DOUBLE_EQ(scalar("SELECT p_red_bc_efet_icms FROM config_fiscal").toDouble(), 0.0);

    // Another CSOSN hides both fields and stores both percentages as NULL; leaving a search keeps the choice.
    auto d = std::make_shared<ConfiguracaoFiscalSaidaController>(servico);
    d->fechar = [] {};
    auto q = abrir(d);
    icms = std::nullopt;
    tocar(q->csosn());
    EXPECT_EQ(q->csosn()->text(), SituacaoTributariaIcmsDto::getByCodigo(QStringLiteral("500")).display());
    icms = QStringLiteral("102");
    tocar(q->csosn());
    QCoreApplication::processEvents();
    EXPECT_FALSE(q->reducao()->isVisible());
    EXPECT_FALSE(q->aliquota()->isVisible());
    pis = QStringLiteral("07");
    tocar(q->cstPisCofins());
    ASSERT_TRUE(q->scaffold()->saveProcedure());
    EXPECT_EQ(scalar("SELECT cst_icms FROM config_fiscal").toString(), QStringLiteral("102"));
    EXPECT_EQ(scalar("SELECT cst_pis_cofins FROM config_fiscal").toString(), QStringLiteral("07"));
    // The first page left 18.75 and 0.0 in these columns, so NULL here can only come from the
    // second save.
    EXPECT_TRUE(scalar("SELECT p_aliq_efet_icms FROM config_fiscal").isNull());
    EXPECT_TRUE(scalar("SELECT p_red_bc_efet_icms FROM config_fiscal").isNull());
}

// Starts from a row on 102, picks 500 in the form and lets the database reject the write. The
// failure has to surface as an ErrorDialog, while the page stays open, the row keeps 102 and the
// controller leaves its loading state.
TEST_F(ConfiguracaoFiscalTelas, TriggerRefusesCsosn500ForOwnProductionAndThePageStays) {
    db_->execute("UPDATE config_fiscal SET cst_icms = '102'");
    db_->execute("PRAGMA foreign_keys = OFF");
    db_->execute("INSERT INTO produto (id_produto, descricao, id_prod_unidade, id_prod_subgrupo, id_prod_grupo, "
                 "producao_propria, origem_mercadoria, codigo_produto) VALUES ('p1', 'Pão caseiro', 'u', 's', 'g', 1, 0, 1)");
    auto c = std::make_shared<ConfiguracaoFiscalSaidaController>(servico);
    int fechou = 0;
    c->fechar = [&fechou] { ++fechou; };
    auto p = abrir(c);
    EXPECT_FALSE(p->reducao()->isVisible());
    icms = QStringLiteral("500");
    tocar(p->csosn());
    QCoreApplication::processEvents();
    EXPECT_TRUE(p->reducao()->isVisible());  // shown again on choosing 500
    QString erro;
    // The refusal comes back from the write's worker, behind its progress.
    QTimer olhar;
    olhar.setInterval(20);
    // saveProcedure() returns only after the dialog is dismissed, so the test cannot look for it
    // afterwards. The timer fires in the event loop that runs during that call, reads the dialog
    // and closes it.
    QObject::connect(&olhar, &QTimer::timeout, [&erro] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<ErrorDialog *>(w); e && e->isVisible() && erro.isEmpty()) {
                // The texts of all the labels are joined, which is why the check below uses
                // contains() and not equality.
                for (auto *l : e->findChildren<QLabel *>()) erro += l->text();
                e->reject();
            }
    });
    olhar.start();
    EXPECT_FALSE(p->scaffold()->saveProcedure());
    olhar.stop();
    EXPECT_TRUE(erro.contains(QStringLiteral("O CSOSN 500 não pode ser utilizado para produção própria!"))) << erro.toStdString();
    EXPECT_EQ(fechou, 0);
    EXPECT_EQ(scalar("SELECT cst_icms FROM config_fiscal").toString(), QStringLiteral("102"));
    EXPECT_FALSE(c->isLoadingProp.value());
}

// An empty table is not an error: the page opens blank and saveProcedure() answers true, yet
// nothing is inserted and the page is not asked to close.
TEST_F(ConfiguracaoFiscalTelas, WithoutARecordTheFormIsEmptyAndSavesNothing) {
    db_->execute("DELETE FROM config_fiscal");
    auto c = std::make_shared<ConfiguracaoFiscalSaidaController>(servico);
    int fechou = 0;
    c->fechar = [&fechou] { ++fechou; };
    auto p = abrir(c);
    EXPECT_TRUE(p->csosn()->text().isEmpty());
    EXPECT_FALSE(p->reducao()->isVisible());
    EXPECT_TRUE(p->scaffold()->saveProcedure());
    EXPECT_EQ(fechou, 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM config_fiscal").toInt(), 0);

    // The menu page's single entry opens the form, its module's own child.
    auto fc = std::make_shared<FiscalController>();
    QString rota;
    fc->navegar = [&rota](const QString &r) { rota = r; };
    FiscalPage menu(fc);
    QTest::mouseClick(menu.saida(), Qt::LeftButton);
    EXPECT_EQ(rota, QStringLiteral("./fiscal_saida"));
}

// Follows four items from three pending to one. Item 2, the tax defaults, is green from the start
// although no company is set; items 0 and 1 depend on the company data, and item 3 leads to the
// NFC-e settings and stays pending to the end.
TEST_F(ConfiguracaoFiscalTelas, ChecklistOnANewDatabaseTurnsGreenOnReturn) {
    // Emptied before the page loads. The checklist service gets this same object, so later changes
    // to it are seen at the next reload.
    empresa->empresa.reset();
    auto nfe = std::make_shared<NfeConfigService>(std::make_shared<NfeConfigRepositoryLocal>(state));
    auto servicoPendentes = std::make_shared<ConfiguracoesPendentesNFeService>(empresa, servico, nfe);
    auto c = std::make_shared<ConfiguracoesPendentesNFeController>(servicoPendentes);
    QString destino;
    std::function<void()> aoVoltar;
    // Navigation is only recorded: the test keeps the callback and calls it itself to play the
    // return from the form.
    c->navegar = [&](const QString &path, std::function<void()> fim) {
        destino = path;
        aoVoltar = std::move(fim);
    };
    ConfiguracoesPendentesNFePage p(c);
    p.resize(500, 400);
    p.show();
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(p.totalLabel()->text(), QStringLiteral("3 configurações pendentes"));
    const QList<bool> verdes{false, false, true, false};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.item(i)->property("completo").toBool(), verdes[i]) << i;
    salvarTela(&p, QStringLiteral("configuracoes_pendentes_nfe"));

    // "IE da empresa": the company form; its IE filled, the return turns the item green.
    QTest::mouseClick(p.item(1), Qt::LeftButton);
    EXPECT_EQ(destino, QStringLiteral("/dados_empresa/"));
    // Has to come before the lines below, which write through the record emptied at the start of
    // the test.
    empresa->set(QStringLiteral("PR"));
    empresa->empresa->inscricaoEstadual = QStringLiteral("   ");
    empresa->empresa->endereco.logradouro = QStringLiteral("Rua das Flores");
    aoVoltar();
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.item(0)->property("completo").toBool());
    EXPECT_FALSE(p.item(1)->property("completo").toBool());  // blanks are pending
    empresa->empresa->inscricaoEstadual = QStringLiteral("9012345678");
    aoVoltar();
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.item(1)->property("completo").toBool());
    EXPECT_EQ(p.totalLabel()->text(), QStringLiteral("Uma configuração pendente"));

    QTest::mouseClick(p.item(2), Qt::LeftButton);
    EXPECT_EQ(destino, QStringLiteral("/configuracoes/fiscal/fiscal_saida/"));
    QTest::mouseClick(p.item(3), Qt::LeftButton);
    EXPECT_EQ(destino, QStringLiteral("/nfe_config/"));
    EXPECT_FALSE(c->toString().isEmpty());
}

}  // namespace
