/*
 * Binds the repositories, services and controllers of the purchase invoice entry and maps its
 * routes. Each factory asks the injector for its dependencies when it runs, and the two page
 * controllers end up sharing one IEntradaNotaFiscalCompraService. The root route takes the invoice
 * id from the route argument and hands it to the page together with both controllers, while the
 * cost review is mounted as a module of its own below it.
 */
#include "app/modules/estoque/submodules/entrada_nota_fiscal_compra/entrada_nota_fiscal_compra_module.h"

#include "app/modules/estoque/components/grupo_produto.h"
#include "app/modules/estoque/submodules/entrada_nota_fiscal_compra/pages/produtos_nota_fiscal_page.h"
#include "app/modules/estoque/submodules/gerencia_custo/gerencia_custo_module.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/nota_fiscal_compra_export_module.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

namespace {

// The stand-in only where nothing is bound above this module.
std::shared_ptr<IProdutoFornecedorSincService> sincLinks(modular::Injector &i) {
    // tryGet may come back empty; the fallback object then lets both services built below call the
    // link sync without testing for null.
    auto sinc = i.tryGet<IProdutoFornecedorSincService>();
    return sinc ? sinc : std::make_shared<ProdutoFornecedorSincServiceAusente>();
}

}  // namespace

std::vector<std::shared_ptr<modular::Module>> EntradaNotaFiscalCompraModule::imports() {
    return {std::make_shared<NotaFiscalCompraExportModule>()};
}

void EntradaNotaFiscalCompraModule::binds(modular::Binds &b) {
    b.lazySingleton<EntradaRepositoryLocal, IEntradaRepositoryLocal>();
    // Bound by its own class, with no interface: both services below ask the injector for it by
    // that type.
    b.lazySingleton<ProdutoFornecedorRepositoryLocal>();
    // The links' cloud service is the root's; binding one here would hide it.
    b.lazySingleton<ProdutoFornecedorService, IProdutoFornecedorService>([](modular::Injector &i) {
        return std::make_shared<ProdutoFornecedorService>(i.get<ProdutoFornecedorRepositoryLocal>(), sincLinks(i));
    });
    b.lazySingleton<EntradaNotaFiscalCompraService, IEntradaNotaFiscalCompraService>([](modular::Injector &i) {
        return std::make_shared<EntradaNotaFiscalCompraService>(i.get<IEntradaRepositoryLocal>(), i.get<ProdutoRepositoryLocal>(),
                                                                i.get<ProdutoFornecedorRepositoryLocal>(), sincLinks(i));
    });
    b.lazySingleton<ProdutosNotaFiscalController>([](modular::Injector &i) {
        return std::make_shared<ProdutosNotaFiscalController>(i.get<IEntradaNotaFiscalCompraService>(), i.get<INotaFiscalCompraService>());
    });
    b.lazySingleton<ProdutoNotaFiscalController>([](modular::Injector &i) {
        return std::make_shared<ProdutoNotaFiscalController>(i.get<IEntradaNotaFiscalCompraService>(), i.get<ProdUnidadeService>(),
                                                             i.get<ProdGrupoService>(), i.get<IProdutoFornecedorService>());
    });
}

void EntradaNotaFiscalCompraModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &a) {
        const QString id = a.data.toString();
        // Fetched here because paginaComControlador supplies the page with one controller, and the
        // linking form needs this second one.
        auto produto = modular::Modular::get<ProdutoNotaFiscalController>();
        return paginaComControlador<ProdutosNotaFiscalController>(
            [id, produto](auto c) { return new ProdutosNotaFiscalPage(std::move(c), produto, id); });
    });
    r.child(QStringLiteral("buscar_subgrupo"), &grupo_produto::paginaBuscarSubgrupo);
    r.module(QStringLiteral("/gerencia_custo"), std::make_shared<GerenciaCustoModule>());
}
