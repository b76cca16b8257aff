/*
 * Mounts a small modular app whose root binds the very objects the fixture prepared, so a page and
 * the test work on the same notes. Its routes nest, which puts the pending notes at
 * /configuracoes/nota_fiscal_pendente, and a Navigator shows them in a 480 by 800 stacked widget.
 * The base fixture has to be set up before the app and torn down after it.
 */
#pragma once

// The pending-notes pages mounted as the settings mount them, over a real
// database and the local tax authority, in a window of their own.
#include "tests/nota_fiscal_pendente/pendentes_support.h"
#include "tests/support/pasta_saida.h"

#include "app/modules/nota_fiscal_pendente/nota_fiscal_pendente_module.h"
#include "app/modules/nota_fiscal_pendente/pages/nota_fiscal_pendente_page.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QLabel>
#include <QStackedWidget>

namespace telas_pendentes {

// A name used twice overwrites the earlier picture.
inline void foto(QWidget *w, const QString &nome) {
    w->grab().save(pastaDeSaida() + QStringLiteral("/") + nome + QStringLiteral(".png"));
}

// The text of the application-modal dialog on screen, answered with OK.
inline QString responderDialogo() {
    // Each label adds its text and a bar, so labels A and B give "A|B|". The text is read before
    // the dialog is closed, and stays empty if none appears within 60 seconds.
    QString texto;
    bool visto = false;
    testing_ui::whenModal([&](QWidget *m) {
        for (auto *l : m->findChildren<QLabel *>()) texto += l->text() + QStringLiteral("|");
        visto = true;
        if (auto *d = qobject_cast<DefaultDialog *>(m)) d->closeWith(true);
        else m->close();
    });
    testing_ui::waitFor([&] { return visto; }, 60000);
    return texto;
}

// Stands in for the invalid-NCM module, which has its own tests.
struct VerificacaoNcm : modular::Module {
    // A blank widget is enough for the route to have a page.
    void routes(modular::RouteTable &r) override {
        r.child(QStringLiteral("/"), [](const modular::RouteArgs &) { return new QWidget; });
    }
};

struct Configuracoes : modular::Module {
    void routes(modular::RouteTable &r) override {
        r.module(QStringLiteral("/nota_fiscal_pendente"), std::make_shared<NotaFiscalPendenteModule>());
        r.module(QStringLiteral("/ncm_produtos_invalidos"), std::make_shared<VerificacaoNcm>());
    }
};

class Telas : public PendentesFixture {
public:
    void SetUp() override {
        PendentesFixture::SetUp();
        // Keeps a bare pointer to the fixture, whose members must be filled by the time binds
        // reads them.
        struct Raiz : modular::Module {
            Telas *t;
            explicit Raiz(Telas *t) : t(t) {}
            void binds(modular::Binds &b) override {
                b.instance<NotaFiscalService, INotaFiscalService>(t->service);
                b.instance<NotaFiscalRepositoryLocal>(t->notas);
                b.instance<NfeConfigRepositoryLocal, INfeConfigRepositoryLocal>(t->configRepo);
                b.instance<FakeNFeBuilder, INotaFiscalVendaNFeBuilder>(t->builder);
            }
            void routes(modular::RouteTable &r) override {
                r.child(QStringLiteral("/"), [](const modular::RouteArgs &) { return new QWidget; });
                r.module(QStringLiteral("/configuracoes"), std::make_shared<Configuracoes>());
            }
        };
        // The navigator takes both the host and the app's root, so it is made last.
        app = std::make_unique<modular::ModularApp>(std::make_shared<Raiz>(this));
        host = std::make_unique<QStackedWidget>();
        host->resize(480, 800);
        nav = std::make_unique<modular::Navigator>(host.get(), app->root(), modular::Modular::injector());
        nav->navigate(QStringLiteral("/"));
        host->show();
    }
    // Taken down in reverse: the navigator before the host and app it was given, and all three
    // before the base fixture's objects they use.
    void TearDown() override {
        nav.reset();
        host.reset();
        app.reset();
        PendentesFixture::TearDown();
    }
    // Null when the current page is of another type, such as the blank start page.
    NotaFiscalPendentePage *pagina() { return qobject_cast<NotaFiscalPendentePage *>(nav->currentPage()); }

    std::unique_ptr<modular::ModularApp> app;
    std::unique_ptr<QStackedWidget> host;
    std::unique_ptr<modular::Navigator> nav;
};

}  // namespace telas_pendentes
