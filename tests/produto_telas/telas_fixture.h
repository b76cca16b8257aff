#pragma once

// The product screens over a real database, mounted in a root of the test's
// own with the services the application's root binds.
#include "platform/modular/modular.h"
#include "tests/produto_telas/telas_raiz.h"
#include "tests/produto/produto_fixture.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QDir>
#include <QStackedWidget>
#include <QTest>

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
    static void screenshot(Guardado<QWidget> w, const QString &nome) {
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
