/*
 * Sends sale events through the telemetry helpers to a local HTTP server and checks the JSON that
 * arrives, then checks the stock count figures by calling their function directly. The sale test
 * points the analytics settings at that server and turns the test flag off so that events leave.
 * It waits for pending sends before reading the requests.
 */
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/shared/services/coleta_dados_util.h"
#include "app/shared/services/coleta_erros_util.h"
#include "libs/sondril/src/coleta_dados.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

using Json = nlohmann::ordered_json;

namespace {
VendaDto venda(std::optional<EnumTipoVenda> tipo) {
    BaseDtoFields base;
    base.id = "v-1";
    VendaDto v(base, {}, 1);
    v.tipoVenda = tipo;
    // The third decimal makes rounding visible: 12.345 arrives as 12.35 in the copied sale's
    // event.
    v.valorTotal = 12.345;
    return v;
}
}  // namespace

TEST(SaleEvents, UsageAndErrorDetails) {
    ScopedBaseDir dir;
    FakeHttpServer fake;
    fake.Post("/Main/(Inserir|Erro)", [](const httplib::Request &, httplib::Response &res) { res.status = 200; });
    fake.start();
    os::InstallationSettings::setForTesting("ANALYTICS_API_URL", fake.base());
    os::InstallationSettings::setForTesting("ANALYTICS_API_KEY", QString(64, 'f'));
    sondril::TestFlag::overrideForTesting(false);

    VendaDto semPagamento = venda(EnumTipoVenda::negociacao);
    ColetaDadosUtil::venda(true, semPagamento);
    VendaDto comPagamento = venda(std::nullopt);
    VendaFormaPagamentoDto pix;
    pix.formaPagamento = EnumFormaPagamento::pix;
    pix.valor = 10;
    pix.valorVenda = 8;
    comPagamento.pagamento.formasPagamento.push_back(pix);
    ColetaDadosUtil::venda(false, comPagamento);
    ColetaDadosUtil::vendaCopiada(semPagamento);
    ColetaErrosUtil::vendaComFormasPagamentoIndevidas("Formas de pagamento não carregadas", QString("#0"), comPagamento,
                                                      semPagamento);
    sondril::Api::waitForPendingForTesting();
    auto requests = fake.waitFor(4);
    ASSERT_EQ(requests.size(), 4u);
    std::map<std::string, Json> bodies;
    std::vector<Json> vendas;
    for (const auto &r : requests) {
        Json b = Json::parse(r.body);
        // Both sale events share one name and path, so in the map the second would replace the
        // first. The error report is also named "Venda", but its path gives it the separate key
        // "Venda/Main/Erro".
        if (b["evento"] == "Venda" && r.path == "/Main/Inserir") vendas.push_back(b["detalhe"]);
        else bodies[b["evento"].get<std::string>() + r.path] = b;
    }
    ASSERT_EQ(vendas.size(), 2u);
    for (const auto &d : vendas) {
        // The view mode tells the two sales apart, so the test does not depend on which arrives
        // first.
        if (d["modoVisualizacao"] == "Grid") {
            EXPECT_FALSE(d.contains("formasPagamento"));  // a sale without payment forms
            EXPECT_EQ(d["tipoVenda"], "Negociação");
        } else {
            EXPECT_EQ(d["tipoVenda"], "");
            EXPECT_EQ(d["formasPagamento"].dump(), R"([{"formaPagamento":"Pix"}])");
        }
    }
    EXPECT_EQ(bodies["Venda copiada/Main/Inserir"]["detalhe"]["valorTotal"], 12.35);
    Json erro = bodies["Venda/Main/Erro"];
    EXPECT_EQ(erro["erro"], "Formas de pagamento não carregadas");
    Json salvar = erro["detalhe"]["vendaASalvar"];
    EXPECT_EQ(salvar["cliente"], "Não selecionado");
    EXPECT_EQ(salvar["taxaEntrega"], 0.0);
    EXPECT_EQ(salvar["isCatalogoOnline"], false);
    EXPECT_EQ(salvar["formasPagamento"][0]["valorVenda"], 8.0);
    sondril::TestFlag::overrideForTesting(std::nullopt);
}

TEST(StockCountFigures, DifferencesAndEmptyCount) {
    using I = ColetaDadosUtil::BalancoItem;
    // The differences are first minus second: 3, -3.556 and 0. The item flagged true is left out,
    // or 100 would be the largest. The mean is -0.556 / 3, about -0.185, which rounds to -0.19;
    // the item without a difference still counts.
    Json f = ColetaDadosUtil::figurasBalanco({{10, 7}, {2, 5.556}, {4, 4}, {100, 0, true}});
    EXPECT_EQ(f["maiorQuebra"], 3.0);
    EXPECT_EQ(f["menorQuebra"], -3.56);
    EXPECT_EQ(f["mediaQuebra"], -0.19);
    EXPECT_EQ(f["quantidadeItens"], 3);
    // The only item is left out, so the figures are null rather than 0, while the count is 0.
    Json empty = ColetaDadosUtil::figurasBalanco({I{1, 1, true}});
    EXPECT_TRUE(empty["maiorQuebra"].is_null());
    EXPECT_TRUE(empty["mediaQuebra"].is_null());
    EXPECT_EQ(empty["quantidadeItens"], 0);
}
