#pragma once

// What the registers and receivables take from services of other areas,
// bound by the application's root module (each has a neutral default here).
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/modules/pdv/submodules/venda/stores/venda_auxiliares_store.h"

#include <functional>
#include <memory>

// The store-credit terms in force (grace days, interest kind and rates).
struct FonteTermosCrediario {
    std::function<TermosCrediarioDto()> termos;
};

// The city of the company's address, which a new address starts with.
struct FonteCidadeEmpresa {
    std::function<std::shared_ptr<CidadeDto>()> cidade;
};

// The sales of the given ids in summary form (type, delivery status, finalisation).
struct FonteVendasSimples {
    std::function<std::vector<VendaDto>(const QStringList &ids)> vendas;
};
