#pragma once

// The program's own root module over the shop's database file, in a window
// narrower than a large screen (so the reports put their filters in a
// drawer), started up to its dashboard. A test seeds the shop in semear().
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/produto/pages/busca/produto_busca_page.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/list/default_list.h"
#include "app/shared/utils/encrypt.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/modular/navigator.h"
#include "platform/os/installation_settings.h"
#include "tests/support/janela.h"
#include "tests/relatorios/relatorios_fixture.h"
#include "tests/support/ambiente_programa.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/guardado.h"

#include <QDir>

namespace relatorios_teste {

class NoPrograma : public ::testing::Test {
protected:
    void SetUp() override {
        ambiente_ = std::make_unique<AmbienteDoPrograma>();
        loja_ = std::make_unique<Loja>();
        semear();
        erros_ = std::make_unique<FechaDialogosDeErro>();
        widget_ = std::make_unique<AppWidget>([] { return std::make_shared<AppModule>(); });
        widget_->resize(900, 700);
        widget_->show();
        widget_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget_.get()));
        ASSERT_TRUE(esperar([&] { return nav().currentPath() == QLatin1String("/dashboard/"); }, 60000))
            << nav().currentPath().toStdString();
    }
    void TearDown() override {
        erros_.reset();
        widget_.reset();
        loja_.reset();
        ambiente_.reset();
    }
    virtual void semear() {}

    modular::Navigator &nav() { return widget_->navigator(); }
    QWidget *janela() { return widget_->window(); }
    // The page of that class the navigator shows, once it is on screen.
    template <class P>
    P *pagina() {
        P *p = nullptr;
        esperar([&] {
            QWidget *atual = nav().currentPage();
            p = atual ? (qobject_cast<P *>(atual) ? qobject_cast<P *>(atual) : atual->findChild<P *>()) : nullptr;
            return p && p->isVisible();
        });
        return p;
    }
    // A dashboard widget by name, once the dashboard shows it (its taps are
    // guarded for 400 ms after the last one).
    QWidget *doDashboard(const QString &nome) {
        Guardado<QWidget> w = nullptr;
        esperar([&] {
            QWidget *p = nav().currentPath() == QLatin1String("/dashboard/") ? nav().currentPage() : nullptr;
            w = p ? p->findChild<QWidget *>(nome) : nullptr;
            return w && w->isVisible();
        });
        QTest::qWait(450);
        return w;
    }
    // Back with Esc, page by page, to the dashboard.
    void voltarAoDashboard() {
        for (int i = 0; i < 6 && nav().currentPath() != QLatin1String("/dashboard/"); ++i) {
            const QString antes = nav().currentPath();
            pela_janela::tecla(janela(), Qt::Key_Escape);
            esperar([&] { return nav().currentPath() != antes; }, 5000);
        }
        ASSERT_EQ(nav().currentPath(), QStringLiteral("/dashboard/"));
    }
    // The product list now on screen, once it shows its rows; null when it does not.
    ProdutoBuscaPage *listaDeProdutos() {
        Guardado<ProdutoBuscaPage> produtos = nullptr;
        const bool aberta = esperar([&] {
            produtos = dynamic_cast<ProdutoBuscaPage *>(nav().currentPage());
            return produtos && produtos->isVisible() && produtos->lista()->bodyState() == DefaultList::BodyState::rows;
        });
        return aberta ? produtos : nullptr;
    }

    std::unique_ptr<AmbienteDoPrograma> ambiente_;
    std::unique_ptr<Loja> loja_;
    std::unique_ptr<FechaDialogosDeErro> erros_;
    std::unique_ptr<AppWidget> widget_;
};

}  // namespace relatorios_teste
