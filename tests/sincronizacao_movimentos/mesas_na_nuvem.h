#pragma once

// What the fake cloud holds of a restaurant's tables.
#include "tests/support/nuvem_falsa.h"

#include <string>
#include <vector>

// The cloud's open sales of a table.
inline std::vector<NuvemFalsa::Json> vendasAbertasDaMesaNaNuvem(NuvemFalsa &nuvem, int mesa) {
    std::vector<NuvemFalsa::Json> r;
    for (const NuvemFalsa::Json &v : nuvem.registros("vendas"))
        if (v["dataHoraDeletado"].is_null() && v["dataHoraFinalizada"].is_null() && v["vendaAtendimento"].is_object() &&
            v["vendaAtendimento"]["identificador"] == std::to_string(mesa))
            r.push_back(v);
    return r;
}

// Units on the live lines of a cloud sale; of one product when it is named.
inline double unidadesNaNuvem(const NuvemFalsa::Json &venda, const char *produto = nullptr) {
    double n = 0;
    for (const NuvemFalsa::Json &i : venda["vendaItens"])
        if (i["dataHoraDeletado"].is_null() && !(i["cancelado"].is_boolean() && i["cancelado"].get<bool>()) &&
            (!produto || i["idProduto"] == produto))
            n += i["qtd"].get<double>();
    return n;
}
