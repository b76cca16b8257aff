/*
 * Groups a till's lines by one key and adds up their signed values: credit-card lines by card
 * kind, cash lines by kind of operation. Both functions keep no state and rescan the whole input
 * once per group, so the result follows the order of the groups. An empty input still yields three
 * zero lines from either function.
 */
#include "app/modules/pdv/submodules/fechamento_caixa/factories/fechamento_caixa_operacao_factory.h"

#include <algorithm>

std::vector<FechamentoCaixaOperacaoItem> FechamentoCaixaOperacaoFactory::operacoesCartaoCreditoSomadas(
    const std::vector<FechamentoCaixaOperacaoItem> &operacoes) {
    std::vector<FechamentoCaixaOperacaoItem> somadas;
    for (auto tipo : {EnumFormaPagamentoCartaoCredito::aVista, EnumFormaPagamentoCartaoCredito::parcelado,
                      EnumFormaPagamentoCartaoCredito::indefinido}) {
        FechamentoCaixaOperacaoItem linha;
        linha.tipo = TipoOperacaoFechamentoCaixaEnum::venda;
        linha.formaPagamento = EnumFormaPagamento::cartaoCredito;
        linha.tipoCartaoCredito = tipo;
        // A credit line with an empty tipoCartaoCredito equals none of the three kinds and enters
        // no sum.
        for (const auto &op : operacoes)
            if (op.formaPagamento == EnumFormaPagamento::cartaoCredito && op.tipoCartaoCredito == tipo) linha.valor += op.valor;
        somadas.push_back(linha);
    }
    return somadas;
}

std::vector<FechamentoCaixaOperacaoItem> FechamentoCaixaOperacaoFactory::operacoesEmDinheiroSomadas(
    const std::vector<FechamentoCaixaOperacaoItem> &operacoes) {
    // Cash lines suprimento, venda, suprimento give ordem = suprimento, venda; the next loop then
    // appends the missing sangria.
    std::vector<TipoOperacaoFechamentoCaixaEnum> ordem;
    for (const auto &op : operacoes)
        if (op.formaPagamento == EnumFormaPagamento::dinheiro && std::find(ordem.begin(), ordem.end(), op.tipo) == ordem.end())
            ordem.push_back(op.tipo);
    for (auto tipo : {TipoOperacaoFechamentoCaixaEnum::venda, TipoOperacaoFechamentoCaixaEnum::suprimento,
                      TipoOperacaoFechamentoCaixaEnum::sangria})
        if (std::find(ordem.begin(), ordem.end(), tipo) == ordem.end()) ordem.push_back(tipo);

    std::vector<FechamentoCaixaOperacaoItem> somadas;
    for (auto tipo : ordem) {
        FechamentoCaixaOperacaoItem linha;
        linha.tipo = tipo;
        linha.formaPagamento = EnumFormaPagamento::dinheiro;
        // Change is negative, so venda lines of 50 and -3.15 add up to 46.85.
        for (const auto &op : operacoes)
            if (op.formaPagamento == EnumFormaPagamento::dinheiro && op.tipo == tipo) linha.valor += op.valor;
        somadas.push_back(linha);
    }
    return somadas;
}
