// - BM_PedidoEnormeRecusado: a catalogue order of a few hundred bytes that
//   would build hundreds of thousands of sale items (one pizza line of 9 999
//   units and 10 flavours): read from the reply and refused must take under
//   50 ms and under 50 MB.
// - BM_MaiorPedidoImportado: the largest order the bound lets in (9 999
//   one-unit lines), imported as the poll imports it: fetched from the
//   catalogue service (a local fake over HTTP), read, converted, checked
//   against the local save, posted to the cloud and stored in a real
//   database file. /0: the cloud answers at once, in process (the terminal's
//   own work), under 1 s; /1: through the real sale sync to the fake cloud
//   over HTTPS, whose own reading, storing and answering (on its threads, in
//   this process) count in Time too; CPU is the importing thread's own.
//   pico_mb is the growth of the resident size while it runs.
#include "app/modules/administrativo/catalogo_online/services/configuracao_catalogo_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_sinc_service.h"
#include "app/modules/integracoes/delivery/components/importar_pedido/leitor_novos_pedidos.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/pedido_catalogo_online_service.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/app_exception.h"
#include "bench/support/medida.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/delivery/pedidos_catalogo.h"
#include "tests/delivery_screens/pedido_festa.h"
#include "tests/delivery_importacao/servico_importacao.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/support/temp_dir.h"

#include <QCoreApplication>

#include <fstream>
#include <memory>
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

// A shop with cloud sync on, one product, the catalogue on; the catalogue
// service answers `resposta` to every request.
struct LojaCatalogo {
    ScopedBaseDir dir;
    NuvemFalsa nuvem;
    FakeHttpServer catalogo;
    std::mutex mutex;
    std::string resposta;
    std::unique_ptr<PedidoCatalogoOnlineMenuDigitalService> servico;

    // With `sincVendas` the sale goes through the real sale sync to the fake
    // cloud over HTTPS; without it the cloud answers at once, in process.
    explicit LojaCatalogo(bool sincVendas) {
        BaseDtoFields::setCloudSyncActiveQuery([] { return true; });
        BaseDtoFields::setDeviceIdQuery([] { return std::optional<QString>(QStringLiteral("dev-1")); });
        auto db = SQFLiteHelper::getDb();
        db->execute(QStringLiteral("UPDATE base_centralizada SET ativada = 1"));
        db->execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, "
                                   "id_dispositivo) VALUES ('cx', '2026-01-01T08:00:00.000', '2026-01-01T08:00:00.000', 'dev-1')"));
        const auto valor = [&](const char *sql) { return db->query(QString::fromLatin1(sql)).first().first().toString(); };
        ProdutoDto p = ProdutoDto::novo();
        p.fields.id = QStringLiteral("p1");
        p.descricao = QStringLiteral("Suco");
        p.prodUnidade.fields.id = valor("SELECT id_prod_unidade FROM prod_unidade WHERE descricao = 'UN'");
        p.prodGrupo.fields.id = valor("SELECT id_prod_grupo FROM prod_grupo WHERE descricao = 'Geral'");
        p.prodSubgrupo.fields.id = valor("SELECT id_prod_subgrupo FROM prod_subgrupo WHERE descricao = 'Geral'");
        p.origemMercadoria = OrigemMercadoriaDto::getByCodigo(0);
        p.precoVenda = 1;
        ProdutoRepositoryLocal().save(p);

        catalogo.Get(R"(/v1/integracoes/novosPedidos/([^/]+)/ultimoPedidoImportado/(-?\d+))",
                     [this](const httplib::Request &, httplib::Response &res) {
                         std::lock_guard lock(mutex);
                         res.set_content(resposta, "application/json");
                     });
        catalogo.start();
        os::InstallationSettings::setForTesting("CATALOGO_ONLINE_API_URL", catalogo.base());
        os::InstallationSettings::setForTesting("CATALOGO_ONLINE_API_KEY", QStringLiteral("chave"));

        auto configuracoes = std::make_shared<ConfiguracaoCatalogoRepositoryLocal>();
        ConfiguracaoCatalogoDto cfg = importacao_catalogo::configuracaoDaLoja();
        configuracoes->save(cfg);
        auto config = std::make_shared<ConfiguracaoCatalogoService>(
            configuracoes, std::make_shared<ConfiguracaoCatalogoFormasPagamentoService>(configuracoes), nullptr,
            ConfiguracaoCatalogoService::Contexto{}, nullptr);
        servico = std::make_unique<PedidoCatalogoOnlineMenuDigitalService>(importacao_catalogo::dependencias(
            config, VendaRepositoryLocal::criar(),
            std::make_shared<IntegracoesPedidoErrorRepositoryLocal>(), std::make_shared<pedido_festa::SemMesas>(),
            sincVendas ? std::shared_ptr<IVendaSincService>(std::make_shared<VendaSincService>())
                       : std::make_shared<pedido_festa::NuvemQueAceita>()));
    }
    ~LojaCatalogo() {
        servico.reset();
        catalogo.stop();
        os::InstallationSettings::setForTesting("CATALOGO_ONLINE_API_URL", std::nullopt);
        os::InstallationSettings::setForTesting("CATALOGO_ONLINE_API_KEY", std::nullopt);
        SQFLiteHelper::closeDb();
        BaseDtoFields::setCloudSyncActiveQuery({});
        BaseDtoFields::setDeviceIdQuery({});
    }
};

// Order `id`: 9 999 lines of one unit at 1,00, charged on delivery.
std::string maiorPedido(long long id) {
    Json pedido = pedidos_catalogo::delivery(id);
    const Json linha = pedido["Itens"][0];
    pedido["Itens"] = Json::array();
    for (int i = 0; i < 9999; ++i) {
        Json l = linha;
        l["IdCarrinhoItem"] = "ci" + std::to_string(i);
        l["Produto"]["Preco"] = 1;
        l["Quantidade"] = 1;
        l["Total"] = 1;
        pedido["Itens"].push_back(std::move(l));
    }
    pedido.erase("TaxaDelivery");
    pedido["Total"] = 9999;
    pedido["Troco"] = 0;
    return pedidos_catalogo::envelope({pedido}).dump();
}

// Argument 0: the cloud answers at once (the terminal's own work); 1: the
// real sale sync over HTTPS to the fake cloud, whose own handling counts too.
void BM_MaiorPedidoImportado(benchmark::State &state) {
    LojaCatalogo loja(state.range(0) == 1);
    long long id = 1000;
    double pico = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            const std::string r = maiorPedido(++id);
            std::lock_guard lock(loja.mutex);
            loja.resposta = r;
        }
        const double antes = double(kB("VmRSS:"));
        zerarPico();
        state.ResumeTiming();
        const auto salvas = [&] {
            Medida m;
            return loja.servico->obterNovosPedidos();
        }();
        state.PauseTiming();
        pico = std::max(pico, (double(kB("VmHWM:")) - antes) / (1024.0 * 1024.0));
        if (salvas.size() != 1 || salvas[0].itens.size() != 9999) state.SkipWithError("o pedido não foi importado");
        state.ResumeTiming();
    }
    state.counters["pico_mb"] = pico;
    state.counters["kb_pedido"] = double(maiorPedido(id).size()) / 1024;
}
BENCHMARK(BM_MaiorPedidoImportado)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
