#pragma once

#include "app/modules/administrativo/operadores/dtos/operador_dto.h"
#include "app/shared/extensions/number_extensions.h"

// One user's line of the commissions report: the base is the operation total
// of the user's counted items without their share of the service fees.
struct ComissaoRelDto {
    OperadorDto operador;
    double comissaoPercentual = 0;
    int qtdAtendimentos = 0;
    double valorTotalAtendimentos = 0;

    double ticketMedio() const { return qtdAtendimentos ? ext::toRound(valorTotalAtendimentos / qtdAtendimentos, 2) : 0.0; }
    double valorTotalComissao() const { return ext::toRound(valorTotalAtendimentos * comissaoPercentual / 100.0, 2); }
};
