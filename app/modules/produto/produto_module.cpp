/*
 * Connects the product screens to their controllers and services. binds() registers how each
 * controller is built, routes() maps each path to a page, and the builders run later, when a
 * controller is requested or a path is opened. Route arguments arrive as a QVariant, so a route
 * that takes them unpacks them itself and decides whether a missing one gets a default or is an
 * error.
 */
#include "app/modules/produto/produto_module.h"

#include "app/modules/administrativo/ponto_impressao_config/ponto_impressao_config_module.h"

#include "app/modules/produto/components/produto_cadastro_simplificado_dialog.h"
#include "app/modules/produto/pages/busca/produto_busca_page.h"
#include "app/modules/produto/pages/busca/selecionar/produto_selecionar_page.h"
#include "app/modules/produto/pages/cadastro/produto_cadastro_page.h"
#include "app/app_controller.h"
#include "app/modules/administrativo/balanca_etiquetadora_config/services/config_balanca_etiquetadora_service.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "app/modules/produto/submodules/prod_grupo/prod_grupo_pages.h"
#include "app/shared/repositories/base_repository_local.h"
#include "platform/modular/modular.h"
#include "platform/modular/route_data.h"

#include <QVariantMap>

void ProdutoModule::binds(modular::Binds &b) {
    // One list controller for the module: the forms opened from a list report
    // their saves to the list that is open.
    b.lazySingleton<ProdutoBuscaController>(
        [](modular::Injector &i) { return std::make_shared<ProdutoBuscaController>(i.get<IProdutoService>()); });
    // Servicos is filled by position, so the five results must keep the order of its fields. The
    // last one is the list controller bound above, which is how this form reaches the open list.
    b.lazySingleton<ProdutoCadastroSimplificadoController>([](modular::Injector &i) {
        return std::make_shared<ProdutoCadastroSimplificadoController>(ProdutoCadastroSimplificadoController::Servicos{
            i.get<ProdutoService>(), i.get<ProdUnidadeService>(), i.get<ProdGrupoService>(), i.get<ProdFotoService>(),
            i.get<ProdutoBuscaController>()});
    });
    // One per visit of the registration form: the page takes it and releases
    // it when it closes; the form's dialogs reach the same instance meanwhile.
    b.lazySingleton<ProdutoCadastroController>([](modular::Injector &i) {
        // The collaborators asked for with tryGet are optional: the form can open where they are
        // not bound, so the controller has to cope without them. A missing one of the others,
        // asked for with get, is not provided for here.
        return std::make_shared<ProdutoCadastroController>(
            i.get<ProdutoService>(), i.get<ProdAjusteEstoqueService>(), i.get<ProdGrupoService>(), i.get<ProdComplementoService>(),
            i.get<ProdUnidadeService>(), i.tryGet<IConfiguracaoCatalogoService>(), i.get<ProdComposicaoItemService>(),
            i.get<ProdFotoService>(), i.get<ProdutoBuscaController>(), i.tryGet<AppController>(),
            i.tryGet<IConfigBalancaEtiquetadoraService>());
    });
    // A factory, unlike the singletons above: each picker that opens gets its own controller, so
    // one visit's state does not carry over to the next.
    b.factory<ProdutoSelecionarController>(
        [](modular::Injector &i) { return std::make_shared<ProdutoSelecionarController>(i.get<IProdutoService>()); });
}

void ProdutoModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return new ProdutoBuscaPage(modular::Modular::get<ProdutoBuscaController>(), {});
    });
    r.child(QStringLiteral("buscar"), [](const modular::RouteArgs &a) {
        const QVariantMap m = a.data.toMap();
        ProdutoBuscaPage::Opcoes o;
        o.returnOnTap = true;
        // The default of true applies only when the key is absent; a value that is present is
        // converted with toBool().
        o.visibilityFloatActionButton = m.value(QStringLiteral("visibilityFloatActionButton"), true).toBool();
        o.info = modular::routeData<DefaultListInfo>(m.value(QStringLiteral("info")));
        // A caller may pass its own list controller. When the key is absent or holds another type,
        // value() gives a null pointer and the module's shared controller is used.
        auto controller = m.value(QStringLiteral("controller")).value<std::shared_ptr<ProdutoBuscaController>>();
        if (!controller) controller = modular::Modular::get<ProdutoBuscaController>();
        return new ProdutoBuscaPage(std::move(controller), o);
    });
    // The registration form: empty, or on the record under "produto".
    r.child(QStringLiteral("adicionar"), [](const modular::RouteArgs &) {
        return paginaComControlador<ProdutoCadastroController>([](std::shared_ptr<ProdutoCadastroController> c) {
            return new ProdutoCadastroPage(std::move(c), std::nullopt, modular::Modular::tryGet<AppController>());
        });
    });
    r.child(QStringLiteral("atualizar"), [](const modular::RouteArgs &a) {
        // An empty result when "produto" is absent, which the page receives just as it receives
        // std::nullopt from "adicionar". It is captured by value, so the inner lambda does not
        // depend on the route arguments.
        const auto registro = modular::routeData<ProdutoDto>(a.data.toMap().value(QStringLiteral("produto")));
        return paginaComControlador<ProdutoCadastroController>([registro](std::shared_ptr<ProdutoCadastroController> c) {
            return new ProdutoCadastroPage(std::move(c), registro, modular::Modular::tryGet<AppController>());
        });
    });
    // "dto" (ProdutoSelecionarDto, required) and "onSave" (ProdutoSelecionarOnSave).
    r.child(QStringLiteral("selecionar"), [](const modular::RouteArgs &a) {
        const QVariantMap m = a.data.toMap();
        const auto dto = modular::routeData<ProdutoSelecionarDto>(m.value(QStringLiteral("dto")));
        // Checked before the page is built, because *dto is dereferenced in the constructor call.
        if (!dto) throw ArgumentError("dto");
        auto *page = new ProdutoSelecionarPage(modular::Modular::get<ProdutoSelecionarController>(), *dto,
                                               m.value(QStringLiteral("onSave")).value<ProdutoSelecionarOnSave>());
        // The quick registration dialog is handed over as a function, and set before the router
        // gets the page.
        page->setCadastroRapido(&ProdutoCadastroSimplificadoDialog::show);
        return page;
    });
    // The subgroups of a group: [group record, group service].
    // The product form picks its printing point here.
    r.module(QStringLiteral("/ponto_impressao_config"), std::make_shared<PontoImpressaoConfigModule>());
    r.child(QStringLiteral("buscar_subgrupo"), [](const modular::RouteArgs &a) {
        const QVariantList l = a.data.toList();
        // The arguments are positional, and value() on a short list gives an invalid QVariant, so
        // a missing group becomes an empty ProdGrupoDto and a missing service is taken from the
        // module.
        const ProdGrupoDto grupo = modular::routeData<ProdGrupoDto>(l.value(0)).value_or(ProdGrupoDto{});
        auto service = l.value(1).value<std::shared_ptr<ProdGrupoService>>();
        if (!service) service = modular::Modular::get<ProdGrupoService>();
        return new ProdSubgrupoListagemPage(grupo, service);
    });
}
