#include "app/modules/pdv/submodules/venda/stores/venda_item_multissabor.h"

#include <algorithm>
#include <cmath>

void acertarComplementosMultissabor(const QList<VendaItemPtr> &linhas) {
    if (linhas.isEmpty()) return;
    const auto primeiros = linhas.first()->complementoItens();
    if (primeiros.isEmpty()) return;
    double todos = 0;
    for (const auto &l : linhas) todos += l->valorComplementosTotal();
    double umJogo = 0;
    for (const auto &c : primeiros) umJogo += c->preco.value().value_or(0);
    const double excesso = toRound(todos - umJogo, 2);
    const auto &ultima = linhas.last();
    const auto seus = ultima->complementoItens();
    if (seus.isEmpty() || ultima->qtd.value() == 0) return;
    const auto &c = seus.last();
    c->preco = toRound(c->preco.value().value_or(0) - excesso / ultima->qtd.value(), 2);
}

void acertarCentavosMultissabor(const QList<VendaItemPtr> &linhas, double alvo,
                                const std::function<double(const VendaItemStore &, bool)> &passo) {
    const auto diferenca = [&] {
        double soma = 0;
        for (const auto &l : linhas) soma += toRound(l->valorTotalLiquido(), 2);
        return toRound(toRound(soma, 2) - alvo, 2);
    };
    double d = diferenca();
    // A gap of more than a few reais is no rounding: the passes stay bounded
    // (and the int never overflows) whatever the totals an order brings.
    const double inteira = std::trunc(d);
    const int passes = inteira > 3 ? static_cast<int>(std::min(inteira, kMaxPassesMultissabor)) : 3;
    for (int p = 0; d != 0 && p < passes; ++p) {
        for (const auto &l : linhas) {
            l->setValorUnitario(passo(*l, d > 0));
            d = diferenca();
            if (d == 0) break;
        }
    }
}
