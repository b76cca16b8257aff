/*
 * Prints the items of a sale, either as one list or grouped by attendant. In both modes each line
 * passes through entrada, which prints a plain item directly and replaces the items of a
 * composition with a single block for the whole. item, complementos and observacao then write the
 * text according to the options in o_. The set of printed compositions and the index by id belong
 * to the object and carry over from one entry to the next.
 */
#include "app/shared/comprovante/blocos/comprovante_item_bloco.h"

#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/helpers/agrupar_itens.h"

#include <algorithm>
#include <map>

IComprovante &ComprovanteItemBloco::build() {
    if (o_.exibirCabecalho) {
        c_.textLeftAndRight(QStringLiteral("Descrição"), QStringLiteral("Qtd Un Vl Unit Vl Tot"));
        c_.hr(QStringLiteral("="));
    }
    if (!o_.numeroAtendimento.isEmpty())
        c_.text(QStringLiteral("Nro. atendimento ") + o_.numeroAtendimento, {.alignment = ComprovanteAlignment::center});
    // This mode takes over the rest of the job: it walks itens_ directly, without AgruparItens,
    // and leaves cancelled items out whatever incluirCancelados says.
    if (o_.exibirAtendente) {
        exibirAtendente();
        return c_;
    }
    // The lines are copied only when some are left out: a party order's are many.
    const bool todos =
        o_.incluirCancelados || std::none_of(itens_.begin(), itens_.end(), [](const VendaItemDto &i) { return i.cancelado; });
    // Filled only when something must be dropped; otherwise itens_ goes to the grouping as it is.
    std::vector<VendaItemDto> ativos;
    if (!todos)
        for (const auto &i : itens_)
            if (!i.cancelado) ativos.push_back(i);
    const auto entradas = AgruparItens::agruparItensVenda(todos ? itens_ : ativos, composicoes_);
    for (size_t k = 0; k < entradas.size(); ++k) {
        entrada(entradas[k]);
        // The blank line goes between entries only: three entries get two.
        if (o_.separarItens && k + 1 < entradas.size()) c_.line();
    }
    return c_;
}

void ComprovanteItemBloco::entrada(const VendaItemDto &i) {
    if (!i.idVendaItemComposicao) {
        item(i.descricao.value_or(QString()), i.unidade.value_or(QString()), i.casasDecimaisUnidade, i.qtd, i.valorUnitario,
             i.valorTotalBruto, i.descontoReais, i.vendaItemComplementoItems, i.observacao);
        return;
    }
    // A composition prints once, when its first flavour comes up.
    if (composicoesImpressas_.count(*i.idVendaItemComposicao)) return;
    const VendaItemComposicaoDto *composicao = composicaoDe(*i.idVendaItemComposicao);
    // An id with no matching composition prints nothing and is not marked as printed.
    if (!composicao) return;
    composicoesImpressas_.insert(*i.idVendaItemComposicao);
    // Complements and observation are not passed here, because they must follow the flavours,
    // which are printed after this call.
    item(composicao->descricao.value_or(QString()), composicao->unidade.value_or(QString()),
         composicao->casasDecimaisUnidade, composicao->qtd, composicao->valorUnitario, composicao->valorTotalBruto,
         composicao->descontoReais);
    const QString separador = o_.compacto ? QStringLiteral("  ") : QStringLiteral(" ");
    // Each flavour is shown as an equal share, its denominator being the number of flavours: three
    // of them give "1/3" on each line.
    for (const auto &sabor : composicao->itens)
        c_.text(QStringLiteral(" 1/%1").arg(composicao->itens.size()) + separador + sabor.descricao.value_or(QString()));
    complementos(composicao->complementosItens(), composicao->qtd);
    observacao(composicao->observacao);
}

// Builds the index on the first lookup, so a receipt without compositions never pays for it. It
// stores pointers to the elements of composicoes_, which must not be changed or moved while this
// block is in use. Compositions without a base or an id are left out, and of two with the same id
// the later one wins.
const VendaItemComposicaoDto *ComprovanteItemBloco::composicaoDe(const QString &id) {
    if (!composicoesPorId_) {
        composicoesPorId_.emplace();
        composicoesPorId_->reserve(qsizetype(composicoes_.size()));
        for (const auto &c : composicoes_)
            if (c.base && c.base->id) composicoesPorId_->insert(*c.base->id, &c);
    }
    return composicoesPorId_->value(id, nullptr);
}

void ComprovanteItemBloco::item(const QString &descricao, const QString &unidade, int casas, double qtd,
                                double valorUnitario, double total, double desconto,
                                const std::vector<VendaItemComplementoItemDto> &adicionais,
                                const std::optional<QString> &obs) {
    // The unit follows the number without a space, so 2 of "UN" reads "2UN".
    const QString quantidade = ext::numberFormat(qtd, casas) + unidade;
    if (o_.exibirValores) {
        const QString valores =
            quantidade + QStringLiteral(" X ") + ext::moneyWithoutSymbol(valorUnitario) + QStringLiteral(" ") + ext::moneyWithoutSymbol(total);
        // Compact receipts put the values on a right-aligned line of their own; the others share
        // one line between description and values.
        if (o_.compacto) {
            c_.text(descricao, {.dobroAltura = o_.dobroAltura});
            c_.text(valores, {.alignment = ComprovanteAlignment::right, .bold = o_.negrito, .dobroAltura = o_.dobroAltura});
        } else {
            c_.textLeftAndRight(descricao, valores, o_.negrito, o_.dobroAltura);
        }
    } else {
        c_.text(quantidade + QStringLiteral(" ") + descricao, {.bold = o_.negrito, .dobroAltura = o_.dobroAltura});
    }
    complementos(adicionais, qtd);
    observacao(obs);
    // The total printed above is the gross one the callers pass, so the discount gets its own
    // line, and only when it is positive and values are shown.
    if (desconto > 0 && o_.exibirValores)
        c_.textLeftAndRight(QStringLiteral(" desconto R$"), ext::moneyWithoutSymbol(desconto), false, o_.dobroAltura);
}

void ComprovanteItemBloco::complementos(const std::vector<VendaItemComplementoItemDto> &lista, double qtd) {
    for (const auto &c : lista) {
        // A complement with a deletion time, or without base data, is left out.
        if (!c.base || c.base->dataHoraDeletado) continue;
        QString linha = QStringLiteral("+ ") + c.descricao;
        // The price is per unit of the item: 2.50 on a quantity of 3 shows 7.50. A free complement
        // prints its description alone.
        if (c.preco > 0 && o_.exibirValores)
            linha += QStringLiteral(" (R$ ") + ext::moneyWithoutSymbol(c.preco * qtd) + QStringLiteral(")");
        c_.text(linha, {.dobroAltura = o_.dobroAltura});
    }
}

void ComprovanteItemBloco::observacao(const std::optional<QString> &obs) {
    if (obs && !ext::isNullOrWhiteSpace(*obs)) c_.text(QStringLiteral("+ ") + *obs);
}

// Collects the groups first and prints them afterwards, since the items of one attendant may be
// scattered through the sale.
void ComprovanteItemBloco::exibirAtendente() {
    // Attendants in order of first appearance, then the items without one.
    std::vector<QString> ordem;
    // The map sorts by id, so ordem is what preserves the order of appearance. The groups hold
    // pointers into itens_, which avoids copying the items.
    std::map<QString, std::vector<const VendaItemDto *>> grupos;
    std::map<QString, QString> nomes;
    std::vector<const VendaItemDto *> semAtendente;
    for (const auto &i : itens_) {
        if (i.cancelado) continue;
        if (!i.operador) {
            semAtendente.push_back(&i);
            continue;
        }
        if (!grupos.count(i.operador->id)) {
            ordem.push_back(i.operador->id);
            // The heading uses the name found on the attendant's first item; later items with the
            // same id do not change it.
            nomes[i.operador->id] = i.operador->nome;
        }
        grupos[i.operador->id].push_back(&i);
    }
    auto grupo = [&](const QString &nome, const std::vector<const VendaItemDto *> &lista) {
        for (size_t k = 0; k < lista.size(); ++k) {
            // The heading is written with the first item, so an empty list, such as semAtendente
            // when every item has an attendant, prints nothing at all.
            if (k == 0) {
                c_.line();
                c_.text(QStringLiteral("Atendente: ") + (nome.trimmed().isEmpty() ? QStringLiteral("Não informado.") : nome),
                        {.alignment = ComprovanteAlignment::center});
                c_.line();
            }
            entrada(*lista[k]);
            if (o_.separarItens && k + 1 < lista.size()) c_.line();
        }
    };
    for (const auto &id : ordem) grupo(nomes[id], grupos[id]);
    // The empty name makes the heading read "Não informado."
    grupo(QString(), semAtendente);
}
