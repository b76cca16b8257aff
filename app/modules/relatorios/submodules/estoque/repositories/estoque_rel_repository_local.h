#pragma once

#include "app/modules/relatorios/submodules/estoque/dtos/produto_estoque_rel_dto.h"

#include <optional>
#include <vector>

class IEstoqueRelRepositoryLocal {
public:
    virtual ~IEstoqueRelRepositoryLocal() = default;
    // The live products with their unit, of the group and subgroup when given;
    // with `somenteComEstoque` only those whose stock is above zero.
    virtual std::vector<ProdutoEstoqueRelDto> getEstoqueProdutos(bool somenteComEstoque, const std::optional<QString> &idGrupo,
                                                                 const std::optional<QString> &idSubgrupo) const = 0;
};

class EstoqueRelRepositoryLocal : public IEstoqueRelRepositoryLocal {
public:
    std::vector<ProdutoEstoqueRelDto> getEstoqueProdutos(bool somenteComEstoque, const std::optional<QString> &idGrupo,
                                                         const std::optional<QString> &idSubgrupo) const override;
};
