#pragma once

// The catalogue's payment methods on the cloud wire: an array of their codes;
// a code no method has fails with "Forma de pagamento inválida.".
#include "app/modules/administrativo/catalogo_online/enums/enum_catalogo_forma_pagamento.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"

#include <vector>

namespace contrato {

inline Json formasPagamentoCatalogo(const std::vector<EnumCatalogoFormaPagamento> *formas) {
    Json out = Json::array();
    if (formas)
        for (EnumCatalogoFormaPagamento f : *formas) out.push_back(codigoCatalogoFormaPagamento(f));
    return out;
}

// Missing or null: none.
inline std::vector<EnumCatalogoFormaPagamento> formasPagamentoCatalogo(const Leitor &l, const char *chave) {
    std::vector<EnumCatalogoFormaPagamento> out;
    const Json *formas = l.valor(chave);
    if (!formas) return out;
    if (!formas->is_array()) falhar(chave, "lista esperada");
    for (const Json &f : *formas) {
        if (!f.is_number_integer()) falhar(chave, "inteiro esperado");
        const auto codigo = f.get<long long>();
        out.push_back(catalogoFormaPagamentoGetByCodigo(codigo < INT32_MIN || codigo > INT32_MAX ? -1 : int(codigo)));
    }
    return out;
}

}  // namespace contrato
