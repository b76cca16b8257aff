#pragma once

#include "app/shared/exceptions/app_exception.h"

class GavetaDinheiroException : public AppException {
public:
    using AppException::AppException;
};

// The drawer is switched off in the printer settings.
class GavetaDinheiroNaoHabilitadaException : public GavetaDinheiroException {
public:
    GavetaDinheiroNaoHabilitadaException()
        : GavetaDinheiroException(QStringLiteral("Gaveta de dinheiro não habilitada")) {}
};
