/*
 * Wires the stock count: binds creates its repositories, service and controllers on demand, and
 * routes builds the pages from them. The entry page serves both a new count and an existing one,
 * depending on whether it receives a store. The breakdown and not-counted pages take the entry
 * screen's controller besides their own, so they depend on it being shared. Route arguments arrive
 * as QVariant and are checked for their type before a page is made.
 */
#include "app/modules/estoque/submodules/balanco_estoque/balanco_estoque_module.h"

#include "app/modules/estoque/submodules/balanco_estoque/pages/busca/balanco_estoque_busca_page.h"
#include "app/modules/estoque/submodules/balanco_estoque/pages/cadastro/balanco_estoque_cadastro_page.h"
#include "app/modules/estoque/submodules/balanco_estoque/pages/quebra/balanco_estoque_quebra_page.h"
#include "app/modules/estoque/submodules/balanco_estoque/pages/sem_contagem/balanco_estoque_sem_contagem_page.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/route_data.h"

namespace {

AppException argumentoInvalido(const QString &pagina) {
    return AppException(QStringLiteral("Argumento inválido para a página \"%1\".").arg(pagina));
}

}  // namespace

void BalancoEstoqueModule::binds(modular::Binds &b) {
    b.lazySingleton<BalancoEstoqueItemRepositoryLocal>();
    b.lazySingleton<BalancoEstoqueRepositoryLocal, IBalancoEstoqueRepositoryLocal>();
    b.lazySingleton<BalancoEstoqueService, IBalancoEstoqueService>([](modular::Injector &i) {
        // Synchronisation is optional: when no such service is bound, tryGet gives null and a
        // substitute takes its place, so the count service is never handed a null one. The lookup
        // happens once, when the singleton is built.
        auto sinc = i.tryGet<IBalancoEstoqueSincService>();
        // The product service and the adjustment repository are not bound here, so another module
        // has to provide them.
        return std::make_shared<BalancoEstoqueService>(i.get<BalancoEstoqueRepositoryLocal>(), i.get<IProdutoService>(),
                                                       i.get<ProdAjusteEstoqueRepositoryLocal>(),
                                                       sinc ? sinc : std::make_shared<BalancoEstoqueSincServiceAusente>());
    });
    b.lazySingleton<BalancoEstoqueBuscaController>(
        [](modular::Injector &i) { return std::make_shared<BalancoEstoqueBuscaController>(i.get<IBalancoEstoqueService>()); });
    b.lazySingleton<BalancoEstoqueSemContagemController>(
        [](modular::Injector &i) { return std::make_shared<BalancoEstoqueSemContagemController>(i.get<IBalancoEstoqueService>()); });
    b.lazySingleton<BalancoEstoqueQuebraController>(
        [](modular::Injector &i) { return std::make_shared<BalancoEstoqueQuebraController>(i.get<IBalancoEstoqueService>()); });
    // A factory, unlike its neighbours: each opening of the selection page gets a controller of
    // its own, and nothing carries over from the previous one.
    b.factory<ProdGrupoSelecionarController>(
        [](modular::Injector &i) { return std::make_shared<ProdGrupoSelecionarController>(i.get<ProdGrupoService>()); });
    b.lazySingleton<BalancoEstoqueCadastroController>(
        [](modular::Injector &i) { return std::make_shared<BalancoEstoqueCadastroController>(i.get<IBalancoEstoqueService>()); });
}

void BalancoEstoqueModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<BalancoEstoqueBuscaController>([](auto c) { return new BalancoEstoqueBuscaPage(std::move(c)); });
    });
    r.child(QStringLiteral("adicionar"), [](const modular::RouteArgs &) {
        // The null store tells the entry page that there is no existing count to load.
        return paginaComControlador<BalancoEstoqueCadastroController>(
            [](auto c) { return new BalancoEstoqueCadastroPage(std::move(c), nullptr); });
    });
    r.child(QStringLiteral("atualizar"), [](const modular::RouteArgs &a) {
        const auto lido = modular::routeData<BalancoEstoqueStorePtr>(a.data);
        // Only an argument of the wrong type is refused. With no argument at all, balanco is null
        // and the page opens just as it does for "adicionar".
        if (a.data.isValid() && !lido) throw argumentoInvalido(QStringLiteral("atualizar"));
        const BalancoEstoqueStorePtr balanco = lido.value_or(nullptr);
        return paginaComControlador<BalancoEstoqueCadastroController>(
            [balanco](auto c) { return new BalancoEstoqueCadastroPage(std::move(c), balanco); });
    });
    r.child(QStringLiteral("selecionar"), [](const modular::RouteArgs &a) {
        const QVariantMap m = a.data.toMap();
        const QVariant dto = m.value(QStringLiteral("dto")), onSave = m.value(QStringLiteral("onSave")),
                       onValidate = m.value(QStringLiteral("onValidate"));
        // The types are compared exactly, without conversion, so a bare lambda put in the map is
        // refused; the caller must wrap it in the declared function type. A missing "dto" or
        // "onSave" yields an invalid QVariant and fails the same test, while "onValidate" may be
        // left out.
        if (dto.metaType() != QMetaType::fromType<GrupoSelecionarDto>() ||
            onSave.metaType() != QMetaType::fromType<GrupoSelecionarOnSave>() ||
            (onValidate.isValid() && onValidate.metaType() != QMetaType::fromType<GrupoSelecionarOnValidate>()))
            throw argumentoInvalido(QStringLiteral("selecionar"));
        return new ProdGrupoSelecionarPage(modular::Modular::get<ProdGrupoSelecionarController>(), dto.value<GrupoSelecionarDto>(),
                                           onSave.value<GrupoSelecionarOnSave>(),
                                           onValidate.isValid() ? onValidate.value<GrupoSelecionarOnValidate>()
                                                                : GrupoSelecionarOnValidate());
    });
    // Both work on the count of the entry screen that opened them.
    r.child(QStringLiteral("balanco_estoque_quebra_estoque"), [](const modular::RouteArgs &) {
        // Returns the very controller the entry screen uses, because it is bound as a singleton;
        // bound as a factory, it would be a new one without that screen's count. The lambda's copy
        // of the pointer keeps it alive until the page is built.
        auto cadastro = modular::Modular::get<BalancoEstoqueCadastroController>();
        return paginaComControlador<BalancoEstoqueQuebraController>(
            [cadastro](auto c) { return new BalancoEstoqueQuebraPage(std::move(c), cadastro); });
    });
    r.child(QStringLiteral("balanco_estoque_sem_contagem_estoque"), [](const modular::RouteArgs &) {
        // Relies on the same shared controller as the route above.
        auto cadastro = modular::Modular::get<BalancoEstoqueCadastroController>();
        return paginaComControlador<BalancoEstoqueSemContagemController>(
            [cadastro](auto c) { return new BalancoEstoqueSemContagemPage(std::move(c), cadastro); });
    });
}
