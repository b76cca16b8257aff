#include "app/modules/administrativo/sincronizacao/submodules/sinc_services_registros.h"

#include "app/shared/controller/sinc_services_list.h"

void bindSincServicesRegistros(modular::Binds &b) {
    b.lazySingleton<CidadeSincService, ICidadeSincService, ICadastroSincService<CidadeDto>>();
    b.lazySingleton<ClienteSincService, IClienteSincService, ICadastroSincService<ClienteDto>>();
    b.lazySingleton<FornecedorSincService, IFornecedorSincService, ICadastroSincService<FornecedorDto>>();
    b.lazySingleton<UnidadeSincService, IUnidadeSincService, ICadastroSincService<ProdUnidadeDto>>();
    b.lazySingleton<GrupoSincService, IGrupoSincService, ICadastroSincService<ProdGrupoDto>>();
    b.lazySingleton<ComplementoSincService, IComplementoSincService>();
    b.lazySingleton<ComplementoItemSincService, IComplementoItemSincService, ICadastroSincService<ProdComplementoItemDto>>();
    b.lazySingleton<PontoImpressaoConfigSincService, IPontoImpressaoConfigSincService>();
    b.lazySingleton<ProdutoSincService, IProdutoSincService>([](modular::Injector &i) {
        return std::make_shared<ProdutoSincService>(
            std::make_shared<ProdutoRepositoryLocal>(),
            ProdutoSincService::Referencias{i.get<UnidadeSincService>(), i.get<GrupoSincService>(),
                                            i.get<PontoImpressaoConfigSincService>()});
    });
    b.lazySingleton<ProdFotoSincService, IProdFotoSincService, ICadastroSincService<ProdFotoDto>>();
    b.lazySingleton<ProdComposicaoItemSincService, IProdComposicaoItemSincService, ICadastroSincService<ProdComposicaoItemDto>>();
    b.lazySingleton<ProdAjusteEstoqueSincService, IProdAjusteEstoqueSincService>();
    b.lazySingleton<ConfiguracaoIFoodSincService, IConfiguracaoIFoodSincService, ICadastroSincService<ConfiguracaoIFoodDto>>();
    b.lazySingleton<CatalogoOnlineSincService, ICatalogoOnlineSincService, ICadastroSincService<ConfiguracaoCatalogoDto>>();
    b.lazySingleton<OperadorSincService, IOperadorSincService, ICadastroSincService<OperadorDto>>();
    b.lazySingleton<PermissoesSincService, IPermissoesSincService, ICadastroSincService<PermissoesDto>>();
    b.lazySingleton<TaxaDeliverySincService, ITaxaDeliverySincService, ICadastroSincService<TaxaDeliveryDto>>();
    b.lazySingleton<PixConfigSincService, IPixConfigSincService, ICadastroSincService<PixConfigDto>>();
    b.lazySingleton<FinanceiroConfigSincService, IFinanceiroConfigSincService, ICadastroSincService<FinanceiroConfigDto>>();
    b.lazySingleton<InstituicaoFinanceiraSincService, IInstituicaoFinanceiraSincService,
                    ICadastroSincService<InstituicaoFinanceiraDto>>();
    b.lazySingleton<ConfigMesasComandasSincService, IConfigMesasComandasSincService, ICadastroSincService<ConfigMesasComandasDto>>();
    b.lazySingleton<MesaConfigSincService, IMesaConfigSincService, ICadastroSincService<MesaConfigDto>>();
    b.lazySingleton<ComandaConfigSincService, IComandaConfigSincService, ICadastroSincService<ComandaConfigDto>>();
    b.lazySingleton<TaxaServicoSincService, ITaxaServicoSincService, ICadastroSincService<TaxaServicoDto>>();
    b.lazySingleton<ConfiguracaoFiscalSincService, IConfiguracaoFiscalSincService, ICadastroSincService<ConfiguracaoFiscalDto>>();
    b.lazySingleton<AutorizacaoObterXmlSincService, IAutorizacaoObterXmlSincService, ICadastroSincService<AutorizacaoObterXmlDto>>();
    // Pulled settings refresh the global state through the root's repository.
    b.lazySingleton<NfeConfigSincService, INfeConfigSincService, ICadastroSincService<NfeConfigDto>>(
        [](modular::Injector &i) { return std::make_shared<NfeConfigSincService>(i.get<NfeConfigRepositoryLocal>()); });
    b.lazySingleton<DfeConfigSincService, IDfeConfigSincService, ICadastroSincService<DfeConfigDto>>();
    b.lazySingleton<OrdemPagamentoConfigSincService, IOrdemPagamentoConfigSincService, ICadastroSincService<OrdemPagamentoConfigDto>>();
    b.lazySingleton<OrdemPagamentoConfigPosSincService, IOrdemPagamentoConfigPosSincService>();
    b.lazySingleton<DadosEmpresaSincService, IDadosEmpresaSincService, ICadastroSincService<DadosEmpresaDto>>(
        [](modular::Injector &i) { return std::make_shared<DadosEmpresaSincService>(i.get<DadosEmpresaRepositoryLocal>()); });
    b.lazySingleton<DispositivoClienteSincService, IDispositivoClienteSincService>();
    b.lazySingleton<ContaDigitalConfigSincService, IContaDigitalConfigSincService, ICadastroSincService<ContaDigitalConfigDto>>();
    b.lazySingleton<LogAutenticacaoSincService, ILogAutenticacaoSincService>();
    b.lazySingleton<ConfigBalancaEtiquetadoraSincService, IConfigBalancaEtiquetadoraSincService,
                    ICadastroSincService<ConfigBalancaEtiquetadoraDto>>();
    b.lazySingleton<PesagemAutomaticaConfigSincService, IPesagemAutomaticaConfigSincService>();
    b.lazySingleton<PesagemAutomaticaVinculacaoSincService, IPesagemAutomaticaVinculacaoSincService>();
    b.lazySingleton<BuscaPrecoConfigSincService, IBuscaPrecoConfigSincService>();
    b.lazySingleton<BuscaPrecoVinculacaoSincService, IBuscaPrecoVinculacaoSincService>();
    // Movements.
    b.lazySingleton<FechamentoCaixaSincService, IFechamentoCaixaSincService>();
    b.lazySingleton<SangriaSincService, ISangriaSincService>();
    b.lazySingleton<SuprimentoSincService, ISuprimentoSincService>();
    b.lazySingleton<NotaFiscalSincService, INotaFiscalSincService>();
    b.lazySingleton<NotaFiscalInutilizacaoSincService, INotaFiscalInutilizacaoSincService>();
    b.lazySingleton<ContaPagarReceberSincService, IContaPagarReceberSincService>();
    // Sales pull what they point at through the root's services of those registers.
    b.lazySingleton<VendaSincService, IVendaSincService>([](modular::Injector &i) {
        VendaSincService::Referencias r;
        r.cliente = VendaSincService::referencia(i.get<ClienteSincService>());
        r.produto = VendaSincService::referencia(i.get<ProdutoSincService>());
        r.pontoImpressao = VendaSincService::referencia(i.get<PontoImpressaoConfigSincService>());
        r.complemento = VendaSincService::referencia(i.get<ComplementoSincService>());
        r.notaFiscal = VendaSincService::referencia(i.get<NotaFiscalSincService>());
        r.operador = i.get<OperadorSincService>();
        return std::make_shared<VendaSincService>(std::make_shared<VendaSincRepositorio>(), r);
    });
    b.lazySingleton<MesaComandaNuvem, IMesaComandaNuvem>(
        [](modular::Injector &i) { return std::make_shared<MesaComandaNuvem>(i.get<VendaSincService>(), i.get<MesaConfigSincService>()); });
    b.lazySingleton<VendaAtendimentoSincService, IVendaAtendimentoSincService>();
    b.lazySingleton<VendaItemTransferenciaSincService, IVendaItemTransferenciaSincService>();
    b.lazySingleton<VincularVendaNotaFiscalSincService, IVincularVendaNotaFiscalSincService>();
    b.lazySingleton<BalancoEstoqueSincService, IBalancoEstoqueSincService>();
    b.lazySingleton<ProdutoFornecedorSincService, IProdutoFornecedorSincService>();
    b.lazySingleton<NotaFiscalCompraSincService, INotaFiscalCompraSincService>();
    b.lazySingleton<EntradaSincService, IEntradaSincService>();
}

void registrarSincServicesRegistros(SincServicesList &lista, modular::Injector &i) {
    lista.registrar(1, i.get<CidadeSincService>());
    lista.registrar(2, i.get<ConfiguracaoFiscalSincService>());
    lista.registrar(3, i.get<FinanceiroConfigSincService>());
    lista.registrar(4, i.get<FechamentoCaixaSincService>());
    lista.registrar(5, i.get<ClienteSincService>());
    lista.registrar(6, i.get<DadosEmpresaSincService>());
    lista.registrar(7, i.get<InstituicaoFinanceiraSincService>());
    lista.registrar(8, i.get<FornecedorSincService>());
    lista.registrar(9, i.get<UnidadeSincService>());
    lista.registrar(10, i.get<GrupoSincService>());
    lista.registrar(11, i.get<ComplementoSincService>());
    lista.registrar(12, i.get<ComplementoItemSincService>());
    lista.registrar(13, i.get<DispositivoClienteSincService>());
    lista.registrar(14, i.get<PontoImpressaoConfigSincService>());
    lista.registrar(15, i.get<ProdutoSincService>());
    lista.registrar(16, i.get<NotaFiscalSincService>());
    lista.registrar(17, i.get<NotaFiscalInutilizacaoSincService>());
    lista.registrar(18, i.get<TaxaDeliverySincService>());
    lista.registrar(19, i.get<PixConfigSincService>());
    lista.registrar(20, i.get<ConfiguracaoIFoodSincService>());
    lista.registrar(21, i.get<CatalogoOnlineSincService>());
    lista.registrar(22, i.get<OperadorSincService>());
    lista.registrar(23, i.get<PermissoesSincService>());
    lista.registrar(24, i.get<SangriaSincService>());
    lista.registrar(25, i.get<SuprimentoSincService>());
    lista.registrar(26, i.get<LogAutenticacaoSincService>());
    lista.registrar(27, i.get<ProdFotoSincService>());
    lista.registrar(28, i.get<ProdutoFornecedorSincService>());
    lista.registrar(29, i.get<NfeConfigSincService>());
    lista.registrar(30, i.get<DfeConfigSincService>());
    lista.registrar(31, i.get<ProdComposicaoItemSincService>());
    lista.registrar(32, i.get<ConfigMesasComandasSincService>());
    lista.registrar(33, i.get<ComandaConfigSincService>());
    lista.registrar(34, i.get<MesaConfigSincService>());
    lista.registrar(35, i.get<VendaAtendimentoSincService>());
    lista.registrar(36, i.get<TaxaServicoSincService>());
    lista.registrar(37, i.get<ContaPagarReceberSincService>());
    lista.registrar(38, i.get<VendaItemTransferenciaSincService>());
    lista.registrar(39, i.get<VendaSincService>());
    lista.registrar(40, i.get<VincularVendaNotaFiscalSincService>());
    lista.registrar(41, i.get<NotaFiscalCompraSincService>());
    lista.registrar(42, i.get<EntradaSincService>());
    lista.registrar(43, i.get<ProdAjusteEstoqueSincService>());
    lista.registrar(44, i.get<OrdemPagamentoConfigSincService>());
    lista.registrar(45, i.get<OrdemPagamentoConfigPosSincService>());
    lista.registrar(46, i.get<BalancoEstoqueSincService>());
    lista.registrar(47, i.get<ContaDigitalConfigSincService>());
    lista.registrar(48, i.get<AutorizacaoObterXmlSincService>());
    lista.registrar(49, i.get<ConfigBalancaEtiquetadoraSincService>());
    lista.registrar(50, i.get<PesagemAutomaticaConfigSincService>());
    lista.registrar(51, i.get<PesagemAutomaticaVinculacaoSincService>());
    lista.registrar(52, i.get<BuscaPrecoConfigSincService>());
    lista.registrar(53, i.get<BuscaPrecoVinculacaoSincService>());
}
