// iFood orders far past what a shop sells in one order, read and refused by
// the import over a real database file: each under 50 ms, and the process
// grows by under 50 MB while it reads and refuses one (counter pico_mb, the
// peak resident size of the iteration over what was resident before it).
//
// - BM_AdicionaisDemais: 500 lines, each with one add-on of quantity 9 999
//   (about 100 KB of order).
// - BM_PizzasDemais: 500 pizza lines of 9 999 units each; that they are
//   pizzas is known only once their product is read.
//
// And the largest order the bound lets in, imported: BM_MaiorPedidoImportado,
// 9 999 one-unit lines made a sale and stored: with cloud sync off (/0)
// under 1 s; with it on (/1) the sale is posted first, through the real sale
// sync, to the fake cloud over HTTPS, whose own handling (on its threads, in
// this process) counts in Time too; CPU is the importing thread's own.
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_sinc_service.h"
#include "app/modules/conta_pagar_receber/services/conta_pagar_receber_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/services/configuracao_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/repositories/integracoes_pedido_error_repository_local.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/shared/database/sqflite_helper.h"
#include "bench/support/medida.h"
#include "tests/ifood/dependencias_importacao.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/support/temp_dir.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

// kB of a /proc/self/status line ("VmHWM:", "VmRSS:").
double kb(const std::string &campo) {
    std::ifstream status("/proc/self/status");
    for (std::string l; std::getline(status, l);)
        if (l.rfind(campo, 0) == 0) return std::stod(l.substr(campo.size()));
    return 0;
}
// From here on VmHWM counts from what is resident now.
void zerarPico() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Loja {
    ScopedBaseDir dir;
    std::shared_ptr<ProdutoRepositoryLocal> produtos = std::make_shared<ProdutoRepositoryLocal>();
    std::shared_ptr<VendaRepositoryLocal> vendas = VendaRepositoryLocal::criar();
    std::shared_ptr<OrderIFoodService> servico;
    // The same import with the sale written to the cloud first (the real sale sync).
    std::shared_ptr<OrderIFoodService> servicoNuvem;

    Loja() {
        auto db = SQFLiteHelper::getDb();
        // This device, with its till open: an order paid online is a finished sale.
        BaseDtoFields::setDeviceIdQuery([] { return std::optional<QString>(QStringLiteral("11111111-1111-1111-1111-111111111111")); });
        db->execute(QStringLiteral("UPDATE base_centralizada SET id_dispositivo = '11111111-1111-1111-1111-111111111111'"));
        db->execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, "
                                   "id_dispositivo) VALUES ('cx', '2026-01-01T08:00:00.000', '2026-01-01T08:00:00.000', "
                                   "'11111111-1111-1111-1111-111111111111')"));
        const auto valor = [&](const char *sql) { return db->query(QString::fromLatin1(sql)).first().first().toString(); };
        const QString unidade = valor("SELECT id_prod_unidade FROM prod_unidade WHERE descricao = 'UN'");
        const QString grupo = valor("SELECT id_prod_grupo FROM prod_grupo WHERE descricao = 'Geral'");
        const QString subgrupo = valor("SELECT id_prod_subgrupo FROM prod_subgrupo WHERE descricao = 'Geral'");
        importacao_ifood::salvarProduto(*produtos, QStringLiteral("lanche"), QStringLiteral("Lanche"),
                                        EnumTipoProdutoComposicao::normal, unidade, grupo, subgrupo);
        importacao_ifood::salvarProduto(*produtos, QStringLiteral("pizza"), QStringLiteral("Pizza"),
                                        EnumTipoProdutoComposicao::multissabor, unidade, grupo, subgrupo);
        auto configuracao = std::make_shared<ConfiguracaoIFoodService>(std::make_shared<ConfiguracaoIFoodRepositoryLocal>());
        auto comErro = std::make_shared<IntegracoesPedidoErrorRepositoryLocal>(&OrderIFoodService::lerPedidoGuardado);
        auto vendaService = std::make_shared<VendaService>(VendaService::Dependencias(
            vendas, std::make_shared<ContaPagarReceberService>(std::make_shared<ContaPagarReceberRepositoryLocal>(),
                                                               [](const QStringList &) { return std::vector<VendaDto>{}; })));
        auto taxas = std::make_shared<TaxaServicoService>(std::make_shared<TaxaServicoRepositoryLocal>());
        servico = std::make_shared<OrderIFoodService>(importacao_ifood::dependencias(
            configuracao, comErro, vendas, [vendaService] { return vendaService; }, produtos, taxas,
            QStringLiteral("11111111-1111-1111-1111-111111111111")));
        auto vendaNuvem = std::make_shared<VendaService>(VendaService::Dependencias(
            vendas,
            std::make_shared<ContaPagarReceberService>(std::make_shared<ContaPagarReceberRepositoryLocal>(),
                                                       [](const QStringList &) { return std::vector<VendaDto>{}; }),
            nullptr, std::make_shared<VendaSincService>()));
        servicoNuvem = std::make_shared<OrderIFoodService>(importacao_ifood::dependencias(
            configuracao, comErro, vendas, [vendaNuvem] { return vendaNuvem; }, produtos, taxas,
            QStringLiteral("11111111-1111-1111-1111-111111111111")));
    }
    ~Loja() {
        SQFLiteHelper::closeDb();
        BaseDtoFields::setDeviceIdQuery({});
    }
};
Loja *loja = nullptr;

Json pedido(const char *codigo, int unidades, int qtdOpcao, const char *codigoOpcao) {
    Json linhas = Json::array();
    for (int i = 0; i < 500; ++i)
        linhas.push_back({{"name", "Item"}, {"externalCode", codigo}, {"quantity", unidades}, {"unitPrice", 20.0},
                          {"totalPrice", 20.0 * unidades},
                          {"options", {{{"name", "Opção"}, {"externalCode", codigoOpcao}, {"quantity", qtdOpcao},
                                        {"unitPrice", 3.0}, {"price", 3.0 * qtdOpcao}}}}});
    return {{"id", "grande"}, {"displayId", "1"}, {"orderType", "DELIVERY"}, {"createdAt", "2026-12-28T15:00:00.000Z"},
            {"customer", {{"name", "Ana"}}}, {"items", std::move(linhas)}};
}

void refusar(benchmark::State &state, const Json &j) {
    const std::string texto = j.dump();
    double pico = 0;
    for (auto _ : state) {
        const double antes = kb("VmRSS:");
        zerarPico();
        bool recusado = false;
        try {
            loja->servico->placed(Order::fromJson(parseOutsideJson(texto)));
        } catch (const AppException &) {
            recusado = true;
        }
        pico = std::max(pico, (kb("VmHWM:") - antes) / 1024);
        if (!recusado) state.SkipWithError("o pedido não foi recusado");
    }
    state.counters["pico_mb"] = pico;
    state.counters["kb_pedido"] = static_cast<double>(texto.size()) / 1024;
}

void BM_AdicionaisDemais(benchmark::State &state) { refusar(state, pedido("Planche", 1, 9999, "Cbacon")); }
BENCHMARK(BM_AdicionaisDemais)->Unit(benchmark::kMillisecond);

void BM_PizzasDemais(benchmark::State &state) { refusar(state, pedido("Ppizza", 9999, 1, "Ss1")); }
BENCHMARK(BM_PizzasDemais)->Unit(benchmark::kMillisecond);

// Delivered by the shop to an address, paid online: 9 999 lines of one unit at 20,00.
Json maiorPedido() {
    Json j = pedido("Planche", 1, 0, "Cbacon");
    const Json linha = {{"name", "Item"}, {"externalCode", "Planche"}, {"quantity", 1}, {"unitPrice", 20.0}, {"totalPrice", 20.0}};
    j["items"] = Json::array();
    for (int i = 0; i < 9999; ++i) j["items"].push_back(linha);
    j["delivery"] = {{"deliveredBy", "MERCHANT"},
                     {"deliveryAddress", {{"streetName", "Rua A"}, {"streetNumber", "10"}, {"neighborhood", "Centro"},
                                          {"postalCode", "01001000"}, {"city", "São Paulo"}, {"state", "sp"}}}};
    j["total"] = {{"deliveryFee", 0.0}};
    j["payments"] = {{"methods", {{{"method", "CREDIT"}, {"type", "ONLINE"}, {"value", 20.0 * 9999}}}}};
    return j;
}

// Argument 0: cloud sync off, the sale stored here only; 1: cloud sync on,
// posted first to the fake cloud over HTTPS.
void BM_MaiorPedidoImportado(benchmark::State &state) {
    const bool naNuvem = state.range(0) == 1;
    std::unique_ptr<NuvemFalsa> nuvem;
    if (naNuvem) {
        nuvem = std::make_unique<NuvemFalsa>();
        BaseDtoFields::setCloudSyncActiveQuery([] { return true; });
        SQFLiteHelper::getDb()->execute(QStringLiteral("UPDATE base_centralizada SET ativada = 1"));
    }
    OrderIFoodService &servico = naNuvem ? *loja->servicoNuvem : *loja->servico;
    Json j = maiorPedido();
    static int n = 0;
    double pico = 0;
    for (auto _ : state) {
        state.PauseTiming();
        j["id"] = "maior-" + std::to_string(++n);
        const std::string texto = j.dump();
        const double antes = kb("VmRSS:");
        zerarPico();
        state.ResumeTiming();
        const VendaDto venda = [&] {
            Medida m;
            return servico.placed(Order::fromJson(parseOutsideJson(texto)));
        }();
        state.PauseTiming();
        pico = std::max(pico, (kb("VmHWM:") - antes) / 1024);
        if (venda.itens.size() != 9999) state.SkipWithError("o pedido não foi importado");
        state.ResumeTiming();
    }
    state.counters["pico_mb"] = pico;
    state.counters["kb_pedido"] = static_cast<double>(j.dump().size()) / 1024;
    if (naNuvem) {
        SQFLiteHelper::getDb()->execute(QStringLiteral("UPDATE base_centralizada SET ativada = 0"));
        BaseDtoFields::setCloudSyncActiveQuery({});
    }
}
BENCHMARK(BM_MaiorPedidoImportado)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    loja = new Loja;
    benchmark::RunSpecifiedBenchmarks();
    delete loja;
    benchmark::Shutdown();
    return 0;
}
