/*
 * Binds the sales service and the controllers of three back-office lists, each created on first
 * use, and maps three child routes to their pages. A route gives `paginaComControlador` a builder
 * that receives the controller; what else the page needs is taken from the injector when the page
 * is built. The same `IPdvListagemVendaService` binding serves both the sales list and the
 * customer's orders.
 */
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem_module.h"

#include "app/modules/administrativo/operadores/components/dialogs/solicitar_permissao_admin_dialog.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem/pdv_listagem_page.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem_pedidos_cliente/pdv_listagem_pedidos_cliente_page.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem_sangria_suprimento/pdv_listagem_sangria_suprimento_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/shared/routing/pagina_com_controlador.h"

namespace {

// The administrator's authorisation through the shared dialog.
class SolicitarPermissaoAdminPorDialogo : public ISolicitarPermissaoAdmin {
public:
    bool show(QWidget *ctx, const QString &titulo, const QString &mensagem, const QString &detalhes,
              EnumTipoAutenticacao tipo) override {
        // The details are passed ahead of the message, the reverse of this method's own
        // parameters. An empty title is passed as no title at all.
        return SolicitarPermissaoAdminDialog::show(ctx, detalhes, mensagem, tipo,
                                                   titulo.isEmpty() ? std::nullopt : std::optional<QString>(titulo));
    }
};

}  // namespace

void PdvListagemModule::binds(modular::Binds &b) {
    b.lazySingleton<PdvListagemVendaServiceLocal, IPdvListagemVendaService>([](modular::Injector &i) {
        // `tryGet`, unlike the `get` used for the other services, makes the repository optional:
        // the service can be built without it.
        return std::make_shared<PdvListagemVendaServiceLocal>(i.tryGet<VendaRepositoryLocal>());
    });
    b.lazySingleton<PdvListagemController>([](modular::Injector &i) {
        PdvListagemController::Dependencias d;
        d.vendaService = i.get<IPdvListagemVendaService>();
        d.app = i.get<AppController>();
        d.configComprovantesService = i.get<IConfigComprovantesService>();
        return std::make_shared<PdvListagemController>(std::move(d));
    });
    b.lazySingleton<PdvListagemPedidosClienteController>([](modular::Injector &i) {
        PdvListagemPedidosClienteController::Dependencias d;
        d.vendaService = i.get<IPdvListagemVendaService>();
        d.produtoService = i.get<IProdutoService>();
        const auto complementos = i.get<ProdComplementoService>();
        // The lambda holds its own shared pointer, so the complement service lives as long as the
        // controller that calls it.
        d.complementoPorId = [complementos](const QString &id) { return complementos->getById(id); };
        // With the counter present, its stock setting and flavour recalculation replace the
        // defaults. Without it the defaults stay: stock is not checked and the recalculation does
        // nothing. The two callables refer to the counter without owning it, so it must outlive
        // this controller.
        if (auto pdv = i.tryGet<PdvController>()) d = PdvListagemPedidosClienteController::doPdv(*pdv, std::move(d));
        return std::make_shared<PdvListagemPedidosClienteController>(std::move(d));
    });
    b.lazySingleton<PdvListagemSangriaSuprimentoController>([](modular::Injector &i) {
        // The services are matched to the members of `Dependencias` by position, so a member added
        // or moved there must be mirrored here.
        return std::make_shared<PdvListagemSangriaSuprimentoController>(PdvListagemSangriaSuprimentoController::Dependencias{
            i.get<ISangriaService>(), i.get<ISuprimentoService>(), i.get<IFechamentoCaixaService>(),
            i.get<IComprovanteService>(), i.get<IImpressoraConfigService>(), i.get<IConfigComprovantesService>(),
            i.get<IDadosEmpresaService>(), std::make_shared<ReportExporter>()});
    });
}

void PdvListagemModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<PdvListagemController>([](auto c) {
            auto &i = modular::Modular::injector();
            // The trailing `{}` leaves `abrirResumo` empty, which selects the summary route.
            return new PdvListagemPage(QStringLiteral("Negociações"),
                                       PdvListagemPage::Dependencias{std::move(c), i.get<AppController>(),
                                                                     i.get<IDispositivoClienteService>(),
                                                                     i.get<IConfigMesasComandasService>(), {}});
        });
    });
    r.child(QStringLiteral("/") + segmentoPedidosCliente(), [](const modular::RouteArgs &a) {
        // The counter always passes a text: empty when its customer has no id.
        const QString idCliente = a.data.toString();
        return paginaComControlador<PdvListagemPedidosClienteController>([idCliente](auto c) {
            // The three empty callables make the page use its own defaults for closing with the
            // copy, opening a summary and reporting the copied sale.
            return new PdvListagemPedidosClientePage(idCliente, PdvListagemPedidosClientePage::Dependencias{std::move(c), {}, {}, {}});
        });
    });
    r.child(QStringLiteral("/") + segmentoSangriasSuprimentos(), [](const modular::RouteArgs &) {
        return paginaComControlador<PdvListagemSangriaSuprimentoController>([](auto c) {
            auto &i = modular::Modular::injector();
            auto app = i.get<AppController>();
            SessaoOperador sessao;
            // Both are read from the application controller at each call, so a change of operator
            // while the page is open is seen.
            sessao.operadorAdmin = [app] { return app->operadorAdmin(); };
            sessao.operador = [app] { return app->operador.value(); };
            return new PdvListagemSangriaSuprimentoPage(
                QStringLiteral("Sangrias e suprimentos"),
                PdvListagemSangriaSuprimentoPage::Dependencias{std::move(c), app, i.get<IDispositivoClienteService>(),
                                                               std::make_shared<SolicitarPermissaoAdminPorDialogo>(), sessao});
        });
    });
}
