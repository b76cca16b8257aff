// A new shop's first run through the real root module: presentation page,
// company form, first operator, home page; then restarts to the login.
#include "app/app_controller.h"
#include "app/app_widget.h"
#include "app/main.h"
#include "app/modules/administrativo/dados_empresa/pages/dados_empresa_page.h"
#include "app/modules/cliente/pages/cliente_busca/cliente_busca_page.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem/pdv_listagem_page.h"
#include "app/modules/produto/services/prod_complemento_item_service.h"
#include "platform/modular/modular.h"
#include "app/modules/administrativo/operadores/pages/operador_cadastro_page.h"
#include "app/modules/administrativo/operadores/submodules/login/login_page.h"
#include "app/modules/primeiros_passos/submodules/apresentacao_aplicativo/apresentacao_aplicativo_module.h"
#include "app/shared/components/buscas_widgets/busca_widget.h"
#include "app/shared/components/endereco/endereco_controller.h"
#include "app/shared/components/endereco/endereco_widget.h"
#include "app/shared/components/form/contato_fields.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/form/senha_fields.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/utils/restart_app_utils.h"
#include "libs/sondril/src/coleta_dados.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/primeiros_passos/ui_helpers.h"
#include "tests/support/temp_dir.h"
#include "tests/support/guardado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace ui_teste;

namespace {

// Walks one shop through its first run in a single long test, each step working on what the one
// before left in the file and on the screen. The helpers act as a user would, by key strokes and
// mouse clicks, and paginaEm() ties the steps together: it waits for a path and returns the page
// there, or null when the path never comes or the page is of another type. Restarts keep the same
// window and file, so the later steps show what was really stored. A local HTTP server collects
// the usage events, which are counted after each kind of login.
template <class P>
P *paginaEm(Guardado<AppWidget> app, const QString &rota) {
    if (!waitFor([&] { return app->navigator().currentPath() == rota; })) return nullptr;
    return qobject_cast<P *>(app->navigator().currentPage());
}

// Sends real key strokes to the focused field, so its input formatting runs as for a user. The
// text is added to what the field already holds.
void digitar(FormTextField *f, const QString &texto) {
    f->edit()->setFocus();
    QTest::keyClicks(f->edit(), texto);
}

// Clicks the centre through the mouse, which also works for a widget that is not a button and has
// no click() of its own.
void clicar(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

// The name in the dashboard's operator strip, once the page has started.
QString operadorNoDashboard(QWidget *page) {
    // A missing page or button gives an empty text rather than a failure, so the function can be
    // polled while the dashboard is still being built.
    auto *b = page ? page->findChild<QPushButton *>(QStringLiteral("btnOperador")) : nullptr;
    return b ? b->text() : QString();
}

}  // namespace

// The usage events that reached the analytics service under the given name.
static int eventosAnalytics(FakeHttpServer &analytics, const char *evento) {
    // Events are sent in the background: counting before the pending ones end could miss the
    // latest.
    sondril::Api::waitForPendingForTesting();
    int n = 0;
    for (const auto &r : analytics.requests()) {
        // Parsing without exceptions turns a body that is not JSON into a discarded value, which
        // is no object and is therefore not counted.
        const auto corpo = nlohmann::ordered_json::parse(r.body, nullptr, false);
        if (corpo.is_object() && corpo.value("evento", std::string()) == evento) ++n;
    }
    return n;
}

TEST(PrimeiroUso, DaApresentacaoAoLoginComSenhaLembrada) {
    // Declared first and so destroyed last: the folder outlives the window and the server.
    ScopedBaseDir base;
    // Usage events go to a local analytics service: one "Login" per login.
    FakeHttpServer analytics;
    // The path is a pattern: one handler answers both the usage events and the error reports.
    analytics.Post("/Main/(Inserir|Erro)", [](const httplib::Request &, httplib::Response &res) { res.status = 200; });
    analytics.start();
    os::InstallationSettings::setForTesting("ANALYTICS_API_URL", analytics.base());
    os::InstallationSettings::setForTesting("ANALYTICS_API_KEY", QString(64, 'f'));
    sondril::TestFlag::overrideForTesting(false);
    std::unique_ptr<QWidget> root(appMain({}));
    // A view of the same object; root keeps the ownership, so app must not be used after root is
    // reset.
    const Guardado app = dynamic_cast<AppWidget *>(root.get());
    ASSERT_NE(app, nullptr);
    root->resize(1280, 800);
    root->show();

    // An empty base folder: no company, so the presentation page.
    auto *apresentacao = paginaEm<ApresentacaoAplicativoPage>(app, "/apresentacao_aplicativo/");
    ASSERT_NE(apresentacao, nullptr);
    EXPECT_EQ(app->navigator().routes().size(), 1u) << "the start page is replaced";
    screenshot(root.get(), "primeiro_uso_01_apresentacao");
    clicar(apresentacao->dadosEmpresaButton());

    auto *empresa = paginaEm<DadosEmpresaPage>(app, "/dados_empresa/");
    ASSERT_NE(empresa, nullptr);
    ASSERT_NE(empresa->campo("nome"), nullptr);
    // The path changes before the form is ready for input, so typing waits for the first field to
    // show.
    ASSERT_TRUE(waitFor([&] { return empresa->campo("nome")->isVisible(); }));
    empresa->ramo(EnumRamosAtividade::varejoEmGeral)->click();
    digitar(empresa->campo("razaoSocial"), "Padaria Pao Quente Ltda");
    digitar(empresa->campo("nome"), "Padaria Pao Quente");
    digitar(empresa->campo("cpfCnpj"), "11222333000181");
    // Only digits were typed; the punctuation comes from the field.
    EXPECT_EQ(empresa->campo("cpfCnpj")->text(), "11.222.333/0001-81");
    // The postal-code look-up is a remote service: the test fills the address itself.
    empresa->endereco()->cep()->edit()->setTextSilently("01001-000");
    digitar(empresa->endereco()->logradouro(), "Praca da Se");
    digitar(empresa->endereco()->numero(), "100");
    digitar(empresa->endereco()->bairro(), "Centro");
    const auto cidades = CidadeTableService().getByFilters("São Paulo", "SP");
    ASSERT_FALSE(cidades.empty());
    auto cidade = CidadeStore::fromDto(cidades.front());
    // The city is set twice, in the search field that shows it and in the address the form saves,
    // because the test does not choose it through the search.
    empresa->endereco()->cidadeBusca().set(cidade);
    empresa->controller().empresa.endereco->setCidade(cidade);
    screenshot(root.get(), "primeiro_uso_02_dados_empresa");
    auto *continuar = empresa->findChild<QWidget *>("btn salvar bottom");
    ASSERT_NE(continuar, nullptr);
    clicar(continuar);

    auto *operador = paginaEm<OperadorCadastroPage>(app, "/operador/primeiros_passos");
    ASSERT_NE(operador, nullptr);
    ASSERT_TRUE(waitFor([&] { return operador->nome()->isVisible(); }));
    EXPECT_FALSE(operador->nome()->isEnabled()) << "the fields wait for the switch";
    // The switch enables the fields, so it has to come before the typing.
    operador->habilitarControle()->click();
    digitar(operador->nome(), "Maria Souza");
    digitar(operador->login(), "maria");
    digitar(operador->senha(), "1234");
    digitar(operador->confirmacao(), "1234");
    screenshot(root.get(), "primeiro_uso_03_operador");
    clicar(operador->findChild<QWidget *>("btn salvar bottom"));

    ASSERT_TRUE(waitFor([&] { return app->navigator().currentPath() == "/dashboard/"; }));
    EXPECT_EQ(app->navigator().routes().size(), 1u);
    EXPECT_TRUE(waitFor([&] { return operadorNoDashboard(app->navigator().currentPage()) == "Maria Souza"; }));
    screenshot(root.get(), "primeiro_uso_04_dashboard");
    ASSERT_TRUE(app->controller()->dadosEmpresa.value().has_value());
    // Stored as bare digits, without the punctuation the form showed.
    EXPECT_EQ(app->controller()->dadosEmpresa.value()->cpfCnpj, "11222333000181");

    // A restart: the login, the operator preselected, the password to type.
    RestartAppUtils::restart();
    auto *login = paginaEm<LoginPage>(app, "/operador/login");
    ASSERT_NE(login, nullptr);
    // The list of users is filled after the page opens, so its selection is read only once the
    // single operator is in it.
    ASSERT_TRUE(waitFor([&] { return login->usuarios()->count() == 1; }));
    EXPECT_EQ(login->usuarios()->currentText(), "maria");
    // True here because no password is remembered yet; after the login that remembers it, the same
    // value is expected to be false.
    EXPECT_TRUE(login->controller().usarNovaConta.value());
    EXPECT_TRUE(login->lembrarSenha()->isVisible());
    EXPECT_TRUE(login->layoutGrande());
    screenshot(root.get(), "primeiro_uso_05_login_1280");

    digitar(login->senha(), "errada");
    // The watcher has to be waiting before the click that brings up the dialog.
    auto erro = fecharProximoErro();
    clicar(login->entrar());
    ASSERT_TRUE(waitFor([&] { return !erro->isEmpty(); }));
    EXPECT_EQ(*erro, "Usuário não encontrado com este login e senha.");
    EXPECT_EQ(app->navigator().currentPath(), "/operador/login");
    EXPECT_EQ(eventosAnalytics(analytics, "Login"), 0) << "a wrong password is no login";

    root->resize(800, 800);
    ASSERT_TRUE(waitFor([&] { return !login->layoutGrande(); }));
    // In the narrow layout the card takes the window's width less 32 pixels: 768 of 800.
    EXPECT_EQ(login->card()->width(), 800 - 32);
    screenshot(root.get(), "primeiro_uso_06_login_800");

    // The wrong password is still in the field, and typing would add to it.
    login->senha()->edit()->clear();
    digitar(login->senha(), "1234");
    login->lembrarSenha()->click();
    // Logs in with the Return key; the button is used for the wrong password and for the
    // remembered one.
    QTest::keyClick(login->senha()->edit(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return app->navigator().currentPath() == "/dashboard/"; }));
    EXPECT_EQ(app->controller()->operador.value()->login, "maria");
    EXPECT_EQ(eventosAnalytics(analytics, "Login"), 1);

    // Remembered: after a restart "Entrar" alone logs in.
    RestartAppUtils::restart();
    login = paginaEm<LoginPage>(app, "/operador/login");
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(waitFor([&] { return login->usuarios()->count() == 1; }));
    EXPECT_FALSE(login->controller().usarNovaConta.value());
    EXPECT_TRUE(login->esquecerSenha()->isVisible());
    // Eight asterisks for a password of four characters: the field shows a fixed mask, not the
    // password or its length.
    EXPECT_EQ(login->senha()->edit()->text(), "********");
    screenshot(root.get(), "primeiro_uso_07_login_lembrado");
    clicar(login->entrar());
    ASSERT_TRUE(waitFor([&] { return app->navigator().currentPath() == "/dashboard/"; }));
    EXPECT_TRUE(waitFor([&] { return operadorNoDashboard(app->navigator().currentPage()) == "Maria Souza"; }));
    // One login with the password typed and one with it remembered; the refused attempt added
    // none.
    EXPECT_EQ(eventosAnalytics(analytics, "Login"), 2);

    // The customer picker the counter opens is there.
    app->navigator().push(QStringLiteral("/cliente/buscar"));
    ASSERT_TRUE(waitFor([&] { return app->navigator().currentPath() == "/cliente/buscar"; }));
    EXPECT_NE(dynamic_cast<ClienteBuscaPage *>(app->navigator().currentPage()), nullptr);
    QTest::qWait(800);
    screenshot(root.get(), "primeiro_uso_08_cliente_buscar");
    // The counter's sales list opens over the root's and the counter's services.
    app->navigator().push(QStringLiteral("/pdv/buscar/"));
    // Recognised by the type of the page, since the path alone would not show that its services
    // could be resolved.
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<PdvListagemPage *>(app->navigator().currentPage()) != nullptr; }));
    QTest::qWait(500);
    screenshot(root.get(), "primeiro_uso_09_vendas");
    // The counter's complement dialog saves new complement items through the root.
    EXPECT_NE(modular::Modular::tryGet<IProdComplementoItemService>(), nullptr);
    // The window goes first, while the database and the services it uses are still there. Then the
    // connection is closed and the last events are awaited, and only after that are the flag and
    // the address of the local server taken back.
    root.reset();
    SQFLiteHelper::closeDb();
    sondril::Api::waitForPendingForTesting();
    sondril::TestFlag::overrideForTesting(std::nullopt);
    os::InstallationSettings::setForTesting("ANALYTICS_API_URL", std::nullopt);
    os::InstallationSettings::setForTesting("ANALYTICS_API_KEY", std::nullopt);
}
