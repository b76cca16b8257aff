/*
 * Wires the voiding screens: which controllers exist, what they are given and which page each
 * route builds. The list's controller is shared, while the form and the finder get a new one per
 * request. The form reaches the finder through abrirBusca, which pushes the finder's route and
 * hands its answer back to the form's controller.
 */
#include "app/modules/nota_fiscal_inutilizacao/nota_fiscal_inutilizacao_module.h"

#include "app/app_controller.h"
#include "app/modules/nota_fiscal_inutilizacao/pages/busca/nota_fiscal_inutilizacao_busca_page.h"
#include "app/modules/nota_fiscal_inutilizacao/pages/cadastro/nota_fiscal_inutilizacao_cadastro_page.h"
#include "app/modules/nota_fiscal_inutilizacao/pages/nao_utilizadas/nota_fiscal_inutilizacao_numeracoes_nao_utilizadas_page.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"


namespace {
// Opens the finder and waits for its answer; the form stays as it is meanwhile.
QVariant abrirBusca() {
    // Without a navigator the answer is an invalid QVariant, which the form takes as nothing
    // chosen.
    auto *nav = modular::Modular::navigator();
    return nav ? nav->pushAndWait(NotaFiscalInutilizacaoModule::rotaNumeracaoNaoUtilizada()) : QVariant();
}
}  // namespace

void NotaFiscalInutilizacaoModule::binds(modular::Binds &b) {
    // One shared instance, because the form notifies this same controller after a save; with a
    // separate one the list on screen would not hear of the new range.
    b.lazySingleton<NotaFiscalInutilizacaoBuscaController>([](modular::Injector &i) {
        return std::make_shared<NotaFiscalInutilizacaoBuscaController>(i.get<INotaFiscalInutilizacaoService>(), [] {
            if (auto *nav = modular::Modular::navigator()) nav->push(QStringLiteral("adicionar"));
        });
    });
    // Built anew for each request, so a form does not start with the range typed in an earlier
    // one.
    b.factory<NotaFiscalInutilizacaoCadastroController>([](modular::Injector &i) {
        NotaFiscalInutilizacaoCadastroController::Navegacao n;
        n.abrirBuscaNumeracoes = &abrirBusca;
        // Held weakly so that the form's callback does not keep the app controller alive. Once
        // that is gone, or if it was never there, the device id comes from BaseDtoFields instead.
        std::weak_ptr<AppController> fraco = modular::Modular::tryGet<AppController>();
        n.idDispositivo = [fraco]() -> std::optional<QString> {
            if (auto app = fraco.lock()) return app->baseCentralizada.idDispositivo.value();
            return BaseDtoFields::currentDeviceId();
        };
        return std::make_shared<NotaFiscalInutilizacaoCadastroController>(
            i.get<INotaFiscalInutilizacaoService>(), i.get<NotaFiscalInutilizacaoBuscaController>(), i.get<INfeConfigService>(), n);
    });
    b.factory<NotaFiscalInutilizacaoNumeracoesNaoUtilizadasController>([](modular::Injector &i) {
        return std::make_shared<NotaFiscalInutilizacaoNumeracoesNaoUtilizadasController>(i.get<INotaFiscalInutilizacaoService>());
    });
}

void NotaFiscalInutilizacaoModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<NotaFiscalInutilizacaoBuscaController>(
            [](auto c) { return new NotaFiscalInutilizacaoBuscaPage(std::move(c)); });
    });
    r.child(QStringLiteral("/adicionar"), [](const modular::RouteArgs &) {
        return paginaComControlador<NotaFiscalInutilizacaoCadastroController>(
            [](auto c) { return new NotaFiscalInutilizacaoCadastroPage(std::move(c)); });
    });
    // The route has a leading slash and abrirBusca pushes the name without it. Both take the name
    // from the same function, so a rename must be made only there.
    r.child(QStringLiteral("/") + rotaNumeracaoNaoUtilizada(), [](const modular::RouteArgs &) {
        return paginaComControlador<NotaFiscalInutilizacaoNumeracoesNaoUtilizadasController>([](auto c) {
            return new NotaFiscalInutilizacaoNumeracoesNaoUtilizadasPage(std::move(c), {});
        });
    });
}
