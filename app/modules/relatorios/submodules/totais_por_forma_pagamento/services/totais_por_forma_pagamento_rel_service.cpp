/*
 * Gathers the operations of a period from several sources and groups them by payment form. Open
 * ends of the period are first replaced by extreme dates, then each source is asked in turn, and
 * finally one row per form is built. Within a form, operations keep the order of the sources and
 * the order each source returned.
 */
#include "app/modules/relatorios/submodules/totais_por_forma_pagamento/services/totais_por_forma_pagamento_rel_service.h"

#include <algorithm>

std::vector<TotalPorFormaPagamentoRelDto> TotaisPorFormaPagamentoRelService::get(const std::optional<QDateTime> &inicio,
                                                                                const std::optional<QDateTime> &fim,
                                                                                const std::optional<QString> &idDispositivo) const {
    // The sources take a closed period; an open end reaches past every stored time.
    const QDateTime de = inicio.value_or(QDateTime(QDate(1, 1, 1), QTime(0, 0)));
    const QDateTime ate = fim.value_or(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)));
    std::vector<FechamentoCaixaOperacaoItem> operacoes;
    for (const auto &fonte : fontes_) {
        // The end of the period goes first and the start second, the reverse of this method's own
        // parameters.
        auto linhas = fonte->getOperacoesByPeriod(ate, de, idDispositivo);
        operacoes.insert(operacoes.end(), std::make_move_iterator(linhas.begin()), std::make_move_iterator(linhas.end()));
    }
    std::stable_sort(operacoes.begin(), operacoes.end(), [](const auto &a, const auto &b) {
        return static_cast<int>(a.formaPagamento) < static_cast<int>(b.formaPagamento);
    });
    std::vector<TotalPorFormaPagamentoRelDto> out;
    // The index is cast to the enum, so the enum's values must run from 0 without gaps. Forms
    // without operations still get a row: if two of eight were used, eight rows come out, six of
    // them with no operations.
    for (size_t i = 0; i < EnumInfo<EnumFormaPagamento>::entradas.size(); ++i) {
        TotalPorFormaPagamentoRelDto t;
        t.formaPagamento = static_cast<EnumFormaPagamento>(i);
        for (const auto &op : operacoes)
            if (op.formaPagamento == t.formaPagamento) t.operacoes.push_back(op);
        out.push_back(std::move(t));
    }
    return out;
}
