#pragma once

#include "app/shared/exceptions/app_exception.h"

// The chosen model has no note in any series.
class NenhumaNotaEmitidaException : public AppException {
public:
    NenhumaNotaEmitidaException() : AppException(QStringLiteral("Nenhuma nota emitida.")) {}
};
