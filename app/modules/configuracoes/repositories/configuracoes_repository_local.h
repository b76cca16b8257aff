#pragma once

#include "app/modules/configuracoes/dtos/configuracoes_resumo_dto.h"

#include <QSet>
#include <QString>

class IConfiguracoesRepositoryLocal {
public:
    virtual ~IConfiguracoesRepositoryLocal() = default;
    // Blocking: run it off the UI thread.
    virtual ConfiguracoesResumoDto getResumo() const = 0;
};

// One row over the one-row settings tables; an empty or missing table leaves
// its columns null.
class ConfiguracoesRepositoryLocal : public IConfiguracoesRepositoryLocal {
public:
    ConfiguracoesResumoDto getResumo() const override;
    // The summary over the tables that exist.
    static QString resumoSql(const QSet<QString> &tabelas);
};
