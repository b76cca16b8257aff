/*
 * Maps the total of one payment form in a till to JSON and back, lenient about a missing form or
 * amount but failing without a device id.
 */
#include "app/modules/administrativo/sincronizacao/submodules/fechamento_caixa/fechamento_caixa_forma_pagamento/fechamento_caixa_forma_pagamento_contract.h"

using namespace contrato;

FechamentoCaixaFormaPagamentoContract::Json FechamentoCaixaFormaPagamentoContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const FechamentoCaixaFormaPagamentoDto *r = registro();
    j["formaPagamento"] = r ? Json(enumValor(r->formaPagamento)) : Json(nullptr);
    j["valor"] = r ? decimal(r->valor) : Json(nullptr);
    j["idFechamentoCaixa"] = texto(r ? r->idFechamentoCaixa : std::nullopt);
    return j;
}

void FechamentoCaixaFormaPagamentoContract::fromJson(const Json &json) {
    Leitor l(json);
    FechamentoCaixaFormaPagamentoDto r;
    r.fields = l.base();
    std::optional<int> codigo;
    // Codes outside int stay empty: narrowed unchecked, 4294967297 would become 1 and could pass
    // for another form.
    if (auto c = l.inteiro("formaPagamento"); c && *c >= INT32_MIN && *c <= INT32_MAX) codigo = int(*c);
    r.formaPagamento = enumGetByValue<EnumFormaPagamento>(codigo).value_or(EnumFormaPagamento::dinheiro);
    // Missing or null reads as 0.0, but a 10 without a fraction still fails.
    r.valor = l.decimalOu("valor", 0.0);
    r.idDispositivo = l.idDispositivo(true);
    r.idFechamentoCaixa = l.texto("idFechamentoCaixa");
    dto = r;
    idDispositivo = r.idDispositivo;
}
