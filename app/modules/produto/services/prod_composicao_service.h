#pragma once

#include "app/modules/pdv/submodules/venda/stores/venda_item_store.h"
#include "app/modules/produto/dtos/produto_dto.h"
#include "app/modules/produto/repositories/prod_complemento_repository_local.h"

#include <memory>
#include <vector>

// Sale-time split of a multi-flavour item among its chosen flavours: the
// quantity one shared out in hundredths, unit prices by the product's rule,
// and the rounding differences of add-ons and money settled on the items.
class ProdComposicaoService {
public:
    using Itens = std::vector<std::shared_ptr<VendaItemStore>>;

    explicit ProdComposicaoService(std::shared_ptr<IProdComplementoRepositoryLocal> complementos = nullptr);

    // The add-on groups offered for the chosen flavours; a name shared by
    // several subgroups gets " - " and the subgroup's description.
    std::vector<ProdComplementoDto> montarComplementosMultissabor(const ProdMultissaborDto &multissabor,
                                                                  const Itens &itens) const;
    // Sets quantity and unit price of every flavour in place (the list may be
    // reordered under the proportional rule).
    void calcularValorQtdItensMultissabor(const ProdMultissaborDto &multissabor, Itens &itens) const;
    // The total the split would give, on copies.
    double calcularValorTotalMultissabor(const ProdMultissaborDto &multissabor, const Itens &itens) const;

    // Hundredths of the unit quantity for each of n flavours: equal shares,
    // the first taking what is left, always 100 in all.
    static std::vector<int> dividirQuantidade(int n);

private:
    std::shared_ptr<IProdComplementoRepositoryLocal> complementos_;
};
