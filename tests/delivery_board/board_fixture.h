/*
 * Builds a DeliveryController whose sales live in a real database while its outside services are
 * replaced by objects a test can set and inspect. Tests make a sale with pedido(), store it with
 * salvar(), and then act through controller(), which creates the board on first use. The fakes are
 * shared by pointer, so a test can change their answers or read their records after the board
 * exists. Actions sent to iFood are logged with the status the local row held at that moment,
 * which lets a test check the order of local and remote writes.
 */
#pragma once

// The delivery board over a fresh database file: real sales, receivables,
// tills and payment-order links; the cloud of sales, iFood, the settings
// rows, the receipts and the payment-order service are small local fakes.
#include "app/modules/administrativo/catalogo_online/services/i_configuracao_catalogo_service.h"
#include "app/modules/administrativo/config_comprovantes/factories/config_comprovantes_factory.h"
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/nfe_config/repositories/nfe_config_repository_local.h"
#include "app/modules/integracoes/delivery/controllers/aviso_sonoro_controller.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "app/modules/integracoes/delivery/pages/pedido/controllers/delivery_pedido_controller.h"
#include "app/modules/integracoes/delivery/services/delivery_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/services/i_configuracao_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/order/services/order_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/services/i_integracoes_pedido_error_service.h"
#include "app/modules/ordem_pagamento/services/i_ordem_pagamento_api_service.h"
#include "app/modules/ordem_pagamento/services/ordem_pagamento_config_services.h"
#include "app/modules/pdv/submodules/fechamento_caixa/repositories/fechamento_caixa_repository_local.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/fechamento_caixa_service.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_ordem_pagamento/services/venda_ordem_pagamento_service.h"
#include "app/shared/comprovante/i_comprovante_service.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "tests/venda/venda_fakes.h"

#include <QStringList>

// The cloud of sales that also holds one copy of a sale to hand back.
class NuvemDeVendas : public NuvemFalsa {
public:
    // Logs the request and returns the one held copy whatever id was asked for; the log is where a
    // test checks the id.
    std::optional<VendaDto> getById(const QString &id) override {
        chamadas << QStringLiteral("GET ") + id;
        return copia;
    }
    // With naFila set, it refuses as if the sale were still waiting to be sent; otherwise the sale
    // passes through unchanged.
    VendaDto antesDeSalvar(VendaDto v) override {
        if (naFila) throw AppException(QStringLiteral("Venda ainda está na fila de sincronização para ser enviada para o Cloud."));
        return v;
    }
    // Empty means the cloud does not have the sale.
    std::optional<VendaDto> copia;
    bool naFila = false;
};

// Answers with no settings until a test fills config.
struct CatalogoFixo : IConfiguracaoCatalogoService {
    std::optional<ConfiguracaoCatalogoDto> config;
    std::optional<ConfiguracaoCatalogoDto> getFirst() const override { return config; }
};

// Holds at most one settings row: saving replaces it, and getFirst and getAll both read it back.
// gravacoes counts the saves, so a test can tell an unneeded write from none.
struct IFoodConfigMemoria : IConfiguracaoIFoodService {
    std::optional<ConfiguracaoIFoodDto> config;
    int gravacoes = 0;
    std::optional<ConfiguracaoIFoodDto> getFirst() const override { return config; }
    std::vector<ConfiguracaoIFoodDto> getAll(Transaction *) const override {
        // The vector has one element when a row is set and none otherwise.
        return config ? std::vector{*config} : std::vector<ConfiguracaoIFoodDto>{};
    }
    ConfiguracaoIFoodDto saveOrUpdate(ConfiguracaoIFoodDto r) override {
        ++gravacoes;
        config = r;
        return r;
    }
};

// Only getFirst gives a useful answer; the writing methods leave config as it is, and update
// reports zero rows changed.
struct NfeConfigFixa : INfeConfigRepositoryLocal {
    std::optional<NfeConfigDto> config;
    std::optional<NfeConfigDto> getFirst() const override { return config; }
    int update(NfeConfigDto &) override { return 0; }
    NfeConfigDto adicionarCertificado(NfeConfigDto r) override { return r; }
    void updateNfcContingenciaOffline(const NfeConfigDto &) override {}
};

struct ErrosFixos : IIntegracoesPedidoErrorService {
    int iFood = 0, catalogo = 0;
    int getQtdPedidosComErro(const QStringList &origens) override {
        // Compares the whole list: exactly one name, "iFood", gets the iFood count. Any other
        // list, even one that includes iFood among others or is empty, gets the catalogue count.
        return origens == QStringList{QStringLiteral("iFood")} ? iFood : catalogo;
    }
};

// iFood's order actions, with what the local row held when each arrived.
class IFoodGravado : public IOrderIFoodService {
public:
    // Called at the moment an action arrives, not when the test checks it; left unset, the logged
    // status is empty.
    std::function<QString()> statusLocal;
    QStringList chamadas;
    // When set, each recorded action ends by throwing it, to play a refusal by iFood.
    std::exception_ptr falha;
    // An entry reads like "confirm abc (local: X)", where abc is the order id and X the status in
    // the database right then. The entry is added before any failure is thrown, so a refused
    // action still appears in the log.
    void registrar(const QString &acao, const std::optional<QString> &id) {
        chamadas << acao + QLatin1Char(' ') + id.value_or(QString()) + QStringLiteral(" (local: ") +
                        (statusLocal ? statusLocal() : QString()) + QLatin1Char(')');
        if (falha) std::rethrow_exception(falha);
    }
    // Throws, so a board action that unexpectedly fetches an order fails instead of carrying on
    // with an empty one.
    Order get(const QString &) override { throw AppException(QStringLiteral("não usado")); }
    void confirm(const std::optional<QString> &id) override { registrar(QStringLiteral("confirm"), id); }
    void readyToPickup(const std::optional<QString> &id) override { registrar(QStringLiteral("readyToPickup"), id); }
    void dispatch(const std::optional<QString> &id) override { registrar(QStringLiteral("dispatch"), id); }
    void requestCancellation(const std::optional<QString> &id, const std::optional<QString> &codigo,
                             const std::optional<QString> &motivo) override {
        // The code and reason become part of the action's name, giving "requestCancellation code
        // reason id (local: X)", so one string comparison covers all of them.
        registrar(QStringLiteral("requestCancellation ") + codigo.value_or(QString()) + QLatin1Char(' ') +
                      motivo.value_or(QString()),
                  id);
    }
    void updateOrderStatus(const Order &, const PollingEventType &) override {}
    void saveOrderError(const Order &, const QString &) override {}
    std::optional<IntegracoesPedidoErrorDto> getOrderErrorByOrderId(const QString &) override { return std::nullopt; }
    void updateOrderError(IntegracoesPedidoErrorDto) override {}
    void deleteOrderErrorByOrderId(const QString &) override {}
    VendaDto placed(const Order &) override { throw AppException(QStringLiteral("não usado")); }
    void autoAccept(const VendaDto &) override {}
};

// The payment-order service: numbers each order sent, records cancellations.
class OrdensFalsas : public IOrdemPagamentoApiService {
public:
    // Ids start at 501: the order is stored first and the new size added to 500, so the second one
    // gets 502. The caller receives a numbered copy, while enviadas keeps the order as it was
    // sent.
    OrdemPagamentoDto enviarOrdemPagamento(const OrdemPagamentoDto &o) override {
        enviadas.push_back(o);
        OrdemPagamentoDto r = o;
        r.id = 500 + int(enviadas.size());
        return r;
    }
    OrdemPagamentoDto getById(int) override { return {}; }
    // Records the id without checking that it was ever issued.
    void cancelarOrdemPagamento(int id) override { canceladas.push_back(id); }
    std::vector<OrdemPagamentoDto> enviadas;
    std::vector<int> canceladas;
};

// Returns whatever terminals the test placed in lista; saving or linking does not add to it.
struct TerminaisFixos : IOrdemPagamentoConfigPosService {
    std::vector<OrdemPagamentoConfigPosDto> lista;
    std::vector<OrdemPagamentoConfigPosDto> getAll() const override { return lista; }
    OrdemPagamentoConfigPosDto saveOrUpdate(OrdemPagamentoConfigPosDto r) override { return r; }
    OrdemPagamentoConfigPosDto vincular(const QString &) override { return {}; }
    void desvincular(OrdemPagamentoConfigPosDto) override {}
    std::optional<OrdemPagamentoConfigPosDto> getBySerial(const QString &) const override { return std::nullopt; }
};

struct ConfigComprovantesFixa : IConfigComprovantesService {
    // Starts from the factory's defaults, so a test changes only the options it is about.
    ConfigComprovantesDto config = ConfigComprovantesFactory::newDto();
    ConfigComprovantesDto getConfig() const override { return config; }

};

class DeliveryBoard : public VendaBanco {
public:
    using S = EnumDeliveryPedidoStatus;

    // The base goes first, since the status lookup set here reads its database. Connectivity is
    // forced on so that results don't depend on the machine's network.
    void SetUp() override {
        VendaBanco::SetUp();
        ConnectivityUtils::setOnlineForTesting(true);
        ifoodGravado_->statusLocal = [this] {
            // Names no sale id, so it fits tests that keep a single iFood sale in the table.
            return scalar(QStringLiteral("SELECT delivery_status FROM venda WHERE delivery_ifood_id IS NOT NULL")).toString();
        };
    }
    void TearDown() override {
        // The board is released first, while the database and the forced connectivity it works
        // with are still in place.
        controller_.reset();
        // Clears the forced value, which would otherwise carry over into later tests.
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
        VendaBanco::TearDown();
    }

    // The board gets the same service, fakes and controllers the fixture holds, so what a test
    // sets on a member is what the board sees. The sales repository is a separate object, but it
    // works on the same database.
    DeliveryController::Dependencias dependencias() {
        DeliveryController::Dependencias d;
        d.vendaService = service_;
        d.vendaRepository = VendaRepositoryLocal::criar();
        d.configuracaoCatalogo = catalogo_;
        d.configuracaoIFood = ifood_;
        d.orderIFood = ifoodGravado_;
        d.nfeConfig = nfe_;
        d.fechamentoCaixa = std::make_shared<FechamentoCaixaService>(std::make_shared<FechamentoCaixaRepositoryLocal>(),
                                                                     FechamentoCaixaService::Fontes{});
        d.pedidosComErro = erros_;
        d.ordemPagamentoConfigPos = terminais_;
        d.ordemPagamentoApi = ordens_;
        d.vendaOrdemPagamento = std::make_shared<VendaOrdemPagamentoService>(
            std::make_shared<VendaOrdemPagamentoRepositoryLocal>(), ordens_);
        d.configComprovantes = configComprovantes_;
        d.deliveryService = delivery_;
        d.pedidoController = pedido_;
        d.avisoSonoro = aviso_;
        // Reads agora_ at each call, so a test can move the clock after the board has been built.
        d.agora = [this] { return agora_; };
        d.ganchos = {};
        // Stands in for the terminal dialog: it ignores the terminals offered and answers with
        // escolha_ as it is at that moment. The other hooks stay at their defaults.
        d.ganchos.escolherPos = [this](QWidget *, const std::vector<OrdemPagamentoConfigPosDto> &) { return escolha_; };
        return d;
    }
    // Created on the first call and then reused. Anything the board reads while being built must
    // therefore be set before that call, and idsNoQuadro() counts as one.
    DeliveryController &controller() {
        if (!controller_) controller_ = std::make_shared<DeliveryController>(dependencias());
        return *controller_;
    }

    // A delivery order stored as the counter or an import would store it.
    VendaDto pedido(S status, const QDateTime &criado, EnumDeliveryTipoEntrega tipo = EnumDeliveryTipoEntrega::entregaNoEndereco) {
        // Starts as a counter sale of one item at 42.5; the lines below turn it into an open
        // delivery order. The result is in memory only until salvar() stores it.
        VendaDto v = balcao({item(QStringLiteral("p1"), 1, 42.5)});
        v.tipoVenda = EnumTipoVenda::delivery;
        v.cliente = clienteVenda(std::nullopt, QStringLiteral("Ana"));
        EnderecoDto e;
        e.logradouro = QStringLiteral("Rua das Flores");
        e.numero = QStringLiteral("12");
        e.bairro = QStringLiteral("Centro");
        e.cidade = std::make_shared<CidadeDto>();
        e.cidade->fields.id = QStringLiteral("cidade-sp");
        e.cidade->codigoCidade = 3550308;
        e.cidade->descricao = QStringLiteral("São Paulo");
        e.cidade->siglaEstado = QStringLiteral("SP");
        v.cliente->endereco = e;
        // The finish time, the payments and the paid amount are cleared together, so the order is
        // unfinished and owes its full value, to be charged by card at the door.
        v.dataHoraFinalizada.reset();
        v.pagamento.formasPagamento.clear();
        v.valorPago = 0;
        VendaDelivery d;
        d.status = status;
        d.tipoEntrega = tipo;
        d.pagamento = VendaDeliveryPagamento{EnumDeliveryMomentoCobranca::cobrancaNaEntrega,
                                             EnumDeliveryFormaPagamentoEntrega::cartao, 0, {}};
        v.delivery = d;
        v.base.dataHoraCriado = criado;
        return v;
    }
    VendaDto salvar(VendaDto v) {
        // Taken before the save and written back by SQL afterwards, so the row holds the time the
        // test asked for even if save sets its own.
        const auto criado = v.base.dataHoraCriado;
        completo_.save(v);
        if (criado)
            db_->execute(QStringLiteral("UPDATE venda SET data_hora_criado = ? WHERE id_venda = ?"),
                         {dateTimeToIso(*criado), *v.base.id});
        // Reads the sale back, so the test goes on with what the database holds and not with the
        // object it passed in.
        return *completo_.getById(v.base.id);
    }
    // The one linked payment-order terminal (POS 9, serial SER-9).
    OrdemPagamentoConfigPosDto vincularTerminal(const QString &nome) {
        OrdemPagamentoConfigPosDto pos;
        pos.fields.id = QStringLiteral("pos-9");
        pos.idPos = 9;
        pos.nome = nome;
        pos.serial = QStringLiteral("SER-9");
        // Replaces the list, so calling it again renames the terminal instead of adding a second
        // one.
        terminais_->lista = {pos};
        return pos;
    }
    // Goes straight to the column, past the board's copy in memory, to show what was really
    // written.
    QString statusGravado(const QString &id) {
        return scalar(QStringLiteral("SELECT delivery_status FROM venda WHERE id_venda = ?"), {id}).toString();
    }
    // Follows the order in which the board holds its cards; one without an id appears as an empty
    // string.
    QStringList idsNoQuadro() {
        QStringList r;
        for (const auto &p : controller().pedidos.value()) r << p->base.value().id.value_or(QString());
        return r;
    }

    // Fixed when the fixture is created and does not advance by itself, so times worked out from
    // it stay exact throughout a test.
    QDateTime agora_ = QDateTime::currentDateTime();
    // Sales with every child table, payment-order links included.
    std::shared_ptr<VendaRepositoryLocal> completoDono_ = VendaRepositoryLocal::criar();
    // Refers to the object held by the pointer above, which must stay declared before it.
    VendaRepositoryLocal &completo_ = *completoDono_;
    std::shared_ptr<NuvemDeVendas> nuvem_ = std::make_shared<NuvemDeVendas>();
    std::shared_ptr<NotaFalsa> nota_ = std::make_shared<NotaFalsa>();
    // The sales lookup it is given finds nothing, whatever ids are asked for.
    std::shared_ptr<ContaPagarReceberService> contas_ = std::make_shared<ContaPagarReceberService>(
        std::make_shared<ContaPagarReceberRepositoryLocal>(), [](const QStringList &) { return std::vector<VendaDto>{}; });
    std::shared_ptr<VendaService> service_ = std::make_shared<VendaService>(
        VendaService::Dependencias(VendaRepositoryLocal::criar(), contas_, nota_, nuvem_));
    std::shared_ptr<CatalogoFixo> catalogo_ = std::make_shared<CatalogoFixo>();
    std::shared_ptr<IFoodConfigMemoria> ifood_ = std::make_shared<IFoodConfigMemoria>();
    std::shared_ptr<IFoodGravado> ifoodGravado_ = std::make_shared<IFoodGravado>();
    std::shared_ptr<NfeConfigFixa> nfe_ = std::make_shared<NfeConfigFixa>();
    std::shared_ptr<ErrosFixos> erros_ = std::make_shared<ErrosFixos>();
    std::shared_ptr<OrdensFalsas> ordens_ = std::make_shared<OrdensFalsas>();
    std::shared_ptr<TerminaisFixos> terminais_ = std::make_shared<TerminaisFixos>();
    std::shared_ptr<ConfigComprovantesFixa> configComprovantes_ = std::make_shared<ConfigComprovantesFixa>();
    std::shared_ptr<DeliveryPedidoController> pedido_ = std::make_shared<DeliveryPedidoController>();
    std::shared_ptr<AvisoSonoroController> aviso_ = std::make_shared<AvisoSonoroController>();
    // Built in place by a lambda that reads service_ and nuvem_, so both must be declared above
    // it. cloudAtivada looks at cloud_ on each call, which lets a test switch the cloud on or off
    // later.
    std::shared_ptr<DeliveryService> delivery_ = [this] {
        DeliveryService::Dependencias d;
        d.vendas = service_;
        d.vendaSinc = nuvem_;
        d.vendaRepository = VendaRepositoryLocal::criar();
        d.cloudAtivada = [this] { return cloud_; };
        return std::make_shared<DeliveryService>(std::move(d));
    }();
    // Left empty, the terminal dialog ends with nothing chosen.
    std::optional<OrdemPagamentoConfigPosDto> escolha_;
    // Null until controller() is called. Declared last, so it would be destroyed before the
    // members it was built from.
    std::shared_ptr<DeliveryController> controller_;
};
