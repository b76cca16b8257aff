#pragma once

#include "app/shared/api/api_exceptions.h"

// The cloud refuses a product whose CSOSN does not fit own production (HTTP 415).
class CSOSNInvalidoException : public ApiException {
public:
    CSOSNInvalidoException()
        : ApiException(QStringLiteral("CSOSN inválido para produtos de produção própria."), 415) {}
};
