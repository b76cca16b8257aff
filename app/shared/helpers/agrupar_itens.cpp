/*
 * Merges the equal lines of a sale into summed copies and sorts them by description. Everything
 * goes through agrupar, which finds a line to join by a text key, confirms it with the grouping
 * rule, adds the amounts and finally reorders the result in place; the other two entry points only
 * reshape its answer. The list of lines and the list of original positions run in parallel, so any
 * step that moves an entry of one must move the same entry of the other.
 */
#include "app/shared/helpers/agrupar_itens.h"

#include "app/shared/extensions/string_extensions.h"

#include <QHash>

#include <algorithm>

namespace {

double orZero(const std::optional<double> &v) { return v.value_or(0.0); }

// Adds the amounts of outro to destino. The unit price is left alone, since the rule requires it
// to be equal. The three optional operation amounts count as zero when absent and are always
// present after a merge.
void somar(VendaItemDto &destino, const VendaItemDto &outro) {
    destino.qtd += outro.qtd;
    destino.valorTotalBruto += outro.valorTotalBruto;
    destino.valorTotalLiquido += outro.valorTotalLiquido;
    destino.valorTotalOperacao += outro.valorTotalOperacao;
    destino.descontoReais += outro.descontoReais;
    destino.descontoReaisOperacao = orZero(destino.descontoReaisOperacao) + orZero(outro.descontoReaisOperacao);
    destino.taxaEntregaReaisOperacao = orZero(destino.taxaEntregaReaisOperacao) + orZero(outro.taxaEntregaReaisOperacao);
    destino.taxaServicoReaisOperacao = orZero(destino.taxaServicoReaisOperacao) + orZero(outro.taxaServicoReaisOperacao);
    destino.comissaoReais += outro.comissaoReais;
    if (destino.valorTotalComplementos)
        destino.valorTotalComplementos = *destino.valorTotalComplementos + orZero(outro.valorTotalComplementos);
}

}  // namespace

// Prices and discounts are compared exactly, without a tolerance, and an absent note differs from
// an empty one. Options are matched by id and description whatever their order. A field added to
// this rule can stay out of the key in agrupar, but one removed from it must leave the key too.
bool AgruparItens::equalsToGroupByVenda(const VendaItemDto &item, const VendaItemDto &candidato) {
    // Lines sold by weight or other fractional units are never merged.
    if (item.casasDecimaisUnidade >= 1) return false;
    if (item.idVendaItemComposicao != candidato.idVendaItemComposicao) return false;
    if (item.idProduto != candidato.idProduto) return false;
    if (item.valorUnitario != candidato.valorUnitario) return false;
    if (item.observacao != candidato.observacao) return false;
    if (item.vendaItemComplementoItems.size() != candidato.vendaItemComplementoItems.size()) return false;
    if (item.descontoReais != candidato.descontoReais || item.cancelado != candidato.cancelado) return false;
    for (const auto &c : item.vendaItemComplementoItems) {
        const bool found = std::any_of(candidato.vendaItemComplementoItems.begin(), candidato.vendaItemComplementoItems.end(),
                                       [&](const VendaItemComplementoItemDto &o) {
                                           return o.idComplemento == c.idComplemento && o.descricao == c.descricao;
                                       });
        if (!found) return false;
    }
    return true;
}

// Each position of itens ends up in exactly one entry of originais, in ascending order within it.
// Fields that are not summed keep the values of the first line of the group.
AgruparItens::Agrupamento AgruparItens::agrupar(const std::vector<VendaItemDto> &itens,
                                                const std::vector<VendaItemComposicaoDto> &composicoes) {
    Agrupamento r;
    r.linhas.reserve(itens.size());
    r.originais.reserve(itens.size());
    // The lines a line may join, found by what the rule compares: one pass,
    // also over a sale of thousands of lines. Within one key the first line
    // (in the order of the result) that the rule accepts takes it, as in a
    // search from the top; a line whose sums changed its key moves to it.
    QHash<QString, std::vector<size_t>> candidatos;
    // Two lines that the rule accepts must get the same key, or they would never meet; the reverse
    // is not needed, because the rule is still asked. An absent and an empty product id share a
    // key, for example. Seventeen digits tell any two doubles apart, and adding 0.0 turns -0.0
    // into 0.0, which compare as equal but print differently.
    const auto chaveGrupo = [](const VendaItemDto &i) {
        return i.idProduto.value_or(QString()) + QChar(0x1f) + QString::number(i.valorUnitario + 0.0, 'g', 17) + QChar(0x1f) +
               (i.observacao ? QStringLiteral("1") + *i.observacao : QStringLiteral("0")) + QChar(0x1f) +
               QString::number(i.descontoReais + 0.0, 'g', 17) + QChar(0x1f) + QString::number(int(i.cancelado)) + QChar(0x1f) +
               QString::number(i.vendaItemComplementoItems.size());
    };
    // Keeps the list ascending, so that find_if meets the earliest line of the result first even
    // after a line has moved here from another key.
    const auto entrar = [&](const QString &chave, size_t g) {
        auto &lista = candidatos[chave];
        lista.insert(std::upper_bound(lista.begin(), lista.end(), g), g);
    };
    const auto novo = [&](size_t n) {
        r.linhas.push_back(itens[n].clone());
        r.originais.push_back({n});
    };
    for (size_t n = 0; n < itens.size(); ++n) {
        const VendaItemDto &item = itens[n];
        // Composition lines always stand alone and are not entered as candidates, which is why the
        // key does not hold the composition id.
        if (item.idVendaItemComposicao) {
            novo(n);
            continue;
        }
        const QString chave = chaveGrupo(item);
        auto &lista = candidatos[chave];
        const auto found =
            std::find_if(lista.begin(), lista.end(), [&](size_t g) { return equalsToGroupByVenda(item, r.linhas[g]); });
        if (found == lista.end()) {
            // Records the index that the line is about to get, so it must run before novo. Being
            // the largest so far, it keeps the list ascending.
            lista.push_back(r.linhas.size());
            novo(n);
            continue;
        }
        const size_t g = *found;
        somar(r.linhas[g], item);
        r.originais[g].push_back(n);
        // A summed discount changes the key. With three equal lines of discount 2, the first two
        // merge into one of discount 4, which moves to the key of 4; the third finds no line under
        // 2 and starts a new one.
        if (const QString nova = chaveGrupo(r.linhas[g]); nova != chave) {
            // The erase must come first: entrar may insert into the hash, which can move its
            // entries and leave lista and found dangling.
            lista.erase(found);
            entrar(nova, g);
        }
    }

    // A composition's line sorts by the first composition of its id.
    QHash<QString, std::optional<QString>> descricaoComposicao;
    descricaoComposicao.reserve(qsizetype(composicoes.size()));
    for (const auto &c : composicoes)
        if (c.base && c.base->id && !descricaoComposicao.contains(*c.base->id)) descricaoComposicao.insert(*c.base->id, c.descricao);
    // A composition found without a description gives a null key, even when the line has its own.
    // The line's description is used only when it has no composition or the id is not in the list.
    auto chave = [&](const VendaItemDto &item) -> std::optional<QString> {
        std::optional<QString> key = item.descricao;
        if (item.idVendaItemComposicao)
            if (const auto it = descricaoComposicao.constFind(*item.idVendaItemComposicao); it != descricaoComposicao.cend())
                key = *it;
        if (!key) return std::nullopt;
        return ext::removerAcentos(*key);
    };
    std::vector<std::pair<std::optional<QString>, size_t>> ordem;
    ordem.reserve(r.linhas.size());
    for (size_t g = 0; g < r.linhas.size(); ++g) ordem.emplace_back(chave(r.linhas[g]), g);
    // Null first, then by character codes (capitals before lower case).
    std::stable_sort(ordem.begin(), ordem.end(), [](const auto &a, const auto &b) {
        if (!a.first) return b.first.has_value();
        if (!b.first) return false;
        return *a.first < *b.first;
    });
    // The lines take their places in the lists they are in, one cycle of the
    // order at a time: a party order's lines are not copied once more.
    std::vector<bool> posto(ordem.size(), false);
    for (size_t inicio = 0; inicio < ordem.size(); ++inicio) {
        if (posto[inicio]) continue;
        size_t k = inicio;
        while (!posto[k]) {
            posto[k] = true;
            // ordem[k].second is the place where the line wanted at k stood before the sort. For
            // lines A, B, C and the order 2, 0, 1, swapping 0 with 2 gives C, B, A, then 2 with 1
            // gives C, A, B; the next source is the start, which closes the cycle.
            const size_t de = ordem[k].second;
            if (de == inicio) break;
            std::swap(r.linhas[k], r.linhas[de]);
            std::swap(r.originais[k], r.originais[de]);
            k = de;
        }
    }
    return r;
}

std::vector<AgruparItens::Grupo> AgruparItens::grupos(const std::vector<VendaItemDto> &itens,
                                                      const std::vector<VendaItemComposicaoDto> &composicoes) {
    Agrupamento a = agrupar(itens, composicoes);
    std::vector<Grupo> out;
    out.reserve(a.linhas.size());
    // Both lists are moved out of a local result, so no line is copied again.
    for (size_t g = 0; g < a.linhas.size(); ++g) out.push_back({std::move(a.originais[g]), std::move(a.linhas[g])});
    return out;
}

std::vector<VendaItemDto> AgruparItens::agruparItensVenda(const std::vector<VendaItemDto> &itens,
                                                          const std::vector<VendaItemComposicaoDto> &composicoes) {
    return agrupar(itens, composicoes).linhas;
}
