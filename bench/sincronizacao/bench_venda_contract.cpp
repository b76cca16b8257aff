// The JSON form of a sale of 200 lines (each with an add-on), written and
// read back: the counter keeps pending terminal transactions in this form.
// The target is under 2 ms for each direction.
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_contract.h"
#include "bench/support/medida.h"

#include <benchmark/benchmark.h>

namespace {

const QString kDispositivo = QStringLiteral("11111111-1111-1111-1111-111111111111");

// Both benchmarks build their input here, so writing and reading are measured on a sale of the
// same shape.
VendaDto vendaGrande() {
    BaseDtoFields b;
    b.id = QStringLiteral("venda-grande");
    b.dataHoraCriado = QDateTime::currentDateTime();
    VendaDto v(b, {}, 1);
    v.tipoVenda = EnumTipoVenda::negociacao;
    v.codigoVenda = 1;
    for (int i = 0; i < 200; ++i) {
        VendaItemDto item;
        item.base.id = QStringLiteral("item-%1").arg(i);
        item.base.dataHoraCriado = b.dataHoraCriado;
        item.idVenda = b.id;
        item.idProduto = QStringLiteral("produto-%1").arg(i);
        item.descricao = QStringLiteral("Produto de número %1").arg(i);
        item.unidade = QStringLiteral("UN");
        // Quantities cycle through 1, 2 and 3: for i = 4 the quantity is 2 and the line totals are
        // 19.8, with the add-on's price left out.
        item.qtd = 1 + i % 3;
        item.valorUnitario = 9.9;
        item.valorTotalBruto = item.qtd * 9.9;
        item.valorTotalLiquido = item.valorTotalBruto;
        item.valorTotalOperacao = item.valorTotalBruto;
        VendaItemComplementoItemDto c;
        // The base needs a value before the next line can write its id through `->`.
        c.base = BaseDtoFields{};
        c.base->id = QStringLiteral("complemento-%1").arg(i);
        c.idVendaItem = item.base.id;
        c.descricao = QStringLiteral("Bacon");
        c.preco = 2;
        item.vendaItemComplementoItems.push_back(c);
        // The item is moved from here, so whatever reads it, such as the add-on's link to its id,
        // has to come earlier.
        v.itens.push_back(std::move(item));
    }
    VendaFormaPagamentoDto f;
    f.base.id = QStringLiteral("forma");
    f.valor = 2000;
    v.pagamento.formasPagamento.push_back(f);
    return v;
}

void BM_WritesASaleOf200Lines(benchmark::State &state) {
    const VendaDto v = vendaGrande();
    // Declared after the sale, so building the sale is not counted, nor is destroying it, since
    // locals go in reverse order.
    Medida m;
    for (auto _ : state) {
        // Constructing the contract from the sale is part of each timed pass, along with the
        // conversion.
        auto j = VendaContract(v, kDispositivo).toJson();
        benchmark::DoNotOptimize(j);
    }
}
BENCHMARK(BM_WritesASaleOf200Lines)->Unit(benchmark::kMillisecond);

void BM_ReadsASaleOf200Lines(benchmark::State &state) {
    // Serialised once, ahead of the count and the timed loop, which then cover only reading.
    const auto j = VendaContract(vendaGrande(), kDispositivo).toJson();
    Medida m;
    for (auto _ : state) {
        // A new contract each pass keeps one read from starting on fields the previous one filled.
        VendaContract c;
        c.fromJson(j);
        benchmark::DoNotOptimize(c.dto);
    }
}
BENCHMARK(BM_ReadsASaleOf200Lines)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
