#pragma once

#include "app/shared/api/api.h"

// Postal-code lookup.
class ConsultaCepApi {
public:
    using Json = Api::Json;
    // The postal code's digits; sent as one encoded path segment.
    static Json get(const QString &cep);
};
