/*
 * Binds the generic cash movement repository to withdrawals by supplying the table name and the
 * operation kind; the schema functions are static, so they can be registered before a repository
 * exists.
 */
#pragma once

#include "app/modules/pdv/submodules/fechamento_caixa/repositories/movimentacao_caixa_repository_local.h"
#include "app/modules/pdv/submodules/sangria/dtos/sangria_dto.h"

class ISangriaRepositoryLocal {
public:
    /* Virtual, so that deleting through the interface also runs the repository's destructor. */
    virtual ~ISangriaRepositoryLocal() = default;
};

class SangriaRepositoryLocal : public MovimentacaoCaixaRepositoryLocal<SangriaDto>, public ISangriaRepositoryLocal {
public:
    SangriaRepositoryLocal() : MovimentacaoCaixaRepositoryLocal(QStringLiteral("sangria"), TipoOperacaoFechamentoCaixaEnum::sangria) {}

    static void create(Batch &batch) { MovimentacaoCaixaTables::create(batch, QStringLiteral("sangria")); }
    static void createTrigger(Batch &batch) {
        MovimentacaoCaixaTables::createTrigger(batch, QStringLiteral("sangria"), QStringLiteral("uma sangria"));
    }
};
