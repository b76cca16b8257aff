// "Informações POS": what is usable with NFC-e and POS information on or off,
// the single "Padrão" badge, and removals that ask first and save as deletions.
#include "app/modules/administrativo/instituicao_financeira/services/instituicao_financeira_service.h"
#include "app/modules/administrativo/autorizacao_obter_xml/services/autorizacao_obter_xml_service.h"
#include "app/modules/administrativo/nfe_config/widgets/instituicao_financeira_pos_expanded.h"
#include "app/modules/produto/components/button_add_item_widget.h"
#include "app/shared/components/menu/menu_item_habilitado_widget.h"
#include "app/shared/components/widgets/expansion_tile_default.h"
#include "tests/configuracoes_fiscais/fiscais_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

// A check box takes clicks on its box and label only: click near its left end.
void clicar(QCheckBox *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }

// Each test gets a fresh AppController and an NfeConfigController built on it. The panel's
// institution service wraps registro, so a test can store an institution through registro and have
// the controller load it.
class PosPanelTest : public FiscaisFixture {
protected:
    void SetUp() override {
        FiscaisFixture::SetUp();
        app = std::make_unique<AppController>();
        registro = std::make_shared<InstituicaoFinanceiraService>(std::make_shared<InstituicaoFinanceiraRepositoryLocal>());
        c = novoController(*app, std::make_shared<AutorizacaoObterXmlService>(std::make_shared<AutorizacaoObterXmlRepositoryLocal>()),
                           std::make_shared<InstituicaoFinanceiraPosService>(registro));
    }
    void TearDown() override {
        // The controller was built on *app, so it goes first; both go before the base fixture is
        // torn down.
        c.reset();
        app.reset();
        FiscaisFixture::TearDown();
    }
    static void ciclo() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    QStringList badges(QWidget &w) {
        QStringList nomes;
        for (auto *linha : w.findChildren<QWidget *>(QStringLiteral("instituicao"))) {
            // isVisibleTo() asks whether the row would show once w does, so the answer does not
            // depend on the window itself.
            if (!linha->isVisibleTo(&w)) continue;
            // The name is taken from the row's first label, so a label placed before it would
            // change what this helper returns.
            if (linha->findChild<QLabel *>(QStringLiteral("padrao"))) nomes << linha->findChildren<QLabel *>().front()->text();
        }
        return nomes;
    }
    // Only builds the store. It reaches the database when a test saves its DTO through registro,
    // or adds it to the controller and saves the form.
    static std::shared_ptr<InstituicaoFinanceiraStore> nova(const QString &nome, const QString &cnpj, bool padrao) {
        auto s = InstituicaoFinanceiraStoreFactory::novo();
        s->setNome(nome);
        s->setCnpj(cnpj);
        s->setPadrao(padrao);
        return s;
    }
    std::unique_ptr<AppController> app;
    std::shared_ptr<InstituicaoFinanceiraService> registro;
    std::shared_ptr<NfeConfigController> c;
};

TEST_F(PosPanelTest, NfceAndPosSwitchesDecideWhatIsUsable) {
    c->load();
    // NFC-e goes off while POS information is on, so whatever the panel shows as unusable below
    // comes from the NFC-e switch alone.
    c->nfeConfigStore->isNfcHabilitada = std::optional<bool>(false);
    c->nfeConfigStore->setInformacoesPosHabilitado(true);
    c->nfeConfigStore->setObrigatorioInformarBandeiraCartao(true);
    InstituicaoFinanceiraPOSExpanded p(c);
    p.resize(600, 500);
    p.show();
    ciclo();
    EXPECT_FALSE(p.habilitar()->isEnabled());
    EXPECT_FALSE(p.bandeiraObrigatoria()->isEnabled());
    EXPECT_FALSE(p.adicionar()->isEnabled());
    EXPECT_FALSE(p.badge()->isVisibleTo(&p));  // stored on, hidden while NFC-e is off
    EXPECT_FALSE(p.tile()->findChild<QWidget *>(QStringLiteral("expansion tile header"))->isEnabled());

    // Only the store changes here and no widget is told, so the panel has to follow the store by
    // itself.
    c->nfeConfigStore->isNfcHabilitada = std::optional<bool>(true);
    ciclo();
    EXPECT_TRUE(p.habilitar()->isEnabled());
    EXPECT_TRUE(p.bandeiraObrigatoria()->isEnabled());
    EXPECT_TRUE(p.bandeiraObrigatoria()->isChecked());
    EXPECT_TRUE(p.badge()->isVisibleTo(&p));

    // POS off: the three boxes are inactive and keep their values.
    clicar(p.habilitar());
    ciclo();
    EXPECT_FALSE(c->nfeConfigStore->informacoesPosHabilitado.value());
    EXPECT_TRUE(c->formChanged);
    EXPECT_FALSE(p.bandeiraObrigatoria()->isEnabled());
    EXPECT_TRUE(p.bandeiraObrigatoria()->isChecked());
    EXPECT_FALSE(p.badge()->isVisibleTo(&p));

    // On again with the institution mandatory and none listed: the switch changes, the save refuses.
    clicar(p.habilitar());
    ciclo();
    clicar(p.instituicaoObrigatoria());
    ciclo();
    EXPECT_EQ(c->nfeConfigStore->obrigatorioInformarInstituicaoFinanceira.value(), std::optional<bool>(true));
    // The other test saves without error after the same preencher(), so the refusal here comes
    // from the mandatory institution with an empty list.
    preencher(*c);
    EXPECT_NE(errorOf([&] { c->salvar(); }), QStringLiteral("(sem erro)"));
    salvarTela(&p, QStringLiteral("informacoes_pos"));
}

TEST_F(PosPanelTest, OneDefaultBadgeAndRemovalsAskThenSaveAsDeletions) {
    // This one is in the database before load(), while Stone, below, exists only in memory until
    // the final save. That save therefore has to carry out a deletion and an insertion together.
    registro->saveOrUpdate(nova("Rede", "11.222.333/0001-81", true)->toDto());
    c->load();
    preencher(*c);
    InstituicaoFinanceiraPOSExpanded p(c);
    p.resize(600, 500);
    p.show();
    ciclo();
    EXPECT_EQ(badges(p), QStringList{QStringLiteral("Rede")});

    // A new default moves the badge.
    c->adicionarInstituicaoFinanceira(nova("Stone", "12.345.678/0001-95", true));
    ciclo();
    EXPECT_EQ(badges(p), QStringList{QStringLiteral("Stone")});

    // Removing the stored one: refused question keeps it; confirmed, it leaves the list and is soft-deleted on save.
    bool resposta = false;
    int perguntas = 0;
    // Takes the place of the question to the user, which nobody could answer in a test. resposta
    // is captured by reference, so the same function refuses first and accepts later.
    p.confirmarExclusao = [&](QWidget *, const QString &m) {
        EXPECT_EQ(m, QStringLiteral("Excluir instituição financeira?"));
        ++perguntas;
        return resposta;
    };
    // The button is looked up again at each click, so the helper does not hold on to a row that a
    // change of the list has replaced.
    auto excluirPrimeira = [&p] { QTest::mouseClick(p.findChildren<QToolButton *>(QStringLiteral("excluir")).front(), Qt::LeftButton); };
    excluirPrimeira();
    ciclo();
    EXPECT_EQ(c->instituicoesFinanceiras.value().size(), 2);
    resposta = true;
    excluirPrimeira();
    ciclo();
    EXPECT_EQ(perguntas, 2);
    ASSERT_EQ(c->instituicoesFinanceiras.value().size(), 1);
    EXPECT_EQ(c->instituicoesFinanceiras.value().front()->nome.value(), std::optional<QString>("Stone"));
    EXPECT_EQ(errorOf([&] { c->salvar(); }), QStringLiteral("(sem erro)"));
    // Rede's row stays in the table with its deletion time set, and Stone is the one row without
    // it.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM instituicao_financeira WHERE data_hora_deletado IS NOT NULL").toInt(), 1);
    EXPECT_EQ(scalar("SELECT nome FROM instituicao_financeira WHERE data_hora_deletado IS NULL").toString(), QStringLiteral("Stone"));
    EXPECT_EQ(scalar("SELECT padrao FROM instituicao_financeira WHERE data_hora_deletado IS NULL").toInt(), 1);
}

}  // namespace
