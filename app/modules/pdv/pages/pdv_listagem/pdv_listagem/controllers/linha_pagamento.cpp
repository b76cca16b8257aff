/*
 * Turns a sale's comma-separated form codes and amounts into grouped payments and their text. of()
 * pairs the two lists by position, takes what was paid beyond the sale's total as change, and
 * spreads it over the cash entries before grouping; texto() prints the groups.
 */
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem/controllers/linha_pagamento.h"

#include "app/modules/pdv/submodules/venda/enums/enum_forma_pagamento.h"
#include "app/shared/extensions/number_extensions.h"

#include <algorithm>

namespace {
QStringList partes(const std::optional<QString> &texto) {
    // Splitting an empty text would give one empty part, which would count as an entry.
    if (!texto || texto->isEmpty()) return {};
    return texto->split(QLatin1Char(','));
}
}  // namespace

LinhaPagamento LinhaPagamento::of(const VendaSimpleDto &venda) {
    const QString dinheiro = enumDescricao(EnumFormaPagamento::dinheiro);
    QStringList nomes;
    for (const auto &codigo : partes(venda.formasPagamento)) {
        bool ok = false;
        const int valor = codigo.trimmed().toInt(&ok);
        const auto forma = ok ? enumGetByValue<EnumFormaPagamento>(valor) : std::nullopt;
        // A code that names no form has no name.
        nomes << (forma ? enumDescricao(*forma) : QString());
    }
    std::vector<double> valores;
    for (const auto &v : partes(venda.valoresFormasPagamento)) valores.push_back(v.trimmed().toDouble());

    double soma = 0;
    for (double v : valores) soma += v;
    // Cash of 50 and 50 for a sale of 80 gives a change of 20; rounding drops the binary residue
    // of the sums.
    const double troco = ext::toRound(soma - venda.valorTotal.value_or(0), 2);
    int qtdDinheiro = 0;
    double somaDinheiro = 0;
    const size_t n = std::min<size_t>(size_t(nomes.size()), valores.size());
    for (size_t i = 0; i < n; ++i)
        if (nomes[int(i)] == dinheiro) {
            ++qtdDinheiro;
            somaDinheiro += valores[i];
        }

    LinhaPagamento linha;
    for (size_t i = 0; i < n; ++i) {
        double mostrado = valores[i];
        // With that change of 20, each of the two cash entries shows (100 - 20) / 2 = 40. A
        // cancelled sale shows the amounts as they were paid. The divisor is at least 1, since
        // this very entry was counted above.
        if (nomes[int(i)] == dinheiro && !venda.canceladaPeloUsuario) mostrado = (somaDinheiro - troco) / qtdDinheiro;
        if (!(mostrado > 0)) continue;
        auto grupo = std::find_if(linha.grupos.begin(), linha.grupos.end(), [&](const Grupo &g) { return g.nome == nomes[int(i)]; });
        // insert() returns an iterator to the new group, which stays usable even when the vector
        // has moved its storage.
        if (grupo == linha.grupos.end()) grupo = linha.grupos.insert(linha.grupos.end(), Grupo{nomes[int(i)], 0, 0});
        ++grupo->quantidade;
        grupo->soma += mostrado;
        linha.total += mostrado;
    }
    return linha;
}

QString LinhaPagamento::texto(const QString &separador) const {
    QStringList textos;
    for (const auto &g : grupos) {
        QString t = g.nome;
        if (g.quantidade >= 2) t += QStringLiteral(" (") + QString::number(g.quantidade) + QStringLiteral(")");
        textos << t + QStringLiteral(" ") + ext::money(g.soma);
    }
    return textos.join(separador);
}
