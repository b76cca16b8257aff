/*
 * Drives the group picker page from the way it is opened to the answer it gives back. Each test
 * passes a GrupoSelecionarDto with the route, reads the rows and their ticks from the list, and
 * calls salvar(), whose answer reaches resposta_ through the push callback. The module mounted
 * here also carries the two save hooks, which a test sets before it opens the page. One test
 * covers preselected, ignored and deleted groups together with the search, the other the hooks.
 */
#include "app/modules/produto/components/lista_selecionavel.h"
#include "app/modules/produto/submodules/prod_grupo/prod_grupo_selecionar.h"
#include "app/shared/components/app_bar/search_bar_widget.h"
#include "telas_fixture.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {

// The stock count mounts the picker; here a module of the test does.
struct GrupoSelecionarModule : modular::Module {
    // Both hooks are read when the route builds the page, so a test has to set them before
    // abrir().
    GrupoSelecionarOnSave onSave;
    GrupoSelecionarOnValidate onValidate;
    void binds(modular::Binds &b) override {
        b.factory<ProdGrupoSelecionarController>(
            [](modular::Injector &i) { return std::make_shared<ProdGrupoSelecionarController>(i.get<ProdGrupoService>()); });
    }
    void routes(modular::RouteTable &r) override {
        // The route keeps a pointer to this module; the fixture's modulo_ holds the module alive
        // meanwhile.
        r.child(QStringLiteral("selecionar"), [this](const modular::RouteArgs &a) {
            return new ProdGrupoSelecionarPage(modular::Modular::get<ProdGrupoSelecionarController>(), a.data.value<GrupoSelecionarDto>(),
                                               onSave, onValidate);
        });
    }
};

class GrupoSelecionar : public TelasFixture {
public:
    // The same object is kept in modulo_, so a test can still set its hooks after SetUp.
    std::vector<std::pair<QString, std::shared_ptr<modular::Module>>> modulos() override { return {{"/balanco", modulo_}}; }
    void SetUp() override {
        TelasFixture::SetUp();
        auto service = modular::Modular::get<ProdGrupoService>();
        for (const char *d : {"Bebidas", "Doces", "Lanches", "Antigo"}) {
            ProdGrupoDto g;
            g.descricao = QString::fromUtf8(d);
            ProdSubgrupoDto s;
            s.descricao = QStringLiteral("Diversos");
            g.prodSubgrupos.push_back(s);
            // The saved record is kept, not the one built above, so that later preselections and
            // deletions refer to the stored group.
            grupos_[g.descricao.value()] = service->saveOrUpdate(g);
        }
        // "Antigo" is stored first and then deleted, which gives the tests a deleted group that
        // can still be preselected.
        service->deleteRecord(grupos_["Antigo"]);
    }
    static GrupoSelecionarStorePtr linha(const ProdGrupoDto &g) { return std::make_shared<GrupoSelecionarStore>(g); }
    ProdGrupoSelecionarPage *abrir(const GrupoSelecionarDto &dto) {
        // resposta_ stays invalid until the page answers, which is how a test tells a refused save
        // from a finished one.
        nav_->push("/balanco/selecionar", QVariant::fromValue(dto), [this](const QVariant &r) { resposta_ = r; });
        auto *p = pagina<ProdGrupoSelecionarPage>();
        EXPECT_TRUE(p && esperar([&] { return p->lista()->count() > 0; }));
        return p;
    }
    static QStringList linhas(Guardado<ProdGrupoSelecionarPage> p) {
        QStringList out;
        for (int i = 0; i < p->lista()->linhas(); ++i)
            out << p->lista()->texto(i + 1).section('\n', 0, 0) + (p->lista()->marcado(i) ? "*" : "");
        return out;
    }
    static QStringList nomes(const GruposSelecionar &l) {
        QStringList out;
        for (const auto &r : l) out << r->grupo.descricao.value_or(QString()) + (r->selecionado.value() ? "*" : "");
        return out;
    }
    std::shared_ptr<GrupoSelecionarModule> modulo_ = std::make_shared<GrupoSelecionarModule>();
    QMap<QString, ProdGrupoDto> grupos_;
    QVariant resposta_;
};

}  // namespace

TEST_F(GrupoSelecionar, DeletedPreselectedShownTickedIgnoredLeftOut) {
    GrupoSelecionarDto dto{.titulo = "Grupos"};
    dto.gruposSelecionados = {linha(grupos_["Antigo"]), linha(grupos_["Doces"]), linha(grupos_["Lanches"])};
    ProdGrupoDto inexistente;
    inexistente.fields.id = QStringLiteral("sumiu");
    // A preselected group whose id is not stored gets no row.
    dto.gruposSelecionados << linha(inexistente);
    dto.gruposIgnorados = {grupos_["Bebidas"], grupos_["Lanches"]};  // Lanches is also preselected: shown
    auto *p = abrir(dto);
    EXPECT_EQ(linhas(p), QStringList({"Antigo*", "Doces*", "Geral", "Lanches*"}));
    screenshot(host_.get(), QStringLiteral("grupo_selecionar"));

    // search narrows; "Selecionar todos" acts on the shown rows only
    p->findChild<QAbstractButton *>(QStringLiteral("Btn buscar"))->click();
    // "DÓ" finds "Doces": neither case nor accent counts in the search.
    QTest::keyClicks(p->findChild<SearchAppBar *>()->field(), QStringLiteral("DÓ"));
    ASSERT_EQ(linhas(p), QStringList({"Doces*"}));
    // untick all shown: a click on "Selecionar todos"'s box
    const QRect todos = p->lista()->retangulo(0);
    // 12 pixels in from the row's left edge, at half its height, lands on the box.
    QTest::mouseClick(p->lista()->viewport(), Qt::LeftButton, {}, QPoint(todos.left() + 12, todos.center().y()));
    EXPECT_EQ(linhas(p), QStringList({"Doces"}));
    p->salvar();
    ASSERT_TRUE(resposta_.canConvert<GruposSelecionar>());
    const auto r = resposta_.value<GruposSelecionar>();
    // Antigo and Lanches kept their ticks and are absent from the answer; Doces is there,
    // unticked, because its tick changed.
    EXPECT_EQ(nomes(r), QStringList({"Doces"}));
    EXPECT_TRUE(r.front()->modificado());
}

TEST_F(GrupoSelecionar, NoPreselectionTicksAllAndOnSaveFalseStays) {
    std::optional<bool> seguir = false;
    GruposSelecionar todos;
    // The hook reads seguir by reference, so the same open page gets false on the first save and
    // no value on the second. False keeps the page open without an answer; no value lets it
    // answer.
    modulo_->onSave = [&](const GruposSelecionar &) { return seguir; };
    modulo_->onValidate = [&](const GruposSelecionar &r, const GruposSelecionar &all) -> std::optional<GruposSelecionar> {
        // The second argument is copied out to show that the hook receives all four groups of the
        // list.
        todos = all;
        return r;
    };
    auto *p = abrir({.titulo = "Grupos"});
    EXPECT_EQ(linhas(p), QStringList({"Bebidas*", "Doces*", "Geral*", "Lanches*"}));
    p->salvar();
    EXPECT_FALSE(resposta_.isValid());
    seguir = std::nullopt;
    p->salvar();
    EXPECT_EQ(nomes(resposta_.value<GruposSelecionar>()).size(), 4);
    EXPECT_EQ(todos.size(), 4);
}
