#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_item_dto.h"

#include <vector>

// Merges equal lines of a sale for display and printing (same product, price,
// options and discount): one line with the summed quantity and amounts. Works
// on copies; the saved sale keeps its separate lines.
class AgruparItens {
public:
    // Copies grouped and sorted by description (the composition's, for lines of a
    // multi-flavour composition), accents removed, by character codes.
    static std::vector<VendaItemDto> agruparItensVenda(const std::vector<VendaItemDto> &itens,
                                                       const std::vector<VendaItemComposicaoDto> &composicoes);
    // The same lines, each with the positions in `itens` of the lines it sums.
    struct Grupo {
        std::vector<size_t> originais;
        VendaItemDto linha;
    };
    static std::vector<Grupo> grupos(const std::vector<VendaItemDto> &itens, const std::vector<VendaItemComposicaoDto> &composicoes);
    // The same, as two lists of one order: the lines, and the positions each sums.
    struct Agrupamento {
        std::vector<VendaItemDto> linhas;
        std::vector<std::vector<size_t>> originais;
    };
    static Agrupamento agrupar(const std::vector<VendaItemDto> &itens, const std::vector<VendaItemComposicaoDto> &composicoes);
    // The grouping rule.
    static bool equalsToGroupByVenda(const VendaItemDto &item, const VendaItemDto &candidato);
};
