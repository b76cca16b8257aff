#pragma once

#include "app/shared/api/api.h"

// Product lookup by barcode.
class ProdutoApi {
public:
    using Json = Api::Json;
    // The caller encodes outside values in the path with Api::encodeSegment.
    static Json get(const QString &path);
    // The same with another time-out per phase (ms).
    static Json get(const QString &path, int timeout);
};
