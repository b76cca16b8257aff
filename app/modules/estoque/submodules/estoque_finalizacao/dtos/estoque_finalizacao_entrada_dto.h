#pragma once

#include "app/modules/estoque/submodules/entrada/dtos/entrada_dto.h"
#include "app/modules/produto/repositories/produto_repository_local.h"

#include <QMetaType>

// What finishing an entry writes, in writing order: the entry (the cloud's
// version while sync is on), the products' new costs, the stock adjustments
// and the supplier; idEntradaOld is the version it replaces.
struct EstoqueFinalizacaoEntradaDto {
    EntradaDto entrada;
    std::vector<ProdutoGerenciaCustoDto> produtosGerenciaCusto;
    std::vector<ProdAjusteEstoqueDto> ajustesEstoque;
    std::optional<FornecedorDto> fornecedor;
    std::optional<QString> idEntradaOld;
};
Q_DECLARE_METATYPE(EstoqueFinalizacaoEntradaDto)
