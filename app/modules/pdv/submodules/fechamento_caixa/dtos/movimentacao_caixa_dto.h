#pragma once

#include "app/modules/pdv/submodules/fechamento_caixa/dtos/dispositivo_sinc_trigger.h"

// The fields shared by a cash withdrawal (SangriaDto) and a cash deposit
// (SuprimentoDto). `valor` is signed so that a till's cash is the plain sum
// of its lines: a deposit is positive, a withdrawal is stored negative.
struct MovimentacaoCaixaDto : IBaseDto, DispositivoSincTrigger<MovimentacaoCaixaDto> {
    BaseDtoFields fields;  // dataHoraCriado is the time of the movement
    double valor = 0;
    QString idDispositivo;
    std::optional<QString> motivoExclusao;  // given when the movement is cancelled
    std::optional<QString> observacao;
    std::optional<QString> idOperador;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};
