// The import of hand-made iFood orders into delivery sales stored in a real
// database file: customers, addresses, notes, items and complements, pizzas,
// payments, discounts and the charging moment.
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_sinc_service.h"
#include "app/modules/integracoes/delivery/components/importar_pedido/id_venda_pedido.h"
#include "app/modules/pdv/submodules/venda/stores/venda_item_store.h"
#include "app/shared/extensions/number_extensions.h"
#include "tests/ifood/ifood_importacao_fixture.h"
#include "tests/support/nuvem_falsa.h"

namespace {

using Json = nlohmann::ordered_json;

// Feeds orders built in the tests through OrderIFoodService::placed and checks the resulting sale,
// as returned or as read back from the database. Most cases start from pedido(), a plausible order
// with one item of 20.00, and change the few fields under test, keeping the payments equal to the
// new total unless a mismatch is the point. An order id can be imported once, so cases meant to
// succeed use ids of their own. Expected amounts in texts come from the program's money formatter.
// The last fixture repeats the import with sales written to a fake cloud before the local
// database.
QString R(double v) { return ext::money(v).trimmed(); }
// The text ends in Z and is read as UTC, then turned into local time, so the expected values hold
// in whatever time zone the tests run.
QDateTime local(const char *iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toLocalTime(); }

class Importacao : public IFoodImportacao {
public:
    VendaDto importar(const Json &j) { return servico->placed(Order::fromJson(j)); }
    // The JSON is also parsed inside the lambda, so a refusal by Order::fromJson is reported in
    // the same way as one by the import.
    QString falhaAoImportar(const Json &j) {
        return falha([&] { importar(j); });
    }
    // The parts of the note before the payment lines.
    static QString notas(const VendaDto &v) { return v.observacao.value_or(QString()).section(QStringLiteral("Pagamento: "), 0, 0); }

    // Built together with the fixture, before SetUp runs. A test that needs other dependencies has
    // to build its own service, as the cloud test does.
    std::shared_ptr<OrderIFoodService> servico = std::make_shared<OrderIFoodService>(dependencias());
};

// Follows one rich order through the whole import: the sale read back, the customer, the items,
// the note, the payment and the fees, then automatic acceptance and a repeated import.
TEST_F(Importacao, ADeliveryOrderBecomesASaleWaitingForTheShop) {
    Json j = pedido("o-1");
    j["extraInfo"] = "Sem troco";
    j["customer"]["documentNumber"] = "12345678909";
    j["delivery"]["observations"] = "Tocar campainha";
    j["delivery"]["deliveryAddress"]["complement"] = "Ap 3";
    j["delivery"]["deliveryAddress"]["reference"] = "Perto da praça";
    // The numbers must add up or the import is refused. The first line is 2 x (20 + 3 x 3 + 1.5) =
    // 61 and the second is 8. With 6 for delivery and 4.5 of fees the order comes to 79.5, which
    // is what the payment below holds.
    j["items"] = {{{"name", "X-Burguer"}, {"externalCode", "Planche"}, {"quantity", 2}, {"unitPrice", 20.0}, {"totalPrice", 61.0},
                   {"observations", " bem passado "},
                   {"options", {opcao("Bacon extra", "Cbacon", 3, 3, 9), opcao("Molho", "Xmolho", 1, 1.5, 1.5),
                                opcao("Nada", "Cbacon", std::nullopt, 2, 2)}}},
                  {{"name", "Suco"}, {"externalCode", "Psuco"}, {"quantity", 1}, {"unitPrice", 8.0}, {"totalPrice", 8.0}}};
    j["total"] = {{"deliveryFee", 6.0}, {"additionalFees", 4.5}};
    j["payments"]["methods"] = {{{"method", "CREDIT"}, {"type", "ONLINE"}, {"value", 79.5}, {"card", {{"brand", "VISA"}}}}};
    // A failed import of this order is removed once its sale is stored.
    servico->saveOrderError(Order::fromJson(j), QStringLiteral("Produto não encontrado"));

    // The sale is both returned and read back by the order's id. Most checks use the one read
    // back, so they also cover what was stored.
    const VendaDto devolvida = importar(j);
    const auto v = repositorio->getByIdIFood(QStringLiteral("o-1"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->base.id, devolvida.base.id);
    // The failure recorded above must be gone, otherwise an order already sold would still be
    // listed as failed.
    EXPECT_FALSE(servico->getOrderErrorByOrderId(QStringLiteral("o-1")));

    EXPECT_EQ(v->tipoVenda, EnumTipoVenda::delivery);
    EXPECT_EQ(v->idDispositivo, dispositivo());
    EXPECT_EQ(v->codigoDispositivo, 4);
    const auto &d = *v->delivery;
    EXPECT_EQ(d.status, EnumDeliveryPedidoStatus::aguardandoConfirmacao);
    // The status carries the moment the order was created at iFood, not the moment of the import.
    EXPECT_EQ(d.statusDataHora, local("2026-12-28T15:00:00.000Z"));
    EXPECT_EQ(d.tipoEntrega, EnumDeliveryTipoEntrega::entregaNoEndereco);
    ASSERT_TRUE(d.taxaEntrega);
    EXPECT_EQ(d.taxaEntrega->nome, QStringLiteral("Taxa de entrega"));
    EXPECT_DOUBLE_EQ(d.taxaEntrega->valor, 6);
    EXPECT_EQ(d.iFood->id, QStringLiteral("o-1"));
    EXPECT_EQ(d.iFood->codigo, QStringLiteral("Do-1"));
    EXPECT_EQ(d.iFood->agendado, false);
    EXPECT_EQ(d.pagamento->momentoCobranca, EnumDeliveryMomentoCobranca::cobrancaAntecipada);
    EXPECT_EQ(d.pagamento->formaPagamentoEntrega, EnumDeliveryFormaPagamentoEntrega::cartao);
    EXPECT_EQ(d.pagamento->bandeiraCartao, QStringLiteral("VISA"));
    // Paid in advance and made while the till was open, the sale is finished at the order's own
    // time. The late till in the payments test gives the current time instead.
    EXPECT_EQ(v->dataHoraFinalizada, local("2026-12-28T15:00:00.000Z"));

    // The registered customer of the bare CPF, with the order's address.
    EXPECT_EQ(v->cliente->idCliente, QStringLiteral("cli-1"));
    EXPECT_EQ(v->cliente->nomeCliente, QStringLiteral("Bruno Registrado"));
    const auto &e = *v->cliente->endereco;
    EXPECT_EQ(e.logradouro, QStringLiteral("Rua A"));
    // The reference is added to the complement in parentheses and also kept in its own field.
    EXPECT_EQ(e.complemento, QStringLiteral("Ap 3 (Perto da praça)"));
    EXPECT_EQ(e.pontoReferencia, QStringLiteral("Perto da praça"));
    ASSERT_TRUE(e.cidade);
    // An id here means the city was found in the register; an unknown city keeps only its name, as
    // tested further down.
    EXPECT_TRUE(e.cidade->fields.id);
    EXPECT_EQ(e.cidade->siglaEstado, QStringLiteral("SP"));

    // Three repetitions of the bacon, the unlinked sauce by its own name, nothing without quantity.
    ASSERT_EQ(v->itens.size(), 2u);
    const auto &lanche = v->itens[0];
    // The code "Planche" leads to product "lanche": the first letter tells the kind and the rest
    // is the id.
    EXPECT_EQ(lanche.idProduto, QStringLiteral("lanche"));
    EXPECT_DOUBLE_EQ(lanche.qtd, 2);
    EXPECT_DOUBLE_EQ(lanche.valorUnitario, 20);
    // The spaces around an item's note are trimmed. The note of a pizza is kept with its spaces,
    // as the pizza test shows.
    EXPECT_EQ(lanche.observacao, QStringLiteral("bem passado"));
    QStringList complementos;
    // A complement has no quantity of its own, so 3 units become three rows of 3.00 with a number
    // added from the second on. The linked one takes the registered name "Bacon" and not the
    // order's "Bacon extra". The dash stands for a row without a registered complement.
    for (const auto &c : lanche.vendaItemComplementoItems)
        complementos << QStringLiteral("%1 %2 %3").arg(c.descricao).arg(c.preco).arg(c.idComplemento.value_or(QStringLiteral("-")));
    EXPECT_EQ(complementos, (QStringList{QStringLiteral("Bacon 3 g1"), QStringLiteral("Bacon (2) 3 g1"),
                                         QStringLiteral("Bacon (3) 3 g1"), QStringLiteral("Molho 1.5 -")}));
    // The total is 69 for the items, 6 for delivery and 4.5 of additional fees.
    EXPECT_DOUBLE_EQ(v->valorTotal, 79.5);

    // The blocks come in a fixed order: the order's extra information, the delivery notes, then
    // the payments.
    EXPECT_EQ(v->observacao, QStringLiteral("Informações adicionais sobre o pedido:\n\"Sem troco\"\n\n"
                                            "Observações na entrega: \"Tocar campainha\".\n\n"
                                            "Pagamento: \n* Cartão de crédito | Pago | Valor: ") +
                                 R(79.5) + QStringLiteral(" | Bandeira: VISA\n\n"));
    ASSERT_EQ(v->pagamento.formasPagamento.size(), 1u);
    EXPECT_EQ(v->pagamento.formasPagamento[0].formaPagamento, EnumFormaPagamento::cartaoCredito);
    EXPECT_DOUBLE_EQ(v->pagamento.formasPagamento[0].valor, 79.5);

    // The additional fees: one hidden definition, reused with the last order's value.
    ASSERT_EQ(v->taxasServico.size(), 1u);
    EXPECT_EQ(v->taxasServico[0].nome, QStringLiteral("Taxas adicionais iFood"));
    EXPECT_DOUBLE_EQ(v->taxasServico[0].valor, 4.5);
    // A second order under another id, with an item of 20 and fees of 2, so 22 has to be paid.
    Json segundo = pedido("o-2");
    segundo["total"]["additionalFees"] = 2.0;
    segundo["payments"]["methods"][0]["value"] = 22.0;
    importar(segundo);
    // Still one definition, now holding 2.0 from the second order. It is stored already marked as
    // deleted, which keeps it out of getAllTaxas while sales can refer to it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM taxa_servico WHERE nome = 'Taxas adicionais iFood'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM taxa_servico WHERE nome = 'Taxas adicionais iFood' AND "
                                    "data_hora_deletado IS NOT NULL AND valor = 2.0"))
                  .toInt(),
              1);
    EXPECT_TRUE(taxas->getAllTaxas().empty());

    // Automatic acceptance leaves alone a sale without iFood data and a scheduled one.
    guardarConfiguracao([](ConfiguracaoIFoodDto &c) { c.aceitarPedidoAutomaticamente = true; });
    // Both variants are copies of the stored sale with a single change, so each condition is
    // tested alone. Neither may send an action to iFood or move the stored status.
    VendaDto semIFood = *v;
    semIFood.delivery->iFood.reset();
    servico->autoAccept(semIFood);
    VendaDto agendada = *v;
    agendada.delivery->iFood->agendado = true;
    servico->autoAccept(agendada);
    EXPECT_TRUE(ifood.acoesRecebidas().empty());
    EXPECT_EQ(repositorio->getByIdIFood(QStringLiteral("o-1"))->delivery->status, EnumDeliveryPedidoStatus::aguardandoConfirmacao);

    // The same order again makes no second sale.
    EXPECT_EQ(falhaAoImportar(j), QStringLiteral("Pedido nº Do-1 do iFood já importado."));
    // The two sales are o-1 and o-2; the repeated o-1 added none.
    EXPECT_EQ(vendasGravadas(), 2);
}

// Each case has one fault and must give its exact message, and at the end no sale may exist.
TEST_F(Importacao, OrdersThatCannotBeImportedStoreNothing) {
    const auto comItem = [](Json item) {
        Json j = pedido("f");
        j["items"] = {std::move(item)};
        return j;
    };
    Json lanche = pedido("x")["items"][0];
    // Removes one field from a copy of the good item, so the absence of that field is the only
    // fault of the order.
    const auto semChave = [&](const char *k) {
        Json i = lanche;
        i.erase(k);
        return comItem(i);
    };
    // A zero price and a missing one give different texts: the first is shown as money, the second
    // as "null".
    Json precoZero = lanche;
    precoZero["unitPrice"] = 0.0;
    Json semProduto = lanche;
    semProduto["externalCode"] = "Pnada";
    Json tipo = pedido("f");
    tipo["orderType"] = "DRONE";
    Json metodo = pedido("f");
    metodo["payments"]["methods"][0]["method"] = "BITCOIN";
    Json semData = pedido("f");
    semData.erase("createdAt");
    const QString app = QStringLiteral("\"Zantrel\"");

    // The pizza cases cover the option codes. A pizza needs at least one flavour, and an option
    // that is not recognised, names an unknown edge or has no code is refused by its name. The
    // last flavour has a unit price of 10 but a price of 0, so it is the price that is checked.
    const std::pair<Json, QString> casos[] = {
        {semChave("externalCode"), QStringLiteral("Produto \"X-Burguer\" não sincronizado pelo aplicativo ") + app + "."},
        {semChave("totalPrice"), QStringLiteral("Produto \"X-Burguer\" deve ter o preço de venda maior que zero.\nPreço no IFood: null.")},
        {comItem(precoZero),
         QStringLiteral("Produto \"X-Burguer\" deve ter o preço de venda maior que zero.\nPreço no IFood: ") + R(0) + "."},
        {comItem(semProduto), QStringLiteral("Produto \"X-Burguer\" não encontrado.")},
        {tipo, QStringLiteral("Tipo de entrega não implementada: \"DRONE\".")},
        {metodo, QStringLiteral("Método de pagamento não implementado. Método: \"BITCOIN\".")},
        {semData, QStringLiteral("Data de criação do pedido do iFood não informada.")},
        {comItem(pizza(Json::array())), QStringLiteral("Nenhum sabor informado pedido para o produto \"Pizza grande\"")},
        {comItem(pizza({opcao("Calabresa", "Ss1", 1, 10, 10), opcao("Borda", "Bborda", 1, 8, 8), opcao("Massa fina", "Mmassa", 1, 2, 2)})),
         QStringLiteral("\"Massa fina\" não sincronizado pelo aplicativo ") + app},
        {comItem(pizza({opcao("Calabresa", "Ss1", 1, 10, 10), opcao("Borda velha", "Bsumiu", 1, 8, 8)})),
         QStringLiteral("\"Borda velha\" não sincronizado pelo aplicativo ") + app},
        {comItem(pizza({Json{{"name", "Sem código"}, {"price", 1.0}}})), QStringLiteral("\"Sem código\" não sincronizado pelo aplicativo ") + app},
        {comItem(pizza({opcao("Calabresa", "Ss1", 1, 10, 0)})),
         QStringLiteral("Sabor \"Calabresa\" deve ter o preço de venda maior que zero.\nPreço no IFood: ") + R(0) + "."},
    };
    // Nearly all cases share the id "f". That works because nothing is stored: had one been
    // imported, the next would be refused as a repeated order instead of with its own message.
    for (const auto &[j, mensagem] : casos) EXPECT_EQ(falhaAoImportar(j), mensagem) << j.dump();
    EXPECT_EQ(vendasGravadas(), 0);
}

// Orders whose numbers no shop takes, or that do not add up, are refused with
// the reason; nothing of them stays, the hidden fee definition included.
TEST_F(Importacao, ImplausibleOrdersAreRefusedAndLeaveNoRow) {
    // Gives a valid order and lets the case break it: the item of 20.00 plus fees of 4.50 against
    // a payment of 24.50. A case that changes an amount without changing the payment may also fail
    // to add up, so the expected text tells which check answers first.
    const auto com = [](const std::function<void(Json &)> &mudar) {
        Json j = pedido("f");
        // The fee definition is built before the payments are read: a refusal there must take it back.
        j["total"]["additionalFees"] = 4.5;
        j["payments"]["methods"][0]["value"] = 24.5;
        mudar(j);
        return j;
    };
    // The %1 is the refused number as the service prints it, plain as in 1000000000 or in exponent
    // form as in 1e+12.
    const QString faixaValor = QStringLiteral(" do pedido: %1. O valor deve estar entre 0,00 e 9.999.999,99.");
    const QString faixaQtd = QStringLiteral(" do pedido: %1. A quantidade deve ser maior que zero e de no máximo 9.999.");
    // Besides the bound on each quantity there is one on the whole sale, because a quantity of
    // complements or pizzas turns into that many rows.
    const QString grandeDemais =
        QStringLiteral("O pedido do iFood é grande demais: resultaria em mais de 9.999 itens e complementos na venda.");
    const std::pair<Json, QString> casos[] = {
        {com([](Json &j) { j.erase("items"); }), QStringLiteral("Pedido do iFood sem itens.")},
        {com([](Json &j) { j["items"] = Json::array(); }), QStringLiteral("Pedido do iFood sem itens.")},
        {com([](Json &j) { j["items"][0]["options"] = {opcao("Desconto", "Xd", 1, -3, -3)}; }),
         QStringLiteral("Valor inválido no campo \"unitPrice\"") + faixaValor.arg("-3")},
        {com([](Json &j) { j["items"][0]["quantity"] = 1000000000; }),
         QStringLiteral("Quantidade inválida no campo \"quantity\"") + faixaQtd.arg("1000000000")},
        {com([](Json &j) { j["items"][0]["quantity"] = 0; }), QStringLiteral("Quantidade inválida no campo \"quantity\"") + faixaQtd.arg("0")},
        {com([](Json &j) { j["items"][0]["options"] = {opcao("Bacon", "Cbacon", 1, 3, 3)}; j["items"][0]["options"][0]["quantity"] = 1000000000000; }),
         QStringLiteral("Quantidade inválida no campo \"quantity\"") + faixaQtd.arg("1e+12")},
        {com([](Json &j) { j["items"] = {pizza({opcao("Calabresa", "Ss1", 1, 10, 10)}, 1000000000)}; }),
         QStringLiteral("Quantidade inválida no campo \"quantity\"") + faixaQtd.arg("1000000000")},
        {com([](Json &j) { j["items"] = {pizza({opcao("Calabresa", "Ss1", 9999, 10, 10)}, 9999)}; }), grandeDemais},
        // Each line within its own bound, the order past its own: add-ons, pizzas.
        {com([](Json &j) {
             // Two lines with 9999 add-ons are each at the permitted maximum, but together they
             // make 19998 complements, well past 9999.
             j["items"][0]["options"] = {opcao("Bacon", "Cbacon", 9999, 3, 29997)};
             j["items"].push_back(j["items"][0]);
         }),
         grandeDemais},
        {com([](Json &j) { j["items"] = {pizza({opcao("Calabresa", "Ss1", 1, 10, 10)}, 5000)}; }), grandeDemais},
        // No subtotal: the items are checked against what is paid.
        {com([](Json &j) {
             // The two items come to 40 and the fee is removed, so the payment of 20 is short by
             // one item.
             j["items"][0]["quantity"] = 2;
             j["payments"]["methods"][0]["value"] = 20.0;
             j["total"].erase("additionalFees");
         }),
         QStringLiteral("O valor pago do pedido do iFood (") + R(20) + QStringLiteral(") difere do total calculado do pedido (") + R(40) +
             QStringLiteral(": itens, taxas e descontos).")},
        {com([](Json &j) { j["payments"]["methods"] = {{{"method", "CASH"}, {"type", "OFFLINE"}, {"value", 30.0}}}; }),
         QStringLiteral("O valor pago do pedido do iFood (") + R(30) + QStringLiteral(") difere do total calculado do pedido (") +
             R(24.5) + QStringLiteral(": itens, taxas e descontos).")},
        {com([](Json &j) { j["items"][0]["unitPrice"] = 1e300; }), QStringLiteral("Valor inválido no campo \"unitPrice\"") + faixaValor.arg("1e+300")},
        {com([](Json &j) { j["total"]["subTotal"] = 25.0; }),
         QStringLiteral("O subtotal do pedido do iFood (") + R(25) + QStringLiteral(") difere do total calculado dos itens (") + R(20) +
             QStringLiteral(").")},
        {com([](Json &j) { j["payments"]["methods"][0]["method"] = "BITCOIN"; }),
         QStringLiteral("Método de pagamento não implementado. Método: \"BITCOIN\".")},
    };
    // The message tells which rule refused the order. A bare failure would also be satisfied by
    // another check that happened to come first.
    for (const auto &[j, mensagem] : casos) EXPECT_EQ(falhaAoImportar(j), mensagem) << j.dump();
    EXPECT_EQ(vendasGravadas(), 0);
    // The fee definition was already prepared when some of these refusals happened, so a row here
    // would mean that it had outlived its order.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM taxa_servico WHERE nome = 'Taxas adicionais iFood'")).toInt(), 0);

    // The same order, plausible, is imported with its fee under an id that is the order's own.
    const VendaDto v = importar(com([](Json &) {}));
    // The sale id is computed from the platform name and the order id, so importing an order again
    // leads to the same id and not to a new one.
    EXPECT_EQ(v.base.id, idVendaDoPedido("iFood", QStringLiteral("f")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM taxa_servico WHERE nome = 'Taxas adicionais iFood'")).toInt(), 1);
}

// Covers how the order type sets the kind of delivery and which text it adds to the note, then
// customers that are not registered and addresses the register knows only in part.
TEST_F(Importacao, OrderTypesCustomersAndNotes) {
    struct Caso {
        const char *nome;
        std::function<void(Json &)> mudar;
        EnumDeliveryTipoEntrega tipo;
        QString notas;
    };
    const Caso casos[] = {
        {"retirada na vaga, sem observações",
         [](Json &j) { j["orderType"] = "TAKEOUT"; j["takeout"] = {{"mode", "PICKUP_AREA"}}; },
         EnumDeliveryTipoEntrega::retiradaNoLocal,
         QStringLiteral("Cliente receberá o pedido em uma vaga especial no estabelecimento (estacionamento / drive-thru).\n\n")},
        {"retirada com observações",
         [](Json &j) { j["orderType"] = "TAKEOUT"; j["takeout"] = {{"mode", "DEFAULT"}, {"observations", "Portão 2"}}; },
         EnumDeliveryTipoEntrega::retiradaNoLocal, QStringLiteral("Observações sobre a retirada: \"Portão 2\".\n\n")},
        {"na mesa",
         [](Json &j) { j["orderType"] = "INDOOR"; j["indoor"] = {{"mode", "TABLE"}, {"table", "7"}, {"observations", "Janela"}}; },
         EnumDeliveryTipoEntrega::retiradaNoLocal,
         QStringLiteral("O pedido será entregue na mesa.\nIdentificação: 7.\n\nObservações sobre a retirada: \"Janela\".\n\n")},
        {"consumir no local",
         [](Json &j) { j["orderType"] = "DINE_IN"; j["indoor"] = {{"observations", "Sem gelo"}}; },
         EnumDeliveryTipoEntrega::consumirNoLocal, QStringLiteral("Observações sobre o pedido: \"Sem gelo\".\n\n")},
        {"agendado",
         [](Json &j) {
             // Two different times are involved: the note gives the start of preparation at 18:30,
             // while the sale's schedule holds the delivery window from 19:00 to 19:30.
             j["orderTiming"] = "SCHEDULED";
             j["preparationStartDateTime"] = "2026-12-28T18:30:00.000Z";
             j["schedule"] = {{"deliveryDateTimeStart", "2026-12-28T19:00:00.000Z"},
                              {"deliveryDateTimeEnd", "2026-12-28T19:30:00.000Z"}};
         },
         EnumDeliveryTipoEntrega::entregaNoEndereco,
         QStringLiteral("Horário recomendado para início do preparo do pedido: ") +
             local("2026-12-28T18:30:00.000Z").toString(QStringLiteral("dd/MM/yyyy HH:mm")) + QStringLiteral(".\n\n")},
    };
    int n = 0;
    for (const auto &c : casos) {
        // The ids run from t-1 to t-5 in the order of the table. The scheduled order is therefore
        // t-5, which is read back below, and moving a case would change that.
        Json j = pedido("t-" + std::to_string(++n));
        c.mudar(j);
        const VendaDto v = importar(j);
        EXPECT_EQ(v.delivery->tipoEntrega, c.tipo) << c.nome;
        EXPECT_EQ(notas(v), c.notas) << c.nome;
    }
    const auto agendado = repositorio->getByIdIFood(QStringLiteral("t-5"));
    EXPECT_EQ(agendado->delivery->iFood->agendado, true);
    EXPECT_EQ(agendado->delivery->iFood->dataHoraInicioAgendamento, local("2026-12-28T19:00:00.000Z"));
    EXPECT_EQ(agendado->delivery->iFood->dataHoraFinalAgendamento, local("2026-12-28T19:30:00.000Z"));

    // Unregistered customers: the formatted CNPJ, a punctuated CPF as it came, the phone with its localizer.
    Json cnpj = pedido("c-1");
    // Fourteen bare digits are written to the sale in the punctuated CNPJ form. No registered
    // customer matches, so there is no customer id and the name is the order's.
    cnpj["customer"]["documentNumber"] = "11222333000181";
    const VendaDto comCnpj = importar(cnpj);
    EXPECT_FALSE(comCnpj.cliente->idCliente);
    EXPECT_EQ(comCnpj.cliente->nomeCliente, QStringLiteral("Ana"));
    EXPECT_EQ(comCnpj.cliente->cnpjCliente, QStringLiteral("11.222.333/0001-81"));
    // The phone joins the number and the localizer, the latter in parentheses.
    EXPECT_EQ(comCnpj.cliente->foneCliente, QStringLiteral("0800 123 (4455)"));
    Json cpf = pedido("c-2");
    cpf["customer"]["documentNumber"] = "987.654.321-00";
    // Reference without complement; a city the register does not know; iFood's courier keeps its fee.
    cpf["delivery"]["deliveryAddress"]["reference"] = "Esquina";
    // A city missing from the register does not stop the import: its name is kept without an id.
    cpf["delivery"]["deliveryAddress"]["city"] = "Cidade Nova";
    // iFood delivers and charges 5.00, so the customer pays 25.00, but the fee is not the shop's
    // and the sale must have no delivery fee.
    cpf["delivery"]["deliveredBy"] = "IFOOD";
    cpf["total"]["deliveryFee"] = 5.0;
    cpf["payments"]["methods"][0]["value"] = 25.0;
    const VendaDto comCpf = importar(cpf);
    EXPECT_EQ(comCpf.cliente->cpfCliente, QStringLiteral("987.654.321-00"));
    EXPECT_FALSE(comCpf.cliente->endereco->complemento);
    EXPECT_EQ(comCpf.cliente->endereco->pontoReferencia, QStringLiteral("Esquina"));
    EXPECT_FALSE(comCpf.cliente->endereco->cidade->fields.id);
    EXPECT_EQ(comCpf.cliente->endereco->cidade->descricao, QStringLiteral("Cidade Nova"));
    EXPECT_FALSE(comCpf.delivery->taxaEntrega);
}

// A pizza with several flavours becomes one sale line per flavour, with a fraction of a pizza as
// the quantity and the price of the whole pizza as the unit price. Flavours of 20 and 25 make a
// pizza of 45, so each half is 0.5 x 45 = 22.50.
TEST_F(Importacao, PizzasSplitTheirPriceOverTheFlavours) {
    struct Caso {
        const char *nome;
        Json opcoes;
        int pizzas;
        std::vector<double> qtds, totais;
        double complemento;  // the crust or edge of each flavour line, 0: none
    };
    // Three flavours of 10 make 30, split as 0.34 x 30 = 10.20 and twice 0.33 x 30 = 9.90. A
    // flavour with quantity 2 takes two of the three lines. An edge of 8 raises the price to 38,
    // giving 12.92 and twice 12.54. The price of 12.345 is cut to 12.34 and not rounded up.
    const Caso casos[] = {
        {"dois sabores", {opcao("Calabresa", "Ss1", 1, 20, 20), opcao("Mussarela", "Ss2", 1, 25, 25)}, 1, {0.5, 0.5}, {22.5, 22.5}, 0},
        {"tres sabores", {opcao("Calabresa", "Ss1", 1, 10, 10), opcao("Mussarela", "Ss2", 1, 10, 10), opcao("Atum", "Ss3", 1, 10, 10)},
         1, {0.34, 0.33, 0.33}, {10.2, 9.9, 9.9}, 0},
        {"sabor em dobro", {opcao("Calabresa", "Ss1", 2, 10, 20), opcao("Atum", "Ss3", 1, 10, 10)}, 1, {0.34, 0.33, 0.33},
         {10.2, 9.9, 9.9}, 0},
        {"preco cortado no centavo", {opcao("Calabresa", "Ss1", 1, 12.345, 12.345)}, 1, {1}, {12.34}, 0},
        {"borda sobre tres sabores",
         {opcao("Calabresa", "Ss1", 1, 10, 10), opcao("Mussarela", "Ss2", 1, 10, 10), opcao("Borda", "Bborda", 1, 8, 8),
          opcao("Atum", "Ss3", 1, 10, 10)},
         1, {0.34, 0.33, 0.33}, {12.92, 12.54, 12.54}, 8},
        {"duas pizzas", {opcao("Calabresa", "Ss1", 1, 20, 20), opcao("Mussarela", "Ss2", 1, 25, 25)}, 2, {0.5, 0.5, 0.5, 0.5},
         {22.5, 22.5, 22.5, 22.5}, 0},
    };
    int n = 0;
    for (const auto &c : casos) {
        Json j = pedido("z-" + std::to_string(++n));
        j["items"] = {pizza(c.opcoes, c.pizzas)};
        j["payments"]["methods"][0]["type"] = "OFFLINE";
        double devido = 0;
        for (double t : c.totais) devido += t;
        // The payment must equal the calculated total. Rounding removes the tiny errors left by
        // adding doubles.
        j["payments"]["methods"][0]["value"] = toRound(devido, 2);
        const VendaDto v = importar(j);
        // The sizes are asserted because the loop below indexes the expected lists and the
        // compositions by line.
        ASSERT_EQ(v.itens.size(), c.qtds.size()) << c.nome;
        ASSERT_EQ(v.composicoes.size(), static_cast<size_t>(c.pizzas)) << c.nome;
        double soma = 0;
        for (size_t i = 0; i < v.itens.size(); ++i) {
            const auto &item = v.itens[i];
            EXPECT_DOUBLE_EQ(item.qtd, c.qtds[i]) << c.nome << " " << i;
            EXPECT_NEAR(item.valorTotalLiquido, c.totais[i], 1e-9) << c.nome << " " << i;
            EXPECT_EQ(item.idVendaItemComposicao, v.composicoes[i / (v.itens.size() / c.pizzas)].base->id) << c.nome;
            ASSERT_EQ(item.vendaItemComplementoItems.size(), c.complemento > 0 ? 1u : 0u) << c.nome;
            // The edge is repeated on each flavour line, including when it stands between flavours
            // in the order, and it refers to the line that holds it.
            if (c.complemento > 0) {
                EXPECT_EQ(item.vendaItemComplementoItems[0].descricao, QStringLiteral("Borda"));
                EXPECT_EQ(item.vendaItemComplementoItems[0].idVendaItem, item.base.id);
            }
            soma += item.valorTotalLiquido;
        }
        EXPECT_NEAR(v.valorTotalLiquidoItens, soma, 1e-9) << c.nome;
        // The pizza's note belongs to the composition and keeps the spaces it came with.
        EXPECT_EQ(v.composicoes[0].observacao, QStringLiteral(" sem cebola ")) << c.nome;
        EXPECT_EQ(v.composicoes[0].descricao, QStringLiteral("Pizza grande")) << c.nome;
    }
    // Each pizza has its own lines.
    const auto duas = repositorio->getByIdIFood(QStringLiteral("z-6"));
    ASSERT_TRUE(duas);
    ASSERT_EQ(duas->composicoes.size(), 2u);
    EXPECT_NE(duas->composicoes[0].base->id, duas->composicoes[1].base->id);
    EXPECT_NE(duas->itens[0].base.id, duas->itens[2].base.id);
}

// Calls the splitting step directly with prepared lines, which allows checks of more flavours and
// of cents that whole orders would hide.
TEST_F(Importacao, TheSplitGivesFractionsOfOneAndSettlesTheCents) {
    const auto produto = produtos->getById(QStringLiteral("calabresa"));
    // Makes n lines of the same product with quantity 1 and one unit price, the state in which the
    // split receives the flavours of a pizza.
    const auto linhas = [&](size_t n, double unitario) {
        QList<VendaItemPtr> itens;
        for (size_t i = 0; i < n; ++i) {
            auto item = VendaItemStoreFactory::novo(*produto, 1, QStringLiteral("v"));
            item->setValorUnitario(unitario);
            itens << item;
        }
        return itens;
    };
    // The share 1/n is cut to two decimals and the first line takes what is missing to reach 1.
    // For six lines, 5 x 0.16 = 0.80 leaves 0.20; for eight, 7 x 0.12 = 0.84 leaves 0.16.
    const std::vector<std::vector<double>> esperado = {
        {0.5, 0.5}, {0.34, 0.33, 0.33}, {0.25, 0.25, 0.25, 0.25}, {0.2, 0.16, 0.16, 0.16, 0.16, 0.16},
        {0.16, 0.14, 0.14, 0.14, 0.14, 0.14, 0.14}, {0.16, 0.12, 0.12, 0.12, 0.12, 0.12, 0.12, 0.12}};
    for (const auto &qtds : esperado) {
        const auto itens = linhas(qtds.size(), 10);
        OrderIFoodService::_tratarDiferencasItensMultissabor(itens, 10);
        for (size_t i = 0; i < qtds.size(); ++i) {
            EXPECT_DOUBLE_EQ(itens[i]->qtd.value(), qtds[i]) << qtds.size();
            EXPECT_EQ(itens[i]->casasDecimaisUnidade.value(), 2);
            // At a price of 10 these shares give whole cents that add up exactly, so no unit price
            // may be touched.
            EXPECT_DOUBLE_EQ(itens[i]->valorUnitario.value(), 10) << qtds.size();
        }
    }
    // 10.01 in thirds makes 10.00: the first line takes the missing cent.
    const auto tercos = linhas(3, 10.01);
    OrderIFoodService::_tratarDiferencasItensMultissabor(tercos, 10.01);
    // The lines round to 3.40, 3.30 and 3.30, which is 10.00. Raising the first unit price by one
    // cent gives 0.34 x 10.02 = 3.4068, rounded to 3.41, and the sum becomes 10.01.
    EXPECT_DOUBLE_EQ(tercos[0]->valorUnitario.value(), 10.02);
    EXPECT_DOUBLE_EQ(tercos[1]->valorUnitario.value(), 10.01);
    double soma = 0;
    // Each line is rounded before it is added, since the missing cent appears in the rounded lines
    // and not in the exact products.
    for (const auto &i : tercos) soma += toRound(i->valorTotalLiquido(), 2);
    EXPECT_NEAR(soma, 10.01, 1e-9);
}

// Checks which payments reach the sale. Online payments become payment lines, less a delivery fee
// that belongs to iFood; offline ones are left for the courier and appear only in the note.
TEST_F(Importacao, PaymentsDiscountsAndTheChargingMoment) {
    const auto metodo = [](const char *m, const char *tipo, double valor) {
        return Json{{"method", m}, {"type", tipo}, {"value", valor}};
    };
    // Makes iFood the courier with the given fee. The customer pays that fee, but it is not income
    // of the shop.
    const auto viaIFood = [](Json &j, double taxa) {
        j["delivery"]["deliveredBy"] = "IFOOD";
        j["total"]["deliveryFee"] = taxa;
    };
    struct Caso {
        const char *nome;
        std::function<void(Json &)> mudar;
        std::vector<std::pair<EnumFormaPagamento, double>> formas;
        double desconto;
        EnumDeliveryMomentoCobranca momento;
        QString trecho;  // a part of the note
    };
    using F = EnumFormaPagamento;
    using M = EnumDeliveryMomentoCobranca;
    const Caso casos[] = {
        {"entrega do iFood: a taxa sai do pagamento online",
         [&](Json &j) {
             // The customer pays 40 for an item of 35 and a fee of 5; the sale receives 35.
             viaIFood(j, 5);
             j["items"][0]["unitPrice"] = 35.0;
             j["payments"]["methods"] = {metodo("CREDIT", "ONLINE", 40)};
         },
         {{F::cartaoCredito, 35}}, 0, M::cobrancaAntecipada,
         QStringLiteral("Entrega intermediada pelo iFood (Plano Entrega): ") + R(5) + QStringLiteral("\n\nPagamento: \n")},
        {"taxa maior que o primeiro pagamento",
         [&](Json &j) {
             // The fee of 5 is larger than the first payment of 3. That payment keeps 0.01 and
             // gives 2.99, and the next gives the other 2.01, leaving 7.99. With the 12 collected
             // in cash the sale gets its 20. The note still shows the 3 that was paid.
             viaIFood(j, 5);
             j["payments"]["methods"] = {metodo("PIX", "ONLINE", 3), metodo("DEBIT", "ONLINE", 10), metodo("CASH", "OFFLINE", 12)};
         },
         {{F::pix, 0.01}, {F::cartaoDebito, 7.99}}, 0, M::cobrancaNaEntrega, QStringLiteral("* Pix | Pago | Valor: ") + R(3)},
        {"entrega própria: valor cheio",
         [&](Json &j) { j["total"]["deliveryFee"] = 5.0; j["payments"]["methods"] = {metodo("CREDIT", "ONLINE", 25)}; },
         {{F::cartaoCredito, 25}}, 0, M::cobrancaAntecipada, QStringLiteral("Pagamento: \n* Cartão de crédito | Pago")},
        {"taxa de entrega patrocinada pelo iFood",
         [&](Json &j) {
             // The sponsor covers the whole fee of 5, so the customer paid 20 for the item alone.
             // Nothing may be taken from that payment, and the shop gives no discount.
             viaIFood(j, 5);
             j["total"]["benefits"] = 5.0;
             j["benefits"] = {{{"target", "DELIVERY_FEE"}, {"sponsorshipValues", {{{"name", "IFOOD"}, {"value", 5.0}}}}}};
             j["payments"]["methods"] = {metodo("CREDIT", "ONLINE", 20)};
         },
         {{F::cartaoCredito, 20}}, 0, M::cobrancaAntecipada,
         QStringLiteral("Desconto:\n* Desconto é aplicado sobre a taxa de entrega.\n  - IFOOD | ") + R(5) + "\n"},
        {"carrinho patrocinado em parte",
         [&](Json &j) {
             // A discount of 10 is split by who bears it. The 6 from iFood is owed to the shop and
             // becomes a payment of kind outros, while the shop's own 4 is the sale's discount: 10
             // + 6 + 4 = 20.
             j["total"]["benefits"] = 10.0;
             j["benefits"] = {{{"target", "CART"},
                               {"sponsorshipValues", {{{"name", "IFOOD"}, {"value", 6.0}}, {{"name", "MERCHANT"}, {"value", 4.0}}}}}};
             j["payments"]["methods"] = {metodo("CREDIT", "ONLINE", 10)};
         },
         {{F::cartaoCredito, 10}, {F::outros, 6}}, 4, M::cobrancaAntecipada,
         QStringLiteral("Desconto:\n* Desconto é aplicado sobre o subtotal do carrinho (somatório dos itens do pedido).\n  - IFOOD | ") +
             R(6) + QStringLiteral("\n  - RESTAURANTE | ") + R(4) + "\n"},
        {"parceiro externo",
         [&](Json &j) {
             // An external partner's share is treated like iFood's: 18 paid and 2 as outros,
             // without a discount.
             j["total"]["benefits"] = 2.0;
             j["benefits"] = {{{"target", "ITEM"}, {"sponsorshipValues", {{{"name", "EXTERNAL"}, {"value", 2.0}}}}}};
             j["payments"]["methods"] = {metodo("CREDIT", "ONLINE", 18)};
         },
         {{F::cartaoCredito, 18}, {F::outros, 2}}, 0, M::cobrancaAntecipada, QStringLiteral("  - PARCEIRO EXT | ") + R(2)},
        {"dinheiro com troco",
         [&](Json &j) {
             // Nothing has been received yet, so the sale has no payment line. The amount the
             // customer will hand over is kept for the courier.
             j["payments"]["methods"] = {{{"method", "CASH"}, {"type", "OFFLINE"}, {"value", 20.0}, {"cash", {{"changeFor", 100.0}}}}};
         },
         {}, 0, M::cobrancaNaEntrega,
         QStringLiteral("* Dinheiro | Não pago | Valor: ") + R(20) + QStringLiteral(" | Troco para: ") + R(100) + "\n\n"},
        {"carteira digital", [&](Json &j) {
             j["payments"]["methods"] = {{{"method", "DIGITAL_WALLET"}, {"type", "ONLINE"}, {"value", 20.0}, {"wallet", {{"name", "PayX"}}}}};
         },
         {{F::cartaoCredito, 20}}, 0, M::cobrancaAntecipada, QStringLiteral(" | Carteira digital: PayX\n\n")},
    };
    int n = 0;
    for (const auto &c : casos) {
        Json j = pedido("pg-" + std::to_string(++n));
        c.mudar(j);
        const VendaDto v = importar(j);
        std::vector<std::pair<EnumFormaPagamento, double>> formas;
        // The amounts are rounded before the exact comparison, since taking a fee out of a double
        // may leave a tiny remainder.
        for (const auto &f : v.pagamento.formasPagamento) formas.emplace_back(f.formaPagamento, toRound(f.valor, 2));
        EXPECT_EQ(formas, c.formas) << c.nome;
        EXPECT_NEAR(v.descontoReais, c.desconto, 1e-9) << c.nome;
        EXPECT_EQ(v.delivery->pagamento->momentoCobranca, c.momento) << c.nome;
        // Only a sale paid in advance gets a finishing time; one collected on delivery stays open.
        EXPECT_EQ(v.dataHoraFinalizada.has_value(), c.momento == M::cobrancaAntecipada) << c.nome;
        EXPECT_TRUE(v.observacao.value_or(QString()).contains(c.trecho)) << c.nome << "\n" << v.observacao.value_or(QString()).toStdString();
    }
    // The seventh case is the cash order. The field troco holds the 100 the customer pays with,
    // not the 80 to be returned.
    const auto troco = repositorio->getByIdIFood(QStringLiteral("pg-7"));
    EXPECT_EQ(troco->delivery->pagamento->formaPagamentoEntrega, EnumDeliveryFormaPagamentoEntrega::dinheiro);
    EXPECT_DOUBLE_EQ(troco->delivery->pagamento->troco, 100);

    // Every method: its sale kind on the line and how the courier collects.
    const std::tuple<const char *, const char *, std::optional<EnumDeliveryFormaPagamentoEntrega>> metodos[] = {
        {"CREDIT", "Cartão de crédito", EnumDeliveryFormaPagamentoEntrega::cartao},
        {"DEBIT", "Cartão de débito", EnumDeliveryFormaPagamentoEntrega::cartao},
        {"MEAL_VOUCHER", "Vale Refeição", EnumDeliveryFormaPagamentoEntrega::cartao},
        {"FOOD_VOUCHER", "Vale Alimentação", EnumDeliveryFormaPagamentoEntrega::cartao},
        {"GIFT_CARD", "Dinheiro", EnumDeliveryFormaPagamentoEntrega::dinheiro},
        {"DIGITAL_WALLET", "Cartão de crédito", EnumDeliveryFormaPagamentoEntrega::cartao},
        {"PIX", "Pix", EnumDeliveryFormaPagamentoEntrega::pix},
        {"CASH", "Dinheiro", EnumDeliveryFormaPagamentoEntrega::dinheiro},
        {"OTHER_VOUCHER", "Outros", std::nullopt},
        {"OTHER", "Dinheiro", EnumDeliveryFormaPagamentoEntrega::dinheiro},
    };
    // Each method is tried as an offline payment on an order of its own. The note must give its
    // description as not paid, and the courier's way of collecting must match the table;
    // OTHER_VOUCHER has none. Being offline, no method may leave a payment line in the sale.
    for (const auto &[m, descricao, entrega] : metodos) {
        Json j = pedido(std::string("m-") + m);
        j["orderType"] = "TAKEOUT";
        j["payments"]["methods"] = {metodo(m, "OFFLINE", 20)};
        const VendaDto v = importar(j);
        EXPECT_TRUE(v.observacao->contains(QStringLiteral("* ") + QString::fromUtf8(descricao) + QStringLiteral(" | Não pago"))) << m;
        EXPECT_EQ(v.delivery->pagamento->formaPagamentoEntrega, entrega) << m;
        EXPECT_TRUE(v.pagamento.formasPagamento.empty()) << m;
    }

    // Paid online but this till opened after the order was made: finished now.
    abrirCaixa(QStringLiteral("2026-12-28T23:00:00.000"));
    const QDateTime antes = QDateTime::currentDateTime();
    const VendaDto tarde = importar(pedido("tarde"));
    ASSERT_TRUE(tarde.dataHoraFinalizada);
    // The order's own time lies before the opening of this till, so the time of the import is
    // used. One second of slack allows for a stored time without milliseconds.
    EXPECT_GE(*tarde.dataHoraFinalizada, antes.addSecs(-1));
    // No payments: no block, collected on delivery.
    Json semPagamento = pedido("sem");
    // A missing payments group is accepted: the paid amount is not compared with the total, the
    // note stays empty and the order is collected on delivery.
    semPagamento.erase("payments");
    semPagamento["orderType"] = "TAKEOUT";
    const VendaDto sem = importar(semPagamento);
    EXPECT_FALSE(sem.observacao);
    EXPECT_EQ(sem.delivery->pagamento->momentoCobranca, M::cobrancaNaEntrega);
}

}  // namespace

namespace {

// The sale written to the fake cloud first, through the real sale sync.
class ImportacaoNaNuvem : public Importacao {
public:
    // The base SetUp has to run first because the update below needs the open database. The
    // terminal is then marked as connected to the cloud under its own device id.
    void SetUp() override {
        Importacao::SetUp();
        cloud_ = true;
        db_->execute(QStringLiteral("UPDATE base_centralizada SET ativada = 1, id_dispositivo = ?"), {dispositivo()});
    }
    NuvemFalsa nuvem;
    // This sale service has the sync service as its last dependency, which makes its saves go to
    // the cloud before the local table. It shares the repository with the fixture, so both ways of
    // saving are counted in the same database.
    std::shared_ptr<VendaService> vendaNuvem = std::make_shared<VendaService>(VendaService::Dependencias(
        repositorio,
        std::make_shared<ContaPagarReceberService>(std::make_shared<ContaPagarReceberRepositoryLocal>(),
                                                   [](const QStringList &) { return std::vector<VendaDto>{}; }),
        nullptr, std::make_shared<VendaSincService>()));
};

// What the local save refuses is refused before the cloud write, with the
// save's reason, and no sale is left here or in the cloud; an order the
// terminal can store goes to the cloud first, its hidden fee definition with it.
TEST_F(ImportacaoNaNuvem, AnOrderTheLocalSaveRefusesNeverReachesTheCloud) {
    auto d = dependencias();
    // The dependency is a function that returns the service. It must be replaced before naNuvem is
    // built from d; the fixture's own servico keeps the service it was given.
    d.vendaService = [this] { return vendaNuvem; };
    OrderIFoodService naNuvem(d);
    // Hides the fixture's importar, which would use the service without the cloud.
    const auto importar = [&](const Json &j) { return naNuvem.placed(Order::fromJson(j)); };

    Json semNumero = pedido("o-sem-numero");
    // Without the street number the address is incomplete, which a sale delivered to an address
    // does not allow.
    semNumero["delivery"]["deliveryAddress"].erase("streetNumber");
    EXPECT_EQ(falha([&] { importar(semNumero); }),
              QStringLiteral("Deve ser informado o endereço completo do cliente para atendimento com entrega no endereço."));
    fecharCaixas();
    Json comTaxa = pedido("o-fechado");
    // Fees of 2 raise the order to 22, so the payment is raised as well. The order then adds up,
    // and the closed till is the one reason left to refuse it.
    comTaxa["total"]["additionalFees"] = 2.0;
    comTaxa["payments"]["methods"][0]["value"] = 22.0;
    EXPECT_EQ(falha([&] { importar(comTaxa); }), QStringLiteral("Não é possível realizar esta operação com o caixa fechado."));
    EXPECT_TRUE(nuvem.registros("vendas").empty());
    EXPECT_EQ(vendasGravadas(), 0);
    // The whole table is counted: the fee definition prepared for the refused order must be gone
    // too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM taxa_servico")).toInt(), 0);

    abrirCaixa(QStringLiteral("2026-12-28T08:00:00.000"));
    // The very order just refused is imported once the till is open, which shows that the refusal
    // left nothing behind that blocks it.
    const VendaDto salva = importar(comTaxa);
    ASSERT_EQ(nuvem.registros("vendas").size(), 1u);
    // The cloud record and the local sale carry the same id, so the two copies can be matched.
    EXPECT_EQ(QString::fromStdString(nuvem.registros("vendas")[0].value("id", std::string())), salva.base.id);
    EXPECT_EQ(vendasGravadas(), 1);
    // The fee definition arrives with the sale and is already marked as deleted, as in an import
    // without the cloud.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM taxa_servico WHERE data_hora_deletado IS NOT NULL")).toInt(), 1);
}

}  // namespace
