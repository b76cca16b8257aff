#pragma once

#include "app/shared/exceptions/app_exception.h"

// A change to a sale whose bill has been asked for.
class OperacaoBloqueadaAtendimentoEmFechamentoException : public AppException {
public:
    OperacaoBloqueadaAtendimentoEmFechamentoException()
        : AppException(QStringLiteral("Operação não permitida enquanto o atendimento estiver em fechamento.")) {}
};
