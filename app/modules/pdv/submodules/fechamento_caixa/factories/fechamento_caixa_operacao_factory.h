#pragma once

#include "app/modules/pdv/submodules/fechamento_caixa/dtos/fechamento_caixa_operacao_item.h"

// Sums a till's operation lines into the summary lines the till screen, the
// closing receipt and the totals report show.
class FechamentoCaixaOperacaoFactory {
public:
    // Exactly three credit-card lines: À vista, Parcelado, Indefinido.
    static std::vector<FechamentoCaixaOperacaoItem> operacoesCartaoCreditoSomadas(
        const std::vector<FechamentoCaixaOperacaoItem> &operacoes);
    // One cash line per kind of operation, all three always present: first
    // the kinds in the order their first cash line appears, then the missing
    // ones as venda, suprimento, sangria.
    static std::vector<FechamentoCaixaOperacaoItem> operacoesEmDinheiroSomadas(
        const std::vector<FechamentoCaixaOperacaoItem> &operacoes);
};
