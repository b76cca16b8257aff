/*
 * Splits one multi-flavour sale item among its flavours and gathers the add-on groups to offer for
 * them. The split first fixes unit prices, then quantities in hundredths, then corrects the add-on
 * prices and finally moves unit prices by cents until the rounded lines match the exact total.
 * That order matters, because each correction reads the values left by the step before it. The
 * total can also be previewed, by running the same split on clones.
 */
#include "app/modules/produto/services/prod_composicao_service.h"

#include "app/shared/extensions/number_extensions.h"

#include <algorithm>
#include <cmath>
#include <map>

using ext::toRound;
using ext::truncateFractionalDigits;

ProdComposicaoService::ProdComposicaoService(std::shared_ptr<IProdComplementoRepositoryLocal> complementos)
    : complementos_(std::move(complementos)) {
    if (!complementos_) complementos_ = std::make_shared<ProdComplementoRepositoryLocal>();
}

// For n = 3 the shares are 34, 33 and 33; for n = 7 the first is 16 and the other six are 14. Zero
// or a negative n gives an empty list, which also avoids the division by zero.
std::vector<int> ProdComposicaoService::dividirQuantidade(int n) {
    if (n <= 0) return {};
    std::vector<int> partes(size_t(n), 100 / n);
    partes[0] = 100 - (100 / n) * (n - 1);
    return partes;
}

static double precoComplemento(const ComplementoItemPtr &c) { return c->preco.value().value_or(0); }

void ProdComposicaoService::calcularValorQtdItensMultissabor(const ProdMultissaborDto &multissabor, Itens &itens) const {
    const int n = int(itens.size());
    if (n == 0) return;
    const bool maiorPreco = multissabor.formaCalculoMultissabor == EnumFormaCalculoMultissabor::maiorPreco;
    if (maiorPreco) {
        size_t escolhido = 0;
        // On a tie the later flavour is chosen, which yields the same price.
        for (size_t i = 1; i < itens.size(); ++i)
            if (!(itens[escolhido]->valorTotalBruto() > itens[i]->valorTotalBruto())) escolhido = i;
        // Read before the loop, because setting unit prices changes the items this value comes
        // from.
        const double preco = itens[escolhido]->valorTotalBruto();
        for (auto &item : itens) item->setValorUnitario(preco);
    }
    double soma = 0;
    for (const auto &item : itens) soma += item->valorUnitario.value();
    const double media = toRound(soma / n, 2);

    // Quantities in whole hundredths, so that they always add up to one.
    const std::vector<int> partes = dividirQuantidade(n);
    // Everyone gets the smaller share for now. The larger one goes to whoever stands first after
    // the possible reordering below.
    for (auto &item : itens) {
        item->setQtd(partes.back() / 100.0);
        item->setCasasDecimaisUnidade();
    }
    if (!maiorPreco) {
        // The flavour priced closest to the average comes first and takes the larger share. With
        // prices 30, 40 and 56 the average is 42 and the distances are 12, 2 and 14, so the 40 one
        // gets 0.34. Equal distances keep their order.
        std::stable_sort(itens.begin(), itens.end(), [media](const auto &a, const auto &b) {
            return std::abs(media - a->valorUnitario.value()) < std::abs(media - b->valorUnitario.value());
        });
        // Each flavour gets its own clones of the add-ons, since the rounding step below writes a
        // price through the pointer.
        for (auto &item : itens) {
            QList<ComplementoItemPtr> copias;
            for (const auto &c : item->complementoItensTodos.value()) copias.append(c->clone());
            item->setComplementoItens(copias);
        }
    }
    itens.front()->setQtd(partes.front() / 100.0);

    // Add-ons: the last one of the last flavour absorbs the rounding.
    const auto primeiros = itens.front()->complementoItens();
    // The target is the first flavour's add-ons, each counted once at its full price; the lines
    // together should add up to that.
    if (!primeiros.isEmpty()) {
        double total = 0;
        for (const auto &item : itens) total += item->valorComplementosTotal();
        double precos = 0;
        for (const auto &c : primeiros) precos += precoComplemento(c);
        const double diferenca = toRound(total - precos, 2);
        const auto ultimos = itens.back()->complementoItens();
        if (!ultimos.isEmpty()) {
            const auto &c = ultimos.back();
            // Dividing by the quantity turns a difference in the line into one in the unit price.
            // With 0.01 too much, a quantity of 0.33 and a price of 5.00, the price becomes 5.00 -
            // 0.0303, rounded to 4.97.
            c->preco = toRound(precoComplemento(c) - diferenca / itens.back()->qtd.value(), 2);
        }
    }

    // Money: cent steps on the unit prices until the rounded line totals
    // give the exact total.
    double exato = 0;
    // The discount is rounded per line before it is subtracted: a gross of 13.60 at 10% loses 1.36
    // and adds 12.24.
    for (const auto &item : itens) {
        const double bruto = item->valorUnitario.value() * item->qtd.value() + item->valorComplementosTotal();
        exato += bruto - toRound(bruto * item->descontoPercentual.value() / 100, 2);
    }
    exato = toRound(exato, 2);
    // Positive when the rounded lines add up to more than the target. Rounding the result to cents
    // makes the comparison with 0 reliable despite floating-point noise.
    auto diferencaAtual = [&] {
        double s = 0;
        for (const auto &item : itens) s += toRound(item->valorTotalLiquido(), 2);
        return toRound(toRound(s, 2) - exato, 2);
    };
    double diferenca = diferencaAtual();
    // At least three passes, or as many as the whole units of a larger positive difference: 0.02
    // gives 3 and 5.40 gives 5. The limit ends the loop even if the difference does not reach
    // zero.
    int passes = std::max(3, int(truncateFractionalDigits(diferenca, 0)));
    while (diferenca != 0 && passes-- > 0) {
        for (auto &item : itens) {
            const int casas = item->casasDecimaisUnidade.value() > 0 ? item->casasDecimaisUnidade.value() : 2;
            const double passo = truncateFractionalDigits(diferenca > 0 ? 0.01 : -0.01, casas);
            item->setValorUnitario(item->valorUnitario.value() - passo);
            // Measured again after every single step, because a cent on a unit price with quantity
            // 0.33 moves the line by just 0.0033 and may not change its rounded total.
            diferenca = diferencaAtual();
            if (diferenca == 0) break;
        }
    }
}

double ProdComposicaoService::calcularValorTotalMultissabor(const ProdMultissaborDto &multissabor, const Itens &itens) const {
    if (itens.empty()) return 0;
    // The split changes quantities, prices and possibly the order, so it works on clones and
    // leaves the caller's items as they were.
    Itens copias;
    for (const auto &item : itens) copias.push_back(item->clone());
    calcularValorQtdItensMultissabor(multissabor, copias);
    double total = 0;
    // Sums quantity times unit price; add-ons are not part of this figure.
    for (const auto &item : copias) total += toRound(item->qtd.value() * item->valorUnitario.value(), 2);
    return total;
}

std::vector<ProdComplementoDto> ProdComposicaoService::montarComplementosMultissabor(const ProdMultissaborDto &multissabor,
                                                                                     const Itens &itens) const {
    std::vector<ProdSubgrupoDto> subgrupos;
    for (const auto &item : itens) {
        const ProdComposicaoItemDto *sabor = nullptr;
        for (const auto &c : multissabor.produtosComposicao)
            if (c.idProdutoItem() == std::optional<QString>(item->idProduto)) {
                sabor = &c;
                break;
            }
        // A flavour missing from the product's composition stops the whole assembly before add-ons
        // are read.
        if (!sabor) throw AppException(QStringLiteral("Produto não encontrado."));
        const auto &sub = sabor->produtoItem->prodSubgrupo;
        // Subgroups are kept once each, so two flavours of the same subgroup do not bring its
        // add-on groups twice.
        if (std::none_of(subgrupos.begin(), subgrupos.end(), [&](const auto &s) { return s.fields.id == sub.fields.id; }))
            subgrupos.push_back(sub);
    }
    std::vector<ProdComplementoDto> todos;
    for (const auto &s : subgrupos)
        for (auto &c : complementos_->getByIdSubgrupo(s.fields.id.value_or(QString()))) todos.push_back(std::move(c));
    // Grouped by name, groups in order of first appearance.
    std::vector<QString> nomes;
    // The map sorts by name, so the order of first appearance is kept separately in `nomes`.
    std::map<QString, std::vector<ProdComplementoDto>> grupos;
    for (auto &c : todos) {
        const QString nome = c.nome.value_or(QString());
        if (!grupos.count(nome)) nomes.push_back(nome);
        grupos[nome].push_back(std::move(c));
    }
    std::vector<ProdComplementoDto> result;
    for (const auto &nome : nomes) {
        auto &grupo = grupos[nome];
        for (auto &c : grupo) {
            // A name that occurs once stays as it is. If "Borda" comes from subgroups "Doces" and
            // "Salgadas", the results are "Borda - Doces" and "Borda - Salgadas".
            if (grupo.size() > 1)
                for (const auto &s : subgrupos)
                    if (s.fields.id == c.idProdSubgrupo) {
                        c.nome = nome + QStringLiteral(" - ") + s.descricao.value_or(QString());
                        break;
                    }
            result.push_back(std::move(c));
        }
    }
    return result;
}
