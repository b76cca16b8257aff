// A catalogue order of a few hundred bytes that would build hundreds of
// thousands of sale items (one pizza line of 9 999 units and 10 flavours):
// read from the reply and refused must take under 50 ms and under 50 MB.
#include "app/modules/integracoes/delivery/components/importar_pedido/leitor_novos_pedidos.h"
#include "app/modules/pdv/submodules/venda/services/pedido_catalogo_online_service.h"
#include "app/shared/exceptions/app_exception.h"

#include <QCoreApplication>

#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

namespace {

using Json = nlohmann::ordered_json;

std::string pizzaEnorme() {
    Json sabores = Json::array();
    for (int i = 0; i < 10; ++i)
        sabores.push_back({{"IdProduto", "s" + std::to_string(i)}, {"Nome", "S"}, {"Preco", 30}, {"Quantidade", 0.1}});
    const Json pedido = {
        {"Codigo", "C1"},
        {"Itens", Json::array({{{"IdCarrinhoItem", "c"},
                                {"Produto", {{"Id", "pizza"}, {"Nome", "Pizza"}, {"Preco", 0}, {"TipoProdutoComposicao", 2}}},
                                {"Quantidade", 9999},
                                {"Total", 39},
                                {"SubItens", Json::array({{{"Complemento", {{"Id", "g"}, {"Nome", "Borda"}, {"QuantidadeMinima", 0},
                                                                            {"QuantidadeMaxima", 1}}},
                                                           {"Itens", Json::array({{{"Id", "o"}, {"Nome", "Catupiry"}, {"Valor", 4}}})}}})},
                                {"Composicoes", sabores}}})},
        {"Total", 39},
        {"Id", 1}};
    return Json::array({{{"Pedido", pedido.dump()}}}).dump();
}

// Bytes of memory: the resident set now, and its peak since the last reset.
long long kB(const char *campo) {
    std::ifstream status("/proc/self/status");
    std::string chave;
    long long valor = 0;
    while (status >> chave) {
        if (chave == campo) {
            status >> valor;
            return valor * 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}
void zerarPico() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_PedidoEnormeRecusado(benchmark::State &state) {
    const std::string resposta = pizzaEnorme();
    PedidoCatalogoOnlineMenuDigitalService service{PedidoCatalogoOnlineMenuDigitalService::Dependencias{}};
    zerarPico();
    const long long antes = kB("VmRSS:");
    long long recusados = 0;
    for (auto _ : state) {
        LeitorNovosPedidos leitor;
        leitor.consumir(resposta.data(), resposta.size());
        const auto recebidos = leitor.concluir();
        try {
            service.convertePedidoParaDelivery(*recebidos.at(0).pedido, true);
        } catch (const AppException &) {
            ++recusados;
        }
    }
    if (recusados != static_cast<long long>(state.iterations())) state.SkipWithError("o pedido não foi recusado");
    state.counters["bytes_do_pedido"] = double(resposta.size());
    state.counters["pico_memoria_kB"] = double(kB("VmHWM:") - antes) / 1024.0;
    state.counters["rss_do_processo_MB"] = double(kB("VmHWM:")) / (1024.0 * 1024.0);
}
BENCHMARK(BM_PedidoEnormeRecusado)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
