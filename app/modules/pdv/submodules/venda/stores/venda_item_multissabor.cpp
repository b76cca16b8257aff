#include "app/modules/pdv/submodules/venda/stores/venda_item_multissabor.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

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

namespace {

// An amount already rounded to cents, as a whole number of them.
long long emCentavos(double valor) { return std::llround(toRound(valor, 2) * 100); }

long long liquidoEmCentavos(const VendaItemStore &l) { return emCentavos(l.valorTotalLiquido()); }

// The highest unit price tried: far beyond any price the sale accepts.
constexpr long long kMaiorPrecoEmCentavos = 1LL << 40;

// Gives the line the whole-cent unit price nearest its own whose rounded net
// total is `alvo` cents; answers the total it got (another when no price
// gives `alvo`: the nearest one, at a price of 0 or more).
long long levarLinha(VendaItemStore &l, long long alvo) {
    const long long atual = liquidoEmCentavos(l);
    if (atual == alvo) return alvo;
    const long long proprio = std::llround(l.valorUnitario.value() * 100);
    const auto com = [&l](long long c) {
        l.setValorUnitario(static_cast<double>(c) / 100);
        return liquidoEmCentavos(l);
    };
    // The total only grows with the price: the least price reaching `limite`,
    // searched outward from a guess, then by halves.
    const auto menorPrecoAte = [&](long long limite, long long palpite) {
        long long baixo = 0, alto = std::clamp(palpite, 0LL, kMaiorPrecoEmCentavos);  // com(baixo) < limite <= com(alto)
        if (com(alto) >= limite) {
            for (long long passo = 1;; passo *= 2) {
                if (alto == 0) return 0LL;
                baixo = std::max(0LL, alto - passo);
                if (com(baixo) < limite) break;
                alto = baixo;
            }
        } else {
            baixo = alto;
            for (long long passo = 1;; passo *= 2) {
                if (baixo == kMaiorPrecoEmCentavos) return kMaiorPrecoEmCentavos + 1;
                alto = std::min(kMaiorPrecoEmCentavos, baixo + passo);
                if (com(alto) >= limite) break;
                baixo = alto;
            }
        }
        while (alto - baixo > 1) {
            const long long meio = baixo + (alto - baixo) / 2;
            (com(meio) >= limite ? alto : baixo) = meio;
        }
        return alto;
    };
    const double qtd = l.qtd.value();
    const double salto = qtd > 0 ? static_cast<double>(alvo - atual) / qtd : 0;
    const long long palpite = proprio + static_cast<long long>(std::clamp(salto, -1e12, 1e12));
    const long long primeiro = menorPrecoAte(alvo, palpite);
    const long long depois = menorPrecoAte(alvo + 1, primeiro);
    if (primeiro < depois) return com(std::clamp(proprio, primeiro, depois - 1));
    // No price gives it: the nearer of the totals around it.
    const long long acima = std::min(primeiro, kMaiorPrecoEmCentavos);
    const long long totalAcima = com(acima);
    if (acima == 0) return totalAcima;
    const long long totalAbaixo = com(acima - 1);
    if (totalAcima - alvo < alvo - totalAbaixo) return com(acima);
    return totalAbaixo;
}

}  // namespace

void levarMultissaborAoTotal(const QList<VendaItemPtr> &linhas, double alvo) {
    const auto n = static_cast<size_t>(linhas.size());
    if (n == 0) return;
    const auto linha = [&linhas](size_t i) -> VendaItemStore & { return *linhas[qsizetype(i)]; };
    std::vector<long long> atual(n), outros(n), peso(n);
    long long soma = 0, sabores = emCentavos(alvo);
    for (size_t i = 0; i < n; ++i) {
        atual[i] = liquidoEmCentavos(linha(i));
        soma += atual[i];
        // What is not the flavour's price: its add-ons, less any discount.
        outros[i] = atual[i] - emCentavos(linha(i).valorTotalBruto());
        sabores -= outros[i];
    }
    if (soma == emCentavos(alvo)) return;
    // Each flavour's price for its share of the unit, in millionths; flavours
    // without price share by their quantity, or alike.
    const auto positivo = [](double v) { return std::max(0.0, v); };
    long long pesos = 0;
    for (size_t i = 0; i < n; ++i)
        pesos += peso[i] = std::llround(positivo(linha(i).valorUnitario.value()) * positivo(linha(i).qtd.value()) * 1e6);
    if (pesos == 0)
        for (size_t i = 0; i < n; ++i) pesos += peso[i] = std::llround(positivo(linha(i).qtd.value()) * 1e4);
    if (pesos == 0) {
        std::fill(peso.begin(), peso.end(), 1);
        pesos = static_cast<long long>(n);
    }
    // The flavours' part in whole cents by largest remainder.
    std::vector<long long> parte(n);
    std::vector<__int128> resto(n);
    long long repartido = 0;
    for (size_t i = 0; i < n; ++i) {
        const __int128 exato = static_cast<__int128>(sabores) * peso[i];
        __int128 q = exato / pesos, r = exato % pesos;
        if (r < 0) {
            r += pesos;
            --q;
        }
        parte[i] = static_cast<long long>(q);
        resto[i] = r;
        repartido += parte[i];
    }
    std::vector<size_t> ordem(n);
    std::iota(ordem.begin(), ordem.end(), size_t{0});
    std::stable_sort(ordem.begin(), ordem.end(), [&resto](size_t a, size_t b) { return resto[a] > resto[b]; });
    for (long long k = 0; k < sabores - repartido; ++k) ++parte[ordem[size_t(k)]];

    // What a line cannot reach passes on to the next ones, once round.
    long long sobra = 0;
    for (size_t i = 0; i < n; ++i) {
        const long long meta = parte[i] + outros[i] + sobra;
        sobra = meta - levarLinha(linha(i), meta);
    }
    for (size_t i = 0; i < n && sobra != 0; ++i) {
        const long long meta = liquidoEmCentavos(linha(i)) + sobra;
        sobra = meta - levarLinha(linha(i), meta);
    }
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
