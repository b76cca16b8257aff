#pragma once

#include "app/modules/mesas_comandas/submodules/finalizar_atendimentos/dtos/finalizacao_atendimento_dto.h"

#include <QVariantMap>

#include <vector>

// Candidates for finalising: tabs (with their open service, if any) and open
// loose services whose identifier or tab number begins with a text. Tables
// are never candidates.
class IFinalizarAtendimentosRepository {
public:
    virtual ~IFinalizarAtendimentosRepository() = default;
    virtual std::vector<FinalizacaoAtendimentoDto> getAtendimentosByIdentificador(const QString &texto) const = 0;
};

class FinalizarAtendimentosRepository : public IFinalizarAtendimentosRepository {
public:
    std::vector<FinalizacaoAtendimentoDto> getAtendimentosByIdentificador(const QString &texto) const override;
    static FinalizacaoAtendimentoDto _fromMap(const QVariantMap &row);
};
