#pragma once

// The receipt settings the till screens read.
struct ConfigComprovantesDto {
    bool habilitadoLogoEmpresa = false;      // column habilitado_impressao_logo
    bool habilitadoFechamentoCaixa = false;  // print the closing receipt when a till closes
    bool habilitadoCancelamento = false;     // print a receipt when a movement is cancelled
};
