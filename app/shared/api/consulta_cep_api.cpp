#include "app/shared/api/consulta_cep_api.h"

#include "app/shared/api/urls.h"

using Json = Api::Json;

Json ConsultaCepApi::get(const QString &cep) {
    Api api;
    api.baseUrl = urls::consultaCepApiUrl();
    api.version = 0;
    api.keyName = QStringLiteral("Chave");
    api.keyValue = urls::consultaCepKey();
    return api.get(Api::encodeSegment(cep));
}
