#pragma once

#include "app/modules/configuracoes/dtos/configuracoes_resumo_dto.h"

class IConfiguracoesRepositoryLocal {
public:
    virtual ~IConfiguracoesRepositoryLocal() = default;
    // Blocking: run it off the UI thread.
    virtual ConfiguracoesResumoDto getResumo() const = 0;
};

// One row over the one-row settings tables; an empty table leaves its columns null.
class ConfiguracoesRepositoryLocal : public IConfiguracoesRepositoryLocal {
public:
    ConfiguracoesResumoDto getResumo() const override;
    static QString resumoSql();
};
