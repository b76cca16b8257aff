#pragma once

// The iFood ids the menu push keeps in the complements, their options and
// the flavour rows: each written alone, on the local row only, with a new
// change time.
#include "app/modules/produto/dtos/produto_dto.h"

namespace ids_ifood {
void gravarComplemento(const ProdComplementoDto &complemento);
void gravarItemComplemento(const ProdComplementoItemDto &item);
void gravarSabores(const std::vector<ProdComposicaoItemDto> &sabores);
}  // namespace ids_ifood
