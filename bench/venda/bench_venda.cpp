/*
 * Times operations on a loaded sale of 200 lines: reading its totals after a quantity changes,
 * asking whether it was altered, turning it back into a DTO and writing it as text. Each benchmark
 * gets its own sale from venda200, which fills a VendaDto and hands it to
 * VendaStoreFactory::fromDto before the timed loop, so loading is not measured. The first two
 * change one line in each pass, while the others read a sale that stays as loaded.
 */
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"

#include <benchmark/benchmark.h>

namespace {

// A saved sale of 200 lines, some with add-ons and discounts, paid in two forms.
VendaPtr venda200() {
    std::vector<VendaItemDto> itens;
    for (int i = 0; i < 200; ++i) {
        VendaItemDto d;
        d.base.id = QStringLiteral("item-%1").arg(i);
        d.base.dataHoraCriado = QDateTime(QDate(2026, 12, 1), QTime(10, 0));
        d.idProduto = QStringLiteral("prod-%1").arg(i);
        d.descricao = QStringLiteral("Produto de teste número %1").arg(i);
        d.unidade = QStringLiteral("UN");
        d.valorUnitario = 1.99 + i * 0.37;
        d.qtd = 1 + (i % 4);
        d.descontoPercentual = i % 5 == 0 ? 10 : 0;
        d.informadoDescontoPercentualOuReais = true;
        if (i % 3 == 0) {
            VendaItemComplementoItemDto c;
            c.descricao = QStringLiteral("Adicional");
            c.preco = 2.5;
            d.vendaItemComplementoItems.push_back(c);
        }
        itens.push_back(d);
    }
    VendaDto dto(BaseDtoFields{QStringLiteral("venda"), QDateTime(QDate(2026, 12, 1), QTime(10, 0)), std::nullopt,
                               std::nullopt},
                 std::move(itens), 1);
    dto.descontoPercentual = 3;
    VendaFormaPagamentoDto dinheiro;
    dinheiro.base.id = QStringLiteral("f1");
    dinheiro.valor = 500;
    // Copied from the first form, so it also carries the value 500; only the id and the form of
    // payment are replaced.
    VendaFormaPagamentoDto cartao = dinheiro;
    cartao.base.id = QStringLiteral("f2");
    cartao.formaPagamento = EnumFormaPagamento::cartaoCredito;
    dto.pagamento.formasPagamento = {dinheiro, cartao};
    return VendaStoreFactory::fromDto(dto);
}

void BM_TotaisAposAlterarUmItem(benchmark::State &state) {
    auto venda = venda200();
    auto item = venda->itens.value()[100];
    double qtd = 1;
    for (auto _ : state) {
        item->setQtd(qtd);
        // Alternates 1, 2, 1, 2, so from the second pass on setQtd always receives a value
        // different from the current one.
        qtd = qtd == 1 ? 2 : 1;
        benchmark::DoNotOptimize(venda->valorTotalBrutoItens());
        benchmark::DoNotOptimize(venda->valorTotalComplementosItens());
        benchmark::DoNotOptimize(venda->valorTotalDescontoReaisItens());
        benchmark::DoNotOptimize(venda->valorTotalLiquidoItens());
        benchmark::DoNotOptimize(venda->valorTotal());
        benchmark::DoNotOptimize(venda->valorPago());
        benchmark::DoNotOptimize(venda->valorTroco());
        benchmark::DoNotOptimize(venda->valorRestante());
    }
}
BENCHMARK(BM_TotaisAposAlterarUmItem)->Unit(benchmark::kMicrosecond);

// Passes alternate between the loaded quantity, 1, and a different one, 2, so the figure averages
// the check over both states.
void BM_Alterada(benchmark::State &state) {
    auto venda = venda200();
    auto item = venda->itens.value()[100];
    double qtd = 1;
    for (auto _ : state) {
        item->setQtd(qtd);
        qtd = qtd == 1 ? 2 : 1;
        benchmark::DoNotOptimize(venda->alterada());
    }
}
BENCHMARK(BM_Alterada)->Unit(benchmark::kMicrosecond);

void BM_ToDto(benchmark::State &state) {
    auto venda = venda200();
    // The DTO is a temporary, so destroying it is timed along with building it.
    for (auto _ : state) benchmark::DoNotOptimize(venda->toDto());
}
BENCHMARK(BM_ToDto)->Unit(benchmark::kMicrosecond);

}  // namespace



namespace {
void BM_Texto(benchmark::State &state) {
    auto venda = venda200();
    size_t n = 0;
    // The size is kept in n for the counter after the loop, which reports that of the last pass.
    for (auto _ : state) n = venda->toString().size();
    state.counters["bytes"] = static_cast<double>(n);
}
BENCHMARK(BM_Texto)->Unit(benchmark::kMicrosecond);
}  // namespace
BENCHMARK_MAIN();
