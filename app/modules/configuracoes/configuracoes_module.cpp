/*
 * Wires the settings hub into the routing: how the menu's controller and its services are built,
 * and which path leads to which child screen. When "/" opens, the page is given the controller,
 * whose factory has joined it to the application state, the update plugin and the update dialog.
 * Application state is reached through weak pointers or looked up at call time, so the stored
 * functions do not keep AppController alive. Most of the registered paths are names the
 * controller's menu opens, so a path renamed here must be renamed there too.
 */
#include "app/modules/configuracoes/configuracoes_module.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/base_centralizada_module.h"
#include "app/modules/administrativo/catalogo_online/configuracao_catalogo_module.h"
#include "app/modules/administrativo/balanca_checkout_config/balanca_checkout_config_module.h"
#include "app/modules/administrativo/balanca_etiquetadora_config/config_balanca_etiquetadora_module.h"
#include "app/modules/administrativo/config_dispositivo/config_dispositivo_module.h"
#include "app/modules/administrativo/configuracao_fiscal/fiscal_module.h"
#include "app/modules/administrativo/config_mesas_comandas/config_mesas_comandas_module.h"
#include "app/modules/administrativo/financeiro_config/financeiro_config_module.h"
#include "app/modules/administrativo/pix_config/pix_config_module.h"
#include "app/modules/administrativo/impressora_config/repositories/impressora_config_repository_local.h"
#include "app/modules/administrativo/impressora_config/services/impressora_config_service.h"
#include "app/modules/backup/backup_module.h"
#include "app/modules/busca_preco/busca_preco_module.h"
#include "app/modules/cidade/cidade_module.h"
#include "app/modules/configuracoes/configuracoes_atualizacao.h"
#include "app/modules/configuracoes/configuracoes_controller.h"
#include "app/modules/configuracoes/configuracoes_page.h"
#include "app/modules/configuracoes/repositories/configuracoes_repository_local.h"
#include "app/modules/configuracoes/services/configuracoes_service.h"
#include "app/modules/administrativo/config_comprovantes/config_comprovantes_module.h"
#include "app/modules/administrativo/impressora_config/impressora_config_module.h"
#include "app/modules/administrativo/ponto_impressao_config/ponto_impressao_config_module.h"
#include "app/modules/fornecedor/fornecedor_module.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/configuracao_ifood_module.h"
#include "app/modules/integracoes/delivery/submodules/taxa/taxa_delivery_module.h"
#include "app/modules/administrativo/ncm_config/ncm_produtos_invalidos_module.h"
#include "app/modules/nota_fiscal_inutilizacao/nota_fiscal_inutilizacao_module.h"
#include "app/modules/nota_fiscal_pendente/nota_fiscal_pendente_module.h"
#include "app/modules/ordem_pagamento/ordem_pagamento_config_module.h"
#include "app/modules/pagamento_integrado/pagamento_integrado_pos_module.h"
#include "app/modules/pesagem_automatica/pesagem_automatica_module.h"
#include "app/modules/release_notes/release_notes_module.h"
#include "app/shared/plugins/auto_update/auto_update_plugin.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

namespace {
// Without an AppController the answer is true. The child modules below receive the function
// itself, not its result, so the operator is looked up when they call it.
bool operadorAdmin() {
    auto app = modular::Modular::tryGet<AppController>();
    return !app || app->operadorAdmin();
}

// The company is looked up each time dadosEmpresa is called, so a record saved after the routes
// were built is seen. A missing AppController answers like a missing company: nullopt.
VinculacaoKdsContexto contextoKds() {
    VinculacaoKdsContexto c;
    c.dadosEmpresa = []() -> std::optional<DadosEmpresaDto> {
        auto app = modular::Modular::tryGet<AppController>();
        return app ? app->dadosEmpresa.value() : std::nullopt;
    };
    return c;
}
}  // namespace

void ConfiguracoesModule::binds(modular::Binds &b) {
    b.lazySingleton<ConfiguracoesRepositoryLocal, IConfiguracoesRepositoryLocal>();
    b.lazySingleton<ImpressoraConfigRepositoryLocal, IImpressoraConfigRepositoryLocal>();
    b.lazySingleton<ConfiguracoesService, IConfiguracoesService>([](modular::Injector &i) {
        return std::make_shared<ConfiguracoesService>(i.get<IConfiguracoesRepositoryLocal>());
    });
    // Asks for the repository by its concrete type, not by the interface as the binding above
    // does, so its registration has to answer to the concrete type too.
    b.lazySingleton<ImpressoraConfigService, IImpressoraConfigService>([](modular::Injector &i) {
        return std::make_shared<ImpressoraConfigService>(i.get<ImpressoraConfigRepositoryLocal>());
    });
    b.lazySingleton<ConfiguracoesController>([](modular::Injector &i) {
        ConfiguracoesController::Dependencias d;
        // With no AppController both functions stay empty: the controller then keeps its initial
        // assumption of a legal entity and skips the NF-e check, and the four fiscal entries that
        // depend on it stay hidden.
        if (auto app = modular::Modular::tryGet<AppController>()) {
            // Weak, because the controller stores these functions: a strong pointer would tie the
            // life of the application state to this screen. Once it is gone they answer nullopt
            // and false.
            std::weak_ptr<AppController> fraco = app;
            d.dadosEmpresa = [fraco]() -> std::optional<DadosEmpresaDto> {
                auto a = fraco.lock();
                return a ? a->dadosEmpresa.value() : std::nullopt;
            };
            d.nfeConfigurada = [fraco] {
                // Called from a worker; the locked pointer holds AppController until the query has
                // returned.
                auto a = fraco.lock();
                return a && a->config.nfeConfig().has_value();
            };
        }
        d.autoUpdate = &AutoUpdatePlugin::instance();
        // d is copied, not moved, because d.autoUpdate is read again just below.
        auto c = std::make_shared<ConfiguracoesController>(i.get<IConfiguracoesService>(), d);
        // Owned by the controller through the QObject parent and deleted with it. The history
        // callback holds the controller weakly: a strong pointer inside the controller's own child
        // would keep its count above zero, and neither would ever be freed.
        auto *atualizacao = new ConfiguracoesAtualizacao(
            *d.autoUpdate, [fraco = std::weak_ptr<ConfiguracoesController>(c)](QWidget *sobre) {
                if (auto ctl = fraco.lock()) ctl->historicoVersoes({}, sobre);
            },
            c.get());
        // The raw pointer relies on the controller owning both this function and the object. The
        // menu entry reads onUpdate when tapped, so setting it after construction is early enough.
        c->onUpdate = [atualizacao](QWidget *ctx) { atualizacao->onUpdate(ctx); };
        return c;
    });
}

void ConfiguracoesModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<ConfiguracoesController>([](std::shared_ptr<ConfiguracoesController> c) {
            auto app = modular::Modular::tryGet<AppController>();
            // The version is read once, when the page is built; without an AppController it is
            // empty and the button shows just its label.
            return new ConfiguracoesPage(std::move(c), app ? app->versaoApp() : QString());
        });
    });
    r.module(QStringLiteral("/financeiro_config"), std::make_shared<FinanceiroConfigModule>());
    r.module(QStringLiteral("/backup"), std::make_shared<BackupModule>());
    r.module(QStringLiteral("/pix_config"), std::make_shared<PixConfigModule>());
    r.module(QStringLiteral("/pagamento_integrado_config"), std::make_shared<PagamentoIntegradoPOSModule>());
    r.module(QStringLiteral("/ordem_pagamento_config"), std::make_shared<OrdemPagamentoConfigModule>());
    r.module(QStringLiteral("/busca_preco_config"), std::make_shared<BuscaPrecoModule>(contextoKds()));
    r.module(QStringLiteral("/pesagem_automatica_config"), std::make_shared<PesagemAutomaticaModule>(contextoKds()));
    r.module(QStringLiteral("/cidade"), std::make_shared<CidadeModule>(operadorAdmin));
    // Reached through historicoVersoes() when no dialog is given, not through a menu entry.
    r.module(QStringLiteral("/release_notes"), std::make_shared<ReleaseNotesModule>());
    r.module(QStringLiteral("/balanca_checkout_config"), std::make_shared<BalancaCheckoutConfigModule>());
    r.module(QStringLiteral("/config_balanca_etiquetadora"), std::make_shared<ConfigBalancaEtiquetadoraModule>());
    r.module(QStringLiteral("/mesas_comandas_config"), std::make_shared<ConfigMesasComandasModule>(operadorAdmin));
    r.module(QStringLiteral("/fornecedor"), std::make_shared<FornecedorModule>());
    r.module(QStringLiteral("/taxa_delivery"), std::make_shared<TaxaDeliveryModule>(operadorAdmin));
    r.module(QStringLiteral("/configuracao_dispositivo"), std::make_shared<ConfigDispositivoModule>());
    r.module(QStringLiteral("/impressora_config"), std::make_shared<ImpressoraConfigModule>());
    r.module(QStringLiteral("/config_comprovantes"), std::make_shared<ConfigComprovantesModule>());
    r.module(QStringLiteral("/ponto_impressao_config"), std::make_shared<PontoImpressaoConfigModule>(contextoKds()));
    // The menu goes one level deeper here: its entry opens fiscal_saida inside this module, so
    // that name has to exist there.
    r.module(QStringLiteral("/fiscal"), std::make_shared<FiscalModule>());
    r.module(QStringLiteral("/nota_fiscal_pendente"), std::make_shared<NotaFiscalPendenteModule>());
    r.module(QStringLiteral("/nota_fiscal_inutilizacao"), std::make_shared<NotaFiscalInutilizacaoModule>());
    r.module(QStringLiteral("/ncm_produtos_invalidos"), std::make_shared<NcmProdutosInvalidosModule>());
    // Serves two menu entries, through the pages catalogo_online and menu_digital inside this
    // module.
    r.module(QStringLiteral("/catalogo_online_menu_digital"), std::make_shared<ConfiguracaoCatalogoModule>());
    r.module(QStringLiteral("/base_centralizada"), std::make_shared<BaseCentralizadaModule>());
    r.module(QStringLiteral("/configuracao_ifood"), std::make_shared<ConfiguracaoIFoodModule>());
}
