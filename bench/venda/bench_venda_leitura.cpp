// Reading the largest delivery sale an order import lets in, as the screens
// read it: by id (the counter, the tables board, the order's detail) and
// through the delivery board's list. Argument 0: 9 999 one-flavour pizzas
// (a composition and its one flavour line each); 1: 9 999 lines with one
// add-on each. Each read must take under 300 ms (bench/instrucoes counts
// the instructions of the reads alone).
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/shared/database/sqflite_helper.h"
#include "bench/support/medida.h"
#include "platform/os/paths.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Used for the line count and, at a price of 1 per line, for the order's total as well; conferir()
// expects the same number back.
constexpr int kLinhas = 9999;
// Shared by the order, its payment and the open till, so that the three belong to the same device.
const QString kDispositivo = QStringLiteral("00000000-0000-0000-0000-000000000000");

// Each line is one unit at 1 with no extras, discounts or fees, so 9,999 lines add up to exactly
// 9,999.
VendaItemDto linha(int i) {
    VendaItemDto d;
    d.idProduto = QStringLiteral("p1");
    d.descricao = QStringLiteral("Sabor %1").arg(i);
    d.unidade = QStringLiteral("UN");
    d.valorUnitario = d.valorTotalBruto = d.valorTotalLiquido = d.valorTotalOperacao = 1;
    d.qtd = 1;
    d.precoCustoUnitario = d.outrosCustosUnitario = d.margem = d.valorTotalComplementos = d.descontoReaisOperacao =
        d.taxaEntregaReaisOperacao = d.taxaServicoReaisOperacao = 0;
    d.informadoDescontoPercentualOuReais = false;
    return d;
}

// An open delivery order picked up at the shop, paid in advance.
VendaDto pedido(bool pizzas) {
    // The lines are gathered apart and moved into the sale at the end, while compositions go
    // straight into v. Both shapes keep the same number of lines and the same total, so their
    // times can be compared.
    std::vector<VendaItemDto> itens;
    VendaDto v(BaseDtoFields{}, {}, 1);
    for (int i = 0; i < kLinhas; ++i) {
        VendaItemDto d = linha(i);
        if (pizzas) {
            VendaItemComposicaoDto c;
            c.base = BaseDtoFields{generateUuidV1(), {}, {}, {}};
            c.idProduto = QStringLiteral("p1");
            c.descricao = QStringLiteral("Pizza");
            c.unidade = QStringLiteral("UN");
            c.valorUnitario = c.valorTotalBruto = c.valorTotalLiquido = 1;
            // The link is this id alone: the composition's own list of items is left empty here.
            // The id must be copied before c is moved into the sale on the next step.
            d.idVendaItemComposicao = c.base->id;
            v.composicoes.push_back(std::move(c));
        } else {
            VendaItemComplementoItemDto a;
            a.base = BaseDtoFields{generateUuidV1(), {}, {}, {}};
            a.descricaoComplemento = QStringLiteral("Adicionais");
            a.descricao = QStringLiteral("Bacon");
            // Free, so that the add-on total stays 0 and the order costs the same as the pizza
            // one.
            a.preco = 0;
            d.vendaItemComplementoItems.push_back(std::move(a));
        }
        itens.push_back(std::move(d));
    }
    v.itens = std::move(itens);
    v.tipoVenda = EnumTipoVenda::delivery;
    v.idDispositivo = kDispositivo;
    // Each pizza counts once, although the composition and its flavour line both carry the value
    // 1.
    v.valorTotalBrutoItens = v.valorTotalLiquidoItens = v.valorTotalLiquido = v.valorTotal = v.valorPago = kLinhas;
    v.valorTotalComplementosItens = v.valorTotalDescontoReaisItens = v.valorTotalTaxasServico = 0;
    VendaClienteDto cliente;
    cliente.nomeCliente = QStringLiteral("Ana");
    v.cliente = cliente;
    VendaDelivery d;
    d.status = EnumDeliveryPedidoStatus::emPreparo;
    d.tipoEntrega = EnumDeliveryTipoEntrega::retiradaNoLocal;
    d.pagamento = VendaDeliveryPagamento{EnumDeliveryMomentoCobranca::cobrancaAntecipada, std::nullopt, 0, {}};
    v.delivery = d;
    VendaFormaPagamentoDto pix;
    pix.idDispositivo = kDispositivo;
    pix.formaPagamento = EnumFormaPagamento::pix;
    // One payment covers the whole amount, in line with valorPago and with the charge in advance
    // set on the delivery.
    pix.valor = pix.valorVenda = kLinhas;
    v.pagamento.formasPagamento = {pix};
    return v;
}

// A fresh database file holding the order, an open till and the product.
struct Loja {
    // Members are set up in declaration order, whatever the initializer list suggests: directory,
    // repository, order, and only then this body. The repository thus exists before the path is
    // redirected, so creating it must not open the database.
    explicit Loja(bool pizzas) : venda(pedido(pizzas)) {
        os::Paths::setBaseDirForTesting(dir.path());
        auto db = SQFLiteHelper::getDb();
        // Unit 'u', subgroup 's' and group 'g' have no rows of their own, so the product could not
        // be inserted with foreign keys enforced.
        db->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        db->execute(QStringLiteral("INSERT INTO produto (id_produto, descricao, id_prod_unidade, id_prod_subgrupo, id_prod_grupo, "
                                   "origem_mercadoria, codigo_produto, qtd_estoque) VALUES ('p1', 'Pizza', 'u', 's', 'g', 0, 1, "
                                   "1000000)"));
        db->execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, "
                                   "id_dispositivo) VALUES ('cx', '2026-01-01T08:00:00.000', '2026-01-01T08:00:00.000', ?)"),
                    {kDispositivo});
        // Saving also gives the order the id that the read by id uses later, since pedido() leaves
        // it empty.
        repo->save(venda);
    }
    // Runs before the members are destroyed, so the database is closed before dir deletes its
    // files.
    ~Loja() { SQFLiteHelper::closeDb(); }
    QTemporaryDir dir;
    const std::shared_ptr<VendaRepositoryLocal> repo = VendaRepositoryLocal::criar();
    VendaDto venda;
};

// Marks the run as failed if the read lost anything, so that a fast partial load does not pass for
// a good result. The sizes are compared first, and && stops there, so back() is not reached on an
// empty list. A pizza order needs 9,999 compositions, the other shape none. The last composition
// must hold one line, which shows that the read rebuilt the grouping from the ids.
void conferir(benchmark::State &state, const VendaDto &lida, bool pizzas) {
    const bool inteira = lida.itens.size() == size_t(kLinhas) && lida.composicoes.size() == size_t(pizzas ? kLinhas : 0) &&
                         (pizzas ? lida.composicoes.back().itens.size() == 1
                                 : lida.itens.back().vendaItemComplementoItems.size() == 1) &&
                         lida.pagamento.formasPagamento.size() == 1;
    if (!inteira) state.SkipWithError("a venda não voltou inteira");
}

void BM_MaiorVendaPorId(benchmark::State &state) {
    const bool pizzas = state.range(0) == 0;
    Loja loja(pizzas);
    // Declared outside the loop so the last result can be checked afterwards. From the second
    // round on, the assignment also frees the previous sale inside the measured scope.
    std::optional<VendaDto> lida;
    for (auto _ : state) {
        // Lives for one iteration, so its scope takes in the read and leaves out the building and
        // saving done by Loja.
        Medida m;
        lida = loja.repo->getById(loja.venda.base.id);
        benchmark::DoNotOptimize(lida);
    }
    // An empty result must end here, because the check below dereferences it.
    if (!lida) return state.SkipWithError("a venda não foi lida");
    conferir(state, *lida, pizzas);
}
BENCHMARK(BM_MaiorVendaPorId)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MaiorVendaNoQuadroDelivery(benchmark::State &state) {
    const bool pizzas = state.range(0) == 0;
    Loja loja(pizzas);
    std::vector<VendaDto> lista;
    for (auto _ : state) {
        Medida m;
        lista = loja.repo->getVendasDelivery();
        benchmark::DoNotOptimize(lista.data());
    }
    // The database holds a single order, so the board must return exactly one sale; front() is
    // used only once that is certain.
    if (lista.size() != 1) return state.SkipWithError("o quadro não trouxe o pedido");
    conferir(state, lista.front(), pizzas);
}
BENCHMARK(BM_MaiorVendaNoQuadroDelivery)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
