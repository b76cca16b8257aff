#pragma once

#include "app/shared/utils/gravacao_em_etapas.h"

#include "app/modules/administrativo/base_centralizada/dtos/dispositivo_cliente_dto.h"
#include "app/modules/administrativo/catalogo_online/dtos/configuracao_catalogo_dto.h"
#include "app/modules/integracoes/delivery/helper/delivery_pedido_motivo_cancelamento.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/dtos/configuracao_ifood_dto.h"
#include "app/modules/integracoes/delivery/submodules/taxa/dtos/taxa_delivery_dto.h"
#include "app/modules/ordem_pagamento/dtos/ordem_pagamento_config_dto.h"
#include "app/modules/pdv/components/cliente/informar_cpf_cnpj_cliente_nota_dialog.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_delivery_page.h"
#include "app/shared/components/dialogs/stepper_loading/step_store.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "app/shared/plugins/share/share_plugin.h"
#include "platform/modular/injector.h"
#include "platform/observable/observable.h"

#include <QObject>
#include <QProperty>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class AppController;
class AvisoSonoroController;
class DeliveryPedidoController;
class IClienteService;
class IComprovanteService;
class IConfigComprovantesService;
class IConfiguracaoCatalogoService;
class IConfiguracaoIFoodService;
class IDeliveryService;
class IDispositivoClienteService;
class IFechamentoCaixaService;
class IIntegracoesPedidoErrorService;
class INfeConfigRepositoryLocal;
class INotaFiscalService;
class IOrderIFoodService;
class IOrdemPagamentoApiService;
class IOrdemPagamentoConfigPosService;
class IPagamentoIntegradoPOSService;
class ITaxaDeliveryRepositoryLocal;
class IVendaOrdemPagamentoService;
class IVendaService;
class IVendaNotaFiscalService;
class IProdutoService;
class ICidadeService;
class IVendaRepositoryLocal;
class IMerchantIFoodService;
class IFoodMerchantDataStore;
struct ClienteDto;
struct NotaFiscalDto;
struct PagamentoIntegradoPOSDto;
class QWidget;

// The screens and dialogs the board's actions open; tests give their own.
struct DeliveryGanchos {
    // Work behind the progress dialog.
    std::function<void(QWidget *, const QString &, const std::function<void()> &)> carregando;
    // The terminal chooser titled "Ordem de Pagamento" with "IGNORAR"; none when closed.
    std::function<std::optional<OrdemPagamentoConfigPosDto>(QWidget *, const std::vector<OrdemPagamentoConfigPosDto> &)>
        escolherPos;
    // The counter's payment page on the order; true when it finalised the sale.
    std::function<bool(const VendaPtr &)> abrirPagamento;
    // The counter page on the order; returns when it closes.
    std::function<void(const VendaPtr &)> abrirPdvAtualizar;
    // The customer and address page; none when left without a customer.
    std::function<std::shared_ptr<VendaClienteStore>(QWidget *)> escolherClienteDelivery;
    // The counter, for a new delivery order of that customer.
    std::function<void(const std::shared_ptr<VendaClienteStore> &)> abrirPdvDelivery;
    // Closes the screens above the board.
    std::function<void()> voltarAoBoard;
    // A failed print; true to try again.
    std::function<bool(QWidget *, std::exception_ptr)> tentarImprimirNovamente;
    // NFC-e: the customer-document dialog, the homologation warning, the
    // one-step dialog (with "VOLTAR") and the error dialog.
    std::function<std::optional<DocumentoClienteResponse>(QWidget *)> documentoCliente;
    std::function<bool(QWidget *)> confirmarHomologacao;
    std::function<void(QWidget *, const QList<StepPtr> &)> passosNFCe;
    std::function<void(QWidget *, const QString &)> erro;

    static DeliveryGanchos padrao();
};

// The delivery board's state and the actions on its orders.
class DeliveryController : public IDeliveryPedidos, public modular::Disposable {
public:
    struct Dependencias {
        std::shared_ptr<IVendaService> vendaService;
        std::shared_ptr<IVendaRepositoryLocal> vendaRepository;
        std::shared_ptr<IConfiguracaoCatalogoService> configuracaoCatalogo;
        std::shared_ptr<IConfiguracaoIFoodService> configuracaoIFood;
        std::shared_ptr<IOrderIFoodService> orderIFood;
        std::shared_ptr<INfeConfigRepositoryLocal> nfeConfig;
        std::shared_ptr<ITaxaDeliveryRepositoryLocal> taxas;
        std::shared_ptr<INotaFiscalService> notaFiscal;
        std::shared_ptr<IFechamentoCaixaService> fechamentoCaixa;
        std::shared_ptr<IDispositivoClienteService> dispositivos;
        std::shared_ptr<IIntegracoesPedidoErrorService> pedidosComErro;
        std::shared_ptr<IOrdemPagamentoConfigPosService> ordemPagamentoConfigPos;
        std::shared_ptr<IOrdemPagamentoApiService> ordemPagamentoApi;
        std::shared_ptr<IVendaOrdemPagamentoService> vendaOrdemPagamento;
        std::shared_ptr<IPagamentoIntegradoPOSService> pagamentoIntegradoPOS;
        std::shared_ptr<IConfigComprovantesService> configComprovantes;
        std::shared_ptr<IComprovanteService> comprovantes;
        std::shared_ptr<IClienteService> clientes;
        std::shared_ptr<IDeliveryService> deliveryService;
        std::shared_ptr<IVendaNotaFiscalService> vendaNotaFiscal;
        std::shared_ptr<IProdutoService> produtos;
        std::shared_ptr<ICidadeService> cidades;
        // The company issues in the tax authority's test environment.
        std::function<bool()> modoHomologacao;
        std::shared_ptr<DeliveryPedidoController> pedidoController;
        std::shared_ptr<AvisoSonoroController> avisoSonoro;
        std::shared_ptr<AppController> app;
        // This device's id (default: the cloud-sync row's).
        std::function<QString()> idDispositivo;
        std::function<QDateTime()> agora;
        // The iFood menu push and its pending count; empty until the menu sync is installed.
        std::function<void()> sincronizarIFood;
        std::function<int()> qtdSincronizacaoIFoodPendente;
        // The configured iFood store's data for the board's merchant block.
        std::shared_ptr<IMerchantIFoodService> merchants;
        DeliveryGanchos ganchos = DeliveryGanchos::padrao();
    };
    explicit DeliveryController(Dependencias d);
    ~DeliveryController() override;

    // ---- IDeliveryPedidos
    std::vector<TaxaDeliveryDto> buscarTaxaDelivery() override;
    void adicionarNovoPedido(const VendaPtr &venda) override;

    // ---- board
    void load();
    void getQtdPedidosComErro();
    void setAceitarPedidoAutomaticamente(bool v);
    void novoDelivery(QWidget *ctx);
    void sincronizarComIFood();
    // The same, the menu sent from a worker and the board read again after.
    GravacaoEmEtapas sincronizacaoComIFood();
    void dispose() override;
    void setOrientation(Qt::Orientation o) { orientation = o; }

    // ---- orders
    // With `lida`, the sale a payment opens was read already (under the cloud check's wait).
    void atualizarStatusPedido(QWidget *ctx, const VendaPtr &pedido, EnumDeliveryPedidoStatus status, VendaPtr lida = nullptr);
    // Whether that status finishes the order's sale on the payment page (charged on delivery).
    bool finalizaNoPagamento(const VendaStore &pedido, EnumDeliveryPedidoStatus status) const;
    void imprimirPedido(const VendaPtr &pedido, QWidget *ctx);
    // The order paid on the payment page, as stored without its lines (none: not paid).
    VendaPtr finalizarVenda(const QString &idVenda, VendaPtr aberta = nullptr);
    void preencherCampoPagDelivery(VendaStore &venda) const;
    // With `aberta`, the sale as just read (under the cloud check's wait) is the one opened.
    void editarPedido(const QString &idVenda, VendaPtr aberta = nullptr);
    // The order as stored, for a payment or an edit, its record read on a
    // worker while the events go on: a progress shown meanwhile is painted.
    VendaPtr lerPedidoSemTravar(const QString &idVenda) const;
    void updatePedido(const VendaDto &venda);
    void atualizarCliente(const VendaPtr &pedido, const ClienteDto &cliente);
    void deletePedido(const VendaPtr &pedido, const std::optional<QString> &motivo = std::nullopt);
    // deletePedido in steps: the checks and the record here (a refusal raised
    // at once), the cancel on a worker, the board updated after it.
    GravacaoEmEtapas exclusaoPedido(const VendaPtr &pedido, const std::optional<QString> &motivo = std::nullopt);
    // The network part of the iFood's cancel request and of the catalogue's
    // cancel, with what they send taken here (run it on a worker).
    std::function<void()> pedidoCancelamentoIFood(const VendaPtr &pedido,
                                                  const std::optional<DeliveryPedidoMotivoCancelamento> &motivo);
    std::function<void()> cancelamentoCatalogoOnline(const VendaPtr &pedido);
    void cancelarPedido(const VendaPtr &pedido, const std::optional<DeliveryPedidoMotivoCancelamento> &motivo = std::nullopt);
    void cancelarPedidoCatalogoOnline(const VendaPtr &pedido);
    void excluirOrdemPagamentoAPI(const VendaOrdemPagamentoDto &ordem);
    void imprimirCancelamento(const VendaPtr &pedido);
    void imprimirComprovantes(QWidget *ctx, const VendaPtr &pedido);
    std::optional<SharePluginResponse> compartilharComprovantes(const VendaPtr &pedido);
    // The order rebuilt after its NFC-e was issued, or none; failures are shown here.
    VendaPtr transmitirNFCe(QWidget *ctx, const VendaPtr &pedido);

    // ---- look-ups
    std::optional<NotaFiscalDto> getNFe(const QString &idNotaFiscal) const;
    std::optional<VendaDto> buscarVendaById(const QString &idVenda) const;
    std::optional<PagamentoIntegradoPOSDto> buscarAplicativoTransacao(const QString &idAplicativo) const;

    // ---- computed
    int qtdPedidosComErro() const { return qtdPedidosComErroCatalogo.value() + qtdPedidosComErroIFood.value(); }
    int qtdPedidosAbertoIFood() const;
    int qtdPedidosAbertoCatalogo() const;
    bool podeImprimir() const;
    QString toString() const;

    const Dependencias &dependencias() const { return d_; }
    std::vector<TaxaDeliveryDto> taxasDelivery;

    QProperty<QList<VendaPtr>> pedidos;
    QProperty<std::optional<ConfiguracaoCatalogoDto>> configuracaoCatalogoDto;
    QProperty<std::optional<ConfiguracaoIFoodDto>> configuracaoIFoodDto;
    QProperty<int> qtdPedidosComErroCatalogo{0};
    QProperty<int> qtdPedidosComErroIFood{0};
    QProperty<bool> isLoading{false};
    QProperty<bool> mostrarBotaoEmitirNFCe{false};
    QProperty<bool> podeEmitirNFCe{false};
    QProperty<bool> iFoodConfigurado{false};
    QProperty<bool> aceitarPedidoAutomaticamente{false};
    QProperty<bool> sincronizacaoIFoodPendente{false};
    QProperty<Qt::Orientation> orientation{Qt::Horizontal};
    QProperty<QList<DispositivoClienteDto>> dispositivos;
    QProperty<bool> temPedidosParaAvisar{false};
    // The configured iFood store, or none (not found, or not read yet).
    QProperty<std::shared_ptr<IFoodMerchantDataStore>> iFoodMerchantData;

private:
    QString idDispositivo() const { return d_.idDispositivo(); }
    int indiceDe(const std::optional<QString> &id) const;
    void buscarMerchant(const std::optional<QString> &merchantId);
    void substituir(int indice, const VendaPtr &venda);
    void carregando(QWidget *ctx, const QString &texto, const std::function<void()> &work) const;
    VendaPtr lerVenda(const QString &idVenda) const;

    Dependencias d_;
    observable::Reaction avisoCalculado_;
    observable::Reaction reacaoAviso_;
    int assinaturaVendas_ = 0;
    bool descartado_ = false;
    // Holds the merchant read in flight: nothing is delivered once disposed.
    std::unique_ptr<QObject> contexto_ = std::make_unique<QObject>();
};
