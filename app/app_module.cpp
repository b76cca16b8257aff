#include "app/app_module.h"

#include "app/app_controller.h"
#include "app/modules/estoque/estoque_module.h"
#include "app/modules/administrativo/base_centralizada/base_centralizada_module.h"
#include "app/modules/administrativo/base_centralizada/services/base_centralizada_service.h"
#include "app/modules/administrativo/base_centralizada/services/dispositivo_cliente_service.h"
#include "app/modules/administrativo/sincronizacao/services/sincronizacao_service.h"
#include "app/modules/administrativo/config_dispositivo/config_dispositivo_module.h"
#include "app/modules/administrativo/config_dispositivo/services/tela_sempre_ativa.h"
#include "app/modules/administrativo/dados_empresa/dados_empresa_module.h"
#include "app/modules/administrativo/dados_empresa/services/dados_empresa_service.h"
#include "app/modules/administrativo/fiscal/services/configuracao_fiscal_service.h"
#include "app/modules/administrativo/impressora_config/services/impressora_config_service.h"
#include "app/modules/administrativo/nfe_config/services/nfe_config_service.h"
#include "app/modules/administrativo/operadores/components/dialogs/solicitar_permissao_admin_dialog.h"
#include "app/modules/administrativo/operadores/operador_module.h"
#include "app/modules/administrativo/paf/paf_module.h"
#include "app/modules/administrativo/operadores/submodules/log_autenticacao/log_autenticacao_page.h"
#include "app/modules/administrativo/balanca_etiquetadora_config/services/config_balanca_etiquetadora_service.h"
#include "app/modules/administrativo/config_comprovantes/config_comprovantes_module.h"
#include "app/modules/administrativo/nfe_config/nfe_config_module.h"
#include "app/modules/administrativo/ponto_impressao_config/services/ponto_impressao_config_service.h"
#include "app/modules/cliente/cliente_module.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/cidade/services/cidade_service.h"
#include "app/modules/administrativo/config_mesas_comandas/services/config_mesas_comandas_service.h"
#include "app/modules/administrativo/instituicao_financeira/services/instituicao_financeira_service.h"
#include "app/modules/administrativo/pix_config/services/pix_config_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/services/configuracao_ifood_service.h"
#include "app/modules/ordem_pagamento/services/ordem_pagamento_config_services.h"
#include "app/modules/configuracoes/configuracoes_module.h"
#include "app/modules/configuracoes_pendentes_nfe/configuracoes_pendentes_nfe_module.h"
#include "app/modules/mesas_comandas/mesas_comandas_module.h"
#include "app/modules/conta_pagar_receber/services/fontes_externas.h"
#include "app/modules/conta_pagar_receber/submodule/recebimento_pagamento/recebimento_pagamento_module.h"
#include "app/modules/pdv/submodules/fechamento_caixa/repositories/fechamento_caixa_repository_local.h"
#include "app/modules/pdv/submodules/sangria/repositories/sangria_repository_local.h"
#include "app/modules/pdv/submodules/suprimento/repositories/suprimento_repository_local.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/fechamento_caixa_service.h"
#include "app/modules/administrativo/financeiro_config/services/financeiro_config_service.h"
#include "app/modules/nfe_web_service_configuration/service/nfe_web_service_configuration_service.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_ambiente.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_service.h"
#include "app/modules/nota_fiscal_inutilizacao/services/nota_fiscal_inutilizacao_service.h"
#include "app/modules/ordem_pagamento/services/i_ordem_pagamento_api_service.h"
#include "app/modules/pagamento_integrado/services/pagamento_integrado_config_service.h"
#include "app/modules/pagamento_integrado/services/pagamento_integrado_pos_service.h"
#include "app/modules/pdv/components/dialogs_item/confirmar_quantidade_dialog.h"
#include "app/modules/administrativo/autorizacao_obter_xml/services/autorizacao_obter_xml_service.h"
#include "app/modules/pdv/pdv_module.h"
#include "app/modules/pdv/submodules/venda/services/venda_nfe_da_nota.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/produto/services/prod_complemento_item_service.h"
#include "app/shared/comprovante/comprovante_service.h"
#include "app/modules/dashboard/components/dashboard_widgets.h"
#include "app/modules/dashboard/dashboard_module.h"
#include "app/modules/integracoes/delivery/delivery_module.h"
#include "app/modules/integracoes/delivery/submodules/catalogo_online/catalogo_online_bindings.h"
#include "app/modules/integracoes/delivery/submodules/ifood/ifood_bindings.h"
#include "app/modules/integracoes/delivery/submodules/ifood/sincronizacao/repositories/sincronizacao_ifood_repository_local.h"
#include "app/modules/integracoes/delivery/submodules/ifood/polling/i_polling_ifood_service.h"
#include "app/modules/primeiros_passos/primeiros_passos_module.h"
#include "app/modules/backup/backup_controller.h"
#include "app/modules/backup/submodules/restaurar_backup/restaurar_backup_module.h"
#include "app/modules/primeiros_passos/submodules/apresentacao_aplicativo/apresentacao_aplicativo_module.h"
#include "app/modules/relatorios/relatorios_module.h"
#include "app/modules/relatorios/submodules/contas_receber/services/contas_receber_service.h"
#include "app/modules/administrativo/operadores/services/operador_service.h"
#include "app/modules/administrativo/operadores/submodules/permissoes/permissoes_module.h"
#include "app/modules/administrativo/operadores/submodules/permissoes/services/permissoes_service.h"
#include "app/modules/produto/produto_module.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/modules/produto/submodules/prod_grupo/prod_grupo_controllers.h"
#include "app/modules/produto/submodules/prod_grupo/prod_grupo_module.h"
#include "app/modules/produto/submodules/prod_unidade/prod_unidade_module.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/sinc_services_registros.h"
#include "app/shared/controller/sinc_services_list.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/repositories/cidade_repository_local.h"
#include "app/shared/routing/dispositivo_module.h"
#include "platform/async/error_zone.h"
#include "platform/modular/modular.h"
#include "platform/os/paths.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Throws from a timer shortly after it opens, and from its button, so that the
// error zone can be seen writing the error to the daily log while the program
// goes on.
class TesteErroPage : public QWidget {
public:
    TesteErroPage() {
        auto *layout = new QVBoxLayout(this);
        auto *text = new QLabel(QStringLiteral("Teste do registro de erros"), this);
        auto *button = new QPushButton(QStringLiteral("Gerar erro"), this);
        button->setObjectName(QStringLiteral("gerarErro"));
        layout->addWidget(text);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, ErrorZone::guard([] {
            throw std::runtime_error("Erro de teste gerado pelo botão");
        }));
        // Deliberately unguarded: the application object's error zone must catch it.
        QTimer::singleShot(50, this, [] { throw std::runtime_error("Erro de teste gerado pelo temporizador"); });
    }
};

// ---- stand-ins of services whose subsystems are not built yet ----------------
// Each answers "nothing configured"; the owning module replaces its binding.

// The group form queues through the application state, which knows whether
// iFood is linked; looked up when used, as the state is built later.
class FilaSincronizacaoIFoodApp : public IFilaSincronizacaoIFood {
public:
    void gerarSincronizacaoIFood(const QString &nomeEntidade, const QString &idEntidade) override {
        if (auto app = modular::Modular::tryGet<AppController>()) app->gerarSincronizacaoIFood(nomeEntidade, idEntidade);
    }
};

// A save of the tables-and-tabs settings reaches the held copy, looked up when
// used: the application state is itself built from the settings service.
class ConfigMesasComandasHolderApp : public IConfigMesasComandasHolder {
public:
    void setConfigMesasComandasDto(std::optional<ConfigMesasComandasDto> settings) override {
        if (auto app = modular::Modular::tryGet<AppController>()) app->setConfigMesasComandasDto(std::move(settings));
    }
};

std::shared_ptr<AppController> criarAppController(modular::Injector &i) {
    AppController::Servicos s;
    s.appConfig = i.get<IAppConfigService>();
    s.nfeConfig = i.get<INfeConfigService>();
    s.dadosEmpresa = i.get<IDadosEmpresaService>();
    s.baseCentralizada = i.get<IBaseCentralizadaService>();
    s.configuracaoIFood = i.get<IConfiguracaoIFoodService>();
    s.configuracaoFiscal = i.get<IConfiguracaoFiscalService>();
    s.operador = i.get<IOperadorService>();
    s.permissoes = i.get<IPermissoesService>();
    s.sincronizacaoIFood = i.get<ISincronizacaoIFoodRepositoryLocal>();
    s.configMesasComandas = i.get<IConfigMesasComandasService>();
    s.pagamentoIntegradoConfig = i.get<IPagamentoIntegradoConfigService>();
    s.configDispositivo = i.get<IConfigDispositivoService>();
    AppController::Plataforma p = AppController::Plataforma::padrao(s.appConfig);
    std::shared_ptr<ITelaSempreAtiva> tela = i.get<ITelaSempreAtiva>();
    p.manterTelaSempreAtiva = [tela](bool ligada) { tela->ativar(ligada); };
    auto app = std::make_shared<AppController>(std::move(s), std::move(p));
    app->instalarGanchos();
    // The dashboard's cards tell the report they open to query at once.
    DashboardCards::abrirRelatorioDireto() = [fraco = std::weak_ptr<AppController>(app)](bool direto) {
        if (auto a = fraco.lock()) a->abrirRelatorioDireto = direto;
    };
    app->pollingCatalogoOnline = i.get<IPollingCatalogoOnlineService>();
    app->pollingIFood = i.get<IPollingIFoodService>();
    return app;
}

}  // namespace

bool AppModule::testRoutesEnabled() { return qEnvironmentVariable("ZANTREL_TEST_ROUTES") == QLatin1String("1"); }

std::vector<std::shared_ptr<modular::Module>> AppModule::imports() {
    return {std::make_shared<ConfigDispositivoModule>(), std::make_shared<ConfigComprovantesExportModule>()};
}

void AppModule::registrarSincServices(SincServicesList &lista, modular::Injector &i) {
    // The registers', settings' and movements' services, each at its place;
    // the places of the stock movements stay empty until their records exist.
    registrarSincServicesRegistros(lista, i);
}

void AppModule::binds(modular::Binds &b) {
    // A large quantity typed in the shared quantity dialog asks the counter's confirmation.
    ConfirmarQuantidadeDialog::instalarNoInformarQuantidade();

    // Local repositories.
    b.lazySingleton<CidadeRepositoryLocal, ICidadeRepositoryLocal>();
    b.lazySingleton<BackupController, IBackupController>();  // also the sync screen's backup before a download
    b.lazySingleton<DadosEmpresaRepositoryLocal, IDadosEmpresaRepositoryLocal>(
        [](modular::Injector &) { return std::make_shared<DadosEmpresaRepositoryLocal>(std::make_shared<CidadeRepositoryLocal>()); });
    b.lazySingleton<AppConfigRepositoryLocal, IAppConfigRepository>();
    b.lazySingleton<AppConfigDefaultUfRepositoryLocal, IAppConfigDefaultUfRepositoryLocal>();
    b.lazySingleton<SincronizacaoIFoodRepositoryLocal, ISincronizacaoIFoodRepositoryLocal>();
    b.lazySingleton<FilaSincronizacaoIFoodApp, IFilaSincronizacaoIFood>();
    b.lazySingleton<ProdUnidadeRepositoryLocal, IProdUnidadeRepositoryLocal>();
    b.lazySingleton<ProdGrupoRepositoryLocal, IProdGrupoRepositoryLocal>();
    b.lazySingleton<ProdSubgrupoRepositoryLocal, IProdSubgrupoRepositoryLocal>();
    b.lazySingleton<ProdutoRepositoryLocal, IProdutoRepositoryLocal>();
    b.lazySingleton<ProdComplementoRepositoryLocal, IProdComplementoRepositoryLocal>();
    b.lazySingleton<ProdAjusteEstoqueRepositoryLocal, IProdAjusteEstoqueRepositoryLocal>();
    b.lazySingleton<OperadorRepositoryLocal, IOperadorRepositoryLocal>();
    b.lazySingleton<PermissoesRepositoryLocal, IPermissoesRepositoryLocal>();
    b.lazySingleton<ProdComposicaoItemRepositoryLocal, IProdComposicaoItemRepositoryLocal>();
    b.lazySingleton<ProdFotoRepositoryLocal, IProdFotoRepositoryLocal>();
    b.lazySingleton<ImpressoraConfigRepositoryLocal, IImpressoraConfigRepositoryLocal>();

    // Services.
    b.lazySingleton<ConfigMesasComandasHolderApp, IConfigMesasComandasHolder>();
    b.lazySingleton<ConfigMesasComandasService, IConfigMesasComandasService, IConfigMesasComandasSaveService>(
        [](modular::Injector &i) {
            return std::make_shared<ConfigMesasComandasService>(std::make_shared<ConfigMesasComandasRepositoryLocal>(),
                                                                i.tryGet<IConfigMesasComandasSincService>(),
                                                                i.get<IConfigMesasComandasHolder>());
        });
    b.lazySingleton<NfeConfigRepositoryLocal, INfeConfigRepositoryLocal>([](modular::Injector &) {
        // The held copy lives in AppController, looked up when used: the
        // controller itself is built from these services.
        auto app = [] { return modular::Modular::tryGet<AppController>(); };
        return std::make_shared<NfeConfigRepositoryLocal>(std::make_shared<NfeConfigAppStateFuncoes>(
            [app]() -> std::optional<NfeConfigDto> {
                auto c = app();
                return c ? c->nfeConfigDto() : std::nullopt;
            },
            [app](const std::optional<NfeConfigDto> &config) {
                if (auto c = app()) c->setNfeConfigDto(config);
            },
            [app] {
                if (auto c = app()) c->atualizarInstanciaCertificadoDigital();
            }));
    });
    b.lazySingleton<NfeConfigService, INfeConfigService>(
        [](modular::Injector &i) { return std::make_shared<NfeConfigService>(i.get<NfeConfigRepositoryLocal>(), i.get<NfeConfigSincService>()); });
    b.lazySingleton<AppConfigService, IAppConfigService>([](modular::Injector &i) {
        return std::make_shared<AppConfigService>(i.get<AppConfigRepositoryLocal>(), i.get<AppConfigDefaultUfRepositoryLocal>());
    });
    b.lazySingleton<ConfiguracaoIFoodRepositoryLocal, IConfiguracaoIFoodRepositoryLocal>();
    b.lazySingleton<ConfiguracaoIFoodService, IConfiguracaoIFoodService>([](modular::Injector &i) {
        // The cloud side comes from the sync layer when it is bound.
        return std::make_shared<ConfiguracaoIFoodService>(i.get<ConfiguracaoIFoodRepositoryLocal>(),
                                                          i.tryGet<ICadastroSincService<ConfiguracaoIFoodDto>>());
    });
    b.lazySingleton<ConfiguracaoFiscalService, IConfiguracaoFiscalService>([](modular::Injector &) {
        return std::make_shared<ConfiguracaoFiscalService>(std::make_shared<ConfiguracaoFiscalRepositoryLocal>());
    });
    // The cloud side of every register and setting (used while sync is on).
    bindSincServicesRegistros(b);
    b.lazySingleton<ProdUnidadeService>([](modular::Injector &i) {
        return std::make_shared<ProdUnidadeService>(i.get<ProdUnidadeRepositoryLocal>(), i.get<UnidadeSincService>());
    });
    b.lazySingleton<ProdGrupoService>([](modular::Injector &i) {
        return std::make_shared<ProdGrupoService>(i.get<ProdGrupoRepositoryLocal>(), i.get<GrupoSincService>());
    });
    b.lazySingleton<ProdutoService, IProdutoService>([](modular::Injector &i) {
        return std::make_shared<ProdutoService>(i.get<ProdutoRepositoryLocal>(), i.get<IProdutoSincService>(),
                                                i.get<ProdComposicaoItemRepositoryLocal>());
    });
    b.lazySingleton<ProdComplementoItemService, IProdComplementoItemService>([](modular::Injector &i) {
        return std::make_shared<ProdComplementoItemService>(std::make_shared<ProdComplementoItemRepositoryLocal>(),
                                                            i.tryGet<ICadastroSincService<ProdComplementoItemDto>>());
    });
    b.lazySingleton<ProdComplementoService>(
        [](modular::Injector &i) { return std::make_shared<ProdComplementoService>(i.get<ProdComplementoRepositoryLocal>()); });
    b.lazySingleton<ProdAjusteEstoqueService>(
        [](modular::Injector &i) { return std::make_shared<ProdAjusteEstoqueService>(i.get<ProdAjusteEstoqueRepositoryLocal>()); });
    b.lazySingleton<ProdFotoService>([](modular::Injector &i) {
        return std::make_shared<ProdFotoService>(i.get<ProdFotoRepositoryLocal>(), i.get<ProdFotoSincService>());
    });
    b.lazySingleton<ProdComposicaoItemService>([](modular::Injector &i) {
        return std::make_shared<ProdComposicaoItemService>(i.get<ProdComposicaoItemRepositoryLocal>(),
                                                           i.get<ProdComposicaoItemSincService>());
    });
    b.lazySingleton<DadosEmpresaService, IDadosEmpresaService>(
        [](modular::Injector &i) {
            return std::make_shared<DadosEmpresaService>(i.get<DadosEmpresaRepositoryLocal>(), i.get<DadosEmpresaSincService>());
        });
    // Cloud sync: the devices register, the engine over the sync list, and
    // the registration and initial loads.
    b.lazySingleton<DispositivoClienteRepositoryLocal, IDispositivoClienteRepositoryLocal>();
    b.lazySingleton<DispositivoClienteService, IDispositivoClienteService>(
        [](modular::Injector &i) { return std::make_shared<DispositivoClienteService>(i.get<DispositivoClienteRepositoryLocal>()); });
    b.lazySingleton<DispositivoSerieNfceService, IDispositivoSerieNfceService>(
        [](modular::Injector &i) { return std::make_shared<DispositivoSerieNfceService>(i.get<IDispositivoClienteService>()); });
    b.lazySingleton<BaseCentralizadaRepositoryLocal>();
    b.lazySingleton<SincronizacaoRepositoryLocal, ISincronizacaoRepositoryLocal>();
    b.lazySingleton<SincronizacaoSincService, ISincronizacaoSincService>(
        [](modular::Injector &i) { return std::make_shared<SincronizacaoSincService>(i.get<SincronizacaoRepositoryLocal>()); });
    b.lazySingleton<SincronizacaoService, ISincronizacaoService>([](modular::Injector &i) {
        SincronizacaoService::Dependencias d;
        d.baseCentralizada = i.get<BaseCentralizadaRepositoryLocal>();
        d.sincronizacaoSinc = i.get<ISincronizacaoSincService>();
        d.servicos = i.get<SincServicesList>();
        d.fila = i.get<ISincronizacaoRepositoryLocal>();
        return std::make_shared<SincronizacaoService>(std::move(d));
    });
    b.lazySingleton<BaseCentralizadaService, IBaseCentralizadaService, IAtualizaSenhaCloudService>([](modular::Injector &i) {
        BaseCentralizadaService::Dependencias d;
        d.repository = i.get<BaseCentralizadaRepositoryLocal>();
        d.appConfig = i.get<IAppConfigService>();
        d.dadosEmpresa = i.get<IDadosEmpresaService>();
        d.dispositivos = i.get<IDispositivoClienteService>();
        d.sincronizacao = i.get<ISincronizacaoService>();
        return std::make_shared<BaseCentralizadaService>(std::move(d));
    });
    b.lazySingleton<OperadorService, IOperadorService>(
        [](modular::Injector &i) { return std::make_shared<OperadorService>(i.get<OperadorRepositoryLocal>(), i.get<OperadorSincService>()); });
    b.lazySingleton<PermissoesService, IPermissoesService>(
        [](modular::Injector &i) { return std::make_shared<PermissoesService>(i.get<PermissoesRepositoryLocal>(), i.get<PermissoesSincService>()); });
    // Integrated payments: this device's settings, its linked POS apps and the order service.
    b.lazySingleton<PagamentoIntegradoConfigService, IPagamentoIntegradoConfigService>([](modular::Injector &i) {
        return std::make_shared<PagamentoIntegradoConfigService>(std::make_shared<PagamentoIntegradoConfigRepositoryLocal>(),
                                                                 i.get<IDispositivoClienteService>());
    });
    b.lazySingleton<PagamentoIntegradoPOSService, IPagamentoIntegradoPOSService>();
    b.lazySingleton<OrdemPagamentoApiService, IOrdemPagamentoApiService>();
    b.lazySingleton<ImpressoraConfigService, IImpressoraConfigService>([](modular::Injector &i) {
        return std::make_shared<ImpressoraConfigService>(i.get<ImpressoraConfigRepositoryLocal>());
    });
    // Label-scale settings, read by the product form.
    b.lazySingleton<ConfigBalancaEtiquetadoraService, IConfigBalancaEtiquetadoraService>([](modular::Injector &i) {
        return std::make_shared<ConfigBalancaEtiquetadoraService>(std::make_shared<ConfigBalancaEtiquetadoraRepositoryLocal>(),
                                                                  i.tryGet<IConfigBalancaEtiquetadoraSincService>(),
                                                                  i.get<IProdutoService>(), os::Paths::tempDir());
    });

    // Printed receipts.
    b.lazySingleton<PontoImpressaoConfigService, IPontoImpressaoConfigService>([](modular::Injector &i) {
        return std::make_shared<PontoImpressaoConfigService>(std::make_shared<PontoImpressaoConfigRepositoryLocal>(),
                                                             i.tryGet<IPontoImpressaoConfigSincService>(),
                                                             std::dynamic_pointer_cast<ProdutoService>(i.get<IProdutoService>()));
    });
    b.lazySingleton<ComprovanteService, IComprovanteService>([](modular::Injector &i) {
        auto app = [] { return modular::Modular::tryGet<AppController>(); };
        return std::make_shared<ComprovanteService>(
            i.get<IDadosEmpresaService>(), i.get<IImpressoraConfigService>(), i.get<IConfigComprovantesService>(),
            i.get<IPontoImpressaoConfigService>(),
            ComprovanteService::Contexto{[app] {
                                             auto c = app();
                                             return c && c->isPAFNFCe();
                                         },
                                         [app]() -> std::optional<AppConfigDto> {
                                             auto c = app();
                                             return c ? c->config.appConfig() : std::nullopt;
                                         }});
    });

    // Fiscal notes with the tax authority.
    b.lazySingleton<NotaFiscalRepositoryLocal>();
    b.lazySingleton<NotaFiscalNumeroUsadoRepositoryLocal, INotaFiscalNumeroUsadoRepository>();
    b.lazySingleton<NFeWebServiceConfigurationService, INFeWebServiceConfigurationService>([](modular::Injector &i) {
        return std::make_shared<NFeWebServiceConfigurationService>(std::make_shared<NFeWebServiceConfigurationRepositoryLocal>(),
                                                                   i.get<IDadosEmpresaService>());
    });
    b.lazySingleton<NotaFiscalAmbiente, INotaFiscalAmbiente>([](modular::Injector &) {
        return std::make_shared<NotaFiscalAmbiente>([] {
            auto c = modular::Modular::tryGet<AppController>();
            return c ? c->baseCentralizada.idDispositivo.value() : QString();
        });
    });
    b.lazySingleton<NotaFiscalInutilizacaoService, INotaFiscalInutilizacaoService>([](modular::Injector &i) {
        return std::make_shared<NotaFiscalInutilizacaoService>(
            std::make_shared<NotaFiscalInutilizacaoRepositoryLocal>(), i.get<IDadosEmpresaService>(), i.get<INfeConfigService>(),
            i.get<INFeWebServiceConfigurationService>(), i.get<NotaFiscalRepositoryLocal>(), i.get<INotaFiscalAmbiente>());
    });
    b.lazySingleton<NotaFiscalService, INotaFiscalService>([](modular::Injector &i) {
        NotaFiscalService::Dependencias d;
        d.notaFiscalRepository = i.get<NotaFiscalRepositoryLocal>();
        d.nfeConfigRepository = i.get<NfeConfigRepositoryLocal>();
        d.webServiceConfigurationService = i.get<INFeWebServiceConfigurationService>();
        d.dadosEmpresaService = i.get<IDadosEmpresaService>();
        d.inutilizacaoService = i.get<INotaFiscalInutilizacaoService>();
        d.ambiente = i.get<INotaFiscalAmbiente>();
        d.appConfigService = i.get<IAppConfigService>();
        d.numerosUsados = i.get<INotaFiscalNumeroUsadoRepository>();
        return std::make_shared<NotaFiscalService>(d);
    });

    // Registers the counter reads outside their own screens: customers and
    // cities, Pix keys, financial institutions, POS apps linked for orders.
    b.lazySingleton<ClienteService, IClienteService>([](modular::Injector &i) {
        return std::make_shared<ClienteService>(std::make_shared<ClienteRepositoryLocal>(),
                                                i.tryGet<ICadastroSincService<ClienteDto>>());
    });
    b.lazySingleton<CidadeService, ICidadeService>([](modular::Injector &i) {
        return std::make_shared<CidadeService>(i.get<CidadeRepositoryLocal>(), i.tryGet<ICadastroSincService<CidadeDto>>());
    });
    b.lazySingleton<PixConfigService, IPixConfigService>([](modular::Injector &i) {
        return std::make_shared<PixConfigService>(std::make_shared<PixConfigRepositoryLocal>(),
                                                  i.tryGet<ICadastroSincService<PixConfigDto>>(),
                                                  i.tryGet<IConfiguracaoCatalogoFormasPagamentoService>());
    });
    b.lazySingleton<InstituicaoFinanceiraService, IInstituicaoFinanceiraService>([](modular::Injector &i) {
        return std::make_shared<InstituicaoFinanceiraService>(std::make_shared<InstituicaoFinanceiraRepositoryLocal>(),
                                                              i.tryGet<IInstituicaoFinanceiraSincService>());
    });
    b.lazySingleton<OrdemPagamentoConfigPosService, IOrdemPagamentoConfigPosService>([](modular::Injector &i) {
        return std::make_shared<OrdemPagamentoConfigPosService>(std::make_shared<OrdemPagamentoConfigPosRepositoryLocal>(),
                                                                i.get<OrdemPagamentoConfigPosSincService>());
    });

    // What the customer register takes from other areas.
    b.lazySingleton<FonteTermosCrediario>([](modular::Injector &) {
        auto financeiro = std::make_shared<FinanceiroConfigService>(std::make_shared<FinanceiroConfigRepositoryLocal>(), nullptr);
        return std::make_shared<FonteTermosCrediario>(FonteTermosCrediario{[financeiro] {
            const FinanceiroConfigDto c = financeiro->get();
            TermosCrediarioDto t;
            t.carencia = c.carencia;
            t.tipoJuros = c.tipoJuros;
            t.jurosPercentual = c.jurosPercentual;
            t.multaPercentual = c.multaPercentual;
            return t;
        }});
    });
    b.lazySingleton<FonteCidadeEmpresa>([](modular::Injector &i) {
        auto empresa = i.get<IDadosEmpresaService>();
        return std::make_shared<FonteCidadeEmpresa>(FonteCidadeEmpresa{[empresa]() -> std::shared_ptr<CidadeDto> {
            const auto e = empresa->getFirst();
            return e ? e->endereco.cidade : nullptr;
        }});
    });

    // The receivables query of the dashboard's card and of the report.
    b.lazySingleton<ContasReceberService, IContasReceberService>(
        [](modular::Injector &) { return std::make_shared<ContasReceberService>(std::make_shared<ContasReceberRepositoryLocal>()); });
    // The sales the receivables and the till read.
    b.lazySingleton<FonteVendasSimples>([](modular::Injector &) {
        auto vendas = VendaRepositoryLocal::criar();
        return std::make_shared<FonteVendasSimples>(
            FonteVendasSimples{[vendas](const QStringList &ids) { return vendas->getVendasById(ids); }});
    });
    // The till counts the sales' payment lines besides top-ups and withdrawals
    // (bound by its interface only: the modules bind their own sale repository).
    b.lazySingleton<IFechamentoCaixaOperacao>(
        [](modular::Injector &) -> std::shared_ptr<IFechamentoCaixaOperacao> {
            // With the owners' joins: a credit-card line reads its terminal instalments.
            return VendaRepositoryLocal::criar();
        });
    // The receipt screen asks the till whether one is open.
    b.lazySingleton<FechamentoCaixaService, IFechamentoCaixaService>([](modular::Injector &i) {
        FechamentoCaixaService::Fontes fontes{std::make_shared<SuprimentoRepositoryLocal>(), std::make_shared<SangriaRepositoryLocal>(),
                                              i.get<IFechamentoCaixaOperacao>()};
        return std::make_shared<FechamentoCaixaService>(std::make_shared<FechamentoCaixaRepositoryLocal>(), fontes);
    });

    // The parties allowed to fetch a note's XML, written into every note.
    b.lazySingleton<AutorizacaoObterXmlService, IAutorizacaoObterXmlService>([](modular::Injector &i) {
        return std::make_shared<AutorizacaoObterXmlService>(std::make_shared<AutorizacaoObterXmlRepositoryLocal>(),
                                                            i.tryGet<IAutorizacaoObterXmlSincService>());
    });
    // The pending-notes screen rebuilds an offline NFC-e from its sale.
    b.lazySingleton<INotaFiscalVendaNFeBuilder>([](modular::Injector &i) -> std::shared_ptr<INotaFiscalVendaNFeBuilder> {
        auto d = PdvModule::dependenciasNotaFiscal(i);
        if (!d) return nullptr;
        return std::make_shared<VendaNFeDaNota>(std::make_shared<VendaNotaFiscalBuilder>(*d), VendaRepositoryLocal::criar());
    });

    // Online catalogue and digital menu: settings, failed order imports, import and poller.
    registrarCatalogoOnline(b);
    registrarIFood(b);

    b.lazySingleton<SincServicesList>([](modular::Injector &i) {
        auto lista = std::make_shared<SincServicesList>();
        registrarSincServices(*lista, i);
        return lista;
    });

    b.factory<SolicitarPermissaoAdminDialogController>(&SolicitarPermissaoAdminDialogController::criar);

    // The global state, created as soon as the module starts.
    b.singleton<AppController>(criarAppController);
}

void AppModule::routes(modular::RouteTable &r) {
    r.module("/apresentacao_aplicativo", std::make_shared<ApresentacaoAplicativoModule>());
    r.module("/restaurar_backup", std::make_shared<RestaurarBackupModule>());
    r.module("/dados_empresa", std::make_shared<DadosEmpresaModule>());
    r.module("/operador", std::make_shared<OperadorModule>());
    r.module("/dashboard", std::make_shared<DashboardModule>());
    r.module("/relatorios", std::make_shared<RelatoriosModule>());
    r.module("/log_autenticacao", std::make_shared<LogAutenticacaoModule>());
    r.module("/produto", std::make_shared<ProdutoModule>());
    r.module("/prod_grupo", std::make_shared<ProdGrupoModule>());
    r.module("/prod_unidade", std::make_shared<ProdUnidadeModule>());
    r.module("/configuracoes", std::make_shared<ConfiguracoesModule>());
    r.module("/base_centralizada", std::make_shared<BaseCentralizadaModule>());
    r.module("/pdv", std::make_shared<PdvModule>());
    r.module("/cliente", std::make_shared<ClienteModule>());
    r.module("/recebimento_pagamento", std::make_shared<RecebimentoPagamentoModule>());
    r.module("/mesas_comandas", std::make_shared<MesasComandasModule>());
    r.module("/configuracoes_pendentes_nfe", std::make_shared<ConfiguracoesPendentesNFeModule>());
    r.module("/nfe_config", std::make_shared<NfeConfigModule>());
    r.module("/paf", std::make_shared<PAFModule>());
    r.module("/estoque", std::make_shared<EstoqueModule>());
    r.module("/delivery", std::make_shared<DeliveryModule>());
    r.module("/", std::make_shared<PrimeirosPassosModule>());
    r.module("/dispositivo", std::make_shared<DispositivoModule>());
    r.module("/permissoes", std::make_shared<PermissoesModule>([](const PermissoesDto &) {
        // The restrictions in force follow what was just saved.
        if (auto app = modular::Modular::tryGet<AppController>()) app->loadPermissoes();
    }));
    r.module("/configuracao_dispositivo", std::make_shared<ConfigDispositivoModule>());
    if (testRoutesEnabled())
        r.child(kTestErrorRoute, [](const modular::RouteArgs &) { return new TesteErroPage; });
}
