/*
 * Holds one row of the cost review and keeps its sale price and margin tied through the total
 * cost. Setting one of the two recalculates the other in the same update. The flags that tell
 * whether cost, sale price or margin rose or fell are bindings against the product's registered
 * values, so they follow both sides without being set by hand. clone() and toDto() hand the row on
 * as an independent copy or as plain values.
 */
#include "app/modules/estoque/submodules/gerencia_custo/stores/gerencia_custo_store.h"

#include "app/shared/extensions/number_extensions.h"
#include "platform/observable/observable.h"

// The margin is taken as given and not recalculated, so it may differ from what the price implies
// until one of the setters runs. The two texts are made here from the numbers; later changes of
// the numbers do not touch them. The bindings below capture this, which is why a row cannot be
// copied by value.
GerenciaCustoStore::GerenciaCustoStore(double m, double custo, double venda, std::shared_ptr<ProdutoStore> p)
    : produto(std::move(p)), precoCusto(custo), precoVenda(venda), margem(m),
      textoPrecoVenda(ext::moneyWithoutSymbol(venda)), textoMargem(ext::moneyWithoutSymbol(m)) {
    observable::bind(outrosCustos, [this] { return produto.value()->outrosCustos.value(); });
    // Exact comparisons: a difference of any size counts, a NaN never does.
    observable::bind(aumentouPrecoCusto, [this] { return precoCusto.value() > produto.value()->precoCusto.value(); });
    // With a registered cost of 10 and a new one of 12, the rise flag is true and this one false;
    // with equal costs both are false and the row counts as unchanged.
    observable::bind(diminuiuPrecoCusto, [this] { return precoCusto.value() < produto.value()->precoCusto.value(); });
    // Both sides read before either decides: a binding reads the same properties every time.
    observable::bind(temAlteracaoPrecoCusto, [this] {
        const bool subiu = aumentouPrecoCusto.value(), desceu = diminuiuPrecoCusto.value();
        return subiu || desceu;
    });
    observable::bind(aumentouPrecoVenda, [this] { return precoVenda.value() > produto.value()->precoVenda.value(); });
    observable::bind(diminuiuPrecoVenda, [this] { return precoVenda.value() < produto.value()->precoVenda.value(); });
    observable::bind(temAlteracaoPrecoVenda, [this] {
        const bool subiu = aumentouPrecoVenda.value(), desceu = diminuiuPrecoVenda.value();
        return subiu || desceu;
    });
    observable::bind(aumentouMargem, [this] { return margem.value() > produto.value()->margem.value(); });
    observable::bind(diminuiuMargem, [this] { return margem.value() < produto.value()->margem.value(); });
    observable::bind(temAlteracaoMargem, [this] {
        const bool subiu = aumentouMargem.value(), desceu = diminuiuMargem.value();
        return subiu || desceu;
    });
}

// The batch object lives to the end of the method and spans both writes, so the new price and the
// margin that follows from it belong to one change.
void GerenciaCustoStore::setPrecoVenda(double valor) {
    observable::Action batch;
    precoVenda = valor;
    calcularMargem();
}

// Writes the price through calcularPrecoVenda() and not through setPrecoVenda(), which would
// calculate the margin again and replace the one just given.
void GerenciaCustoStore::setMargem(double valor) {
    observable::Action batch;
    margem = valor;
    calcularPrecoVenda();
}

// A product without cost has no margin (the product register's rule).
void GerenciaCustoStore::calcularMargem() {
    // The margin is a markup over the total cost. A cost of 10 with 20 percent of other costs
    // totals 12, so a price of 18 gives 18 * 100 / 12 - 100 = 50. The test also turns a zero,
    // negative or NaN cost into a margin of 0.
    margem = precoCusto.value() > 0 ? precoVenda.value() * 100 / custoTotal() - 100 : 0;
}

// The inverse of the margin formula: a total of 12 with a margin of 50 gives 12 * 1.5 = 18.
void GerenciaCustoStore::calcularPrecoVenda() { precoVenda = custoTotal() * (1 + margem.value() / 100); }

// Built through the constructor, so the copy gets bindings of its own that read its own product.
std::shared_ptr<GerenciaCustoStore> GerenciaCustoStore::clone() const {
    return std::make_shared<GerenciaCustoStore>(margem.value(), precoCusto.value(), precoVenda.value(),
                                                std::shared_ptr<ProdutoStore>(produto.value()->clone()));
}

GerenciaCustoDto GerenciaCustoStore::toDto() const {
    return GerenciaCustoDto{produto.value()->toDto(), precoCusto.value(), precoVenda.value(), margem.value()};
}

QString GerenciaCustoStore::toString() const {
    using observable::valueText;
    QStringList l;
    l << QStringLiteral("produto: ") + produto.value()->descricao.value()
      << QStringLiteral("precoCusto: ") + valueText(precoCusto.value())
      << QStringLiteral("precoVenda: ") + valueText(precoVenda.value()) << QStringLiteral("margem: ") + valueText(margem.value())
      << QStringLiteral("aumentouPrecoCusto: ") + valueText(aumentouPrecoCusto.value())
      << QStringLiteral("diminuiuPrecoCusto: ") + valueText(diminuiuPrecoCusto.value())
      << QStringLiteral("temAlteracaoPrecoCusto: ") + valueText(temAlteracaoPrecoCusto.value())
      << QStringLiteral("aumentouPrecoVenda: ") + valueText(aumentouPrecoVenda.value())
      << QStringLiteral("diminuiuPrecoVenda: ") + valueText(diminuiuPrecoVenda.value())
      << QStringLiteral("temAlteracaoPrecoVenda: ") + valueText(temAlteracaoPrecoVenda.value())
      << QStringLiteral("aumentouMargem: ") + valueText(aumentouMargem.value())
      << QStringLiteral("diminuiuMargem: ") + valueText(diminuiuMargem.value())
      << QStringLiteral("temAlteracaoMargem: ") + valueText(temAlteracaoMargem.value())
      << QStringLiteral("outrosCustos: ") + valueText(outrosCustos.value());
    return l.join(QLatin1Char('\n'));
}
