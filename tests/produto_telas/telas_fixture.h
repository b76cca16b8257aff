#pragma once

// The product screens over a real database, mounted in a root of the test's
// own with the services the application's root binds.
#include "app/modules/produto/produto_module.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/modules/produto/services/produto_service.h"
#include "platform/modular/modular.h"
#include "tests/produto/produto_fixture.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QDir>
#include <QStackedWidget>
#include <QTest>

struct TelasRoot : modular::Module {
    std::vector<std::pair<QString, std::shared_ptr<modular::Module>>> modulos;
    void binds(modular::Binds &b) override {
        b.lazySingleton<ProdUnidadeService>(
            [](modular::Injector &) { return std::make_shared<ProdUnidadeService>(std::make_shared<ProdUnidadeRepositoryLocal>()); });
        b.lazySingleton<ProdGrupoService>(
            [](modular::Injector &) { return std::make_shared<ProdGrupoService>(std::make_shared<ProdGrupoRepositoryLocal>()); });
        b.lazySingleton<ProdFotoService>(
            [](modular::Injector &) { return std::make_shared<ProdFotoService>(std::make_shared<ProdFotoRepositoryLocal>()); });
        b.lazySingleton<ProdutoRepositoryLocal, IProdutoRepositoryLocal>();
        b.lazySingleton<ProdutoService, IProdutoService>([](modular::Injector &i) {
            return std::make_shared<ProdutoService>(i.get<ProdutoRepositoryLocal>(), nullptr,
                                                    std::make_shared<ProdComposicaoItemRepositoryLocal>());
        });
    }
    void routes(modular::RouteTable &r) override {
        r.child(QStringLiteral("/"), [](const modular::RouteArgs &) { return new QWidget; });
        for (auto &[path, m] : modulos) r.module(path, m);
    }
};

class TelasFixture : public ProdutoFixture {
public:
    void SetUp() override {
        ProdutoFixture::SetUp();
        auto root = std::make_shared<TelasRoot>();
        root->modulos = modulos();
        app_ = std::make_unique<modular::ModularApp>(root);
        host_ = std::make_unique<QStackedWidget>();
        host_->resize(420, 640);
        nav_ = std::make_unique<modular::Navigator>(host_.get(), app_->root(), modular::Modular::injector());
        nav_->navigate("/");
        host_->show();
    }
    void TearDown() override {
        nav_.reset();
        host_.reset();
        app_.reset();
        ProdutoFixture::TearDown();
    }
    virtual std::vector<std::pair<QString, std::shared_ptr<modular::Module>>> modulos() {
        return {{QStringLiteral("/produto"), std::make_shared<ProdutoModule>()}};
    }

    template <class W>
    W *pagina() {
        return dynamic_cast<W *>(nav_->currentPage());
    }
    // Saves the widget's picture under the build folder for a look.
    static void screenshot(QWidget *w, const QString &nome) {
        QTest::qWait(50);  // let pending layouts and paints run
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/");
        QDir().mkpath(dir);
        w->grab().save(dir + nome + QStringLiteral(".png"));
    }
    // A small single-colour PNG (a product photo).
    static QByteArray png(const QColor &cor) {
        QImage img(64, 64, QImage::Format_RGB32);
        img.fill(cor);
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        return b;
    }
    template <class P>
    static bool esperar(P pred, int ms = 5000) {
        return QTest::qWaitFor(pred, ms);
    }

    std::unique_ptr<modular::ModularApp> app_;
    std::unique_ptr<QStackedWidget> host_;
    std::unique_ptr<modular::Navigator> nav_;
};
