/*
 * Runs the stock count pages in a real window, so a test can open a page by its route, click and
 * type, and answer the dialogs that come up. SetUp() builds the module tree, window and navigator
 * on top of the fixture's database, and TearDown() takes them apart before that database goes.
 * Dialogs are modal, so a test queues its answers with responder() before the action that opens
 * them. One timer matches the active dialog with the head of that queue; another reports dialogs
 * met while the queue is empty.
 */
#pragma once

// The stock count's screens over a real database, mounted by a root of the
// test's own at "/teste_estoque/balanco_estoque" with the services the
// program's root binds.
#include "app/modules/estoque/submodules/balanco_estoque/balanco_estoque_module.h"
#include "app/modules/estoque/submodules/balanco_estoque/pages/busca/balanco_estoque_busca_page.h"
#include "app/modules/estoque/submodules/balanco_estoque/pages/cadastro/balanco_estoque_cadastro_page.h"
#include "app/modules/estoque/submodules/balanco_estoque/pages/quebra/balanco_estoque_quebra_page.h"
#include "app/modules/estoque/submodules/balanco_estoque/pages/sem_contagem/balanco_estoque_sem_contagem_page.h"
#include "app/modules/produto/repositories/prod_composicao_item_repository_local.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "platform/modular/modular.h"
#include "tests/balanco_estoque/balanco_fixture.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace telas_balanco {

// Adds the middle part of the route, so that the pages end up under the prefix abrir() puts before
// each name.
struct Estoque : modular::Module {
    void routes(modular::RouteTable &r) override {
        r.module(QStringLiteral("/balanco_estoque"), std::make_shared<BalancoEstoqueModule>());
    }
};

struct Raiz : modular::Module {
    void binds(modular::Binds &b) override {
        b.lazySingleton<ProdGrupoService>(
            [](modular::Injector &) { return std::make_shared<ProdGrupoService>(std::make_shared<ProdGrupoRepositoryLocal>()); });
        // Also reachable by its concrete type, which is how the ProdutoService factory below asks
        // for it.
        b.lazySingleton<ProdutoRepositoryLocal, IProdutoRepositoryLocal>();
        b.lazySingleton<ProdAjusteEstoqueRepositoryLocal, IProdAjusteEstoqueRepositoryLocal>();
        b.lazySingleton<ProdutoService, IProdutoService>([](modular::Injector &i) {
            return std::make_shared<ProdutoService>(i.get<ProdutoRepositoryLocal>(), nullptr,
                                                    std::make_shared<ProdComposicaoItemRepositoryLocal>());
        });
    }
    void routes(modular::RouteTable &r) override {
        // A blank start page for SetUp() to navigate to, below whatever a test pushes.
        r.child(QStringLiteral("/"), [](const modular::RouteArgs &) { return new QWidget; });
        r.module(QStringLiteral("/teste_estoque"), std::make_shared<Estoque>());
    }
};

// One dialog met on the way: its texts, then the key that answers it.
struct Dialogo {
    // Matched with contains() against the joined labels, so part of one label is enough.
    QString texto;  // a text the dialog must show
    Qt::Key tecla = Qt::Key_Return;
};

class TelasBalanco : public BalancoFixture {
public:
    void SetUp() override {
        BalancoFixture::SetUp();
        ErrorDialog::setBeeper([] {});
        app_ = std::make_unique<modular::ModularApp>(std::make_shared<Raiz>());
        host_ = std::make_unique<QStackedWidget>();
        host_->resize(1100, 720);
        nav_ = std::make_unique<modular::Navigator>(host_.get(), app_->root(), modular::Modular::injector());
        nav_->navigate(QStringLiteral("/"));
        host_->show();
        QApplication::setActiveWindow(host_.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(host_.get()));
        // A dialog nobody expected fails the test instead of hanging it.
        vigia_ = std::make_unique<QTimer>();
        vigia_->setInterval(1500);
        QObject::connect(vigia_.get(), &QTimer::timeout, [this] {
            const Guardado<QWidget> modal = QApplication::activeModalWidget();
            // While answers are queued the other timer is in charge. Full-screen and loading
            // dialogs are modal too, but may stay open as long as they like.
            if (!modal || !roteiro_.empty() || modal->inherits("TelaCheiaDialog") || modal->inherits("LoadingDialog")) return;
            // The first sighting is just remembered. A dialog is reported when the next tick finds
            // it still there, so it has been up for at least 1.5 seconds.
            if (modal != suspeito_) {
                suspeito_ = modal;
                return;
            }
            ADD_FAILURE() << "unexpected dialog: " << textos(modal).toStdString();
            // Closes the dialog, so the call that opened it can return and the test can end.
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        vigia_->start();
    }
    // The timers and the navigator go before the window they work on, and the module tree goes
    // last. Objects waiting for deleteLater() are then destroyed while the database is still
    // there.
    void TearDown() override {
        vigia_.reset();
        EXPECT_TRUE(roteiro_.empty()) << "dialogs expected but never shown: " << roteiro_.size();
        roteiro_.clear();
        timer_.reset();
        nav_.reset();
        host_.reset();
        app_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BalancoFixture::TearDown();
    }

    // The window active again (the offscreen platform can leave none active).
    void reativar() {
        QApplication::setActiveWindow(host_.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(host_.get()));
    }
    template <class W>
    W *pagina() {
        return dynamic_cast<W *>(nav_->currentPage());
    }
    // Waits up to five seconds. On a timeout the test is marked as failed and null is returned, so
    // the caller still has to check before using the page.
    template <class W>
    W *esperarPagina() {
        W *p = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (p = pagina<W>()) != nullptr; }, 5000));
        return p;
    }
    // resultado_ is filled when the page hands back its result, not when this call returns.
    template <class W>
    W *abrir(const QString &rota, const QVariant &args = {}) {
        nav_->push(QStringLiteral("/teste_estoque/balanco_estoque/") + rota, args,
                   [this](const QVariant &r) { resultado_ = r; });
        return esperarPagina<W>();
    }

    // The dialogs to answer, in order, as they come up.
    void responder(std::vector<Dialogo> dialogos) {
        for (auto &d : dialogos) roteiro_.push_back(std::move(d));
        if (timer_) return;
        timer_ = std::make_unique<QTimer>();
        timer_->setInterval(10);
        QObject::connect(timer_.get(), &QTimer::timeout, [this] {
            const Guardado<QWidget> modal = QApplication::activeModalWidget();
            // A dialog that has been answered can remain active for a moment while it closes.
            // ultimo_ keeps it from using up the next answer, so two entries need two dialogs.
            if (roteiro_.empty() || !modal || !modal->isVisible() || modal == ultimo_) return;
            const QString t = textos(modal);
            // Just the head of the queue is compared. A dialog out of order is left unanswered,
            // and the leftover entries fail the test in TearDown().
            if (!t.contains(roteiro_.front().texto)) return;
            vistos_ << t;
            ultimo_ = modal;
            const Qt::Key tecla = roteiro_.front().tecla;
            // Removed before the key is sent, because the key may itself bring up the next dialog.
            roteiro_.erase(roteiro_.begin());
            QWidget *alvo = modal->focusWidget() ? modal->focusWidget() : modal.data();
            // Return on a focused button is sent to the dialog instead, which then applies its own
            // handling of that key.
            if (tecla == Qt::Key_Return && qobject_cast<QAbstractButton *>(alvo)) alvo = modal;
            QTest::keyClick(alvo, tecla);
        });
        timer_->start();
    }
    // Waits for the queue to empty and then for the last dialog to close. Each wait has its own
    // limit, so the total can reach twice ms.
    bool esperarRoteiro(int ms = 10000) {
        return QTest::qWaitFor([&] { return roteiro_.empty(); }, ms) && QTest::qWaitFor([] {
                   return QApplication::activeModalWidget() == nullptr;
               }, ms);
    }

    static QString textos(QWidget *w) {
        QStringList out;
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->isVisibleTo(w) && !l->text().isEmpty()) out << l->text();
        return out.join(QLatin1Char('|'));
    }
    // A null point means the centre. QPoint(0, 0) counts as null as well, so the very corner can't
    // be chosen.
    static void clicar(QWidget *w, QPoint onde = {}) {
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, onde.isNull() ? w->rect().center() : onde);
    }
    template <class T = QAbstractButton>
    static T *achar(QWidget *raiz, const QString &nome) {
        return raiz->findChild<T *>(nome);
    }
    // Saves the window's picture under the build folder, to look at.
    QString screenshot(const QString &nome) {
        QTest::qWait(100);
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/");
        QDir().mkpath(dir);
        const QString arquivo = dir + nome + QStringLiteral(".png");
        host_->grab().save(arquivo);
        return arquivo;
    }

    std::unique_ptr<modular::ModularApp> app_;
    std::unique_ptr<QStackedWidget> host_;
    std::unique_ptr<modular::Navigator> nav_;
    QVariant resultado_;
    std::vector<Dialogo> roteiro_;
    QStringList vistos_;
    // Becomes null when the dialog is deleted, so a new dialog at the same address isn't mistaken
    // for the old one.
    QPointer<QWidget> ultimo_;
    std::unique_ptr<QTimer> timer_;
    std::unique_ptr<QTimer> vigia_;
    QPointer<QWidget> suspeito_;
};

}  // namespace telas_balanco
