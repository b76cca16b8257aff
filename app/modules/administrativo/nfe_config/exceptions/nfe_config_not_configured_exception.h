#pragma once

#include "app/shared/exceptions/app_exception.h"

// No fiscal settings row exists yet.
class NFeConfigNotConfiguredException : public AppException {
public:
    NFeConfigNotConfiguredException() : AppException(QString::fromUtf8("NFC-e não configurada")) {}
};
