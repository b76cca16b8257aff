/*
 * Runs the program's start page in a real navigator and reports the path it leads to. iniciar()
 * builds the services, mounts the start module at "/" beside label pages, navigates there and
 * keeps the event loop running until the path changes or time runs out. The services work on the
 * process-wide database and iniciar() takes only the application state from the terminal, so the
 * caller must already have made that terminal current with usar().
 */
#pragma once

// The program's first screen over one terminal's file, the pages it leads to
// standing in as labels naming their path; an interrupted first cloud load is
// resumed through the given cloud-sync service.
#include "app/modules/administrativo/dados_empresa/services/dados_empresa_service.h"
#include "app/modules/administrativo/operadores/services/operador_service.h"
#include "app/modules/primeiros_passos/primeiros_passos_module.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"
#include "tests/sincronizacao/terminal_fixture.h"

#include <QLabel>
#include <QStackedWidget>

namespace inicio_programa {

inline QWidget *rotulo(const modular::RouteArgs &a) { return new QLabel(a.path); }

struct Paginas : modular::Module {
    void routes(modular::RouteTable &r) override {
        r.child("/", rotulo);
        r.child("login", rotulo);
    }
};

struct Raiz : modular::Module {
    std::shared_ptr<AppController> app;
    PrimeirosPassosController::Servicos servicos;
    Raiz(std::shared_ptr<AppController> a, PrimeirosPassosController::Servicos s) : app(std::move(a)), servicos(std::move(s)) {}
    // Binds the terminal's existing state, so the pages change the very object the test holds.
    void binds(modular::Binds &b) override { b.instance<AppController>(app); }
    void routes(modular::RouteTable &r) override {
        r.module("/apresentacao_aplicativo", std::make_shared<Paginas>());
        r.module("/dashboard", std::make_shared<Paginas>());
        r.module("/operador", std::make_shared<Paginas>());
        r.module("/", std::make_shared<PrimeirosPassosModule>(servicos));
    }
};

// Starts "/" and answers where the start went ("/" when it never left).
inline QString iniciar(Terminal &t, std::shared_ptr<IBaseCentralizadaService> baseCentralizada, int ms = 30000) {
    PrimeirosPassosController::Servicos s;
    s.dadosEmpresa = std::make_shared<DadosEmpresaService>();
    s.appConfig = std::make_shared<AppConfigService>();
    s.baseCentralizada = std::move(baseCentralizada);
    s.operador = std::make_shared<OperadorService>();
    // Cleaning, the NCM start and the pauses are replaced by empty functions, so the start runs
    // without those side effects or waits.
    s.limparTemporarios = [](const auto &) {};
    // Read from the stored configuration at the time of the call; the result is dereferenced, so a
    // first row must exist.
    s.serialHardware = [] { return AppConfigService().getFirst()->serialHardware; };
    s.iniciarNcm = [](const QString &) {};
    s.esperar = [](int) {};
    modular::ModularApp app(std::make_shared<Raiz>(t.app, s));
    // Declared before the navigator so that it outlives it when the function returns.
    QStackedWidget host;
    modular::Navigator nav(&host, app.root(), modular::Modular::injector());
    host.resize(1024, 700);
    host.show();
    nav.navigate(QStringLiteral("/"));
    // The outcome of the wait is ignored on purpose: on a time-out the path is still "/", which is
    // the answer for a start that never left.
    aguardar([&] { return nav.currentPath() != QLatin1String("/"); }, ms);
    return nav.currentPath();
}

}  // namespace inicio_programa
