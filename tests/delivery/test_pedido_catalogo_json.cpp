/*
 * Checks how a catalogue order is read from JSON, which faults reject it, and what is written
 * back. The table tests take a fresh copy of the complete sample order, change one key and read
 * it, so the result can be traced to that key. The later tests cover the round trip through the
 * written form and the envelope, where one unreadable order must not cost the others.
 */
#include "app/modules/integracoes/delivery/components/importar_pedido/importar_pedido_catalogo_dto.h"
#include "app/shared/exceptions/app_exception.h"
#include "tests/delivery/pedidos_catalogo.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using pedidos_catalogo::Json;
using P = ImportarPedidoCatalogoDto;

// Returns the reader's message, or an empty text when the order was read. Only AppException is
// caught, so a JSON library exception that got through would fail the test.
QString falha(const Json &j) {
    try {
        P::fromJson(j);
    } catch (const AppException &e) {
        return e.message();
    }
    return {};
}

TEST(PedidoCatalogoJson, KeysReadByTheirRules) {
    // Handed to fromJson as the current time. The "blank time" row expects exactly this value
    // back, so it must not come from the real clock.
    const QDateTime agora(QDate(2026, 1, 2), QTime(3, 4, 5));
    // mudar alters the sample before it is read and conferir checks the order that results.
    const struct {
        const char *nome;
        std::function<void(Json &)> mudar;
        std::function<void(const P &)> conferir;
    } casos[] = {
        {"Id as text", [](Json &j) { j["Id"] = "15"; }, [](const P &p) { EXPECT_EQ(p.id, 15); }},
        {"Id as number", [](Json &j) { j["Id"] = 15; }, [](const P &p) { EXPECT_EQ(p.id, 15); }},
        {"no change", [](Json &j) { j.erase("Troco"); }, [](const P &p) { EXPECT_EQ(p.troco, 0.0); }},
        {"null change", [](Json &j) { j["Troco"] = nullptr; }, [](const P &p) { EXPECT_EQ(p.troco, 0.0); }},
        {"whole total", [](Json &j) { j["Total"] = 30; },
         [](const P &p) {
             EXPECT_EQ(p.total, 30.0);
             // The total came in as the integer 30 but must go out as a floating-point number.
             EXPECT_TRUE(p.toJson()["Total"].is_number_float());
         }},
        {"time with offset", [](Json &j) { j["DataHoraCriadoTz"] = "2024-03-01T12:00:00-03:00"; },
         [](const P &p) {
             // The expected time is converted to the machine's own zone, so the test holds
             // anywhere: 12:00 at -03:00 is 15:00 on a machine set to UTC.
             const QDateTime esperado = QDateTime(QDate(2024, 3, 1), QTime(12, 0), QTimeZone(-3 * 3600)).toLocalTime();
             EXPECT_EQ(p.dataHoraCriadoTz, esperado.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
         }},
        {"blank time", [](Json &j) { j["DataHoraCriadoTz"] = " "; },
         [](const P &p) { EXPECT_EQ(p.dataHoraCriadoTz, QStringLiteral("2026-01-02T03:04:05.000")); }},
        {"kind absent", [](Json &j) { j["Itens"][0]["Produto"].erase("TipoProdutoComposicao"); },
         [](const P &p) { EXPECT_EQ((*p.itens)[0].produto->tipoProdutoComposicao, EnumTipoProdutoComposicao::normal); }},
        {"kind not numeric", [](Json &j) { j["Itens"][0]["Produto"]["TipoProdutoComposicao"] = "pizza"; },
         [](const P &p) { EXPECT_EQ((*p.itens)[0].produto->tipoProdutoComposicao, EnumTipoProdutoComposicao::normal); }},
        {"kind 7", [](Json &j) { j["Itens"][0]["Produto"]["TipoProdutoComposicao"] = 7; },
         [](const P &p) { EXPECT_EQ((*p.itens)[0].produto->tipoProdutoComposicao, EnumTipoProdutoComposicao::normal); }},
        {"kind 2 as text", [](Json &j) { j["Itens"][0]["Produto"]["TipoProdutoComposicao"] = "2"; },
         [](const P &p) {
             // A number written as text is accepted, whereas "pizza" and the unknown 7 in the rows
             // above fall back to normal.
             EXPECT_EQ((*p.itens)[0].produto->tipoProdutoComposicao, EnumTipoProdutoComposicao::multissabor);
         }},
        {"no transaction key", [](Json &) {}, [](const P &p) { EXPECT_FALSE(p.formaPagamento->transacao); }},
        {"empty transaction", [](Json &j) { j["FormaPagamento"]["Transacao"] = Json::object(); },
         [](const P &p) {
             // An empty object counts as a transaction with default values, unlike the missing key
             // in the row above, which gives none.
             ASSERT_TRUE(p.formaPagamento->transacao);
             EXPECT_EQ(*p.formaPagamento->transacao, P::Transacao{});
         }},
        {"no customer", [](Json &j) { j.erase("Cliente"); },
         [](const P &p) {
             EXPECT_FALSE(p.cliente);
             EXPECT_EQ(p.descricao(), QStringLiteral("Cliente não informado"));
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        Json j = pedidos_catalogo::delivery(9);
        c.mudar(j);
        c.conferir(P::fromJson(j, agora));
    }
}

TEST(PedidoCatalogoJson, UnreadableOrdersFailWhole) {
    // Each row is close to one that reads well. Id 15 and "15" are accepted but 15.0 is not; a
    // null Troco becomes 0 but a null Total is refused; a missing Transacao is fine but a null one
    // is not; a blank time falls back to the given clock but "ontem" does not.
    const struct {
        const char *nome;
        std::function<void(Json &)> mudar;
        QString mensagem;  // empty: any message
    } casos[] = {
        {"Id 15.0", [](Json &j) { j["Id"] = 15.0; }, {}},
        {"no Id", [](Json &j) { j.erase("Id"); }, {}},
        {"null total", [](Json &j) { j["Total"] = nullptr; }, QStringLiteral("Valor inválido.")},
        {"line without total", [](Json &j) { j["Itens"][0].erase("Total"); }, QStringLiteral("Valor inválido.")},
        {"null transaction", [](Json &j) { j["FormaPagamento"]["Transacao"] = nullptr; }, {}},
        {"text where a number goes", [](Json &j) { j["Total"] = "20"; }, {}},
        {"number where a text goes", [](Json &j) { j["Codigo"] = 12; }, {}},
        {"card brand not text", [](Json &j) { j["FormaPagamento"]["Transacao"] = {{"CartaoBandeira", 3}}; }, {}},
        {"bad time", [](Json &j) { j["DataHoraCriadoTz"] = "ontem"; }, {}},
    };
    for (const auto &c : casos) {
        Json j = pedidos_catalogo::delivery(9);
        c.mudar(j);
        const QString erro = falha(j);
        EXPECT_FALSE(erro.isEmpty()) << c.nome;
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(erro, c.mensagem) << c.nome;
        }
    }
}

// What a failed import stores reads back to the same order.
TEST(PedidoCatalogoJson, WrittenFormReadsBackWhole) {
    Json j = pedidos_catalogo::delivery(31);
    // CartaoTid and CartaoBandeira are put in to show that they are left out of the written form.
    // The brand is still checked on reading: the table above rejects one that is not text.
    j["FormaPagamento"]["Transacao"] = {{"PixEndToEndId", "E1"}, {"CartaoTid", "tid"}, {"CartaoNsu", "N"},
                                        {"CartaoBandeira", "Visa"}, {"CartaoTBand", "1"},
                                        {"NomeInstituicaoFinanceira", "Banco"}, {"CnpjInstituicaoFinanceira", "1"}};
    j["Itens"][0]["Produto"]["FormaCalculoMultissabor"] = 2;
    j["Itens"][0]["SubItens"] = Json::parse(R"([{"Complemento": {"Id": "g", "Nome": "Borda", "QuantidadeMinima": 0,
        "QuantidadeMaxima": 1, "Itens": [{"Id": "o0", "Nome": "x", "Valor": 0}]},
        "Itens": [{"Id": "o1", "Nome": "Catupiry", "Valor": 4}]}])");
    j["Itens"][0]["Composicoes"] = Json::parse(R"([{"IdProduto": "s1", "Nome": "A", "Preco": 30, "Quantidade": 0.5}])");
    const P lido = P::fromJson(j);
    const Json escrito = lido.toJson();
    // Holds although the keys checked below were dropped in writing, so the loss of those keys
    // does not count as a difference between orders.
    EXPECT_EQ(P::fromJson(escrito), lido);
    EXPECT_FALSE(escrito["FormaPagamento"]["Transacao"].contains("CartaoTid"));
    EXPECT_FALSE(escrito["FormaPagamento"]["Transacao"].contains("CartaoBandeira"));
    EXPECT_FALSE(escrito["Itens"][0]["Produto"].contains("FormaCalculoMultissabor"));
    EXPECT_TRUE(escrito["Id"].is_number_integer());
    // The fee came in as 5; amounts are written with a decimal part even when whole.
    EXPECT_EQ(escrito["TaxaDelivery"]["Valor"].dump(), "5.0");
    // The JSON type keeps keys in the order of insertion, so this list fixes the order of writing
    // as well as the set of keys.
    std::vector<std::string> chaves;
    for (auto it = escrito.begin(); it != escrito.end(); ++it) chaves.push_back(it.key());
    EXPECT_EQ(chaves, (std::vector<std::string>{"Codigo", "DataHoraCriadoTz", "Status", "Itens", "Cliente", "FormaEntrega",
                                                "FormaPagamento", "CobrancaAntecipada", "Total", "Troco", "Id",
                                                "TaxaDelivery", "Observacao"}));
    // A table order has no customer, yet it is described by its table and not as "Cliente não
    // informado".
    EXPECT_EQ(P::fromJson(pedidos_catalogo::mesa(4, 7)).descricao(), QStringLiteral("Mesa 7"));
}

TEST(PedidoCatalogoJson, Envelope) {
    Json reply = pedidos_catalogo::envelope({pedidos_catalogo::delivery(1), pedidos_catalogo::delivery(2)});
    // The reply now holds order 1, a null "Pedido", order 2 and an element without "Pedido". The
    // middle one and the last are passed over without an error entry, which leaves two results.
    reply.insert(reply.begin() + 1, Json{{"Pedido", nullptr}});
    reply.push_back(Json{{"Outro", 1}});
    auto pedidos = P::lerEnvelope(reply);
    ASSERT_EQ(pedidos.size(), 2u);
    ASSERT_TRUE(pedidos[1].pedido);
    EXPECT_EQ(pedidos[1].pedido->id, 2);

    // An element that does not read comes with its text and reason, in its place; the others still read.
    Json semTotal = pedidos_catalogo::mesa(3, 4);
    semTotal["Total"] = nullptr;
    reply.insert(reply.begin(), Json{{"Pedido", "{not json"}});
    reply.push_back(Json{{"Pedido", semTotal.dump()}});
    reply.push_back(Json::array());
    pedidos = P::lerEnvelope(reply);
    // Of seven elements the two without an order are passed over again. What remains is the broken
    // text at 0, orders 1 and 2 at 1 and 2, the table order without total at 3 and the empty array
    // at 4.
    ASSERT_EQ(pedidos.size(), 5u);
    EXPECT_FALSE(pedidos[0].pedido);
    EXPECT_EQ(pedidos[0].texto, "{not json");
    EXPECT_EQ(pedidos[0].erro, QStringLiteral("Pedido do Catálogo Online ilegível."));
    // The text is not JSON, so no id can be taken from it.
    EXPECT_FALSE(pedidos[0].id);
    EXPECT_TRUE(pedidos[1].pedido && pedidos[2].pedido);
    EXPECT_FALSE(pedidos[3].pedido);
    EXPECT_EQ(pedidos[3].erro, QStringLiteral("Valor inválido."));
    // This text is valid JSON although it fails as an order, so its id and its being a table order
    // are still reported beside the error.
    EXPECT_EQ(pedidos[3].id, 3);
    EXPECT_TRUE(pedidos[3].menuDigital);
    EXPECT_EQ(pedidos[3].texto, semTotal.dump());
    EXPECT_FALSE(pedidos[4].pedido);
    // The element has no order text of its own, so its own JSON is kept instead.
    EXPECT_EQ(pedidos[4].texto, "[]");
    EXPECT_THROW(P::lerEnvelope(Json::object()), AppException) << "a reply that is no list";
}

}  // namespace
