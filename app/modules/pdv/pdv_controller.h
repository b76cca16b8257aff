#pragma once

#include "app/modules/administrativo/balanca_checkout_config/dto/balanca_checkout_config_dto.h"
#include "app/modules/administrativo/balanca_etiquetadora_config/dtos/config_balanca_etiquetadora_dto.h"
#include "app/modules/administrativo/config_comprovantes/dtos/config_comprovantes_dto.h"
#include "app/modules/administrativo/config_mesas_comandas/dtos/config_mesas_comandas_dto.h"
#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"
#include "app/modules/administrativo/nfe_config/dtos/nfe_config_dto.h"
#include "app/modules/app_config/dtos/app_config_dto.h"
#include "app/modules/mesas_comandas/enums/enum_status_mesa_comanda.h"
#include "app/modules/pdv/components/i_abertura_caixa_dialog.h"
#include "app/modules/pdv/components/pdv_dialogos.h"
#include "app/modules/pdv/components/stepper_finalizar_negociacao/finalizar_negociacao_stepper.h"
#include "app/modules/pdv/submodules/venda/enums/enum_forma_pagamento.h"
#include "app/modules/pdv/submodules/venda/enums/enum_tipo_venda.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "app/modules/produto/dtos/produto_dto.h"
#include "app/modules/produto/utils/produto_codigo_barras_index.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QProperty>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractScrollArea;
class QTabWidget;
class QStackedWidget;
class QWidget;

class AppController;
class IVendaService;
class IDadosEmpresaService;
class IProdutoService;
class ISuprimentoService;
class ISangriaService;
class IFechamentoCaixaService;
class IClienteService;
class IComprovanteService;
class ProdComplementoService;
class IImpressoraConfigService;
class IContaPagarReceberService;
class ICidadeService;
class IPixConfigService;
class INfeConfigService;
class IBalancaCheckoutConfigService;
class ProdComposicaoService;
class ProdComposicaoItemService;
class IConfigComprovantesService;
class INotaFiscalService;
class IConfigMesasComandasService;
class IInstituicaoFinanceiraService;
class IPagamentoIntegradoPOSService;
class IMesaComandaService;
class IOrdemPagamentoApiService;
class IAppConfigService;
class IVendaAtendimentoService;
class IConfigBalancaEtiquetadoraService;
class IVendaNotaFiscalService;

struct PdvPagamentoGanchos;
class LoadingDialogController;
class PdvCaixaOperacoes;
struct InstituicaoFinanceiraDto;
struct PagamentoIntegradoPOSDto;
struct ClienteDto;
class OrdemPagamentoLoadController;

// Raised by the counter operations that a later release brings.
class PdvOperacaoIndisponivelException : public AppException {
public:
    explicit PdvOperacaoIndisponivelException(const QString &operacao)
        : AppException(QStringLiteral("Operação \"%1\" ainda não disponível neste caixa.").arg(operacao)) {}
};

// The controller of the sales counter: the sale in progress, the catalogue in
// memory and the counter's screen state. One instance per visit of the counter
// page (the module's singleton); everything runs on the UI thread. Operations
// that open dialogs take the screen context (the widget the dialogs open over)
// and reach the dialogs through PdvDialogos.
class PdvController : public QObject {
    Q_OBJECT
public:
    // The services the counter is built with, in this order. Services not yet
    // on this platform stay null until their issue binds them.
    struct Dependencias {
        std::shared_ptr<IVendaService> vendaService;
        std::shared_ptr<IDadosEmpresaService> dadosEmpresaService;
        std::shared_ptr<IProdutoService> produtoService;
        std::shared_ptr<ISuprimentoService> suprimentoService;
        std::shared_ptr<ISangriaService> sangriaService;
        std::shared_ptr<IFechamentoCaixaService> fechamentoCaixaService;
        std::shared_ptr<IClienteService> clienteService;
        std::shared_ptr<IComprovanteService> comprovanteService;
        std::shared_ptr<ProdComplementoService> prodComplementoService;
        std::shared_ptr<IImpressoraConfigService> impressoraConfigService;
        std::shared_ptr<IContaPagarReceberService> contaPagarReceberService;
        std::shared_ptr<ICidadeService> cidadeService;
        std::shared_ptr<IPixConfigService> pixConfigService;
        std::shared_ptr<AppController> appController;
        std::shared_ptr<INfeConfigService> nfeConfigService;
        std::shared_ptr<IBalancaCheckoutConfigService> balancaCheckoutConfigService;
        std::shared_ptr<ProdComposicaoService> prodComposicaoService;
        std::shared_ptr<ProdComposicaoItemService> prodComposicaoItemService;
        std::shared_ptr<IConfigComprovantesService> configComprovantesService;
        std::shared_ptr<INotaFiscalService> notaFiscalService;
        std::shared_ptr<IConfigMesasComandasService> configMesasComandasService;
        std::shared_ptr<IInstituicaoFinanceiraService> instituicaoFinanceiraService;
        std::shared_ptr<IPagamentoIntegradoPOSService> pagamentoIntegradoPOSService;
        std::shared_ptr<IMesaComandaService> mesaComandaService;
        std::shared_ptr<IOrdemPagamentoApiService> ordemPagamentoApiService;
        std::shared_ptr<IAppConfigService> appConfigService;
        std::shared_ptr<IVendaAtendimentoService> vendaAtendimentoService;
        std::shared_ptr<IConfigBalancaEtiquetadoraService> configBalancaEtiquetadoraService;
        // Not a service: the dialogs the counter opens (default: the real ones).
        std::shared_ptr<PdvDialogos> dialogos;
        // The checkout-scale read (blocking, run behind the progress dialog);
        // default: pivelle::LeituraBalanca.
        std::function<double(const BalancaCheckoutConfigDto &)> lerBalanca;
        // The till-opening dialog (none: the counter only rereads the till state).
        std::shared_ptr<IAberturaCaixaDialog> aberturaCaixaDialog;
    };

    explicit PdvController(Dependencias dependencias, QObject *parent = nullptr);
    ~PdvController() override;
    PdvController(const PdvController &) = delete;
    PdvController &operator=(const PdvController &) = delete;

    static constexpr int kAtrasoPesquisaMs = 300;

    // ---- observable fields ---------------------------------------------------
    QProperty<int> quantidadeItemAInserir{1};
    QProperty<QStackedWidget *> pageController{nullptr};
    QProperty<std::optional<ConfigMesasComandasDto>> configMesasComandas;
    QProperty<int> pageViewItemActive{0};
    // Entries of produtos(): valid until the next reload, which rebuilds this list.
    QProperty<QList<const ProdutoDto *>> produtosFiltrados;
    QProperty<VendaPtr> venda;
    QProperty<std::shared_ptr<UltimaVendaStore>> ultimaVendaStore;
    QProperty<bool> visibleMultissabores{true};
    QProperty<QList<ProdGrupoDto>> grupos;
    QProperty<std::optional<ProdGrupoDto>> grupoSelecionado;
    QProperty<QString> ultimoTextoPesquisado;
    QProperty<QString> textoPesquisa;
    QProperty<bool> showTextFieldBuscaProduto{false};
    QProperty<bool> isLoading{false};
    QProperty<bool> temCaixaAberto{false};
    QProperty<bool> filtrando{false};
    QPointer<QWidget> pdvFocusNode;     // the page itself: keys and the barcode reader
    QPointer<QWidget> searchFocusNode;  // the product search field
    QProperty<std::optional<int>> qtdVendasCliente;
    QProperty<bool> exibirProdutosEmGrid{true};
    QProperty<std::optional<NfeConfigDto>> nfeConfig;

    // ---- plain fields --------------------------------------------------------
    std::optional<DadosEmpresaDto> dadosEmpresa;
    // Every product loaded, in description order (the catalogue's source).
    const std::vector<ProdutoDto> &produtos() const { return produtos_; }
    QPointer<QAbstractScrollArea> scrollControllerProdutos;
    ConfigComprovantesDto configComprovantes;
    QProperty<std::optional<EnumStatusMesaComanda>> statusMesaComanda;
    QPointer<QTabWidget> tabController;
    QTimer *timerPesquisa() const { return timerPesquisa_; }
    bool exibirEstoque = false;
    bool apenasProdutosComEstoque = false;
    bool solicitarCpf = false;
    bool definirLimiteCpf = false;
    double valorLimiteCpf = 0.0;
    QPointer<QAbstractScrollArea> scrollControllerItens;
    // Add-on items by description, plain comparison.
    static bool ordenarComplementos(const ComplementoItemPtr &a, const ComplementoItemPtr &b);

    // ---- computed ------------------------------------------------------------
    bool isNegociacao() const;
    bool isDelivery() const;
    bool isAtendimento() const;
    QList<const ProdutoDto *> produtosNormais() const { return produtosNormais_.value(); }
    QList<const ProdutoDto *> produtosMultissabores() const { return produtosMultissabores_.value(); }
    QBindable<QList<const ProdutoDto *>> bindableProdutosNormais() { return &produtosNormais_; }
    QBindable<QList<const ProdutoDto *>> bindableProdutosMultissabores() { return &produtosMultissabores_; }
    bool enableOpcaoImprimir() const;
    bool enabledExcluirNegociacao() const { return enableOpcaoImprimir(); }
    bool botaoConcluirVisible() const;
    bool showAppBar() const { return true; }
    bool visibleFinalizarAtendimentos() const;
    bool visibleCaixaFechadoNegociacao() const;
    bool visibleCaixaFechadoMesasDelivery() const;
    bool visibleCaixaAbertoMesasDelivery() const;
    bool atendimentoComCaixaAberto() const;
    bool ultimaVendaVisible() const;
    bool nfcHabilitada() const;
    bool nfcConfigurada() const;

    const Dependencias &dependencias() const { return d_; }
    PdvDialogos &dialogos() const { return *d_.dialogos; }
    std::string toString() const;

    // ---- start-up (counter state) -------------------------------------------
    void load(EnumTipoVenda tipoVenda, std::optional<EnumStatusMesaComanda> statusMesaComanda = std::nullopt,
              VendaPtr venda = nullptr, std::shared_ptr<VendaClienteStore> vendaCliente = nullptr);
    void carregarCustomizacaoPDV();
    void setPageViewItemActive(int index);
    bool setVisibleMultissabores();
    void topScroll(QAbstractScrollArea *scroll);

    // ---- catalogue -----------------------------------------------------------
    void filtrarProdutos(bool forcarCarregamentoProdutos = false);
    void selecionarGrupo(const ProdGrupoDto &grupo);
    void setTextoPesquisa(const QString &texto);
    void _pesquisarTexto();
    void setShowTextFieldBuscaProduto(bool v) { showTextFieldBuscaProduto = v; }
    void alterarLayoutProdutos(bool grid);
    // Description order: lower case, accents removed, plain code comparison.
    static bool ordemDescricao(const QString &a, const QString &b);

    // ---- adding items ----------------------------------------------------------
    void enterPressed(QWidget *ctx);
    bool adicionarProdutoFiltrado(QWidget *ctx);
    void adicionarItemCodigoBarras(QWidget *ctx, const QString &codigo);
    static double getQuantidadeProdutoBalancaEtiquetadora(const QString &codigo, const ConfigBalancaEtiquetadoraDto &config);
    void adicionarProduto(QWidget *ctx, const ProdutoDto &produto, std::optional<double> peso = std::nullopt);
    std::optional<double> _informarQuantidadeFracionadaManualmente(QWidget *ctx, const VendaItemPtr &item,
                                                                   std::optional<double> pesoPreDefinido = std::nullopt);
    std::optional<double> _informarQuantidadeFracionadaAtravesDaBalanca(QWidget *ctx, const BalancaCheckoutConfigDto &config,
                                                                        const VendaItemPtr &item);
    std::optional<double> showDialogInformarQuantidade(QWidget *ctx, const VendaItemPtr &item);
    std::optional<double> showDialogConfirmarPrecoVenda(QWidget *ctx, const VendaItemPtr &item);
    void informarQuantidadeComAtalho(QWidget *ctx, const QString &texto);
    void setQuantidadeItemAInserir(int v) { quantidadeItemAInserir = v; }
    void validarAlteracaoVenda();

    // ---- add-ons, flavours, discounts, attendants ----------------------------
    QList<ComplementoItemPtr> getComplementoItens(const std::optional<QString> &idSubgrupo);
    QString getIdSubGrupo(const QString &idProduto) const;
    QList<ComplementoItemPtr> carregarComplementos(const VendaItemPtr &item);
    bool showDialogInformarComplementos(QWidget *ctx, const VendaItemPtr &item, const QList<ComplementoItemPtr> &complementos);
    std::vector<ProdComposicaoItemDto> buscarProdutosMultissabor(const ProdutoDto &produto);
    void adicionarMultissabor(QWidget *ctx, const ProdutoDto &produto);
    void recalcularItensMultissabor(const ComposicaoPtr &composicao);
    bool verificaDescontoItem(const VendaItemPtr &item, const DescontoDto &desconto);
    void setDescontoItem(DescontoDto &desconto, const VendaItemPtr &item);
    void adicionarOperadorNosItens(QWidget *ctx);
    // The line under an add-on group's name in the add-on dialog.
    static QString setSubtitulo(double minimo, double maximo);

    // ---- clearing the sale -----------------------------------------------------
    // A new empty sale of the same kind (delivery: with an open delivery record).
    void limparVenda();

    // ====== Operations filled by the payment, finalisation, cash-register and
    // ====== side-menu work. Until then each raises PdvOperacaoIndisponivelException.
    virtual void pagamento(QWidget *ctx, bool irDiretoAoPagamento = false, bool emitirNFCe = false);
    virtual void salvarAtendimento(QWidget *ctx);
    bool finalizarVenda(QWidget *ctx, bool finalizarVenda = true);
    void voltarAoCaixa(QWidget *ctx);
    void validarCaixaAberto();
    void verificarCaixaAberto();
    virtual void abrirCaixaDialog(QWidget *ctx);
    void abrirCaixa(const std::optional<QString> &idDispositivo, double valor, const QDateTime &dataHora);
    void abrirGavetaOptionMenu(QWidget *ctx);
    void abrirGavetaSemExibirErro();
    void adicionarCpfCnpjNota(const QString &texto);
    void adicionarFormaPagamento(QWidget *ctx, EnumFormaPagamento tipo, double valor, bool modificado = false,
                                 std::optional<QDateTime> vencimento = std::nullopt);
    void removerFormaPagamento(const std::shared_ptr<VendaFormaPagamentoStore> &forma);
    void atualizarNfcConfingenciaOffline(std::optional<QDateTime> dataHora, const QString &justificativa);
    std::optional<NfeConfigDto> carregarNfeConfig();
    void cancelarTransacoesPOS(QWidget *ctx, const std::shared_ptr<VendaFormaPagamentoStore> &formaPagamento = nullptr);
    bool informarCnpjCpfNotaAntesDeFinalizar(QWidget *ctx);
    void informarDadosAdicionaisPos(QWidget *ctx, const std::shared_ptr<VendaFormaPagamentoStore> &forma);
    bool showDialogQrCodePix(QWidget *ctx);
    bool verificaDescontoVenda(const DescontoDto &desconto);
    void setDescontoGlobal(DescontoDto &desconto);
    bool verificaImpressora();
    bool verificaInformacoesPosHabilitado() const;
    void verificarValorLimiteCpf();
    void excluirNegociacao(QWidget *ctx);
    bool realizarSangria(double valor, const std::optional<QString> &observacao);
    bool realizarSuprimento(double valor, const std::optional<QString> &observacao);
    void imprimirSangriaSuprimento(bool isSangria, const std::optional<QString> &observacao, double valor);
    void reimprimir(QWidget *ctx);
    void compartilharNFCe(QWidget *ctx);
    void compartilharVendaNaoFiscal(QWidget *ctx);
    void selecionarCliente(QWidget *ctx);
    // Side menu.
    void buscarSangriaSuprimentoOptionMenu(QWidget *ctx);
    void buscarVendasOptionMenu(QWidget *ctx);
    void cancelarOperacaoOptionMenu(QWidget *ctx);
    void clienteOptionMenu(QWidget *ctx, const QPoint &posicao);
    void configuracoesNfceOptionMenu(QWidget *ctx);
    void cpfCnpjNotaOptionMenu(QWidget *ctx);
    void customizacaoPDVOptionMenu(QWidget *ctx);
    void descontoGlobalOptionMenu(QWidget *ctx);
    virtual void editarIdentificadorComanda(QWidget *ctx, const QString &identificadorAtual);
    void fecharContaOptionMenu(QWidget *ctx);
    void finalizarAtendimentosOptionMenu(QWidget *ctx);
    void imprimirOptionMenu(QWidget *ctx);
    void visualizarConferenciaOptionMenu(QWidget *ctx);
    void menuFiscal(QWidget *ctx);
    void numeroAtendimentoOptionMenu(QWidget *ctx);
    void observacaoVendaOptionMenu(QWidget *ctx);
    // `carregando` runs the first reads (till, kind of sale) behind a busy box.
    void recebimentosOptionMenu(QWidget *ctx, const std::function<void(const std::function<void()> &)> &carregando = {});
    virtual bool sairCaixaOptionMenu(QWidget *ctx, bool requestConfirmation = true);
    void sangriaOptionMenu(QWidget *ctx);
    void suprimentoOptionMenu(QWidget *ctx);
    void selecionarTaxaDelivery(QWidget *ctx);
    void statusDeliveryOptionMenu(QWidget *ctx, const QPoint &posicao);
    void taxasServicoOptionMenu(QWidget *ctx);
    void totaisEmCaixaOptionMenu(QWidget *ctx);
    void transferirProdutosOptionMenu(QWidget *ctx);
    void ultimasNegociacoesOptionMenu(QWidget *ctx);
    // ====== end of the operations filled later.

    // ====== Finalisation stepper, the note's CPF/CNPJ and the fiscal switches
    // ====== (pdv_controller_finalizacao.cpp).
    // Save, NFC-e and automatic prints in the step dialog, then the drawer;
    // true when the sale was saved, `salvo` then the record as stored.
    bool _finalizarNegociacaoStepper(QWidget *ctx, bool finalizar, bool emitirNota, VendaDto venda, VendaDto *salvo = nullptr);
    // The same as the payment's finalisation step: the saved record, or none.
    std::optional<VendaDto> _finalizarNegociacao(QWidget *ctx, bool finalizar, bool emitirNota, VendaDto venda);
    // Sets the sale's note service and puts the finalisation stepper, the
    // homologation warning and the note's CPF/CNPJ questions in the payment's steps.
    void usarFinalizacaoFiscal(std::shared_ptr<IVendaNotaFiscalService> notas);
    bool showDialogConfirmarModoHomologacao(QWidget *ctx);
    void _validarEmitenteEDestinatario(const QString &cpfCnpj);
    // The sale's note service (building, issuing and linking the NFC-e).
    std::shared_ptr<IVendaNotaFiscalService> vendaNotaFiscalService;
    // The steps of the finalisation as they are built: the stepper with its
    // services; tests replace the dialog and the receipt service's prints here.
    std::function<void(FinalizarNegociacaoStepper::Dependencias &)> ajustarFinalizacao;
    // ====== end of the finalisation block.
    // ====== Payment, finalisation and till (pdv_controller_pagamento.cpp).
    // The dialogs and neighbouring steps these operations use (default: the real ones).
    std::shared_ptr<PdvPagamentoGanchos> ganchosPagamento;
    PdvPagamentoGanchos &ganchos();
    // The till operations the opening, withdrawal and supply dialogs call.
    std::shared_ptr<PdvCaixaOperacoes> caixaOperacoes();
    bool showDialogConfirmarTroco(QWidget *ctx);
    // The sale's observation: blank removes it, any other text is kept trimmed.
    void adicionarObservacaoVenda(const std::optional<QString> &texto);
    std::vector<InstituicaoFinanceiraDto> getInstituicoesFinanceiras();
    // Runs an operation showing its failure (printer failures in the printer dialog).
    void onShowError(QWidget *ctx, const std::function<void()> &operacao);
    // Charges the card and Pix forms on the linked apps; true when the charging finished.
    bool cobrarPagamentosIntegrados(QWidget *ctx, const std::vector<PagamentoIntegradoPOSDto> &aplicativos);
    // The refund with the payment page's progress dialog.
    void cancelarTransacoesPOS(QWidget *ctx, const std::shared_ptr<VendaFormaPagamentoStore> &formaPagamento,
                               const std::shared_ptr<LoadingDialogController> &loader);
    // Stores a customer record; cities of its addresses that came back without
    // a name are read again by id.
    ClienteDto salvarCliente(const ClienteDto &cliente);
    // One page of the Pix QR codes on the receipt printer (payload, instalments,
    // the instalment from 1, its amount as money text).
    void imprimirQrCodePix(const QString &payload, int total, int parcela, const QString &valor);
    // The payment-order card's controller, one for this visit of the counter.
    std::shared_ptr<OrdemPagamentoLoadController> ordemPagamentoLoadController();
    // The count of stored sales of the sale's customer (kept when it has no id).
    void _buscarVendasPorCliente();
    // Appends the items of an earlier order to the live sale, with new ids.
    void _preencherComPedidoCliente(const VendaPtr &pedido);
    // ====== end of payment, finalisation and till.

    // ====== Counter side menu (pdv_controller_menu.cpp).
    // Refreshes qtdVendasCliente from the stored sales of the sale's customer
    // (a customer without an id leaves it as it was).
    void atualizarQtdVendasCliente();
    // ====== end of the side menu.

    // ====== Table, tab and delivery actions (pdv_controller_atendimento.cpp).
    // Their dialogs (default: the real ones); tests answer them.
    std::shared_ptr<struct PdvAtendimentoGanchos> ganchosAtendimento;
    PdvAtendimentoGanchos &atendimentoGanchos();
    // Before a table, tab or loose service is written or billed: its versions
    // checked with the cloud, off the screen's thread; false (the message
    // shown, naming what to check `antesDe` doing, the sale on screen
    // refreshed from the cloud) when the copy here was stale.
    bool atendimentoAtual(QWidget *ctx, const QString &antesDe = QStringLiteral("salvar novamente"));
    // ====== end of the table, tab and delivery actions.

signals:
    // A change the screens redraw for beyond the bindable fields (an item
    // added, a discount set on a line).
    void vendaAlterada();
    // An item was appended to the sale (the lines before it did not change).
    void itemAdicionado();

private:
    void carregarProdutos();
    void reconstruirGrupos();
    void resolverLimiteCpf(const std::optional<AppConfigDto> &config);
    ProdutoDto *produtoCarregado(const QString &id);
    ProdutoDto *produtoMultissaborDaComposicao(const VendaItemComposicaoStore &composicao);
    [[noreturn]] static void indisponivel(const char *operacao);

    Dependencias d_;
    // Set when the counter's own finalisation steps have taken the saved sale
    // back (as a live sale): the payment's finalisation then builds it no more.
    bool vendaSalvaPelosPassos_ = false;
    std::vector<ProdutoDto> produtos_;
    std::vector<QString> descricoesNormalizadas_;  // of produtos_, same order: lower case, no accents
    ProdutoCodigoBarrasIndex indiceCodigoBarras_;
    QTimer *timerPesquisa_;
    QProperty<QList<const ProdutoDto *>> produtosNormais_;
    QProperty<QList<const ProdutoDto *>> produtosMultissabores_;
    QMetaObject::Connection focoConexao_;
    std::shared_ptr<PdvCaixaOperacoes> caixaOperacoes_;
    std::shared_ptr<OrdemPagamentoLoadController> ordemPagamento_;
};

using PdvControllerPtr = std::shared_ptr<PdvController>;
