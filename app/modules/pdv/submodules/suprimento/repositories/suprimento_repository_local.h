/*
 * Fits the generic cash movement repository to deposits, and gives the schema registration static
 * functions that need no repository instance.
 */
#pragma once

#include "app/modules/pdv/submodules/fechamento_caixa/repositories/movimentacao_caixa_repository_local.h"
#include "app/modules/pdv/submodules/suprimento/dtos/suprimento_dto.h"

class ISuprimentoRepositoryLocal {
public:
    virtual ~ISuprimentoRepositoryLocal() = default;
};

class SuprimentoRepositoryLocal : public MovimentacaoCaixaRepositoryLocal<SuprimentoDto>, public ISuprimentoRepositoryLocal {
public:
    /* The table name is repeated in create, createTrigger and the registrations, so a rename must
       cover all of them. */
    SuprimentoRepositoryLocal() : MovimentacaoCaixaRepositoryLocal(QStringLiteral("suprimento"), TipoOperacaoFechamentoCaixaEnum::suprimento) {}

    static void create(Batch &batch) { MovimentacaoCaixaTables::create(batch, QStringLiteral("suprimento")); }
    static void createTrigger(Batch &batch) {
        MovimentacaoCaixaTables::createTrigger(batch, QStringLiteral("suprimento"), QStringLiteral("um suprimento"));
    }
};
