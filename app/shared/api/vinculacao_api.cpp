#include "app/shared/api/vinculacao_api.h"

#include "app/shared/api/urls.h"

using Json = Api::Json;

Json VinculacaoApi::post(const Json &body) {
    Api api;
    api.baseUrl = urls::vinculacaoApiUrl();
    api.version = 1;
    api.keyName = QStringLiteral("Chave");
    api.keyValue = urls::vinculacaoKey();
    return api.post(QStringLiteral("vinculacao-aplicativo"), body);
}
