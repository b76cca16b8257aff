// The iFood event poller against the fake iFood feed, with the settings, the
// sales and the failed-order records in a real database file.
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_sinc_service.h"
#include "app/modules/integracoes/delivery/delivery_module.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_quadro_aberto.h"
#include "app/modules/integracoes/delivery/submodules/ifood/polling/polling_ifood_service.h"
#include "app/shared/utils/logger.h"
#include "platform/modular/modular.h"
#include "tests/comprovante/comprovante_fixtures.h"
#include "tests/ifood/ifood_importacao_fixture.h"
#include "tests/support/base_centralizada_service_nulo.h"
#include "tests/support/tcp_printer.h"

#include <QDir>
#include <QTest>
#include <QThreadPool>

namespace {

using Json = nlohmann::ordered_json;

struct BaseFalsa : BaseCentralizadaServiceNulo {
    std::optional<BaseCentralizadaDto> estado;
    std::optional<BaseCentralizadaDto> getFirst() const override { return estado; }
};

class PollingIFood : public IFoodImportacao {
public:
    void SetUp() override {
        IFoodImportacao::SetUp();
        ImpressaoComprovanteService::setSleeper([](std::chrono::milliseconds) {});
    }
    void TearDown() override {
        if (poller) {
            poller->stop();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !poller->ocupado(); }, 20000));
            poller.reset();
        }
        QThreadPool::globalInstance()->waitForDone();
        ImpressaoComprovanteService::setSleeper({});
        IFoodImportacao::TearDown();
    }
    void criarPoller() {
        PollingIFoodService::Dependencias d;
        d.configuracao = configuracao;
        d.baseCentralizada = base;
        d.vendas = repositorio;
        d.pedidos = pedidos;
        d.avisoSonoro = [this](bool continuo) {
            std::lock_guard lock(mutex);
            sons.push_back(continuo);
        };
        d.intervaloMs = 40;
        d.excluirNoQuadro = excluirNoQuadro;
        d.recarregarQuadro = [this] { ++recargas; };
        poller = std::make_unique<PollingIFoodService>(d);
    }
    // Starts polling and stops once the condition holds after a finished poll.
    bool pollarAte(const std::function<bool()> &condicao) {
        if (!poller) criarPoller();
        poller->start();
        const bool ok = QTest::qWaitFor([&] { return !poller->ocupado() && poller->polls() > 0 && condicao(); }, 20000);
        poller->stop();
        return QTest::qWaitFor([&] { return !poller->ocupado(); }, 20000) && ok;
    }
    Json pedidoJson(const std::string &id, const char *item = "Pizza") {
        return {{"id", id}, {"displayId", "D" + id}, {"customer", {{"name", "Ana"}}},
                {"items", {{{"name", item}, {"quantity", 1}, {"externalCode", "P1"}}}}};
    }
    bool reconhecido(const std::string &id) {
        for (const auto &r : ifood.eventosReconhecidos())
            if (r == id) return true;
        return false;
    }
    int vezesReconhecido(const std::string &id) {
        int n = 0;
        for (const auto &r : ifood.eventosReconhecidos()) n += r == id;
        return n;
    }
    size_t pedidosLidos(const std::string &id) {
        size_t n = 0;
        for (const auto &r : ifood.servidor().requests()) n += r.method == "GET" && r.path == "/order/v1.0/orders/" + id;
        return n;
    }

    OrderIFoodService::Dependencias comImpressao() {
        auto d = dependencias();
        d.comprovantes = std::shared_ptr<IComprovanteService>(impressao, &impressao->service);
        d.configComprovantes = impressao->config;
        return d;
    }

    std::shared_ptr<BaseFalsa> base = std::make_shared<BaseFalsa>();
    // The open delivery board, when a test has one.
    std::function<bool(const VendaDto &)> excluirNoQuadro;
    std::shared_ptr<comprovante_fixtures::Servico> impressao = std::make_shared<comprovante_fixtures::Servico>();
    std::shared_ptr<OrderIFoodService> pedidos = std::make_shared<OrderIFoodService>(comImpressao());
    std::unique_ptr<PollingIFoodService> poller;
    std::atomic<int> recargas{0};
    std::mutex mutex;
    std::vector<bool> sons;
};

TEST_F(PollingIFood, ABatchStopsAtAnotherMerchantsEventAndAsksForTheSoundOnce) {
    ifood.adicionarPedido("p-1", pedidoJson("p-1"));
    ifood.adicionarPedido("p-2", pedidoJson("p-2"));
    ifood.adicionarEvento("ev-1", "PLACED", "PLC", "p-1", "loja-1");
    ifood.adicionarEvento("ev-1", "PLACED", "PLC", "p-1", "loja-1");
    ifood.adicionarEvento("ev-2", "CANCELLED", "CAN", "p-9", "outra-loja");
    ifood.adicionarEvento("ev-3", "PLACED", "PLC", "p-2", "loja-1");
    // A feed that mixes merchants: handling stops at the other merchant's event.
    ifood.filtrarLojas = false;
    criarPoller();
    ASSERT_TRUE(pollarAte([&] { return reconhecido("ev-1"); }));
    EXPECT_FALSE(reconhecido("ev-3"));
    EXPECT_FALSE(pedidos->getOrderErrorByOrderId(QStringLiteral("p-2")));

    // An order that cannot be imported is kept with the reason and acknowledged once.
    const auto guardado = pedidos->getOrderErrorByOrderId(QStringLiteral("p-1"));
    ASSERT_TRUE(guardado);
    EXPECT_EQ(guardado->error,
              QStringLiteral("Produto \"Pizza\" deve ter o preço de venda maior que zero.\nPreço no IFood: null."));
    EXPECT_EQ(vezesReconhecido("ev-1"), 1);
    {
        std::lock_guard lock(mutex);
        ASSERT_FALSE(sons.empty());
        EXPECT_TRUE(sons.front());  // not accepted automatically, continuous sound asked
    }
    EXPECT_TRUE(poller->reconhecimentosPendentes().empty());
}

TEST_F(PollingIFood, AFailedOrderReadIsOfferedAgainAndKeptOnce) {
    ifood.adicionarPedido("p-1", pedidoJson("p-1"));
    ifood.adicionarEvento("ev-1", "PLACED", "PLC", "p-1", "loja-1");
    ifood.falharProximasLeituras(1);
    ASSERT_TRUE(pollarAte([&] { return reconhecido("ev-1"); }));
    EXPECT_GE(pedidosLidos("p-1"), 2u);
    EXPECT_EQ(vezesReconhecido("ev-1"), 1);
    EXPECT_TRUE(pedidos->getOrderErrorByOrderId(QStringLiteral("p-1")));

    // The same order offered again after a lost acknowledgment: no second record, acknowledged.
    ifood.adicionarEvento("ev-1b", "PLACED", "PLC", "p-1", "loja-1");
    ifood.falharProximosAcks(1);
    ASSERT_TRUE(pollarAte([&] { return reconhecido("ev-1b"); }));
    EXPECT_EQ(comErro->getQtdPedidosComErro({EnumIntegrador::iFood}), 1);

    // An order that already has its sale, or whose sale iFood cancelled, is only acknowledged.
    venda(QStringLiteral("p-3"), EnumDeliveryPedidoStatus::aberto);
    ifood.adicionarPedido("p-3", pedidoJson("p-3"));
    ifood.adicionarEvento("ev-3", "PLACED", "PLC", "p-3", "loja-1");
    repositorio->deletePedidoIFood(venda(QStringLiteral("p-5"), EnumDeliveryPedidoStatus::aberto), true, std::nullopt);
    ifood.adicionarPedido("p-5", pedidoJson("p-5"));
    ifood.adicionarEvento("ev-5", "PLACED", "PLC", "p-5", "loja-1");
    // A courier-only order imports nothing.
    ifood.adicionarPedido("p-4", Json{{"id", "p-4"}, {"items", {{{"name", "Sem itens selecionados"}}}}});
    ifood.adicionarEvento("ev-4", "PLACED", "PLC", "p-4", "loja-1");
    ASSERT_TRUE(pollarAte([&] { return reconhecido("ev-3") && reconhecido("ev-4") && reconhecido("ev-5"); }));
    EXPECT_EQ(comErro->getQtdPedidosComErro({EnumIntegrador::iFood}), 1);
    EXPECT_FALSE(pedidos->getOrderErrorByOrderId(QStringLiteral("p-4")));
    EXPECT_FALSE(pedidos->getOrderErrorByOrderId(QStringLiteral("p-5")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM venda WHERE delivery_ifood_id = 'p-5' AND data_hora_deletado IS NULL")).toInt(), 0);
}

// An event that does not read whole is handled by what does: with its id and
// order id by its order, and acknowledged; without an id it is logged once.
// The good PLACED among them is imported at the first poll. Order details that
// arrive but do not read are kept as a failed order with the text received.
TEST_F(PollingIFood, UnreadableEventsAndOrdersDoNotHoldTheFeed) {
    for (const char *id : {"p-9", "p-10", "p-12"}) ifood.adicionarPedido(id, pedido(id));
    Json ilegivel = pedido("p-11");
    ilegivel["items"] = "nao e lista";
    ifood.adicionarPedido("p-11", ilegivel);
    venda(QStringLiteral("p-13"), EnumDeliveryPedidoStatus::aberto);
    const auto evento = [](const char *id, Json fullCode, const char *orderId) {
        Json e{{"id", id}, {"code", "PLC"}, {"fullCode", std::move(fullCode)}, {"merchantId", "loja-1"},
               {"createdAt", "2026-12-28T12:00:00.000Z"}};
        if (orderId) e["orderId"] = orderId;
        return e;
    };
    // Metadata that is no object, a name that is no text, a time that is no text.
    ifood.adicionarEvento("ev-9", "PLACED", "PLC", "p-9", "loja-1", Json("texto"));
    ifood.adicionarEventoBruto(evento("ev-12", 42, "p-12"));
    Json cancelado = evento("ev-13", "CANCELLED", "p-13");
    cancelado["createdAt"] = 1735387200;
    ifood.adicionarEventoBruto(cancelado);
    // About no order: acknowledged, nothing else.
    Json semPedido = evento("ev-14", "PLACED", nullptr);
    semPedido["code"] = 7;
    ifood.adicionarEventoBruto(semPedido);
    // No id that reads: nothing to acknowledge, offered at every poll.
    Json semId = evento("x", "PLACED", "p-15");
    semId["id"] = 15;
    ifood.adicionarEventoBruto(semId);
    ifood.adicionarEventoBruto(Json("nem objeto"));
    ifood.adicionarEvento("ev-10", "PLACED", "PLC", "p-10", "loja-1");
    ifood.adicionarEvento("ev-11", "PLACED", "PLC", "p-11", "loja-1");
    ifood.filtrarLojas = false;
    criarPoller();
    ASSERT_TRUE(pollarAte([&] { return poller->polls() >= 4; }));

    for (const char *ev : {"ev-9", "ev-10", "ev-11", "ev-12", "ev-13", "ev-14"}) EXPECT_EQ(vezesReconhecido(ev), 1) << ev;
    EXPECT_EQ(ifood.eventosPendentes(), 2u);
    for (const char *id : {"p-9", "p-10", "p-12"}) EXPECT_TRUE(repositorio->getByIdIFood(QString::fromLatin1(id))) << id;
    EXPECT_FALSE(repositorio->getByIdIFood(QStringLiteral("p-13"))) << "cancelled by its event";
    EXPECT_FALSE(repositorio->getByIdIFood(QStringLiteral("p-15")));
    EXPECT_EQ(pedidosLidos("p-11"), 1u) << "read once, not at every poll";
    EXPECT_EQ(pedidosLidos("p-15"), 0u);

    QString mensagens;
    for (const QFileInfo &f : QDir(Logger::loadLogsPath()).entryInfoList({QStringLiteral("*-message.txt")})) {
        QFile arq(f.absoluteFilePath());
        if (arq.open(QIODevice::ReadOnly)) mensagens += QString::fromUtf8(arq.readAll());
    }
    EXPECT_EQ(mensagens.count(QStringLiteral("sem identificação, ignorado")), 2) << mensagens.toStdString();

    const auto guardado = pedidos->getOrderErrorByOrderId(QStringLiteral("p-11"));
    ASSERT_TRUE(guardado);
    EXPECT_EQ(guardado->error, QStringLiteral("Pedido do iFood inválido: o campo \"items\" não tem o tipo esperado."));
    ASSERT_TRUE(guardado->pedido);
    EXPECT_EQ(guardado->pedido->descricao(), QStringLiteral("Pedido ilegível"));
    EXPECT_EQ(Json::parse(guardado->pedido->toJson()["PedidoIlegivel"].get<std::string>()), ilegivel);
    EXPECT_EQ(comErro->getQtdPedidosComErro({EnumIntegrador::iFood}), 1) << "the badge counts it";
    EXPECT_EQ(comErro->getByIntegradores({EnumIntegrador::iFood}).size(), 1u) << "and the list shows it";
}

// An order that would build a sale past any shop's size is refused before it
// is built: kept as a failed order, acknowledged, not read again.
TEST_F(PollingIFood, AnOversizedOrderIsKeptAsFailedAndAcknowledged) {
    Json grande = pedido("p-1");
    Json linhas = Json::array();
    for (int i = 0; i < 500; ++i) {
        Json l = grande["items"][0];
        l["options"] = {opcao("Bacon", "Cbacon", 9999, 3, 29997)};
        linhas.push_back(std::move(l));
    }
    grande["items"] = std::move(linhas);
    ifood.adicionarPedido("p-1", grande);
    ifood.adicionarEvento("ev-1", "PLACED", "PLC", "p-1", "loja-1");
    ASSERT_TRUE(pollarAte([&] { return reconhecido("ev-1") && poller->polls() >= 2; }));
    EXPECT_EQ(vezesReconhecido("ev-1"), 1);
    EXPECT_EQ(pedidosLidos("p-1"), 1u);
    EXPECT_EQ(vendasGravadas(), 0);
    const auto guardado = pedidos->getOrderErrorByOrderId(QStringLiteral("p-1"));
    ASSERT_TRUE(guardado);
    EXPECT_EQ(guardado->error, QStringLiteral("O pedido do iFood é grande demais: resultaria em mais de 9.999 itens e "
                                              "complementos na venda."));
}

TEST_F(PollingIFood, NewOrdersBecomeSalesAcceptedPrintedAndAcknowledgedOnce) {
    TcpPrinter printer;
    impressao->empresa->empresa = comprovante_fixtures::empresa();
    impressao->impressora->impressora = comprovante_fixtures::impressoraRede(printer.port(), 48);
    const auto confirmacoes = [&](const std::string &id) {
        const auto acoes = ifood.acoesRecebidas();
        return std::count(acoes.begin(), acoes.end(), "confirm " + id);
    };

    // The first read fails: the event stays in the feed and the order is imported at the next poll.
    ifood.adicionarPedido("o-1", pedido("o-1"));
    ifood.adicionarEvento("ev-1", "PLACED", "PLC", "o-1", "loja-1");
    ifood.falharProximasLeituras(1);
    ASSERT_TRUE(pollarAte([&] { return reconhecido("ev-1"); }));
    EXPECT_GE(pedidosLidos("o-1"), 2u);
    const auto esperando = repositorio->getByIdIFood(QStringLiteral("o-1"));
    ASSERT_TRUE(esperando);
    EXPECT_EQ(esperando->delivery->status, EnumDeliveryPedidoStatus::aguardandoConfirmacao);
    EXPECT_EQ(confirmacoes("o-1"), 0);
    EXPECT_EQ(vendasGravadas(), 1);

    // Accepted automatically: confirmed at iFood, opened, its ticket printed. The
    // acknowledgment is lost once: the order offered again makes no second sale.
    guardarConfiguracao([](ConfiguracaoIFoodDto &c) { c.aceitarPedidoAutomaticamente = true; });
    ifood.adicionarPedido("o-2", pedido("o-2"));
    ifood.adicionarEvento("ev-2", "PLACED", "PLC", "o-2", "loja-1");
    ifood.falharProximosAcks(1);
    ASSERT_TRUE(pollarAte([&] { return reconhecido("ev-2"); }));
    const auto aberta = repositorio->getByIdIFood(QStringLiteral("o-2"));
    ASSERT_TRUE(aberta);
    EXPECT_EQ(aberta->delivery->status, EnumDeliveryPedidoStatus::aberto);
    EXPECT_GT(aberta->versao, 1);
    EXPECT_EQ(confirmacoes("o-2"), 1);
    EXPECT_EQ(vezesReconhecido("ev-2"), 1);
    EXPECT_EQ(vendasGravadas(), 2);
    const auto jobs = printer.jobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(jobs[0].contains("X-Burguer")) << jobs[0].toStdString();

    // iFood refuses the confirmation: the sale stays imported and waiting, the event is acknowledged.
    ifood.adicionarPedido("o-5", pedido("o-5"));
    ifood.adicionarEvento("ev-5", "PLACED", "PLC", "o-5", "loja-1");
    ifood.falharProximasConfirmacoes(1);
    ASSERT_TRUE(pollarAte([&] { return reconhecido("ev-5"); }));
    EXPECT_EQ(repositorio->getByIdIFood(QStringLiteral("o-5"))->delivery->status, EnumDeliveryPedidoStatus::aguardandoConfirmacao);
    EXPECT_EQ(confirmacoes("o-5"), 0);
    EXPECT_EQ(vendasGravadas(), 3);
    EXPECT_EQ(printer.jobs(2, std::chrono::milliseconds(300)).size(), 1u);

    // A scheduled order waits for the shop even with automatic acceptance.
    Json agendado = pedido("o-3");
    agendado["orderTiming"] = "SCHEDULED";
    ifood.adicionarPedido("o-3", agendado);
    ifood.adicionarEvento("ev-3", "PLACED", "PLC", "o-3", "loja-1");
    ASSERT_TRUE(pollarAte([&] { return reconhecido("ev-3"); }));
    EXPECT_EQ(repositorio->getByIdIFood(QStringLiteral("o-3"))->delivery->status, EnumDeliveryPedidoStatus::aguardandoConfirmacao);
    EXPECT_EQ(confirmacoes("o-3"), 0);

    // With cloud sync on the sale goes to the cloud first: refused there, the order is kept as a failed import.
    cloud_ = true;
    ifood.adicionarPedido("o-4", pedido("o-4"));
    ifood.adicionarEvento("ev-4", "PLACED", "PLC", "o-4", "loja-1");
    ASSERT_TRUE(pollarAte([&] { return reconhecido("ev-4"); }));
    cloud_ = false;
    EXPECT_FALSE(repositorio->getByIdIFood(QStringLiteral("o-4")));
    const auto recusada = pedidos->getOrderErrorByOrderId(QStringLiteral("o-4"));
    ASSERT_TRUE(recusada);
    EXPECT_EQ(recusada->error, falha([] { VendaSincServiceAusente().post(VendaDto(BaseDtoFields{}, {}, 1)); }));
    EXPECT_EQ(vendasGravadas(), 4);
}

TEST_F(PollingIFood, StatusCancellationAndRefusalEvents) {
    const VendaDto aberta = venda(QStringLiteral("p-1"), EnumDeliveryPedidoStatus::aberto);
    venda(QStringLiteral("p-2"), EnumDeliveryPedidoStatus::aberto);
    venda(QStringLiteral("p-6"), EnumDeliveryPedidoStatus::emPreparo);
    for (const char *id : {"p-1", "p-2", "p-3", "p-5", "p-6"}) ifood.adicionarPedido(id, pedidoJson(id));
    pedidos->saveOrderError(Order::fromJson(pedidoJson("p-3")), QStringLiteral("Produto não encontrado"));
    pedidos->saveOrderError(Order::fromJson(pedidoJson("p-5")), QStringLiteral("Produto não encontrado"));

    ifood.adicionarEvento("ev-1", "DISPATCHED", "DCL", "p-1", "loja-1");
    ifood.adicionarEvento("ev-2", "CANCELLED", "CAN", "p-2", "loja-1");
    ifood.adicionarEvento("ev-3", "CANCELLATION_REQUEST_FAILED", "CARF", "p-3", "loja-1",
                          {{"CANCEL_REASON", "Pedido já saiu para entrega"}});
    ifood.adicionarEvento("ev-4", "CONCLUDED", "CON", "p-1", "loja-1");
    ifood.adicionarEvento("ev-5", "CANCELLED", "CAN", "p-5", "loja-1");
    // With cloud sync off: the consumer's request is stored, the denial only acknowledged.
    ifood.adicionarEvento("ev-6", "CONSUMER_CANCELLATION_REQUESTED", "CCR", "p-6", "loja-1");
    ifood.adicionarEvento("ev-7", "CONSUMER_CANCELLATION_DENIED", "CCD", "p-6", "loja-1", {{"CANCEL_REASON", "x"}});
    ASSERT_TRUE(pollarAte([&] {
        for (const char *ev : {"ev-1", "ev-2", "ev-3", "ev-5", "ev-6", "ev-7"})
            if (!reconhecido(ev)) return false;
        return true;
    }));
    const auto pedida = repositorio->getByIdIFood(QStringLiteral("p-6"));
    ASSERT_TRUE(pedida);
    EXPECT_EQ(pedida->delivery->iFood->consumidorSolicitouCancelamento, true);
    EXPECT_EQ(pedida->delivery->status, EnumDeliveryPedidoStatus::emPreparo);

    const auto despachada = repositorio->getByIdIFood(QStringLiteral("p-1"));
    ASSERT_TRUE(despachada);
    EXPECT_EQ(despachada->delivery->status, EnumDeliveryPedidoStatus::saiuParaEntrega);
    EXPECT_GT(despachada->versao, aberta.versao);
    EXPECT_FALSE(repositorio->getByIdIFood(QStringLiteral("p-2")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT delivery_ifood_cancelado_pelo_ifood FROM venda WHERE delivery_ifood_id = 'p-2'")).toInt(), 1);
    EXPECT_EQ(pedidos->getOrderErrorByOrderId(QStringLiteral("p-3"))->error,
              QStringLiteral("O iFood recusou o cancelamento do pedido. Motivo:\n\"Pedido já saiu para entrega\"\n\n"
                             "Erro anterior: \"Produto não encontrado\""));
    EXPECT_FALSE(pedidos->getOrderErrorByOrderId(QStringLiteral("p-5")));
    // An event without handling stays in the feed.
    EXPECT_FALSE(reconhecido("ev-4"));
}

// An event whose name does not read (or did not come) is handled by its short
// code when that reads. One about an order imported before that reads neither
// way is kept as a failed order for the shop to check at iFood: it is no new
// order, and what it said of the sale is unknown.
TEST_F(PollingIFood, EventsNamedOnlyByTheirCodeAndUnreadableEventsOfImportedOrders) {
    for (const char *id : {"p-1", "p-2", "p-3", "p-4", "p-5"}) {
        venda(QString::fromLatin1(id), EnumDeliveryPedidoStatus::aberto);
        ifood.adicionarPedido(id, pedidoJson(id));
    }
    // p-5 was cancelled by iFood before.
    repositorio->deletePedidoIFood(*repositorio->getByIdIFood(QStringLiteral("p-5")), true, std::nullopt);
    pedidos->saveOrderError(Order::fromJson(pedidoJson("p-6")), QStringLiteral("Produto não encontrado"));
    const auto evento = [](const char *id, const char *orderId, Json fullCode, Json code) {
        Json e{{"id", id}, {"orderId", orderId}, {"merchantId", "loja-1"}, {"createdAt", "2026-12-28T12:00:00.000Z"}};
        if (!fullCode.is_null()) e["fullCode"] = std::move(fullCode);
        if (!code.is_null()) e["code"] = std::move(code);
        return e;
    };
    ifood.adicionarEventoBruto(evento("ev-1", "p-1", 42, "CAN"));
    ifood.adicionarEventoBruto(evento("ev-2", "p-2", nullptr, "CAN"));
    ifood.adicionarEventoBruto(evento("ev-3", "p-3", Json::array(), "CCR"));
    ifood.adicionarEventoBruto(evento("ev-4", "p-4", 42, 7));
    ifood.adicionarEventoBruto(evento("ev-5", "p-5", 42, "XYZ"));
    Json recusa = evento("ev-6", "p-6", 42, "CARF");
    recusa["metadata"] = {{"CANCEL_REASON", "Pedido já saiu para entrega"}};
    ifood.adicionarEventoBruto(recusa);
    ASSERT_TRUE(pollarAte([&] {
        for (const char *ev : {"ev-1", "ev-2", "ev-3", "ev-4", "ev-5", "ev-6"})
            if (!reconhecido(ev)) return false;
        return true;
    }));

    EXPECT_FALSE(repositorio->getByIdIFood(QStringLiteral("p-1"))) << "cancelled by its code";
    EXPECT_FALSE(repositorio->getByIdIFood(QStringLiteral("p-2"))) << "cancelled by its code";
    EXPECT_EQ(repositorio->getByIdIFood(QStringLiteral("p-3"))->delivery->iFood->consumidorSolicitouCancelamento, true);
    EXPECT_EQ(pedidos->getOrderErrorByOrderId(QStringLiteral("p-6"))->error,
              QStringLiteral("O iFood recusou o cancelamento do pedido. Motivo:\n\"Pedido já saiu para entrega\"\n\n"
                             "Erro anterior: \"Produto não encontrado\""));

    const QString motivo = QStringLiteral("Um evento do iFood sobre este pedido, já importado, não pôde ser lido.\n"
                                          "Evento do iFood inválido: o campo \"fullCode\" não tem o tipo esperado.\n"
                                          "Confira a situação do pedido no iFood.");
    EXPECT_TRUE(repositorio->getByIdIFood(QStringLiteral("p-4"))) << "the sale stays as it was";
    for (const char *id : {"p-4", "p-5"}) {
        const auto guardado = pedidos->getOrderErrorByOrderId(QString::fromLatin1(id));
        ASSERT_TRUE(guardado) << id;
        EXPECT_EQ(guardado->error, motivo) << id;
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM venda WHERE delivery_ifood_id = 'p-5'")).toInt(), 1)
        << "not imported again";
}

TEST_F(PollingIFood, CancelledOrdersLeaveAnOpenBoardThroughItAndAreMarkedByIFoodOtherwise) {
    for (const char *id : {"p-1", "p-2", "p-3"}) venda(QString::fromLatin1(id), EnumDeliveryPedidoStatus::aberto);
    // The program's injector, where the poller looks for the open board.
    modular::Injector &injector = modular::Modular::injector();
    struct Raiz : modular::Module {
        PollingIFood *t;
        explicit Raiz(PollingIFood *t) : t(t) {}
        void binds(modular::Binds &b) override {
            b.instance<IVendaService>(std::static_pointer_cast<IVendaService>(t->vendas));
            b.instance<IVendaRepositoryLocal>(std::static_pointer_cast<IVendaRepositoryLocal>(t->repositorio));
            // No cloud of products here.
            b.lazySingleton<IProdutoSincService>([](modular::Injector &) { return std::shared_ptr<IProdutoSincService>(); });
        }
    };
    modular::ModularApp app(std::make_shared<Raiz>(this));
    auto modulo = std::make_shared<DeliveryModule>();
    injector.start(modulo);
    const auto quadro = injector.get<DeliveryController>();
    quadro->load();
    ASSERT_EQ(quadro->pedidos.value().size(), 3);
    // An order stored after the board loaded is not on it.
    venda(QStringLiteral("p-4"), EnumDeliveryPedidoStatus::aberto);

    excluirNoQuadro = &delivery_quadro_aberto::excluirCanceladoPeloIFood;
    const auto coluna = [&](const char *id) {
        return scalar(QStringLiteral("SELECT COALESCE(delivery_ifood_cancelado_pelo_ifood, -1) || '/' || "
                                     "(data_hora_deletado IS NOT NULL) FROM venda WHERE delivery_ifood_id = ?"),
                      {QString::fromLatin1(id)})
            .toString();
    };

    ifood.adicionarEvento("ev-1", "CANCELLED", "CAN", "p-1", "loja-1");
    ifood.adicionarEvento("ev-4", "CONSUMER_CANCELLATION_ACCEPTED", "CCA", "p-4", "loja-1");
    ASSERT_TRUE(pollarAte([&] { return reconhecido("ev-1") && reconhecido("ev-4"); }));
    EXPECT_EQ(coluna("p-1"), QStringLiteral("0/1")) << "deleted through the open board";
    EXPECT_EQ(quadro->pedidos.value().size(), 2);
    for (const auto &p : quadro->pedidos.value()) EXPECT_NE(p->delivery.value()->iFood.value()->id.value(), QStringLiteral("p-1"));
    EXPECT_EQ(coluna("p-4"), QStringLiteral("1/1")) << "not on the board: marked as cancelled by iFood";

    // The board closed: nothing lists the order any more.
    injector.stop(modulo);
    ASSERT_FALSE(modular::Modular::tryGet<DeliveryController>());
    ifood.adicionarEvento("ev-2", "CANCELLED", "CAN", "p-2", "loja-1");
    ASSERT_TRUE(pollarAte([&] { return reconhecido("ev-2"); }));
    EXPECT_EQ(coluna("p-2"), QStringLiteral("1/1"));
    EXPECT_EQ(coluna("p-3"), QStringLiteral("0/0")) << "untouched";
}

// A refusal of a cancellation iFood had already reported: the sale comes
// back whole (items, payment, stock), the reason in front of its note.
TEST_F(PollingIFood, ARefusedCancellationRestoresTheSaleIFoodCancelled) {
    VendaDto v = venda(QStringLiteral("p-1"), EnumDeliveryPedidoStatus::aberto);
    v.observacao = QStringLiteral("Sem cebola");
    v = vendas->saveOrUpdate(v);
    venda(QStringLiteral("p-2"), EnumDeliveryPedidoStatus::aberto);
    const auto estoque = [&] { return scalar(QStringLiteral("SELECT qtd_estoque FROM produto WHERE id_produto = 'p1'")).toDouble(); };
    const double vendido = estoque();
    ifood.adicionarEvento("ev-1", "CANCELLED", "CAN", "p-1", "loja-1");
    ifood.adicionarEvento("ev-2", "CANCELLED", "CAN", "p-2", "loja-1");
    ASSERT_TRUE(pollarAte([&] { return reconhecido("ev-1") && reconhecido("ev-2"); }));
    ASSERT_FALSE(repositorio->getByIdIFood(QStringLiteral("p-1")));
    ASSERT_EQ(estoque(), vendido + 2);

    // With cloud sync on the restored sale goes to the cloud first: refused there, nothing
    // changes here and the event waits in the feed.
    cloud_ = true;
    ifood.adicionarEvento("ev-3", "CANCELLATION_REQUEST_FAILED", "CARF", "p-1", "loja-1",
                          {{"CANCEL_REASON", "Pedido já saiu para entrega"}});
    const int feitos = poller->polls();
    ASSERT_TRUE(pollarAte([&] { return poller->polls() >= feitos + 2; }));
    cloud_ = false;
    EXPECT_FALSE(reconhecido("ev-3"));
    EXPECT_FALSE(repositorio->getByIdIFood(QStringLiteral("p-1")));
    EXPECT_EQ(estoque(), vendido + 2);

    const int antes = recargas;
    // Without the reason the sale stays as it is and the event in the feed.
    ifood.adicionarEvento("ev-4", "CONSUMER_CANCELLATION_DENIED", "CCD", "p-2", "loja-1");
    ASSERT_TRUE(pollarAte([&] { return reconhecido("ev-3"); }));
    EXPECT_GT(recargas, antes);
    EXPECT_FALSE(reconhecido("ev-4"));
    EXPECT_FALSE(repositorio->getByIdIFood(QStringLiteral("p-2")));

    const auto restaurada = repositorio->getByIdIFood(QStringLiteral("p-1"));
    ASSERT_TRUE(restaurada);
    EXPECT_EQ(restaurada->observacao,
              QStringLiteral("O iFood recusou o cancelamento deste pedido. Motivo:\n\"Pedido já saiu para entrega\"\n\nSem cebola"));
    EXPECT_EQ(restaurada->delivery->iFood->canceladoPeloIFood, false);
    EXPECT_FALSE(restaurada->delivery->iFood->motivoCancelamento);
    EXPECT_EQ(restaurada->delivery->status, EnumDeliveryPedidoStatus::aberto);
    ASSERT_EQ(restaurada->itens.size(), v.itens.size());
    EXPECT_FALSE(restaurada->itens[0].base.dataHoraDeletado);
    EXPECT_EQ(restaurada->pagamento.formasPagamento.size(), v.pagamento.formasPagamento.size());
    EXPECT_NEAR(restaurada->valorTotal, v.valorTotal, 1e-9);
    EXPECT_EQ(estoque(), vendido + 1) << "the restored item takes its stock again";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM venda_item WHERE id_venda = ? AND data_hora_deletado IS NULL"),
                     {*v.base.id})
                  .toInt(),
              static_cast<int>(v.itens.size()));
}

TEST_F(PollingIFood, TheStartChecksTheSettingsAndTheDeviceClaim) {
    const QString aqui = QStringLiteral("11111111-1111-1111-1111-111111111111");
    // Disabled: no timer, and a later start after enabling polls.
    guardarConfiguracao([](ConfiguracaoIFoodDto &c) { c.iFoodHabilitado = false; });
    criarPoller();
    poller->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !poller->isRunning(); }, 10000));
    EXPECT_FALSE(poller->temTimer());
    EXPECT_EQ(poller->polls(), 0);

    // Cloud sync on and nobody holds the claim: this device takes it and polls.
    BaseCentralizadaDto nuvem;
    nuvem.ativada = true;
    nuvem.idDispositivo = aqui;
    base->estado = nuvem;
    guardarConfiguracao([](ConfiguracaoIFoodDto &c) { c.iFoodHabilitado = true; });
    EXPECT_TRUE(pollarAte([] { return true; }));
    EXPECT_EQ(configuracao->getFirst()->idDispositivoPolling, aqui);

    // Another device holds it: stopped, no poll.
    guardarConfiguracao([](ConfiguracaoIFoodDto &c) { c.idDispositivoPolling = QStringLiteral("outro"); });
    criarPoller();
    poller->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !poller->isRunning(); }, 10000));
    QTest::qWait(200);
    EXPECT_EQ(poller->polls(), 0);

    // A start that fails leaves the poller ready to start again.
    criarPoller();
    SQFLiteHelper::getDb()->execute(QStringLiteral("ALTER TABLE config_ifood RENAME TO config_ifood_fora"));
    poller->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !poller->isRunning(); }, 10000));
    SQFLiteHelper::getDb()->execute(QStringLiteral("ALTER TABLE config_ifood_fora RENAME TO config_ifood"));
    base->estado.reset();
    EXPECT_TRUE(pollarAte([] { return true; }));
}

}  // namespace
