/*
 * Wires the sales counter into the application's dependency container and route table. bindsVendas
 * registers local repositories and the services built on them, and binds adds scale settings, page
 * controllers and the PdvController that gathers these services. The routes then build pages
 * around that shared controller, so the counter, payment and fee pages work on one state per
 * visit. Collaborators resolved with get are required here, while those resolved with tryGet may
 * be null and switch a feature off. Route handlers check argument types before building a page and
 * throw AppException on a mismatch.
 */
#include "app/modules/pdv/pdv_module.h"

#include "app/modules/pdv/pdv_controller_atendimento.h"
#include "app/modules/integracoes/delivery/helper/voltar_ao_delivery.h"
#include "app/modules/integracoes/delivery/services/delivery_service.h"

#include "app/modules/administrativo/instituicao_financeira/services/instituicao_financeira_service.h"
#include "app/modules/administrativo/pix_config/services/pix_config_service.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem_module.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_venda_resumo/pdv_venda_resumo_binds.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_venda_resumo/pdv_venda_resumo_page.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/venda_item_transferencia_binds.h"
#include "app/modules/pdv/pdv_controller_pagamento.h"
#include "app/modules/mesas_comandas/services/mesa_comanda_service.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/balanca_checkout_config/repositories/balanca_checkout_config_repository_local.h"
#include "app/modules/administrativo/balanca_checkout_config/services/balanca_checkout_config_service.h"
#include "app/modules/administrativo/balanca_etiquetadora_config/repositories/config_balanca_etiquetadora_repository_local.h"
#include "app/modules/administrativo/balanca_etiquetadora_config/services/config_balanca_etiquetadora_service.h"
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/config_mesas_comandas/services/i_config_mesas_comandas_service.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/administrativo/impressora_config/services/i_impressora_config_service.h"
#include "app/modules/administrativo/nfe_config/services/i_nfe_config_service.h"
#include "app/modules/app_config/services/app_config_service.h"
#include "app/modules/cidade/services/cidade_service.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/conta_pagar_receber/repositories/conta_pagar_receber_repository_local.h"
#include "app/modules/conta_pagar_receber/services/conta_pagar_receber_service.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_service.h"
#include "app/modules/ordem_pagamento/services/i_ordem_pagamento_api_service.h"
#include "app/modules/pagamento_integrado/services/i_pagamento_integrado_pos_service.h"
#include "app/modules/pdv/components/customizacao_pdv/customizacao_pdv_page.h"
#include "app/modules/pdv/pages/bandeira_cartao/bandeira_cartao_page.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_controlador.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_delivery_page.h"
#include "app/modules/pdv/submodules/venda/submodules/taxa/pages/venda_taxa_servico_page.h"
#include "platform/modular/navigator.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/components/caixa/abertura_caixa_dialog.h"
#include "app/modules/pdv/components/caixa/pdv_caixa_operacoes.h"
#include "app/modules/pdv/submodules/fechamento_caixa/fechamento_caixa_module.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/fechamento_caixa_service.h"
#include "app/modules/pdv/submodules/sangria/services/sangria_service.h"
#include "app/modules/pdv/submodules/suprimento/services/suprimento_service.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/repositories/venda_item_transferencia_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/pedido_catalogo_online_service.h"
#include "app/modules/administrativo/config_conta_digital/services/conta_digital_config_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/modules/pdv/submodules/venda/submodules/atendimento/services/venda_atendimento_service.h"
#include "app/modules/pdv/submodules/venda/submodules/transacao/transacao_module.h"
#include "app/modules/produto/repositories/prod_complemento_repository_local.h"
#include "app/modules/produto/repositories/prod_composicao_item_repository_local.h"
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/modules/produto/services/prod_composicao_service.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_sinc_service.h"
#include "app/shared/comprovante/i_comprovante_service.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/modules/administrativo/fiscal/repositories/configuracao_fiscal_repository_local.h"
#include "app/modules/administrativo/ncm_config/repositories/ncm_config_repository_local.h"
#include "app/modules/nfe_web_service_configuration/service/nfe_web_service_configuration_service.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_ambiente.h"
#include "app/modules/pdv/submodules/venda/services/venda_nota_fiscal_contexto.h"
#include "app/modules/pdv/submodules/venda/services/venda_nota_fiscal_service.h"
#include "platform/modular/modular.h"
#include "platform/modular/route_data.h"
#include "platform/os/paths.h"

#include <QPointer>
#include <QTimer>

// Gathers what issuing a sale's NFC-e needs. It answers nullopt when the note service or the
// AppController is not bound, and the IVendaNotaFiscalService binding turns that into a null
// service. The fields taken with tryGet can stay null in the result, so a filled optional does not
// mean that each field is set.
std::optional<VendaNotaFiscalDependencias> PdvModule::dependenciasNotaFiscal(modular::Injector &i) {
    auto notas = i.tryGet<INotaFiscalService>();
    auto app = i.tryGet<AppController>();
    if (!notas || !app) return std::nullopt;
    VendaNotaFiscalDependencias d;
    d.notaFiscal = notas;
    d.nfeConfig = i.tryGet<INfeConfigRepositoryLocal>();
    // Required, unlike its neighbours: once the note service and AppController are there, company
    // data is taken with get and passed on without a null test.
    d.empresa = i.get<IDadosEmpresaService>();
    d.produtos = i.tryGet<ProdutoRepositoryLocal>();
    // An injector without the counter's own product repository still gets a working one. This
    // instance belongs to the returned dependencies alone and is not registered in the container.
    if (!d.produtos) d.produtos = std::make_shared<ProdutoRepositoryLocal>();
    d.configuracaoFiscal = std::make_shared<ConfiguracaoFiscalRepositoryLocal>();
    d.webServices = i.tryGet<INFeWebServiceConfigurationService>();
    d.ncm = std::make_shared<NcmConfigRepositoryLocal>();
    // The context is built from a reference to the controller, so this line relies on the null
    // test of app at the top.
    d.contexto = std::make_shared<AppControllerNotaFiscalContexto>(*app);
    d.ambiente = i.tryGet<INotaFiscalAmbiente>();
    // Assigned only when the service is bound; otherwise the field keeps the value it has from its
    // own initialisation.
    if (auto autorizados = i.tryGet<IAutorizacaoObterXmlService>()) d.autorizacoesXml = autorizados;
    return d;
}

// Registers the repositories before the services for reading order only: the service factories
// resolve their repositories when they run. Repositories are bound under their concrete type,
// which the factories here ask for, and most also under an interface for other callers. As
// singletons they are shared, so the withdrawal service and the till closing read through the same
// SangriaRepositoryLocal.
void PdvModule::bindsVendas(modular::Binds &b) {
    // Local repositories of the counter's own instances.
    b.lazySingleton<ProdutoRepositoryLocal, IProdutoRepositoryLocal>();
    b.lazySingleton<ProdComplementoRepositoryLocal, IProdComplementoRepositoryLocal>();
    b.lazySingleton<ProdComposicaoItemRepositoryLocal, IProdComposicaoItemRepositoryLocal>();
    // Built through criar() instead of the default construction used for the other repositories in
    // this group.
    b.lazySingleton<VendaRepositoryLocal, IVendaRepositoryLocal>(
        [](modular::Injector &) { return VendaRepositoryLocal::criar(); });
    b.lazySingleton<ContaPagarReceberRepositoryLocal>();
    b.lazySingleton<FechamentoCaixaRepositoryLocal, IFechamentoCaixaRepositoryLocal>();
    b.lazySingleton<SangriaRepositoryLocal, ISangriaRepositoryLocal>();
    b.lazySingleton<SuprimentoRepositoryLocal, ISuprimentoRepositoryLocal>();

    // Services.
    b.lazySingleton<ProdutoService, IProdutoService>([](modular::Injector &i) {
        // The product sync service is required here, whereas the sale service takes its own sync
        // service with tryGet. An injector that binds no IProdutoSincService therefore cannot
        // build a ProdutoService through this factory.
        return std::make_shared<ProdutoService>(i.get<ProdutoRepositoryLocal>(), i.get<IProdutoSincService>(),
                                                i.get<ProdComposicaoItemRepositoryLocal>());
    });
    b.lazySingleton<ProdComplementoService>(
        [](modular::Injector &i) { return std::make_shared<ProdComplementoService>(i.get<ProdComplementoRepositoryLocal>()); });
    b.lazySingleton<ProdComposicaoService>(
        [](modular::Injector &i) { return std::make_shared<ProdComposicaoService>(i.get<ProdComplementoRepositoryLocal>()); });
    b.lazySingleton<ProdComposicaoItemService>([](modular::Injector &i) {
        return std::make_shared<ProdComposicaoItemService>(i.get<ProdComposicaoItemRepositoryLocal>());
    });
    b.lazySingleton<ContaPagarReceberService, IContaPagarReceberService>([](modular::Injector &i) {
        // Looks up sales through the repository and not through VendaService. VendaService takes
        // this very service in its constructor, so asking for it here would make the two factories
        // call each other without end. The lambda keeps the repository alive for as long as the
        // service holds the lookup.
        auto vendas = i.get<VendaRepositoryLocal>();
        return std::make_shared<ContaPagarReceberService>(i.get<ContaPagarReceberRepositoryLocal>(),
                                                          [vendas](const QStringList &ids) { return vendas->getVendasById(ids); });
    });
    b.lazySingleton<VendaService, IVendaService>([](modular::Injector &i) {
        // The sale repository and the accounts service are required, while note and sync services
        // may be null. The item transfer repository is a new object made for this service, not one
        // fetched from the container.
        VendaService::Dependencias d(i.get<VendaRepositoryLocal>(), i.get<ContaPagarReceberService>(), i.tryGet<INotaFiscalService>(),
                                     i.tryGet<IVendaSincService>(), std::make_shared<VendaItemTransferenciaRepositoryLocal>());
        // The root's catalogue orders; a root without them cancels nothing remotely.
        d.pedidosCatalogoOnline = i.tryGet<IPedidoCatalogoOnlineMenuDigitalService>();
        // Receipt service and receipt settings are independent of each other: either can be null
        // while the other is set, so code using them has to test both.
        d.comprovantes = i.tryGet<IComprovanteService>();
        d.configComprovantes = i.tryGet<IConfigComprovantesService>();
        return std::make_shared<VendaService>(std::move(d));
    });
    b.lazySingleton<SangriaService, ISangriaService>(
        [](modular::Injector &i) { return std::make_shared<SangriaService>(i.get<SangriaRepositoryLocal>()); });
    b.lazySingleton<SuprimentoService, ISuprimentoService>(
        [](modular::Injector &i) { return std::make_shared<SuprimentoService>(i.get<SuprimentoRepositoryLocal>()); });
    b.lazySingleton<FechamentoCaixaService, IFechamentoCaixaService>([](modular::Injector &i) {
        // The closing reads from a list of sources. Top-ups and withdrawals are in it at all
        // times, in that order; a bound IFechamentoCaixaOperacao is appended as the last one. So
        // the list has three entries with it and two without it, and a missing source is left out
        // instead of being stored as null.
        FechamentoCaixaService::Fontes fontes{i.get<SuprimentoRepositoryLocal>(), i.get<SangriaRepositoryLocal>()};
        if (auto vendas = i.tryGet<IFechamentoCaixaOperacao>()) fontes.push_back(vendas);
        return std::make_shared<FechamentoCaixaService>(i.get<FechamentoCaixaRepositoryLocal>(), fontes);
    });
    // The sale's NFC-e, once the note services are bound.
    b.lazySingleton<IVendaNotaFiscalService>([](modular::Injector &i) -> std::shared_ptr<IVendaNotaFiscalService> {
        auto d = dependenciasNotaFiscal(i);
        // Null stands for "no fiscal notes here". The PdvController factory tests for it before it
        // switches the finalisation to the fiscal one, and other users of this binding must test
        // as well.
        if (!d) return nullptr;
        return std::make_shared<VendaNotaFiscalService>(*d, i.get<VendaRepositoryLocal>());
    });
}

// Starts with bindsVendas because the bindings below resolve its types, such as
// ProdutoRepositoryLocal's service and VendaRepositoryLocal. A new service for the counter is
// bound here or there first, then handed to the controller through PdvController::Dependencias.
void PdvModule::binds(modular::Binds &b) {
    bindsVendas(b);
    b.lazySingleton<BalancaCheckoutConfigRepositoryLocal, IBalancaCheckoutConfigRepositoryLocal>();
    b.lazySingleton<ConfigBalancaEtiquetadoraRepositoryLocal, IConfigBalancaEtiquetadoraRepositoryLocal>();
    b.lazySingleton<BalancaCheckoutConfigService, IBalancaCheckoutConfigService>([](modular::Injector &i) {
        return std::make_shared<BalancaCheckoutConfigService>(i.get<BalancaCheckoutConfigRepositoryLocal>());
    });
    b.lazySingleton<ConfigBalancaEtiquetadoraService, IConfigBalancaEtiquetadoraService>([](modular::Injector &i) {
        // The sync service for label scales may be null, but the product service may not. The
        // temporary directory is read when the service is first built and then stays fixed for
        // that instance.
        return std::make_shared<ConfigBalancaEtiquetadoraService>(i.get<ConfigBalancaEtiquetadoraRepositoryLocal>(),
                                                                  i.tryGet<IConfigBalancaEtiquetadoraSincService>(),
                                                                  i.get<IProdutoService>(), os::Paths::tempDir());
    });

    // A factory, not a singleton: opening the card brand page again gets a fresh controller, so
    // choices from an earlier opening do not carry over.
    b.factory<BandeiraCartaoController>();
    b.factory<CustomizacaoPdvController>([](modular::Injector &i) {
        return std::make_shared<CustomizacaoPdvController>(i.tryGet<IAppConfigService>(), i.get<AppController>());
    });

    // One controller per visit: the module lives as long as the counter page.
    // The till-opening dialog works on this visit's counter.
    b.lazySingleton<IAberturaCaixaDialog>([](modular::Injector &) {
        // The counter is looked up inside the lambda, when the dialog needs it, and not while this
        // service is built. The PdvController factory itself asks for IAberturaCaixaDialog, so an
        // eager lookup here would re-enter that factory before the controller exists.
        return std::make_shared<AberturaCaixaDialogService>(
            [] { return std::static_pointer_cast<IPdvCaixaOperacoes>(modular::Modular::get<PdvController>()->caixaOperacoes()); });
    });
    venda_item_transferencia::binds(b);
    b.lazySingleton<PdvVendaResumoController>(criarPdvVendaResumoController);
    // Builds the controller in three steps: collect the services, construct it, then attach hooks
    // that depend on optional services. The hooks come last because they are set on the finished
    // object. When adding a dependency, choose get for what the counter cannot work without and
    // tryGet for what may be absent, and keep the matching null test in the controller.
    b.lazySingleton<PdvController>([](modular::Injector &i) {
        PdvController::Dependencias d;
        d.vendaService = i.get<IVendaService>();
        d.dadosEmpresaService = i.tryGet<IDadosEmpresaService>();
        d.produtoService = i.get<IProdutoService>();
        d.suprimentoService = i.get<ISuprimentoService>();
        d.sangriaService = i.get<ISangriaService>();
        d.fechamentoCaixaService = i.get<IFechamentoCaixaService>();
        d.clienteService = i.tryGet<IClienteService>();
        d.comprovanteService = i.tryGet<IComprovanteService>();
        d.prodComplementoService = i.get<ProdComplementoService>();
        d.impressoraConfigService = i.tryGet<IImpressoraConfigService>();
        d.contaPagarReceberService = i.get<IContaPagarReceberService>();
        d.cidadeService = i.tryGet<ICidadeService>();
        d.pixConfigService = i.tryGet<IPixConfigService>();
        d.instituicaoFinanceiraService = i.tryGet<IInstituicaoFinanceiraService>();
        // Bound while the tables board, which opens the counter for a table, is started.
        d.mesaComandaService = i.tryGet<IMesaComandaService>();
        d.appController = i.get<AppController>();
        d.nfeConfigService = i.tryGet<INfeConfigService>();
        d.balancaCheckoutConfigService = i.get<IBalancaCheckoutConfigService>();
        d.prodComposicaoService = i.get<ProdComposicaoService>();
        d.prodComposicaoItemService = i.get<ProdComposicaoItemService>();
        d.configComprovantesService = i.tryGet<IConfigComprovantesService>();
        d.notaFiscalService = i.tryGet<INotaFiscalService>();
        d.configMesasComandasService = i.tryGet<IConfigMesasComandasService>();
        d.pagamentoIntegradoPOSService = i.tryGet<IPagamentoIntegradoPOSService>();
        d.ordemPagamentoApiService = i.tryGet<IOrdemPagamentoApiService>();
        d.appConfigService = i.tryGet<IAppConfigService>();
        d.vendaAtendimentoService = i.tryGet<IVendaAtendimentoService>();
        d.configBalancaEtiquetadoraService = i.get<IConfigBalancaEtiquetadoraService>();
        d.dialogos = i.tryGet<PdvDialogos>();
        d.aberturaCaixaDialog = i.tryGet<IAberturaCaixaDialog>();
        // Copied out before d is moved into the controller. After the move d.comprovanteService
        // can no longer be relied on, and the receipt hooks below still need it.
        auto comprovantes = d.comprovanteService;
        auto controller = std::make_shared<PdvController>(std::move(d));
        // Fills the hook that gives a customer's number of stored sales; left empty, it means the
        // count is not kept. The init-capture holds the repository itself, so the hook does not
        // depend on the injector reference, which is only valid during this factory call.
        controller->ganchos().qtdVendasPorCliente = [vendas = i.get<VendaRepositoryLocal>()](const QString &id) {
            return vendas->getQtdVendasPorCliente(id);
        };
        // Covers both ways of having no notes: the service is not bound, or its factory answered
        // null. In either case the controller keeps the finalisation it was constructed with.
        if (auto notas = i.tryGet<IVendaNotaFiscalService>()) controller->usarFinalizacaoFiscal(notas);
        if (comprovantes)
            controller->ajustarFinalizacao = [comprovantes](FinalizarNegociacaoStepper::Dependencias &f) {
                // Capturing the service by value keeps it alive, since the stepper calls this
                // later, long after the factory has returned. The two printing hooks are set
                // together: this one tells whether anything prints automatically, the next one
                // prints. Without a receipt service neither is touched.
                f.temImpressoesAutomaticas = [comprovantes](bool emitiu, const VendaDto &venda, const VendaDto &novos) {
                    return comprovantes->temImpressoesAutomaticas(emitiu, venda, novos);
                };
                f.impressoesAutomaticas = [comprovantes](const std::optional<NfeConfigDto> &config,
                                                         const std::optional<NotaFiscalDto> &nota,
                                                         const std::vector<ContaPagarReceberDto> &contas, const VendaDto &salva,
                                                         const VendaDto &anterior) {
                    comprovantes->impressoesAutomaticas(config, nota, contas, salva, anterior);
                };
            };
        return controller;
    });
}

namespace {

// Reads one optional entry of a route's argument map. A missing or null entry gives nullopt, while
// a present entry of another type throws and names the key, so a caller's mistake is not taken for
// an absent value. For example, a plain int stored under "tipoVenda" throws when T is
// EnumTipoVenda, even though the number might match an enumerator.
template <class T>
std::optional<T> lerOpcional(const QVariantMap &m, const QString &chave) {
    const QVariant v = m.value(chave);
    if (!v.isValid() || v.isNull()) return std::nullopt;
    // canConvert alone would let through types that Qt can convert, such as a number for an enum.
    // Comparing the meta types demands exactly T, so callers must store the value with the same
    // type, including the shared_ptr wrapper.
    if (!v.canConvert<T>() || v.metaType() != QMetaType::fromType<T>())
        throw AppException(QStringLiteral("Tipo inválido para \"%1\".").arg(chave));
    return v.value<T>();
}

}  // namespace

// Opens the counter either empty or for a given sale. No argument means an ordinary sale
// (negociacao). Otherwise a QVariantMap is expected in which only "tipoVenda" is mandatory: a map
// holding just that key gives a page with no table status, no sale and no customer.
PdvPage *PdvModule::paginaRaiz(const QVariant &argumento) {
    auto controller = modular::Modular::get<PdvController>();
    if (!argumento.isValid() || argumento.isNull()) return new PdvPage(controller, EnumTipoVenda::negociacao);
    // Tested before toMap, which answers an empty map for a value it cannot convert. The error
    // would then blame "tipoVenda" instead of the argument itself.
    if (argumento.metaType() != QMetaType::fromType<QVariantMap>())
        throw AppException(QStringLiteral("Tipo inválido para o argumento da página."));
    const QVariantMap m = argumento.toMap();
    const auto tipo = lerOpcional<EnumTipoVenda>(m, QStringLiteral("tipoVenda"));
    // lerOpcional treats an absent key as acceptable, so the mandatory key needs this extra test.
    if (!tipo) throw AppException(QStringLiteral("Tipo inválido para \"tipoVenda\"."));
    const auto cliente = lerOpcional<std::shared_ptr<VendaClienteStore>>(m, QStringLiteral("vendaCliente"));
    const auto venda = lerOpcional<VendaPtr>(m, QStringLiteral("venda"));
    const auto status = lerOpcional<EnumStatusMesaComanda>(m, QStringLiteral("statusMesaComanda"));
    // value_or folds two cases into one: an absent key and an entry holding an empty pointer both
    // reach the page as nullptr.
    return new PdvPage(controller, *tipo, status, venda.value_or(nullptr), cliente.value_or(nullptr));
}

// Opens the counter on an existing sale. The argument is the VendaPtr itself, not a map as in
// paginaRaiz, and the page's sale type is read from that sale. A wrong type and an empty pointer
// are refused with the same message, because the type cannot be read without a sale.
PdvPage *PdvModule::paginaAtualizar(const QVariant &argumento) {
    const VendaPtr venda = modular::routeData<VendaPtr>(argumento).value_or(nullptr);
    if (!venda) throw AppException(QStringLiteral("Tipo inválido para o argumento da página."));
    return new PdvPage(modular::Modular::get<PdvController>(), venda->tipoVenda.value(), std::nullopt, venda);
}

namespace {

// A finished delivery order keyed in at the counter (charged in advance) is
// listed on the delivery board, which comes back on top; a table or tab sale
// goes back to the tables board.
void voltarAposFinalizar(const VendaStore &v) {
    // Delivery is tested first, so a sale that answered true to both questions would go to the
    // delivery board. A sale that is neither needs no navigation here.
    if (v.isDelivery()) {
        // The board gets a store rebuilt from the sale's record, not the one the payment page
        // holds, and gets it before the navigation so that the order is listed when the board
        // shows. Without a bound board this is skipped, but the return is still attempted.
        if (auto board = modular::Modular::tryGet<IDeliveryPedidos>())
            board->adicionarNovoPedido(VendaStoreFactory::fromDto(v.toDto()));
        voltarAoDelivery();
    } else if (v.isAtendimento()) {
        pdv_navegacao::voltarAoQuadroAposFinalizar();
    }
}

// A mandatory fee is removed by an administrator, or with one's authorisation.
class AutorizacaoTaxaPdv : public IAutorizacaoTaxaObrigatoria {
public:
    // Shares ownership of the controller, so the fee page can still ask for authorisation for as
    // long as it holds this object.
    explicit AutorizacaoTaxaPdv(std::shared_ptr<PdvController> c) : c_(std::move(c)) {}
    bool operadorAdmin() const override {
        const auto app = c_->dependencias().appController;
        return !app || app->operadorAdmin();
    }
    // Hands the question to the counter's dialogs under the authentication type for cancelling a
    // mandatory fee and returns their answer unchanged.
    bool autorizar(QWidget *ctx, const QString &descricao, const QString &recusa) override {
        return c_->dialogos().solicitarPermissaoAdmin(ctx, descricao, recusa, EnumTipoAutenticacao::cancelamentoTaxaObrigatoria);
    }

private:
    std::shared_ptr<PdvController> c_;
};

}  // namespace

// Maps the module's paths to page builders. Handlers resolve controllers when a route opens, not
// when the table is filled, so registering routes creates no PdvController.
void PdvModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &a) { return paginaRaiz(a.data); });
    r.child(QStringLiteral("atualizar"), [](const modular::RouteArgs &a) { return paginaAtualizar(a.data); });
    r.child(QStringLiteral("pdv_pagamento"), [](const modular::RouteArgs &a) {
        PdvPagamentoPage::Dependencias d;
        // A new payment controller per opening, but wrapped around the visit's single
        // PdvController: the payment page therefore sees the sale that the counter page was
        // editing.
        d.controlador = std::make_shared<PdvPagamentoControlador>(modular::Modular::get<PdvController>());
        d.titulo = QStringLiteral("Pagamento");
        // Null when the route is opened without a sale or with another type; this is no error
        // here, unlike in "atualizar".
        d.vendaRecebida = modular::routeData<VendaPtr>(a.data).value_or(nullptr);
        // A delivery order handed over by the board is checked with its cloud
        // copy first; the page closes with the answer the board waits for.
        if (d.vendaRecebida && d.vendaRecebida->isDelivery())
            if (auto s = modular::Modular::tryGet<IDeliveryService>())
                d.validarVendaRecebida = [s](QWidget *ctx, VendaStore &v) {
                    // The work captures by reference, including the service and the sale of the
                    // enclosing call. It relies on inProgressOnUi running it to the end before
                    // returning; a variant that returned early would leave those references
                    // dangling.
                    LoadingDialog::inProgressOnUi<void>(ctx, QStringLiteral("Atualizando a negociação..."),
                                                        [&](LoadingDialogController &) { s->validarVendasComCloud(&v); });
                };
        d.aposFinalizarOutros = [](const VendaStore &v) { voltarAposFinalizar(v); };
        return new PdvPagamentoPage(std::move(d));
    });
    r.child(QStringLiteral("pdv_pagamento_delivery"), [](const modular::RouteArgs &) {
        PdvPagamentoDeliveryPage::Dependencias d;
        d.controller = modular::Modular::get<PdvController>();
        // The delivery board's controller while it is bound; until then the stand-in.
        d.deliveryController = []() -> std::shared_ptr<IDeliveryPedidos> {
            if (auto bound = modular::Modular::tryGet<IDeliveryPedidos>()) return bound;
            static auto ausente = std::make_shared<DeliveryPedidosAusente>();
            return ausente;
        };
        // Without the board in the stack, this page alone closes.
        auto pagina = std::make_shared<QPointer<QWidget>>();
        // The callback must be in the dependencies before the page exists, since they are moved
        // into its constructor. It therefore shares a holder that is filled right after
        // construction. The QPointer inside does not own the page and turns null if the page is
        // destroyed first.
        d.voltarAoDelivery = [pagina] {
            if (!voltarAoDelivery()) modular::Modular::popPage(*pagina);
        };
        auto *p = new PdvPagamentoDeliveryPage(std::move(d));
        *pagina = p;
        return p;
    });
    r.child(QStringLiteral("pdv_taxa_servico"), [](const modular::RouteArgs &a) -> QWidget * {
        using Lista = QProperty<QList<VendaTaxaServicoController::TaxaPtr>>;
        // A route argument that is not a map gives an empty one, so the entry is invalid and fails
        // the type test below, the same as a missing key.
        const QVariant taxas = a.data.toMap().value(QStringLiteral("taxas"));
        // The type test alone is not enough, as a null pointer has the right type too. The page
        // receives the caller's own QProperty by raw pointer, not a copy of the list, so the
        // caller must keep it alive while the fee page is open.
        if (taxas.metaType() != QMetaType::fromType<Lista *>() || !taxas.value<Lista *>())
            throw AppException(QStringLiteral("Tipo inválido para \"taxas\"."));
        auto c = modular::Modular::get<PdvController>();
        return new VendaTaxaServicoPage(std::make_shared<VendaTaxaServicoController>(), taxas.value<Lista *>(),
                                        std::make_shared<AutorizacaoTaxaPdv>(c));
    });
    r.module(QStringLiteral("/buscar"), std::make_shared<PdvListagemModule>());
    r.child(QStringLiteral("pdv_venda_resumo"), &PdvVendaResumoPage::daRota);
    r.child(QStringLiteral("bandeira_cartao"), [](const modular::RouteArgs &) {
        return new BandeiraCartaoPage(modular::Modular::get<BandeiraCartaoController>());
    });
    r.child(QStringLiteral("customizacao_pdv"), [](const modular::RouteArgs &) {
        auto *page = new CustomizacaoPdvPage(modular::Modular::get<CustomizacaoPdvController>(),
                                             *modular::Modular::get<PdvController>(), modular::Modular::get<AppController>());
        // A zero timer delays loading until control is back in the event loop, after this handler
        // has returned the page to the router. Passing page as the context object cancels the call
        // if the page is destroyed before then.
        QTimer::singleShot(0, page, [page] { page->carregar(); });
        return page;
    });
    // The till closing and transaction areas bring their own modules, mounted below this one in
    // the same way as the listing under "/buscar".
    r.module(QStringLiteral("/fechamento_caixa"), std::make_shared<FechamentoCaixaModule>());
    r.module(QStringLiteral("/transacao"), std::make_shared<TransacaoModule>());
}
