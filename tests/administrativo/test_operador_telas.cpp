// The operator list and deleting from the registration form, over a real
// database file.
#include "app/modules/administrativo/operadores/pages/operador_busca_page.h"
#include "app/modules/administrativo/operadores/pages/operador_cadastro_page.h"
#include "app/modules/administrativo/operadores/services/operador_service.h"
#include "app/modules/app_config/services/app_config_service.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "tests/administrativo/administrativo_fixture.h"
#include "tests/components/dialog_driver.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

class OperadorTelas : public AdministrativoFixture {
public:
    void SetUp() override {
        AdministrativoFixture::SetUp();
        ErrorDialog::setBeeper([] {});
        // João has to be saved first: the database refuses a first operator who is not an
        // administrator.
        joao = salvar("João Silva", "joao", EnumFuncaoOperador::admin);
        maria = salvar("Maria Souza", "maria", EnumFuncaoOperador::caixa);
        joana = salvar("Joana Sá", "joana", EnumFuncaoOperador::atendente);
    }
    void TearDown() override {
        ErrorDialog::setBeeper({});
        AdministrativoFixture::TearDown();
    }
    OperadorDto salvar(const char *nome, const char *login, EnumFuncaoOperador f) {
        return service->saveOrUpdate(OperadorDto(std::nullopt, QString::fromUtf8(nome), QString::fromUtf8(login),
                                                 QStringLiteral("1234"), f));
    }
    static QStringList nomes(const Records &l) {
        QStringList out;
        // The cast is to a reference, so a record of another type throws and fails the test
        // instead of yielding a null pointer.
        for (const auto &r : l) out << dynamic_cast<const OperadorDto &>(*r).nome;
        return out;
    }
    std::shared_ptr<OperadorService> service = std::make_shared<OperadorService>();
    std::shared_ptr<AppConfigService> appConfig = std::make_shared<AppConfigService>();
    OperadorDto joao, maria, joana;
};

TEST_F(OperadorTelas, ListShowsRolesTheLoggedTagAndSearchesByWords) {
    // The controller asks through the lambda, which reads this variable by reference. Resetting it
    // at the end therefore logs the operator out without a new controller.
    std::optional<QString> logado = joao.fields.id;
    OperadorBuscaController c(service, [&] { return logado; });
    const Records todos = c.fetch();
    EXPECT_EQ(nomes(todos), QStringList({"Joana Sá", "João Silva", "Maria Souza"}));
    QStringList linhas;
    for (const auto &r : todos) {
        const auto i = OperadorBuscaPage::item(r);
        // Title, role and tag are joined into one line, so the comparison also shows that the tag
        // is empty for everyone but João.
        linhas << i.title + " | " + i.subtitle + " | " + i.trailing;
    }
    EXPECT_EQ(linhas, QStringList({"Joana Sá | Atendente | ", "João Silva | Administrador | Logado", "Maria Souza | Caixa | "}));

    // Each typed word must begin some word of the name, ignoring case and accents: in "jo si",
    // Joana Sá matches "jo" but has nothing for "si". Blank input keeps the whole list, and one
    // unmatched word, as in "jo xx", rules a name out.
    struct Caso {
        const char *busca;
        QStringList esperados;
    } casos[] = {
        {"jo si", {"João Silva"}},    // first letters of a name and a surname
        {"joão", {"João Silva"}},     // typed with accents
        {"sa", {"Joana Sá"}},         // written with them
        {"  ", {"Joana Sá", "João Silva", "Maria Souza"}},
        {"jo xx", {}},
    };
    for (const auto &caso : casos) EXPECT_EQ(nomes(c.where(todos, QString::fromUtf8(caso.busca))), caso.esperados) << caso.busca;

    OperadorBuscaPage page(std::make_shared<OperadorBuscaController>(service, [&] { return logado; }), false);
    page.resize(420, 400);
    page.show();
    QTest::qWait(300);
    screenshot(&page, QStringLiteral("operador_lista"));

    logado.reset();
    for (const auto &r : c.fetch()) EXPECT_TRUE(OperadorBuscaPage::item(r).trailing.isEmpty());
}

TEST_F(OperadorTelas, DeletingOneselfAsksTwiceThenOpensTheLoginWhileAnAdministratorRemains) {
    // Without a second administrator João could not be deleted, since Maria and Joana stay active.
    salvar("Ana Lima", "ana", EnumFuncaoOperador::admin);
    // Names João as the current operator in the stored configuration, which is what makes this
    // deletion one of oneself. An existing configuration is reused and a default one serves if
    // there is none.
    AppConfigDto config = appConfig->getFirst().value_or(AppConfigDto{});
    config.idOperador = joao.fields.id;
    appConfig->saveOrUpdate(config);

    // Count the two ways out of the form, so the test can tell that one was taken once and the
    // other not at all.
    int login = 0, fechou = 0;
    std::vector<std::pair<QString, bool>> avisados;
    OperadorCadastroController::Servicos s;
    s.operador = service;
    s.appConfig = appConfig;
    s.onDataChanged = [&](const OperadorDto &o, bool deleted) { avisados.emplace_back(o.nome, deleted); };
    s.abrirLogin = [&] { ++login; };
    s.fechar = [&] { ++fechou; };
    auto controller = std::make_shared<OperadorCadastroController>(s);
    OperadorCadastroPage page(controller, joao, true, false);
    page.show();
    controller->load();

    QStringList perguntas;
    // The handlers are set before the click that opens each dialog, because the dialog may keep
    // control until it is closed. The inner one is therefore registered before the sheet's delete
    // button is pressed.
    testing_ui::whenModal([&](Guardado<QWidget> sheet) {
        perguntas << sheet->findChild<QLabel *>() ->text();
        testing_ui::whenModal([&](QWidget *d) {
            // The dialog has several labels, so the question is found by how it starts.
            for (auto *l : d->findChildren<QLabel *>())
                if (l->text().startsWith(QStringLiteral("Deseja realmente"))) perguntas << l->text();
            d->findChild<QAbstractButton *>(QStringLiteral("btn confirmar"))->click();
        }, sheet);
        sheet->findChild<QAbstractButton *>(QStringLiteral("btn deletar sheet"))->click();
    });
    page.findChild<QToolButton *>(QStringLiteral("Btn excluir"))->click();
    // Fatal, because perguntas[1] is read next.
    ASSERT_EQ(perguntas.size(), 2);
    EXPECT_EQ(perguntas[1], QStringLiteral("Deseja realmente deletar seu próprio usuário?"));
    EXPECT_FALSE(service->getById(joao.fields.id));
    EXPECT_EQ(login, 1);
    // After deleting oneself the login takes the form's place, so the form's own close call must
    // not be made as well.
    EXPECT_EQ(fechou, 0);
    EXPECT_EQ(avisados, (std::vector<std::pair<QString, bool>>{{QStringLiteral("João Silva"), true}}));
}

// No current operator is stored in this test, so Maria counts as somebody else. The onDataChanged
// callback is left unset, and the deletion has to work without it.
TEST_F(OperadorTelas, DeletingAnotherOperatorAsksOnceAndClosesThePage) {
    int login = 0, fechou = 0;
    OperadorCadastroController::Servicos s;
    s.operador = service;
    s.appConfig = appConfig;
    s.abrirLogin = [&] { ++login; };
    s.fechar = [&] { ++fechou; };
    auto controller = std::make_shared<OperadorCadastroController>(s);
    OperadorCadastroPage page(controller, maria, true, false);
    page.show();
    controller->load();
    int perguntas = 0;
    testing_ui::whenModal([&](QWidget *sheet) {
        ++perguntas;
        sheet->findChild<QAbstractButton *>(QStringLiteral("btn deletar sheet"))->click();
    });
    page.findChild<QToolButton *>(QStringLiteral("Btn excluir"))->click();
    // The sheet is the one question asked; the extra confirmation belongs to deleting oneself.
    EXPECT_EQ(perguntas, 1);
    EXPECT_FALSE(service->getById(maria.fields.id));
    // The outcome is the reverse of the previous test: the page closes once and no login opens.
    EXPECT_EQ(fechou, 1);
    EXPECT_EQ(login, 0);
}

}  // namespace
