#include "app/modules/administrativo/operadores/operador_module.h"

#include "app/app_controller.h"
#include "app/shared/repositories/base_repository_local.h"
#include "app/modules/administrativo/operadores/pages/operador_busca_page.h"
#include "app/modules/administrativo/operadores/pages/operador_cadastro_page.h"
#include "app/modules/administrativo/operadores/pages/recuperar_senha_page.h"
#include "app/modules/administrativo/operadores/submodules/login/login_module.h"
#include "platform/modular/modular.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/navigator.h"
#include "platform/modular/route_data.h"

#include <QVariantMap>

namespace {

bool podeSalvarComoCaixaOuAtendente(const QVariant &data) {
    return data.toMap().value(QStringLiteral("pode_salvar_usuario_como_caixa_ou_atendente")).toBool();
}

}  // namespace

void OperadorModule::binds(modular::Binds &b) {
    b.factory<RecuperarSenhaController>([](modular::Injector &i) {
        return std::make_shared<RecuperarSenhaController>(i.get<IOperadorService>(), std::make_shared<LoginService>(),
                                                          i.get<IAppConfigService>(), i.tryGet<AppController>());
    });
    b.lazySingleton<OperadorBuscaController>([](modular::Injector &i) {
        auto app = i.tryGet<AppController>();
        return std::make_shared<OperadorBuscaController>(i.get<IOperadorService>(), [app]() -> std::optional<QString> {
            if (!app || !app->operador.value()) return std::nullopt;
            return app->operador.value()->fields.id;
        });
    });
    b.factory<OperadorCadastroController>([](modular::Injector &i) {
        OperadorCadastroController::Servicos s;
        s.operador = i.get<IOperadorService>();
        s.appConfig = i.get<IAppConfigService>();
        s.app = i.tryGet<AppController>();
        auto lista = i.get<OperadorBuscaController>();
        s.onDataChanged = [lista](const OperadorDto &o, bool deleted) {
            lista->notifyOnDataChanged(std::make_shared<OperadorDto>(o), deleted);
        };
        s.abrirLogin = [] { modular::Modular::to().navigate(QStringLiteral("/operador/login/")); };
        s.irParaDashboard = [] { modular::Modular::to().navigate(QStringLiteral("/dashboard/")); };
        return std::make_shared<OperadorCadastroController>(std::move(s));
    });
}

void OperadorModule::routes(modular::RouteTable &r) {
    auto lista = [](bool selecao) {
        return [selecao](const modular::RouteArgs &) {
            return paginaComControlador<OperadorBuscaController>(
                [selecao](auto c) { return new OperadorBuscaPage(std::move(c), selecao); });
        };
    };
    r.child(QStringLiteral("/"), lista(false));
    r.child(QStringLiteral("buscar"), lista(true));
    r.child("adicionar", [](const modular::RouteArgs &a) {
        return new OperadorCadastroPage(modular::Modular::get<OperadorCadastroController>(), std::nullopt,
                                        podeSalvarComoCaixaOuAtendente(a.data), false);
    });
    r.child("primeiros_passos", [](const modular::RouteArgs &a) {
        return new OperadorCadastroPage(modular::Modular::get<OperadorCadastroController>(), std::nullopt,
                                        podeSalvarComoCaixaOuAtendente(a.data), true);
    });
    r.child("atualizar", [](const modular::RouteArgs &a) {
        const auto operador = modular::routeData<OperadorDto>(a.data.toMap().value(QStringLiteral("operador")));
        return new OperadorCadastroPage(modular::Modular::get<OperadorCadastroController>(), operador,
                                        podeSalvarComoCaixaOuAtendente(a.data), false);
    });
    // The password of the user the login found: without one there is nobody to reset it for.
    r.child("recuperar_senha", [](const modular::RouteArgs &a) {
        const auto operador = modular::routeData<OperadorDto>(a.data);
        if (!operador) throw ArgumentError("operador");
        return new RecuperarSenhaPage(modular::Modular::get<RecuperarSenhaController>(), *operador);
    });
    r.module("/login", std::make_shared<LoginModule>());
}
