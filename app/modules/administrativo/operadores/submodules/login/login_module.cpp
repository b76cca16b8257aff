#include "app/modules/administrativo/operadores/submodules/login/login_module.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/operadores/submodules/login/login_page.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QTimer>

void LoginModule::binds(modular::Binds &b) {
    b.lazySingleton<LoginService, ILoginService>();
    b.factory<LoginController>([](modular::Injector &i) {
        LoginController::Servicos s;
        s.login = i.get<ILoginService>();
        s.operador = i.get<IOperadorService>();
        s.appConfig = i.get<IAppConfigService>();
        s.app = i.tryGet<AppController>();
        std::weak_ptr<AppController> app = s.app;
        s.aposLogin = [app] {
            if (auto a = app.lock()) a->verificarServicoSincronizacao();
            // After the loading dialog has closed: the home screen replaces the history.
            QTimer::singleShot(0, [] { modular::Modular::to().navigate(QStringLiteral("/dashboard/")); });
        };
        return std::make_shared<LoginController>(std::move(s));
    });
}

void LoginModule::routes(modular::RouteTable &r) {
    r.child("/", [](const modular::RouteArgs &) {
        if (auto app = modular::Modular::tryGet<AppController>()) app->pararSincronizacao();
        return new LoginPage(modular::Modular::get<LoginController>());
    });
}
