// The service of single iFood orders against the fake iFood API, with the
// sales and the failed-order records in a real database file.
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/services/configuracao_ifood_service.h"
#include "tests/ifood/ifood_vendas_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

// Fixture that runs one service against the fake API and the repositories of the base fixture.
// Tests arrange sales and failed-order records through those shared members, call servico, then
// read the result back from the same storage or from the requests the fake recorded.
class OrderIFoodServiceTest : public IFoodVendas {
public:
    // The base set-up runs first because the lines below use the fake and the configuration
    // storage. The token pair given to the fake must equal the pair saved here, or the service
    // would present credentials the fake was not told to accept.
    void SetUp() override {
        IFoodVendas::SetUp();
        ifood.aceitarTokens("acesso-0", "renovacao-0");
        ConfiguracaoIFoodDto c;
        c.iFoodHabilitado = true;
        c.merchantId = QStringLiteral("loja-1");
        c.accessToken = QStringLiteral("acesso-0");
        c.refreshToken = QStringLiteral("renovacao-0");
        configuracao->saveOrUpdate(c);
    }

    // Builds the smallest order the tests need: an id, a display number, a customer name and an
    // empty item list. The name "Ana" and the default "12" are checked again in the failed-order
    // test, so changing them here breaks it.
    static Order pedido(const char *id, const char *display = "12") {
        return Order::fromJson(Json{{"id", id}, {"displayId", display}, {"customer", {{"name", "Ana"}}}, {"items", Json::array()}});
    }

    std::shared_ptr<ConfiguracaoIFoodService> configuracao =
        std::make_shared<ConfiguracaoIFoodService>(std::make_shared<ConfiguracaoIFoodRepositoryLocal>());
    // The lambda is called at once, while members are being initialised, so configuracao must stay
    // declared above servico. vendaService is a callable that reads vendas when invoked, not at
    // construction.
    OrderIFoodService servico{[this] {
        OrderIFoodService::Dependencias d;
        d.configuracao = configuracao;
        d.pedidosComErro = comErro;
        d.vendas = repositorio;
        d.vendaService = [this] { return vendas; };
        return d;
    }()};
};

TEST_F(OrderIFoodServiceTest, ActionsReachIFoodAndBlankIdsAreRefusedFirst) {
    ifood.adicionarPedido("p-1", {{"id", "p-1"}, {"displayId", "12"}, {"items", {{{"name", "Pizza"}, {"quantity", 1}}}}});
    const Order lido = servico.get(QStringLiteral("p-1"));
    EXPECT_EQ(lido.codigoDisplay(), "12");
    EXPECT_EQ(lido.qtdItens(), 1);

    servico.readyToPickup(QStringLiteral("p-1"));
    servico.dispatch(QStringLiteral("p-1"));
    // An absent reason is still sent, as an explicit JSON null. This call must stay last of the
    // three, since the body check looks at the most recent request.
    servico.requestCancellation(QStringLiteral("p-1"), QStringLiteral("501"), std::nullopt);
    EXPECT_EQ(ifood.acoesRecebidas(),
              (std::vector<std::string>{"readyToPickup p-1", "dispatch p-1", "requestCancellation p-1"}));
    EXPECT_EQ(ifood.servidor().requests().back().body, R"({"cancellationCode":"501","reason":null})");

    // The count is taken before the refused calls and compared after them; an equal count proves
    // that validation happens before anything is sent. The cases cover spaces only, nullopt, a
    // null QString, and a blank cancellation code beside a valid id.
    const size_t enviados = ifood.servidor().requests().size();
    for (const auto &f : std::vector<std::function<void()>>{
             [&] { servico.readyToPickup(QStringLiteral("  ")); },
             [&] { servico.dispatch(std::nullopt); },
             [&] { servico.requestCancellation(QString(), QStringLiteral("501"), QStringLiteral("x")); },
             [&] { servico.requestCancellation(QStringLiteral("p-1"), QStringLiteral(" "), QStringLiteral("x")); },
             [&] { servico.confirm(QStringLiteral(" ")); }})
        EXPECT_EQ(falha(f), QStringLiteral("Must not be null"));
    EXPECT_EQ(ifood.servidor().requests().size(), enviados);

    // From here the fake rejects cancellations with this code, and the service has to turn it into
    // the Portuguese message expected below.
    ifood.recusarCancelamento("OrderExceededCancellationDeadline");
    EXPECT_EQ(falha([&] { servico.requestCancellation(QStringLiteral("p-1"), QStringLiteral("501"), QStringLiteral("x")); }),
              QStringLiteral("O prazo para cancelamento foi excedido."));
}

TEST_F(OrderIFoodServiceTest, StatusEventsOnlyMoveTheSaleForward) {
    using S = EnumDeliveryPedidoStatus;
    struct Caso {
        S atual;
        const char *evento;
        S esperado;
        bool retirada;
    };
    // Rows where atual equals esperado are events that must change nothing. For example, CONFIRMED
    // takes aguardandoConfirmacao to aberto, but a sale already in emPreparo is not pulled back to
    // aberto.
    const Caso casos[] = {
        {S::aguardandoConfirmacao, "CONFIRMED", S::aberto, false},
        {S::emPreparo, "CONFIRMED", S::emPreparo, false},
        {S::aberto, "DISPATCHED", S::saiuParaEntrega, false},
        {S::aberto, "READY_TO_PICKUP", S::prontoParaRetirar, true},
        {S::prontoParaRetirar, "READY_TO_DELIVER", S::prontoParaRetirar, true},
        {S::finalizado, "DISPATCHED", S::finalizado, false},
        {S::saiuParaEntrega, "READY_TO_DELIVER", S::saiuParaEntrega, false},
    };
    int n = 0;
    for (const Caso &c : casos) {
        // Each row gets its own sale, if-1 to if-7, so no row inherits a status from the one
        // before.
        const QString id = QStringLiteral("if-%1").arg(++n);
        const VendaDto antes = venda(id, c.atual, c.retirada);
        const QDateTime inicio = QDateTime::currentDateTime();
        servico.updateOrderStatus(pedido(id.toUtf8().constData()), PollingEventType::get(QString::fromLatin1(c.evento)));
        const auto depois = repositorio->getByIdIFood(id);
        ASSERT_TRUE(depois) << c.evento;
        EXPECT_EQ(depois->delivery->status, c.esperado) << c.evento << " de " << int(c.atual);
        if (c.esperado != c.atual) {
            ASSERT_TRUE(depois->delivery->statusDataHora);
            // inicio was read just before the update; the margin accepts a stored time up to one
            // second earlier, such as one that lost its milliseconds.
            EXPECT_GE(*depois->delivery->statusDataHora, inicio.addMSecs(-1000));
            EXPECT_GT(depois->versao, antes.versao);
        } else {
            // An ignored event must leave the version untouched as well as the status.
            EXPECT_EQ(depois->versao, antes.versao);
        }
    }

    venda(QStringLiteral("if-x"), S::aberto);
    // A try block is used because the exception type matters here as well as its text; ADD_FAILURE
    // catches the case where nothing is thrown.
    try {
        servico.updateOrderStatus(pedido("if-x"), PollingEventType::get("CONCLUDED"));
        ADD_FAILURE() << "CONCLUDED moved a sale";
    } catch (const MetodoNaoImplementadoException &e) {
        EXPECT_EQ(e.message(), "Método não implementado para atualização do pedido. Método Evento: \"CONCLUDED\".");
    }
    // With no sale for the order, the message quotes the display number 77 and not the id.
    EXPECT_EQ(falha([&] { servico.updateOrderStatus(pedido("sem-venda", "77"), PollingEventType::get("DISPATCHED")); }),
              QStringLiteral("Pedido nº 77 não encontrado."));
}

TEST_F(OrderIFoodServiceTest, FailedOrderRecords) {
    EXPECT_FALSE(servico.getOrderErrorByOrderId(QStringLiteral("p-1")));
    // Deleting a record that does not exist must pass quietly; an exception here would fail the
    // test.
    servico.deleteOrderErrorByOrderId(QStringLiteral("p-1"));

    servico.saveOrderError(pedido("p-1"), QStringLiteral("Produto não encontrado"));
    auto guardado = servico.getOrderErrorByOrderId(QStringLiteral("p-1"));
    ASSERT_TRUE(guardado);
    EXPECT_EQ(guardado->integrador, EnumIntegrador::iFood);
    EXPECT_EQ(guardado->error, QStringLiteral("Produto não encontrado"));
    ASSERT_TRUE(guardado->pedido);
    EXPECT_EQ(guardado->pedido->descricao(), QStringLiteral("Ana"));
    EXPECT_EQ(guardado->pedido->codigoDisplay(), QStringLiteral("12"));

    // One order id can hold only one record at a time, so a second save is refused and does not
    // overwrite.
    EXPECT_EQ(falha([&] { servico.saveOrderError(pedido("p-1"), QStringLiteral("de novo")); }),
              QStringLiteral("Já existe um pedido cadastrado com este id."));
    // A default-constructed order carries no id and is refused with the same message as a blank
    // id.
    EXPECT_EQ(falha([&] { servico.saveOrderError(Order{}, QStringLiteral("x")); }), QStringLiteral("Must not be null"));

    // The update reuses the record loaded earlier, so it carries the identity of the stored one
    // and only the error text differs.
    guardado->error = QStringLiteral("Outro erro");
    servico.updateOrderError(*guardado);
    EXPECT_EQ(servico.getOrderErrorByOrderId(QStringLiteral("p-1"))->error, QStringLiteral("Outro erro"));

    servico.deleteOrderErrorByOrderId(QStringLiteral("p-1"));
    EXPECT_FALSE(servico.getOrderErrorByOrderId(QStringLiteral("p-1")));
    // Deleted: a new record of the same order is allowed again.
    servico.saveOrderError(pedido("p-1"), QStringLiteral("terceiro"));
    EXPECT_EQ(servico.getOrderErrorByOrderId(QStringLiteral("p-1"))->error, QStringLiteral("terceiro"));
}

}  // namespace
