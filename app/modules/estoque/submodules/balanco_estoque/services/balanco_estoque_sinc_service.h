#pragma once

#include "app/modules/estoque/submodules/balanco_estoque/dto/balanco_estoque_dto.h"
#include "app/shared/exceptions/shared_exceptions.h"

#include <vector>

// What the cloud answers when it finishes a count: the count as it stored
// it (its lines carrying the full products of the count sent) and the stock
// adjustments it created, possibly none.
struct FinalizacaoBalancoEstoqueNuvem {
    BalancoEstoqueDto balancoEstoque;
    std::vector<ProdAjusteEstoqueDto> ajustesEstoque;
};

// The count's side of the cloud: finishing a count there.
class IBalancoEstoqueSincService {
public:
    virtual ~IBalancoEstoqueSincService() = default;
    virtual FinalizacaoBalancoEstoqueNuvem finalizar(const BalancoEstoqueDto &balanco) = 0;
};

// Stand-in until the count's wire record exists: with cloud sync on a count
// is refused before anything is sent or written.
class BalancoEstoqueSincServiceAusente : public IBalancoEstoqueSincService {
public:
    FinalizacaoBalancoEstoqueNuvem finalizar(const BalancoEstoqueDto &) override { throw GravacaoNuvemIndisponivelException(); }
};
