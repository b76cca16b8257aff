#pragma once

#include "app/shared/api/api.h"

// Client of the companion-app linking service.
class VinculacaoApi {
public:
    using Json = Api::Json;
    static Json post(const Json &body);  // to "vinculacao-aplicativo"
};
