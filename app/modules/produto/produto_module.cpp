#include "app/modules/produto/produto_module.h"

#include "app/modules/produto/components/produto_cadastro_simplificado_dialog.h"
#include "app/modules/produto/pages/busca/produto_busca_page.h"
#include "app/modules/produto/pages/busca/selecionar/produto_selecionar_page.h"
#include "app/modules/produto/submodules/prod_grupo/prod_grupo_pages.h"
#include "app/shared/repositories/base_repository_local.h"
#include "platform/modular/modular.h"

#include <QVariantMap>

void ProdutoModule::binds(modular::Binds &b) {
    // One list controller for the module: the forms opened from a list report
    // their saves to the list that is open.
    b.lazySingleton<ProdutoBuscaController>(
        [](modular::Injector &i) { return std::make_shared<ProdutoBuscaController>(i.get<IProdutoService>()); });
    b.lazySingleton<ProdutoCadastroSimplificadoController>([](modular::Injector &i) {
        return std::make_shared<ProdutoCadastroSimplificadoController>(ProdutoCadastroSimplificadoController::Servicos{
            i.get<ProdutoService>(), i.get<ProdUnidadeService>(), i.get<ProdGrupoService>(), i.get<ProdFotoService>(),
            i.get<ProdutoBuscaController>()});
    });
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
        o.visibilityFloatActionButton = m.value(QStringLiteral("visibilityFloatActionButton"), true).toBool();
        if (m.value(QStringLiteral("info")).canConvert<DefaultListInfo>()) o.info = m.value(QStringLiteral("info")).value<DefaultListInfo>();
        auto controller = m.value(QStringLiteral("controller")).value<std::shared_ptr<ProdutoBuscaController>>();
        if (!controller) controller = modular::Modular::get<ProdutoBuscaController>();
        return new ProdutoBuscaPage(std::move(controller), o);
    });
    // "dto" (ProdutoSelecionarDto, required) and "onSave" (ProdutoSelecionarOnSave).
    r.child(QStringLiteral("selecionar"), [](const modular::RouteArgs &a) {
        const QVariantMap m = a.data.toMap();
        if (!m.value(QStringLiteral("dto")).canConvert<ProdutoSelecionarDto>()) throw ArgumentError("dto");
        auto *page = new ProdutoSelecionarPage(modular::Modular::get<ProdutoSelecionarController>(),
                                               m.value(QStringLiteral("dto")).value<ProdutoSelecionarDto>(),
                                               m.value(QStringLiteral("onSave")).value<ProdutoSelecionarOnSave>());
        page->setCadastroRapido(&ProdutoCadastroSimplificadoDialog::show);
        return page;
    });
    // The subgroups of a group: [group record, group service].
    r.child(QStringLiteral("buscar_subgrupo"), [](const modular::RouteArgs &a) {
        const QVariantList l = a.data.toList();
        const ProdGrupoDto grupo = l.value(0).value<ProdGrupoDto>();
        auto service = l.value(1).value<std::shared_ptr<ProdGrupoService>>();
        if (!service) service = modular::Modular::get<ProdGrupoService>();
        return new ProdSubgrupoListagemPage(grupo, service);
    });
}
