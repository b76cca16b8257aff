/*
 * Takes the product group screens through the real navigation: the group form, the group and
 * subgroup pickers, the list search and the filter fields that open the pickers. The fixture
 * mounts the modules with a recording queue in place of the iFood one, so a test can read which
 * saves were queued. Most dialogs here open inside a click or a save, so their handlers are armed
 * first and leave what they saw in local variables. Stored results are read again through geral(),
 * which fetches the seed group anew. One test adds a cloud that answers slowly and measures
 * whether the window keeps responding.
 */
#include "app/modules/administrativo/sincronizacao/submodules/grupo/grupo_sinc_service.h"
#include "app/modules/produto/submodules/prod_grupo/prod_grupo_module.h"
#include "app/shared/components/buscas_widgets/produto_busca_widget.h"
#include "app/modules/produto/submodules/prod_grupo/prod_grupo_pages.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "dialog_driver.h"
#include "telas_fixture.h"
#include "tests/support/espera.h"
#include "tests/support/guardado.h"
#include "tests/support/nuvem_eco.h"
#include "tests/support/tela_durante_espera.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace {

// Stands in for the iFood queue and records each call as "name:id", in order, without sending
// anything.
struct FilaGravada : IFilaSincronizacaoIFood {
    QStringList chamadas;
    void gerarSincronizacaoIFood(const QString &nome, const QString &id) override { chamadas << nome + ":" + id; }
};

// The texts of a dialog's labels, joined.
QString textos(QWidget *w) {
    QStringList out;
    for (auto *l : w->findChildren<QLabel *>())
        if (!l->text().isEmpty()) out << l->text();
    return out.join(QStringLiteral(" | "));
}

// A missing button fails the test and returns before the pointer is used. The click runs its
// handlers directly, so when it opens a modal dialog it comes back after that dialog has closed.
void clicar(QWidget *root, const QString &nome) {
    auto *b = root->findChild<QAbstractButton *>(nome);
    ASSERT_TRUE(b) << nome.toStdString();
    b->click();
}

class ProdGrupo : public TelasFixture {
public:
    std::vector<std::pair<QString, std::shared_ptr<modular::Module>>> modulos() override {
        // The production module plus one more binding. The queue is captured by value as a shared
        // pointer, so what the injector hands out is the very object the test reads through fila_.
        struct ComFila : ProdGrupoModule {
            std::shared_ptr<FilaGravada> fila;
            void binds(modular::Binds &b) override {
                ProdGrupoModule::binds(b);
                auto f = fila;
                b.lazySingleton<FilaGravada, IFilaSincronizacaoIFood>([f](modular::Injector &) { return f; });
            }
        };
        auto m = std::make_shared<ComFila>();
        m->fila = fila_;
        // The product module is mounted too because the subgroup picker's route lies under
        // /produto.
        return {{QStringLiteral("/prod_grupo"), m}, {QStringLiteral("/produto"), std::make_shared<ProdutoModule>()}};
    }
    // Fetches on each call, so a change saved by a page shows up at once. The group must exist,
    // since the result is dereferenced without a check.
    ProdGrupoDto geral() { return *modular::Modular::get<ProdGrupoService>()->getById(grupo_.toString()); }
    std::shared_ptr<FilaGravada> fila_ = std::make_shared<FilaGravada>();
};

}  // namespace

TEST_F(ProdGrupo, FormRefusesRemovingASubgroupInUseAndStoresAddedOnes) {
    salvar(QStringLiteral("Coxinha"));  // uses the seed subgroup "Geral"
    nav_->push(QStringLiteral("/prod_grupo/atualizar"), QVariant::fromValue(geral()));
    auto *f = pagina<ProdGrupoCadastroPage>();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->subgrupos()->findChildren<QAbstractButton *>(QStringLiteral("Btn remover")).size(), 1);

    QString erro;
    // Two dialogs, one over the other: confirming the deletion opens the refusal while the
    // confirmation is still up. The inner handler is therefore armed before "Btn Deletar" is
    // clicked, and it receives the confirmation as its second argument.
    testing_ui::whenModal([&](Guardado<QWidget> confirmar) {
        EXPECT_TRUE(textos(confirmar).contains("Deletar subgrupo \"Geral\"?"));
        testing_ui::whenModal([&](Guardado<QWidget> e) {
            erro = textos(e);
            static_cast<QDialog *>(e.data())->reject();
        }, confirmar);
        clicar(confirmar, QStringLiteral("Btn Deletar"));
    });
    // When this click returns both dialogs are gone and erro holds the text of the refusal.
    clicar(f->subgrupos(), QStringLiteral("Btn remover"));
    EXPECT_TRUE(erro.contains("Não é permitido deletar um subgrupo em que há produtos vinculados.")) << erro.toStdString();
    // The refused subgroup is still in the form, with its remove button.
    EXPECT_EQ(f->subgrupos()->findChildren<QAbstractButton *>(QStringLiteral("Btn remover")).size(), 1);

    // a description already used (other case, blanks) is refused under the field
    QString debaixo;
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        const Guardado campo = d->findChild<QLineEdit *>();
        // The first attempt is refused without closing the dialog, so the same field is cleared
        // and used for the second, which is confirmed with Return.
        QTest::keyClicks(campo, QStringLiteral(" geral "));
        clicar(d, QStringLiteral("Btn Confirmar"));
        debaixo = textos(d);
        campo->clear();
        QTest::keyClicks(campo, QStringLiteral("Salgados"));
        QTest::keyClick(campo, Qt::Key_Return);
    });
    clicar(f->subgrupos(), QStringLiteral("Btn add"));
    EXPECT_TRUE(debaixo.contains("Já existe um subgrupo com esta descrição.")) << debaixo.toStdString();
    // Lets the event loop run, so that the form can show the new row before its buttons are
    // counted.
    QTest::qWait(20);
    EXPECT_EQ(f->subgrupos()->findChildren<QAbstractButton *>(QStringLiteral("Btn remover")).size(), 2);
    // Adding a subgroup does not set formChanged, yet the save below stores it.
    EXPECT_FALSE(modular::Modular::get<ProdGrupoCadastroController>()->formChanged);
    screenshot(host_.get(), QStringLiteral("grupo_form"));

    ASSERT_TRUE(f->scaffold()->saveProcedure());
    EXPECT_EQ(nav_->currentPath(), "/");
    EXPECT_EQ(geral().prodSubgruposDisplay(), "Geral, Salgados");
    EXPECT_TRUE(fila_->chamadas.isEmpty());  // nothing of this group is sold on iFood
}

TEST_F(ProdGrupo, SavingWithoutSubgroupsIsRefusedAndIFoodGroupsAreQueued) {
    // The iFood id is written straight into the table, which makes the seed group one whose saves
    // must be queued. geral() picks it up when the form is opened further down.
    db_->execute(QStringLiteral("UPDATE prod_grupo SET id_prod_grupo_ifood = 'ifd-1' WHERE id_prod_grupo = ?"), {grupo_});
    nav_->push(QStringLiteral("/prod_grupo/adicionar"));
    auto *f = pagina<ProdGrupoCadastroPage>();
    ASSERT_TRUE(f);
    QTest::keyClicks(f->descricao()->edit(), QStringLiteral("Bebidas"));
    QString erro;
    // The refusal is a dialog opened inside saveProcedure(), which returns false once that dialog
    // is closed.
    testing_ui::whenModal([&](Guardado<QWidget> e) {
        erro = textos(e);
        static_cast<QDialog *>(e.data())->reject();
    });
    EXPECT_FALSE(f->scaffold()->saveProcedure());
    EXPECT_TRUE(erro.contains("Adicione pelo menos um subgrupo."));
    EXPECT_EQ(f->descricao()->text(), "Bebidas");
    // The refused form stays open, so it is taken off before the next one is pushed.
    nav_->popPage(nav_->currentPage());

    nav_->push(QStringLiteral("/prod_grupo/atualizar"), QVariant::fromValue(geral()));
    auto *g = pagina<ProdGrupoCadastroPage>();
    ASSERT_TRUE(g->scaffold()->saveProcedure());
    // A single entry: the refused save of "Bebidas" queued nothing and the seed group's save was
    // queued once.
    EXPECT_EQ(fila_->chamadas, QStringList({"prod_grupo:" + grupo_.toString()}));
}

TEST_F(ProdGrupo, PickersAnswerTheTappedGroupAndSubgroup) {
    QVariant grupo, subgrupo;
    nav_->push(QStringLiteral("/prod_grupo/buscar"), {}, [&](const QVariant &v) { grupo = v; });
    auto *l = pagina<ProdGrupoListagemPage>();
    ASSERT_TRUE(l);
    ASSERT_TRUE(esperar([&] { return l->lista()->bodyState() == DefaultList::BodyState::rows; }));
    // The answer is delivered within the tap, so grupo can be checked on the next line without
    // waiting.
    l->lista()->tapRow(0);
    ASSERT_TRUE(grupo.canConvert<ProdGrupoDto>());
    EXPECT_EQ(grupo.value<ProdGrupoDto>().descricao, "Geral");

    // The subgroup page takes a list of two arguments, in this order: the group it shows and the
    // service it works with. The answer of the first picker is passed on unchanged.
    nav_->push(QStringLiteral("/produto/buscar_subgrupo"),
               QVariantList{grupo, QVariant::fromValue(modular::Modular::get<ProdGrupoService>())},
               [&](const QVariant &v) { subgrupo = v; });
    auto *s = pagina<ProdSubgrupoListagemPage>();
    ASSERT_TRUE(s);
    ASSERT_TRUE(esperar([&] { return s->lista()->bodyState() == DefaultList::BodyState::rows; }));
    // the add dialog stores at once; a repeated description stays unsaved
    QString debaixo;
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        const Guardado campo = d->findChild<QLineEdit *>();
        QTest::keyClicks(campo, QStringLiteral("GERAL"));
        clicar(d, QStringLiteral("Btn Confirmar"));
        debaixo = textos(d);
        campo->clear();
        QTest::keyClicks(campo, QStringLiteral("Doces"));
        clicar(d, QStringLiteral("Btn Confirmar"));
    });
    clicar(s, QStringLiteral("Btn add"));
    EXPECT_TRUE(debaixo.contains("Já existe um subgrupo com esta descrição."));
    // "Geral" and "Doces" make two rows; the new one may arrive after the dialog has closed, hence
    // the wait.
    ASSERT_TRUE(esperar([&] { return s->lista()->shownRecords().size() == 2; }));
    QTest::qWait(50);
    screenshot(host_.get(), QStringLiteral("subgrupo_lista"));
    EXPECT_EQ(ProdSubgrupoListagemPage::item(s->lista()->shownRecords().at(0)).title, "Doces");  // sorted once added
    // Counts the stored subgroups and not the rows on screen. Two parts mean the refused "GERAL"
    // was not stored as a third.
    EXPECT_EQ(geral().prodSubgruposDisplay().split(", ").size(), 2);
    s->lista()->tapRow(0);
    ASSERT_TRUE(subgrupo.canConvert<ProdSubgrupoDto>());
    EXPECT_EQ(subgrupo.value<ProdSubgrupoDto>().descricao, "Doces");
}

// A subgroup added from the picker, by keys and clicks, with the cloud holding
// its answer 2 s: the window's loop never stands still over 0.5 s, one
// progress is painted within 0.2 s, and the subgroup is listed and stored
// once the cloud answered.
TEST_F(ProdGrupo, ASubgroupAddedWithASlowCloudKeepsTheWindowTurning) {
    NuvemEco nuvem({"grupos"});
    TelaDuranteEspera tela;
    // The hook holds the cloud's answer for 2000 ms, four times the longest pause the window is
    // allowed.
    nuvem.segurar = [&tela] { tela.segurar(2000); };
    // The group's service as the program binds it, its cloud side speaking HTTP.
    auto servico = std::make_shared<ProdGrupoService>(std::make_shared<ProdGrupoRepositoryLocal>(), std::make_shared<GrupoSincService>());
    setCloud(true);
    // The service with the HTTP side goes in as the page's second argument, so this page works
    // with it and not with the one the module binds.
    nav_->push(QStringLiteral("/produto/buscar_subgrupo"), QVariantList{QVariant::fromValue(geral()), QVariant::fromValue(servico)});
    auto *s = pagina<ProdSubgrupoListagemPage>();
    ASSERT_TRUE(s);
    ASSERT_TRUE(esperar([&] { return s->lista()->bodyState() == DefaultList::BodyState::rows; }));
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        QTest::keyClicks(d->findChild<QLineEdit *>(), QStringLiteral("Doces"));
        // Marked after the typing and right before the confirming click, so the time spent on the
        // keys is not counted as waiting.
        tela.marcar();
        clicar(d, QStringLiteral("Btn Confirmar"));
    });
    clicar(s, QStringLiteral("Btn add"));
    ASSERT_TRUE(esperar([&] { return s->lista()->shownRecords().size() == 2; }));
    EXPECT_EQ(tela.retidos.load(), 1) << "the group went to the cloud";
    EXPECT_EQ(tela.girou.load(), 1) << "the window's loop stood still while the cloud held the request";
    // A loop blocked by the request would show a pause near the 2000 ms hold and go far past this
    // limit.
    EXPECT_LE(tela.maiorPausaMs(), espera(500));
    // A negative time means that no progress appeared. It is checked on its own because it would
    // pass the upper limit below.
    EXPECT_GE(tela.msAteProgresso(), 0) << "no progress painted";
    EXPECT_LE(tela.msAteProgresso(), espera(200));
    // Progress indicators must not pile up, for instance one from the dialog and another from the
    // page.
    EXPECT_EQ(tela.progressosJuntos(), 1);
    EXPECT_TRUE(geral().prodSubgruposDisplay().contains(QStringLiteral("Doces")));
}

TEST_F(ProdGrupo, ListSearchMatchesDescriptionOrWholeSubgroup) {
    auto service = modular::Modular::get<ProdGrupoService>();
    ProdGrupoDto b;
    b.descricao = QStringLiteral("Bebidas Frias");
    for (const char *d : {"Cervejas", "Sucos Naturais"}) {
        ProdSubgrupoDto s;
        s.descricao = QString::fromUtf8(d);
        b.prodSubgrupos.push_back(s);
    }
    service->saveOrUpdate(b);
    ProdGrupoController c(service);
    // Fetched once; each case filters the same records, so the cases do not depend on each other.
    Records all = c.fetch();
    // The typed text is taken word by word: a word may be part of the description but must equal a
    // whole subgroup. "cervejas" matches and "cerv" does not. "sucos naturais" fails because
    // neither word alone equals "Sucos Naturais". "frias cervejas" finds one word in the
    // description and the other as a subgroup. An empty text keeps every group.
    struct Caso {
        const char *texto;
        QStringList esperado;
    } casos[] = {{"bebidas", {"Bebidas Frias"}}, {"cervejas", {"Bebidas Frias"}}, {"cerv", {}},
                 {"sucos naturais", {}}, {"frias cervejas", {"Bebidas Frias"}}, {"", {"Bebidas Frias", "Geral"}}};
    for (const auto &cs : casos) {
        QStringList got;
        for (const auto &r : c.where(all, QString::fromUtf8(cs.texto))) got << ProdGrupoListagemPage::item(r).title;
        EXPECT_EQ(got, cs.esperado) << cs.texto;
    }
}

// The filter's group and subgroup fields open the real pages and take the
// tapped records.
TEST_F(ProdGrupo, FilterFieldsChooseThroughTheRealPages) {
    ProdutoBuscaWidgetController c(modular::Modular::get<ProdGrupoService>());
    std::shared_ptr<ProdGrupoStore> grupo;
    std::shared_ptr<ProdSubgrupoStore> subgrupo;
    // The callback runs when a row is tapped on the page this call opens, so grupo is still null
    // until the tap below.
    c.selecionarGrupo([&](auto g) { grupo = g; });
    auto *l = pagina<ProdGrupoListagemPage>();
    ASSERT_TRUE(l && esperar([&] { return l->lista()->bodyState() == DefaultList::BodyState::rows; }));
    l->lista()->tapRow(0);
    ASSERT_TRUE(grupo);
    EXPECT_EQ(grupo->descricao.value(), "Geral");
    // Comes after the group has been chosen, as a user would fill in the two fields.
    c.selecionarSubgrupo([&](auto s) { subgrupo = s; });
    auto *s = pagina<ProdSubgrupoListagemPage>();
    ASSERT_TRUE(s && esperar([&] { return s->lista()->bodyState() == DefaultList::BodyState::rows; }));
    s->lista()->tapRow(0);
    ASSERT_TRUE(subgrupo);
    EXPECT_EQ(subgrupo->descricao.value(), "Geral");
    // Compares pointers: the controller keeps the same store object that it hands to the callback,
    // not an equal copy.
    EXPECT_EQ(c.subgrupo.value(), subgrupo);
}
