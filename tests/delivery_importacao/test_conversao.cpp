#include "tests/delivery_importacao/importacao_fixture.h"

#include "app/modules/cliente/repositories/cliente_repository_local.h"
#include "app/shared/extensions/number_extensions.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using pedidos_catalogo::Json;
using P = ImportarPedidoCatalogoDto;

class Conversao : public ImportacaoFixture {
protected:
    void SetUp() override {
        ImportacaoFixture::SetUp();
        salvarProduto(QStringLiteral("pizza"), QStringLiteral("Pizza grande"), EnumTipoProdutoComposicao::multissabor);
        salvarProduto(QStringLiteral("s1"), QStringLiteral("Calabresa"));
        salvarProduto(QStringLiteral("s2"), QStringLiteral("Mussarela"));
    }
    VendaDto converter(const Json &j, EnumTipoVenda tipo = EnumTipoVenda::delivery) {
        return service_->_transform(P::fromJson(j), tipo);
    }
    QString falhaAoConverter(const Json &j) {
        try {
            converter(j);
        } catch (const AppException &e) {
            return e.message();
        }
        return {};
    }
    // A pizza line of `qtd` units, `parte` of each flavour, with one add-on.
    static Json pizza(double qtd, double total, const char *sabor2 = "s2", double parte = 0.5) {
        Json j = pedidos_catalogo::delivery(90);
        j["Itens"] = Json::array({Json::parse(R"({"IdCarrinhoItem": "c", "Observacao": "bem assada",
            "Produto": {"Id": "pizza", "Nome": "Pizza", "Preco": 0, "TipoProdutoComposicao": 2},
            "SubItens": [{"Complemento": {"Id": "g1", "Nome": "Borda", "QuantidadeMinima": 0, "QuantidadeMaxima": 1},
                          "Itens": [{"Id": "o1", "Nome": "Catupiry", "Valor": 4}]}],
            "Composicoes": [{"IdProduto": "s1", "Nome": "Calabresa", "Preco": 30, "Quantidade": 0.5}]})")});
        j["Itens"][0]["Composicoes"][0]["Quantidade"] = parte;
        j["Itens"][0]["Composicoes"].push_back({{"IdProduto", sabor2}, {"Nome", "B"}, {"Preco", 40}, {"Quantidade", parte}});
        j["Itens"][0]["Quantidade"] = qtd;
        j["Itens"][0]["Total"] = total;
        return j;
    }
};

TEST_F(Conversao, PizzaFlavoursSplitPerWholeUnit) {
    const struct {
        double qtd;
        double total;
        double parte;                // each flavour's share of the unit
        std::vector<double> precos;  // unit prices of the flavour items, in sale order
        std::vector<double> adicionais;  // the add-on's price on each flavour item
    } casos[] = {
        // Halves: each half carries half the add-on; the totals meet.
        {1, 39, 0.5, {30, 40}, {4, 4}},
        // Whole shares: the add-ons would count twice, the last flavour's makes up for it;
        // one cent above: the cent comes off the flavours by their prices, so off the dearer.
        {1, 73.99, 1, {30, 39.99}, {4, 0}},
        // Two units: two compositions, each brought to its share of the line's total
        // (39,00, the first taking the cent the split leaves, and 38,99).
        {2, 77.99, 0.5, {30, 40, 30, 39.98}, {4, 4, 4, 4}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.qtd * 100 + c.total);
        const VendaDto v = converter(pizza(c.qtd, c.total, "s2", c.parte));
        std::vector<double> precos, adicionais;
        for (const auto &i : v.itens) {
            precos.push_back(i.valorUnitario);
            if (!i.vendaItemComplementoItems.empty()) adicionais.push_back(i.vendaItemComplementoItems[0].preco);
        }
        EXPECT_EQ(precos, c.precos);
        EXPECT_EQ(adicionais, c.adicionais);
        EXPECT_EQ(v.valorTotalLiquidoItens, c.total) << "the sale's items are the line";
        EXPECT_EQ(v.composicoes.size(), c.precos.size() / 2);
        for (const auto &comp : v.composicoes) {
            EXPECT_EQ(comp.idProduto, QStringLiteral("pizza"));
            EXPECT_EQ(comp.qtd, 1);
            EXPECT_EQ(comp.observacao, QStringLiteral("bem assada"));
            ASSERT_EQ(comp.itens.size(), 2u);
            for (const auto &i : comp.itens) {
                EXPECT_EQ(i.qtd, c.parte);
                ASSERT_EQ(i.vendaItemComplementoItems.size(), 1u) << "every flavour carries the add-ons";
                EXPECT_EQ(i.vendaItemComplementoItems[0].descricao, QStringLiteral("Catupiry"));
            }
        }
    }
    // The flavours' ids are new for every unit.
    const VendaDto duas = converter(pizza(2, 78));
    ASSERT_EQ(duas.itens.size(), 4u);
    EXPECT_NE(duas.itens[0].base.id, duas.itens[2].base.id);
}

// A pizza of several units is imported at the order's total, whatever the
// line's total leaves to split: each unit comes to its share, the first units
// take a cent each of what the split leaves.
TEST_F(Conversao, PizzaOfSeveralUnitsImportsAtTheOrderTotal) {
    const struct {
        long long id;
        double qtd;
        double total;                 // the line's
        std::optional<double> taxa;   // the delivery fee
        std::vector<double> unidades; // each composition's total, in sale order
    } casos[] = {
        {101, 2, 80, std::nullopt, {40, 40}},
        {102, 3, 120, std::nullopt, {40, 40, 40}},
        {103, 2, 80, 5, {40, 40}},
        {104, 3, 120.01, std::nullopt, {40.01, 40, 40}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.id);
        Json j = pizza(c.qtd, c.total);
        j["Id"] = c.id;
        j["Itens"][0].erase("SubItens");
        for (auto &s : j["Itens"][0]["Composicoes"]) s["Preco"] = 40;
        if (c.taxa) j["TaxaDelivery"]["Valor"] = *c.taxa;
        else j.erase("TaxaDelivery");
        const double totalPedido = c.total + c.taxa.value_or(0);
        j["Total"] = totalPedido;
        j["Troco"] = 0;
        std::optional<VendaDto> salva;
        ASSERT_NO_THROW(salva = service_->convertePedidoParaDelivery(P::fromJson(j), true));
        ASSERT_TRUE(salva);
        const auto venda = vendas_->getById(salva->base.id);
        ASSERT_TRUE(venda);
        EXPECT_EQ(venda->valorTotal, totalPedido);
        std::vector<double> unidades;
        for (const auto &comp : salva->composicoes) {
            double soma = 0;
            for (const auto &i : comp.itens) soma += i.valorTotalLiquido;
            unidades.push_back(toRound(soma, 2));
        }
        EXPECT_EQ(unidades, c.unidades);
    }
    EXPECT_TRUE(errosGravados().isEmpty());
}

// A pizza line of `unidades` units with these flavours, each 1/n of the
// unit, and two add-ons (4,00 and 2,50, of a group this shop does not
// register), priced by the catalogue's rule: the average of the flavours'
// prices or the dearest flavour's, per unit.
Json pizzaDeSabores(long long id, int unidades, const std::vector<double> &precos, bool maiorPreco) {
    Json j = pedidos_catalogo::delivery(id);
    Json linha = Json::parse(R"({"IdCarrinhoItem": "c", "Observacao": null,
        "Produto": {"Id": "pizza", "Nome": "Pizza", "Preco": 0, "TipoProdutoComposicao": 2},
        "SubItens": [{"Complemento": {"Id": null, "Nome": "Borda", "QuantidadeMinima": 0, "QuantidadeMaxima": 2},
                      "Itens": [{"Id": "o1", "Nome": "Catupiry", "Valor": 4}, {"Id": "o2", "Nome": "Cheddar", "Valor": 2.5}]}],
        "Composicoes": []})");
    const double parte = toRound(1.0 / static_cast<double>(precos.size()), 4);
    double media = 0, maior = 0;
    for (size_t i = 0; i < precos.size(); ++i) {
        const std::string s = "s" + std::to_string(i + 1);
        linha["Composicoes"].push_back({{"IdProduto", s}, {"Nome", s}, {"Preco", precos[i]}, {"Quantidade", parte}});
        media += precos[i] / static_cast<double>(precos.size());
        maior = std::max(maior, precos[i]);
    }
    linha["Quantidade"] = unidades;
    linha["Total"] = toRound(unidades * ((maiorPreco ? maior : media) + 6.5), 2);
    j["Itens"] = Json::array({linha});
    j["Total"] = toRound(linha["Total"].get<double>() + 5, 2);  // with the delivery fee
    j["Troco"] = 0;
    return j;
}

long long centavos(double v) { return std::llround(v * 100); }

// Whatever the units, flavours and pricing rule, a pizza line is stored at the
// order's total: the units' shares of the line differ by a cent at most, and
// each unit's flavours, in proportion to their prices, add up to its share.
TEST_F(Conversao, EveryPizzaUnitComesToItsShareOfTheLine) {
    salvarProduto(QStringLiteral("s3"), QStringLiteral("Portuguesa"));
    salvarProduto(QStringLiteral("s4"), QStringLiteral("Atum"));
    const std::vector<double> precos = {29.99, 40, 33.1, 37.01};
    std::vector<Json> pedidos;
    const auto pedir = [&pedidos](int unidades, const std::vector<double> &sabores, bool maiorPreco) {
        pedidos.push_back(pizzaDeSabores(static_cast<long long>(pedidos.size()) + 1000, unidades, sabores, maiorPreco));
    };
    for (int unidades = 1; unidades <= 12; ++unidades)
        for (long sabores = 1; sabores <= 4; ++sabores)
            for (bool maiorPreco : {false, true}) pedir(unidades, {precos.begin(), precos.begin() + sabores}, maiorPreco);
    // The orders seen refused or stored a cent off.
    const struct {
        int unidades;
        std::vector<double> precos;
        bool maiorPreco;
    } vistos[] = {{10, {29.99, 40}, false}, {10, {29.9, 33.1, 37.01}, false}, {12, {29.9, 33.1, 37.01}, false},
                  {7, {29.9, 33.1, 37.01}, false}, {1, {30, 40}, true}, {2, {30, 40}, true},
                  {3, {89.9, 99.1, 111.03}, false}};
    for (const auto &v : vistos) pedir(v.unidades, v.precos, v.maiorPreco);

    Json reply = Json::array();
    for (const auto &j : pedidos) reply.push_back({{"Pedido", j.dump()}});
    responder(200, reply.dump());
    const auto salvas = service_->obterNovosPedidos();
    EXPECT_EQ(errosGravados(), QStringList());
    ASSERT_EQ(salvas.size(), pedidos.size());

    for (size_t k = 0; k < pedidos.size(); ++k) {
        const Json &j = pedidos[k];
        const Json &linha = j["Itens"][0];
        const int unidades = linha["Quantidade"].get<int>();
        const long long total = centavos(linha["Total"].get<double>());
        SCOPED_TRACE(QStringLiteral("%1 unidades de %2 sabores, total %3").arg(unidades).arg(linha["Composicoes"].size())
                         .arg(linha["Total"].get<double>()).toStdString());
        const auto venda = vendas_->getById(salvas[k].base.id);
        ASSERT_TRUE(venda);
        EXPECT_EQ(centavos(venda->valorTotal), centavos(j["Total"].get<double>()));
        ASSERT_EQ(venda->composicoes.size(), size_t(unidades));
        long long soma = 0;
        for (const auto &comp : venda->composicoes) {
            ASSERT_EQ(comp.itens.size(), linha["Composicoes"].size());
            long long unidade = 0, sabores = 0, pesos = 0;
            for (const auto &i : comp.itens) {
                unidade += centavos(i.valorTotalLiquido);
                sabores += centavos(i.valorTotalBruto);
            }
            const long long parte = total / unidades;
            EXPECT_TRUE(unidade == parte || unidade == parte + 1) << unidade << " of " << total;
            soma += unidade;
            // Each flavour's part of the unit goes by its price.
            std::map<QString, long long> preco;
            for (const auto &s : linha["Composicoes"]) {
                preco[QString::fromStdString(s["IdProduto"].get<std::string>())] = centavos(s["Preco"].get<double>());
                pesos += centavos(s["Preco"].get<double>());
            }
            for (const auto &i : comp.itens) {
                const QString id = i.idProduto.value_or(QString());
                ASSERT_TRUE(preco.count(id));
                const double devido = static_cast<double>(sabores * preco[id]) / static_cast<double>(pesos);
                EXPECT_LT(std::abs(static_cast<double>(centavos(i.valorTotalBruto)) - devido), 1.0) << id.toStdString();
            }
        }
        EXPECT_EQ(soma, total);
    }
}

TEST_F(Conversao, FlavourProblemsFailTheOrder) {
    Json semSabores = pizza(1, 39);
    semSabores["Itens"][0].erase("Composicoes");
    EXPECT_EQ(falhaAoConverter(semSabores), QStringLiteral("Nenhum sabor informado para o produto \"Pizza grande\"."));
    EXPECT_EQ(falhaAoConverter(pizza(1, 39, "nao-existe")), QString()) << "one flavour found is enough";
    Json nenhumEncontrado = pizza(1, 39, "nao-existe");
    nenhumEncontrado["Itens"][0]["Composicoes"][0]["IdProduto"] = "outro";
    EXPECT_EQ(falhaAoConverter(nenhumEncontrado), QStringLiteral("Nenhum sabor informado para o produto \"Pizza grande\"."));
    db_->execute(QStringLiteral("UPDATE produto SET tipo_produto_composicao = 1 WHERE id_produto = 'pizza'"));
    EXPECT_EQ(falhaAoConverter(pizza(1, 39)), QStringLiteral("O produto \"Pizza grande\" não é mais do tipo multissabor."));
}

// Numbers out of any plausible range, negative prices, pizzas in parts and
// totals that do not add up: each order is kept as failed with the reason,
// no sale is stored and the cycle goes on to the next order.
TEST_F(Conversao, ImplausibleOrdersAreRecordedWithTheReason) {
    const auto com = [](long long id, const std::function<void(Json &)> &mudar) {
        Json j = pedidos_catalogo::delivery(id);
        mudar(j);
        return j;
    };
    const auto pizzaCom = [](long long id, double qtd, double total) {
        Json j = pizza(qtd, total);
        j["Id"] = id;
        return j;
    };
    // Orders that would build more items than any sale holds: a pizza of
    // 9 999 units and 10 flavours (a few hundred bytes), 5 000 lines with an
    // add-on each.
    Json pizzaEnorme = pizzaCom(79, 9999, 39);
    pizzaEnorme["Itens"][0]["Composicoes"] = Json::array();
    for (int i = 0; i < 10; ++i)
        pizzaEnorme["Itens"][0]["Composicoes"].push_back({{"IdProduto", "s1"}, {"Nome", "A"}, {"Preco", 30}, {"Quantidade", 0.1}});
    const Json linhas = com(78, [](Json &j) {
        Json linha = j["Itens"][0];
        linha["SubItens"] = pizza(1, 39)["Itens"][0]["SubItens"];
        j["Itens"] = Json::array();
        for (int i = 0; i < 5000; ++i) j["Itens"].push_back(linha);
    });
    const QString grandeDemais = QStringLiteral("O pedido é grande demais para ser importado: resultaria em %1 itens e "
                                                "complementos na venda; o máximo é 9.999.");
    const QString faixaValor = QStringLiteral(" do pedido: %1. O valor deve estar entre 0,00 e 9.999.999,99.");
    const QString faixaQtd = QStringLiteral(" do pedido: %1. A quantidade deve ser maior que zero e de no máximo 9.999.");
    const std::pair<Json, QString> casos[] = {
        {linhas, grandeDemais.arg("10.000")},
        {pizzaEnorme, grandeDemais.arg("199.980")},
        {com(80, [](Json &j) { j["Itens"][0]["SubItens"] = Json::parse(R"([{"Complemento": {"Id": "g", "Nome": "Extra",
             "QuantidadeMinima": 0, "QuantidadeMaxima": 1}, "Itens": [{"Id": "o", "Nome": "Desconto", "Valor": -3}]}])"); }),
         QStringLiteral("Valor inválido no campo \"Valor\"") + faixaValor.arg("-3")},
        {com(81, [](Json &j) { j["Total"] = 25; }),
         QStringLiteral("O total do pedido (") + ext::money(25).trimmed() + QStringLiteral(") difere do total calculado dos itens (") +
             ext::money(20).trimmed() + QStringLiteral(").")},
        {pizzaCom(82, 10000000, 39), QStringLiteral("Quantidade inválida no campo \"Quantidade\"") + faixaQtd.arg("10000000")},
        {com(83, [](Json &j) { j["Itens"][0]["Total"] = -300000000; }),
         QStringLiteral("Valor inválido no campo \"Total\"") + faixaValor.arg("-300000000")},
        {com(84, [](Json &j) { j["Itens"][0]["Quantidade"] = 1e300; }),
         QStringLiteral("Quantidade inválida no campo \"Quantidade\"") + faixaQtd.arg("1e+300")},
        {com(85, [](Json &j) { j["Total"] = -1e15; }), QStringLiteral("Valor inválido no campo \"Total\"") + faixaValor.arg("-1e+15")},
        {pizzaCom(86, 0.5, 39), QStringLiteral("A quantidade da pizza \"Pizza grande\" deve ser um número inteiro: 0.5.")},
        {com(87, [](Json &j) { j["Itens"][0]["Quantidade"] = 0; }), QStringLiteral("Quantidade inválida no campo \"Quantidade\"") + faixaQtd.arg("0")},
    };
    Json reply = Json::array();
    QStringList esperados;
    for (const auto &[j, motivo] : casos) {
        reply.push_back({{"Pedido", j.dump()}});
        esperados << QStringLiteral("2/") + QString::number(j["Id"].get<long long>()) + QLatin1Char('/') + motivo;
    }
    reply.push_back({{"Pedido", pedidos_catalogo::delivery(88).dump()}});
    responder(200, reply.dump());
    const auto salvas = service_->obterNovosPedidos();
    ASSERT_EQ(salvas.size(), 1u);
    EXPECT_EQ(salvas[0].delivery->idCatalogoOnline, QStringLiteral("88"));
    const QStringList gravados = errosGravados();
    ASSERT_EQ(gravados.size(), esperados.size());
    for (qsizetype i = 0; i < esperados.size(); ++i) EXPECT_EQ(gravados[i], esperados[i]);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda_item")), 1);
    EXPECT_EQ(cursor(), 88);
}

// A note of megabytes is cut where it is used, marked with "…".
TEST_F(Conversao, LongTextsAreCut) {
    Json j = pedidos_catalogo::delivery(89);
    j["Observacao"] = std::string(8 * 1024 * 1024, 'a');
    j["Itens"][0]["Observacao"] = std::string(5000, 'b');
    const VendaDto v = converter(j);
    ASSERT_TRUE(v.observacao);
    EXPECT_EQ(v.observacao->size(), P::kMaxTexto);
    EXPECT_TRUE(v.observacao->endsWith(QStringLiteral("a…")));
    ASSERT_EQ(v.itens.size(), 1u);
    EXPECT_EQ(v.itens[0].observacao->size(), P::kMaxTexto);
    EXPECT_TRUE(v.itens[0].observacao->endsWith(QStringLiteral("b…")));
}

TEST_F(Conversao, PaymentsAndTheDeliveryFee) {
    const auto comPagamento = [](int codigo, bool antecipada, std::optional<Json> transacao) {
        Json j = pedidos_catalogo::delivery(91);
        j["FormaPagamento"] = {{"Codigo", codigo}, {"Nome", "x"}};
        if (transacao) j["FormaPagamento"]["Transacao"] = *transacao;
        j["CobrancaAntecipada"] = antecipada;
        return j;
    };
    // Pix paid online, without proof: one Pix form for the total, no transaction.
    VendaDto v = converter(comPagamento(2, true, std::nullopt));
    ASSERT_EQ(v.pagamento.formasPagamento.size(), 1u);
    EXPECT_EQ(v.pagamento.formasPagamento[0].formaPagamento, EnumFormaPagamento::pix);
    EXPECT_EQ(v.pagamento.formasPagamento[0].valor, 20);
    EXPECT_FALSE(v.pagamento.formasPagamento[0].transacao);
    EXPECT_TRUE(v.dataHoraFinalizada);

    // Card paid online: a credit card of the brand's code, with the transaction.
    v = converter(comPagamento(0, true, Json{{"CartaoTBand", "2"}, {"CartaoNsu", "N1"}, {"CartaoCodigoAutorizacao", "A1"},
                                               {"NomeInstituicaoFinanceira", "Adquirente"}, {"CnpjInstituicaoFinanceira", "1"}}));
    ASSERT_EQ(v.pagamento.formasPagamento.size(), 1u);
    const auto &cartao = v.pagamento.formasPagamento[0];
    EXPECT_EQ(cartao.formaPagamento, EnumFormaPagamento::cartaoCredito);
    EXPECT_EQ(cartao.bandeiraCartao, EnumBandeiraCartao::mastercard);
    EXPECT_EQ(cartao.nomeInstituicaoFinanceira, QStringLiteral("Adquirente"));
    ASSERT_TRUE(cartao.transacao);
    EXPECT_EQ(cartao.transacao->nsuTransacao, QStringLiteral("N1"));
    EXPECT_EQ(cartao.transacao->codigoAutorizacao, QStringLiteral("A1"));
    EXPECT_EQ(cartao.transacao->idVendaFormaPagamento, cartao.base.id);

    // A proof without NSU or end-to-end id; a brand that is no number.
    v = converter(comPagamento(0, true, Json{{"CartaoTBand", "visa"}}));
    EXPECT_EQ(v.pagamento.formasPagamento[0].transacao->nsuTransacao, QString());
    EXPECT_EQ(v.pagamento.formasPagamento[0].bandeiraCartao, EnumBandeiraCartao::outros);
    v = converter(comPagamento(2, true, Json{{"PixEndToEndId", "E2E"}}));
    EXPECT_EQ(v.pagamento.formasPagamento[0].transacao->nsuTransacao, QStringLiteral("E2E"));

    // Card charged on delivery: no payment yet; the delivery says card and the change.
    v = converter(comPagamento(0, false, std::nullopt));
    EXPECT_TRUE(v.pagamento.formasPagamento.empty());
    EXPECT_EQ(v.delivery->pagamento->formaPagamentoEntrega, EnumDeliveryFormaPagamentoEntrega::cartao);
    EXPECT_EQ(v.delivery->pagamento->troco, 50);
    EXPECT_FALSE(v.dataHoraFinalizada);

    // The fee needs its name.
    Json semNome = pedidos_catalogo::delivery(92);
    semNome["TaxaDelivery"] = {{"Nome", " "}, {"Valor", 5}};
    EXPECT_FALSE(falhaAoConverter(semNome).isEmpty());
    Json retirada = pedidos_catalogo::delivery(93);
    retirada["FormaEntrega"] = {{"Codigo", 1}, {"Nome", "Retirada"}};
    retirada.erase("TaxaDelivery");
    v = converter(retirada);
    EXPECT_EQ(v.delivery->tipoEntrega, EnumDeliveryTipoEntrega::retiradaNoLocal);
    EXPECT_FALSE(v.delivery->taxaEntrega);
    EXPECT_FALSE(v.cliente->endereco) << "a pick-up carries no address";
}

TEST_F(Conversao, CustomerAndCity) {
    ClienteDto registrado;
    registrado.nome = QStringLiteral("Ana Souza");
    registrado.cpf = QStringLiteral("123.456.789-09");
    ClienteRepositoryLocal().save(registrado);

    const struct {
        std::optional<std::string> cpfCnpj;
        QString nome;  // the sale's customer name
        std::optional<QString> cpf, cnpj;
        bool registradoEsperado;
    } casos[] = {
        {"123.456.789-09", QStringLiteral("Ana Souza"), QStringLiteral("123.456.789-09"), std::nullopt, true},
        {"12345678909", QStringLiteral("Ana"), QStringLiteral("12345678909"), std::nullopt, false},
        {"11.222.333/0001-81", QStringLiteral("Ana"), std::nullopt, QStringLiteral("11.222.333/0001-81"), false},
        {std::nullopt, QStringLiteral("Ana"), std::nullopt, std::nullopt, false},
    };
    for (const auto &c : casos) {
        Json j = pedidos_catalogo::delivery(95);
        j["Cliente"]["CpfCnpj"] = c.cpfCnpj ? Json(*c.cpfCnpj) : Json(nullptr);
        const VendaDto v = converter(j);
        SCOPED_TRACE(c.cpfCnpj.value_or("null"));
        ASSERT_TRUE(v.cliente);
        EXPECT_EQ(v.cliente->nomeCliente, c.nome);
        EXPECT_EQ(v.cliente->cpfCliente, c.cpf);
        EXPECT_EQ(v.cliente->cnpjCliente, c.cnpj);
        EXPECT_EQ(v.cliente->idCliente.has_value(), c.registradoEsperado);
        ASSERT_TRUE(v.cliente->endereco) << "delivery to the address";
        EXPECT_EQ(v.cliente->endereco->logradouro, QStringLiteral("Rua A"));
        ASSERT_TRUE(v.cliente->endereco->cidade);
        EXPECT_EQ(v.cliente->endereco->cidade->codigoCidade, 3509502);
        EXPECT_TRUE(v.cliente->endereco->cidade->fields.id) << "the registered city";
    }

    // By name and state without a code; an unknown city is the order's own.
    Json porNome = pedidos_catalogo::delivery(96);
    porNome["Cliente"].erase("CodigoCidade");
    porNome["Cliente"]["Uf"] = "sp";
    VendaDto v = converter(porNome);
    EXPECT_EQ(v.cliente->endereco->cidade->codigoCidade, 3509502);
    Json desconhecida = porNome;
    desconhecida["Cliente"]["Cidade"] = "Vila Que Não Existe";
    v = converter(desconhecida);
    EXPECT_FALSE(v.cliente->endereco->cidade->fields.id);
    EXPECT_EQ(v.cliente->endereco->cidade->descricao, QStringLiteral("Vila Que Não Existe"));
    EXPECT_EQ(v.cliente->endereco->cidade->siglaEstado, QStringLiteral("SP"));

    Json semCliente = pedidos_catalogo::delivery(97);
    semCliente.erase("Cliente");
    v = converter(semCliente);
    EXPECT_EQ(v.cliente->nomeCliente, QStringLiteral("Cliente não informado"));
    EXPECT_FALSE(v.cliente->foneCliente);
    EXPECT_FALSE(v.cliente->cpfCliente);

    // A digital-menu order marks its lines with the order's id and code.
    v = converter(pedidos_catalogo::mesa(98, 3), EnumTipoVenda::atendimento);
    ASSERT_EQ(v.itens.size(), 1u);
    EXPECT_EQ(v.itens[0].idPedidoMenuDigital, QStringLiteral("98"));
    EXPECT_EQ(v.itens[0].codigoPedidoMenuDigital, QStringLiteral("C98"));
    EXPECT_FALSE(v.delivery);
}

QString idDe(const BaseDtoFields &b) { return b.id.value_or(QString()); }
QString idDe(const std::optional<BaseDtoFields> &b) { return b ? idDe(*b) : QString(); }

// The ids of what one digital-menu order put on a service as the cloud got
// it: its lines, their add-ons and compositions; for a service it opened,
// the sale, its fees and its service record too.
QStringList idsDoPedido(const VendaDto &v, const QString &idPedido, bool abriu) {
    QStringList ids;
    const auto doPedido = [&](const VendaItemDto &i) { return i.idPedidoMenuDigital == idPedido; };
    for (const auto &i : v.itens) {
        if (!doPedido(i)) continue;
        ids << idDe(i.base);
        for (const auto &c : i.vendaItemComplementoItems) ids << idDe(c.base);
    }
    for (const auto &c : v.composicoes)
        if (std::any_of(c.itens.begin(), c.itens.end(), doPedido)) ids << idDe(c.base);
    if (abriu) {
        ids << idDe(v.base);
        for (const auto &t : v.taxasServico) ids << idDe(t.base);
        if (v.atendimento) ids << idDe(v.atendimento->base);
    }
    return ids;
}

// A digital-menu order the cloud took but whose answer was lost (as after a
// stop between the cloud write and the local row) is recorded as failed; sent
// again, it carries the same lines, not a second set of them.
TEST_F(Conversao, ADigitalMenuOrderSentAgainCarriesTheSameLines) {
    setCloud(true);
    habilitarMesas({7, 8});
    // Table 8 has an open service already: the order joins it (PUT).
    responder({pedidos_catalogo::mesa(60, 8)});
    ASSERT_EQ(service_->obterNovosPedidos().size(), 1u);

    const struct {
        int mesa;
        long long id;
        bool abre;
    } casos[] = {{7, 61, true}, {8, 62, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.id);
        Json pedido = pizza(1, 39);
        for (const char *k : {"Cliente", "FormaEntrega", "TaxaDelivery"}) pedido.erase(k);
        pedido["MesaComanda"] = {{"Id", "m"}, {"Numero", c.mesa}, {"IsMesa", true}};
        pedido["Total"] = 39;
        pedido["Id"] = c.id;
        // No add-on group of this shop's register stands behind it here.
        pedido["Itens"][0]["SubItens"][0]["Complemento"]["Id"] = nullptr;
        const QString id = QString::number(c.id);

        nuvem_->semResposta = true;
        responder({pedido});
        EXPECT_TRUE(service_->obterNovosPedidos().empty());
        ASSERT_EQ(errosGravados().filter(QStringLiteral("3/") + id + QLatin1Char('/')).size(), 1);
        const QStringList primeira = idsDoPedido(nuvem_->enviadas.back(), id, c.abre);
        EXPECT_EQ(primeira.size(), c.abre ? 7 : 5) << "two flavours with an add-on each, their composition";

        nuvem_->semResposta = false;
        const auto salva = service_->convertePedidoParaMesasComandas(ImportarPedidoCatalogoDto::fromJson(pedido), true);
        ASSERT_TRUE(salva);
        EXPECT_EQ(nuvem_->chamadas.back(), c.abre ? QStringLiteral("POST") : QStringLiteral("PUT"));
        EXPECT_EQ(idsDoPedido(nuvem_->enviadas.back(), id, c.abre), primeira);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda_item WHERE id_pedido_menu_digital = ?"), {id}), 2);
    }
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda")), 2);
}

}  // namespace
