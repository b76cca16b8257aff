// "Ativar aplicativo" driven through its window against the fake iFood API:
// the user code shown and copied, the portal address opened, and the typed
// authorisation code exchanged for the pair the settings being edited receive.
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/components/ifood_ativacao_dialog.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/stores/configuracao_ifood_store.h"
#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood_credenciais.h"
#include "tests/support/ifood_falso.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/url_recorder.h"
#include "tests/support/guardado.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

// Drives the activation dialog through its own widgets while a fake iFood server answers the
// requests. SetUp points the client credentials at that server, and abrir() builds a dialog on the
// store the test later inspects. A test waits for the user code or the error label, because that
// answer arrives after the window is shown, and then clicks by object name. Messages the dialog
// would show are collected in erros, so their number and text can be checked. TearDown removes the
// dialog and lets pooled requests finish before the credentials change.
class IFoodAtivacao : public ::testing::Test {
protected:
    void SetUp() override {
        // The id and secret are taken from the fake itself, so its own check of the client passes.
        // The refusal case below relies on this by replacing the id with another one.
        os::InstallationSettings::setForTesting("IFOOD_CLIENT_ID", QString::fromStdString(ifood.clientId));
        os::InstallationSettings::setForTesting("IFOOD_CLIENT_SECRET", QString::fromStdString(ifood.clientSecret));
        ApiIFoodCredenciais::setInstance(ApiIFoodCredenciais(true));
    }
    void TearDown() override {
        // The dialog goes first, then the pool is drained, and the settings are cleared last. In
        // another order a request still running could read the credentials while they are being
        // replaced.
        dialog.reset();
        // The user-code request may still be on its way for a dialog already gone.
        QThreadPool::globalInstance()->waitForDone();
        ApiIFoodCredenciais::setInstance(std::nullopt);
        os::InstallationSettings::setForTesting("IFOOD_CLIENT_ID", std::nullopt);
        os::InstallationSettings::setForTesting("IFOOD_CLIENT_SECRET", std::nullopt);
    }
    // Assigning dialog destroys a previous one, while erros keeps its messages across openings.
    // The method returns void because ASSERT_TRUE leaves with a plain return.
    void abrir() {
        dialog = std::make_unique<IFoodAtivacaoDialog>(store);
        dialog->mostrarErro = [this](QWidget *, const QString &m) { erros << m; };
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    QPushButton *botao(const char *nome) { return dialog->findChild<QPushButton *>(QString::fromLatin1(nome)); }
    QLabel *rotulo(const char *nome) { return dialog->findChild<QLabel *>(QString::fromLatin1(nome)); }
    void clicar(const char *nome) {
        // A missing button ends this helper but not the calling test. Qt drops a mouse click on a
        // disabled button, which the test of refused addresses relies on.
        QPushButton *b = botao(nome);
        ASSERT_TRUE(b) << nome;
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    // Counts the requests to the token path alone, so the earlier request for the user code does
    // not disturb the totals of 0 and 2.
    size_t pedidosToken() {
        size_t n = 0;
        for (const auto &r : ifood.servidor().requests()) n += r.path == "/authentication/v1.0/oauth/token";
        return n;
    }

    // Members are destroyed in reverse order, so the server declared first outlives the store and
    // the dialog that use it.
    IFoodFalso ifood;
    std::shared_ptr<ConfiguracaoIFoodStore> store = ConfiguracaoIFoodStoreFactory::novo();
    std::unique_ptr<IFoodAtivacaoDialog> dialog;
    QStringList erros;
};

TEST_F(IFoodAtivacao, CodeShownCopiedAndExchangedForTheEditedSettings) {
    UrlRecorder urls;
    abrir();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rotulo("user code")->isVisible(); }, 10000));
    EXPECT_EQ(rotulo("user code")->text(), QString::fromStdString(ifood.userCode));
    EXPECT_FALSE(rotulo("erro codigo")->isVisible());

    clicar("btn copiar");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(ifood.userCode));

    // The address without its query on the button, opened whole.
    EXPECT_EQ(botao("btn link")->text(), QString::fromStdString(ifood.verificationUrl));
    clicar("btn link");
    ASSERT_EQ(urls.opened.size(), 1);
    // The button shows the bare address, but what is opened also carries the user code as the c
    // parameter.
    EXPECT_EQ(urls.opened.first().toString().toStdString(), ifood.verificationUrl + "?c=" + ifood.userCode);

    // The address arrives after the frame was laid out: it is shown whole.
    ASSERT_TRUE(QTest::qWaitFor([&] { return botao("btn link")->width() >= botao("btn link")->sizeHint().width(); }, 2000));
    const QImage shot = dialog->grab().toImage();
    shot.save(pastaDeSaida() + QStringLiteral("/ifood_ativacao.png"));
    // The user code is drawn in dark letters on the panel.
    const QRect areaCodigo = rotulo("user code")->geometry().translated(rotulo("user code")->parentWidget()->mapTo(dialog.get(), QPoint()));
    // The label's rectangle was moved from its parent's coordinates to the dialog's, which are
    // those of the screenshot. One row of pixels through its middle is scanned, and more than 20
    // with a gray level under 100 show that the letters are really drawn, which the label's text
    // alone cannot tell.
    int escuros = 0;
    for (int x = areaCodigo.left(); x < areaCodigo.right(); ++x)
        escuros += qGray(shot.pixel(x, areaCodigo.center().y())) < 100;
    EXPECT_GT(escuros, 20);

    // Nothing typed: refused before anything is sent.
    ASSERT_TRUE(botao("btn concluir")->isEnabled());
    clicar("btn concluir");
    EXPECT_EQ(erros, QStringList{QStringLiteral("Código de ativação não preenchido")});
    EXPECT_EQ(pedidosToken(), 0u);

    // A code iFood refuses: the dialog stays open with the same user code.
    const Guardado<QLineEdit> campo = dialog->codigo();
    QTest::keyClicks(campo, QStringLiteral("ERRADO"));
    clicar("btn concluir");
    // One message came from the empty field and the second from the refused code.
    ASSERT_EQ(erros.size(), 2);
    EXPECT_EQ(erros.last(), QStringLiteral("Código de autorização inválido."));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(rotulo("user code")->text(), QString::fromStdString(ifood.userCode));
    // A refused code must leave the store as it was, neither enabled nor holding a token.
    EXPECT_FALSE(store->habilitado.value());
    EXPECT_FALSE(store->accessToken.value());

    // keyClicks adds to what the field holds, so text left from the wrong code would spoil the
    // right one.
    campo->clear();
    QTest::keyClicks(campo, QString::fromStdString(ifood.codigoAutorizacao));
    clicar("btn concluir");
    EXPECT_EQ(erros.size(), 2);
    // There is no wait after the click: the exchange must be complete, the window closed and the
    // store filled by the time the click returns.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->answer(), QVariant(true));
    EXPECT_TRUE(store->habilitado.value());
    EXPECT_EQ(store->accessToken.value(), QString::fromStdString(ifood.accessToken()));
    EXPECT_EQ(store->refreshToken.value(), QString::fromStdString(ifood.refreshToken()));
    // The refused and the accepted code make two requests; the empty attempt sent none.
    EXPECT_EQ(pedidosToken(), 2u);
}

TEST_F(IFoodAtivacao, WithoutACodeNothingCanBeCopiedOpenedOrConcluded) {
    struct Caso {
        const char *nome;
        QString base;
        QString erro;
    };
    const Caso casos[] = {
        {"sem rede", QStringLiteral("https://127.0.0.1:%1").arg(closedPort()),
         QStringLiteral("Não foi possível se comunicar com o servidor.")},
        {"cliente recusado", QString(), QStringLiteral("O iFood recusou a requisição (código 400: requisição inválida).")},
    };
    for (const Caso &c : casos) {
        // An empty base selects the second kind of failure: the server is reachable but does not
        // know the client id. Otherwise the address is changed to a port where nothing listens.
        if (!c.base.isEmpty()) os::InstallationSettings::setForTesting("IFOOD_API_URL", c.base);
        else os::InstallationSettings::setForTesting("IFOOD_CLIENT_ID", QStringLiteral("outro"));
        abrir();
        ASSERT_TRUE(QTest::qWaitFor([&] { return rotulo("erro codigo")->isVisible(); }, 10000)) << c.nome;
        EXPECT_EQ(rotulo("erro codigo")->text(), c.erro) << c.nome;
        EXPECT_FALSE(rotulo("user code")->isVisible());
        EXPECT_FALSE(botao("btn copiar")->isEnabled());
        EXPECT_FALSE(botao("btn link")->isEnabled());
        EXPECT_FALSE(botao("btn concluir")->isEnabled());
        if (c.base.isEmpty()) dialog->grab().save(pastaDeSaida() + QStringLiteral("/ifood_ativacao_erro.png"));
        // Both settings are restored whichever one was changed, so that the next case starts with
        // a single fault.
        os::InstallationSettings::setForTesting("IFOOD_API_URL", ifood.base());
        os::InstallationSettings::setForTesting("IFOOD_CLIENT_ID", QString::fromStdString(ifood.clientId));
        dialog.reset();
    }
}

TEST_F(IFoodAtivacao, AnAddressThatIsNotHttpsIsNeverOpened) {
    // The recorder covers the refused schemes too. Without them an opening could pass unseen and
    // the empty list at the end would prove nothing.
    UrlRecorder urls({"http", "https", "file", "javascript"});
    for (const char *endereco : {"http://portal.ifood.test/code", "file:///etc/passwd", "javascript:alert(1)"}) {
        // The address comes with the user code's answer, so it has to be set before the dialog is
        // opened.
        ifood.verificationUrl = endereco;
        abrir();
        ASSERT_TRUE(QTest::qWaitFor([&] { return rotulo("user code")->isVisible(); }, 10000)) << endereco;
        EXPECT_FALSE(botao("btn link")->isEnabled()) << endereco;
        // The click on the disabled button must open nothing, while the code stays usable and the
        // activation can still be concluded.
        clicar("btn link");
        EXPECT_TRUE(botao("btn concluir")->isEnabled());
        dialog.reset();
    }
    EXPECT_TRUE(urls.opened.isEmpty());
}

}  // namespace
