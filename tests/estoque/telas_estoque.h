/*
 * Mounts the manual-entry screens in a small application of its own, so tests can open pages,
 * type, click and read what is shown. RaizTeste supplies the services and the routes; TelasEstoque
 * puts a Navigator over a visible stacked widget and goes to "/" first. A test then opens a page
 * with abrir, finds widgets with achar and works them with clicar and digitar. Error dialogs are
 * met by fecharErro, armed before the action that raises them. After a dialog closes, reativar
 * makes the window active again.
 */
#pragma once

// The stock screens over a real database, mounted in a root of the test's own
// at "/teste_estoque"; the register pickers they open are test pages the test
// closes with a record.
#include "app/modules/estoque/submodules/entrada_manual/entrada_manual_module.h"
#include "app/modules/estoque/submodules/entrada_manual/pages/entrada_manual_busca_page.h"
#include "app/modules/estoque/submodules/entrada_manual/pages/entrada_manual_cadastro_page.h"
#include "app/modules/estoque/submodules/gerencia_custo/pages/gerencia_custo_dialogs.h"
#include "app/modules/estoque/submodules/gerencia_custo/pages/gerencia_custo_pages.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "platform/modular/modular.h"
#include "tests/components/dialog_driver.h"
#include "tests/estoque/estoque_fixture.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace telas_estoque {

// An empty page is enough: only the route has to exist, and the test supplies the record on
// closing it.
inline QWidget *paginaDeBusca(const modular::RouteArgs &) { return new QWidget; }

struct BuscaConfiguracoes : modular::Module {
    void routes(modular::RouteTable &r) override { r.child(QStringLiteral("fornecedor/buscar"), paginaDeBusca); }
};
struct BuscaSimples : modular::Module {
    void routes(modular::RouteTable &r) override { r.child(QStringLiteral("buscar"), paginaDeBusca); }
};
struct ModuloTeste : modular::Module {
    void routes(modular::RouteTable &r) override {
        r.module(QStringLiteral("/entrada_manual"), std::make_shared<EntradaManualModule>());
    }
};

struct RaizTeste : modular::Module {
    void binds(modular::Binds &b) override {
        b.lazySingleton<ProdUnidadeService>(
            [](modular::Injector &) { return std::make_shared<ProdUnidadeService>(std::make_shared<ProdUnidadeRepositoryLocal>()); });
        b.lazySingleton<ProdGrupoService>(
            [](modular::Injector &) { return std::make_shared<ProdGrupoService>(std::make_shared<ProdGrupoRepositoryLocal>()); });
        b.lazySingleton<ProdutoRepositoryLocal, IProdutoRepositoryLocal>();
        b.lazySingleton<ProdAjusteEstoqueRepositoryLocal, IProdAjusteEstoqueRepositoryLocal>();
        // The second constructor argument is null here, so these tests must stay off product paths
        // that need it.
        b.lazySingleton<ProdutoService, IProdutoService>([](modular::Injector &i) {
            return std::make_shared<ProdutoService>(i.get<ProdutoRepositoryLocal>(), nullptr,
                                                    std::make_shared<ProdComposicaoItemRepositoryLocal>());
        });
    }
    void routes(modular::RouteTable &r) override {
        // The blank first page gives navigate("/") somewhere to land before a screen is pushed.
        r.child(QStringLiteral("/"), [](const modular::RouteArgs &) { return new QWidget; });
        r.module(QStringLiteral("/configuracoes"), std::make_shared<BuscaConfiguracoes>());
        r.module(QStringLiteral("/prod_grupo"), std::make_shared<BuscaSimples>());
        r.module(QStringLiteral("/prod_unidade"), std::make_shared<BuscaSimples>());
        r.module(QStringLiteral("/teste_estoque"), std::make_shared<ModuloTeste>());
    }
};

class TelasEstoque : public EstoqueFixture {
public:
    void SetUp() override {
        EstoqueFixture::SetUp();
        ErrorDialog::setBeeper([] {});
        app_ = std::make_unique<modular::ModularApp>(std::make_shared<RaizTeste>());
        host_ = std::make_unique<QStackedWidget>();
        host_->resize(1100, 720);
        nav_ = std::make_unique<modular::Navigator>(host_.get(), app_->root(), modular::Modular::injector());
        nav_->navigate(QStringLiteral("/"));
        host_->show();
        QApplication::setActiveWindow(host_.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(host_.get()));
    }
    void TearDown() override {
        // The navigator works on the raw host_ pointer and the app's root, so it goes first; the
        // base fixture is torn down last.
        nav_.reset();
        host_.reset();
        app_.reset();
        EstoqueFixture::TearDown();
    }

    // The window active again after a dialog closed (the offscreen platform
    // leaves no window active then).
    void reativar() {
        QApplication::setActiveWindow(host_.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(host_.get()));
    }
    template <class W>
    W *pagina() {
        // Null when the current page is of another type; abrir relies on this while it waits.
        return dynamic_cast<W *>(nav_->currentPage());
    }
    template <class W>
    W *abrir(const QString &rota, const QVariant &args = {}) {
        nav_->push(QStringLiteral("/teste_estoque/entrada_manual/") + rota, args);
        W *p = nullptr;
        // Waits up to qWaitFor's default of five seconds; if the page does not come, the check
        // fails and the caller gets null.
        EXPECT_TRUE(QTest::qWaitFor([&] { return (p = pagina<W>()) != nullptr; }));
        return p;
    }

    // Saves the widget's picture under the build folder, to look at.
    static QString screenshot(Guardado<QWidget> w, const QString &nome) {
        QTest::qWait(80);
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/");
        QDir().mkpath(dir);
        const QString arquivo = dir + nome + QStringLiteral(".png");
        w->grab().save(arquivo);
        return arquivo;
    }

    // Types the text as key presses; letters outside ASCII go with their text.
    static void digitar(QWidget *w, const QString &texto) {
        for (QChar c : texto) {
            // For ç the key code is that of Ç, 0xC7, since Qt numbers Latin-1 letter keys by their
            // upper-case code; the text sent remains ç.
            if (c.unicode() < 128) QTest::keyClick(w, char(c.unicode()));
            else QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        }
    }
    static void clicar(QWidget *w) {
        // A failed ASSERT leaves only this function, so the test goes on after a click on a
        // missing widget.
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    template <class T = QAbstractButton>
    static T *achar(QWidget *raiz, const QString &nome) {
        return raiz->findChild<T *>(nome);
    }
    // The texts of every label under w, joined.
    static QString textos(QWidget *w) {
        QStringList out;
        // isVisibleTo judges against w, so labels count even while w itself is not on screen, and
        // those hidden inside it are left out.
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->isVisibleTo(w)) out << l->text();
        return out.join(QLatin1Char('|'));
    }
    // The message of the next error dialog, which is then closed. A progress
    // dialog shown before it on a slow machine is passed over.
    static void fecharErro(QString *mensagem, const Guardado<QWidget> abaixo = nullptr) {
        auto *timer = new QTimer;
        timer->setInterval(5);
        auto inicio = std::make_shared<QElapsedTimer>();
        inicio->start();
        QObject::connect(timer, &QTimer::timeout, [timer, mensagem, abaixo, inicio] {
            QWidget *modal = QApplication::activeModalWidget();
            QLabel *l = modal && modal != abaixo && modal->isVisible()
                            ? modal->findChild<QLabel *>(QStringLiteral("error message"))
                            : nullptr;
            // Polls every 5 ms until a modal shows an "error message" label; after 20 seconds it
            // gives up and leaves mensagem untouched.
            if (!l && inicio->elapsed() < 20000) return;
            // Stopped before the key press, so events handled while the dialog closes cannot fire
            // it again.
            timer->stop();
            timer->deleteLater();
            if (!l) return;
            *mensagem = l->text();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        timer->start();
    }

    std::unique_ptr<modular::ModularApp> app_;
    std::unique_ptr<QStackedWidget> host_;
    std::unique_ptr<modular::Navigator> nav_;
};

}  // namespace telas_estoque
