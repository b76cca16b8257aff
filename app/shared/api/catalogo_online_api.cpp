#include "app/shared/api/catalogo_online_api.h"

#include "app/shared/api/api_stream.h"
#include "app/shared/api/urls.h"

using Json = Api::Json;

Api CatalogoOnlineApi::api() {
    Api api;
    api.baseUrl = urls::catalogoOnlineApiUrl();
    api.version = 1;
    api.keyName = QStringLiteral("key");
    api.keyValue = urls::catalogoOnlineKey();
    api.maxReplyBytes = kMaxResposta;
    return api;
}

Json CatalogoOnlineApi::get(const QString &path) {
    Api::GetOptions o;
    o.timeout = kTimeout;
    return api().get(path, o);
}

void CatalogoOnlineApi::getStream(const QString &path, const std::function<void(const char *, size_t)> &parte) {
    apiGetStream(api(), path, parte, kTimeout);
}

Json CatalogoOnlineApi::post(const Json &body) {
    Api::PostOptions o;
    o.timeout = kTimeout;
    return api().post(QStringLiteral("/domains"), body, o);
}

Json CatalogoOnlineApi::delete_(const QString &path, std::optional<Json> data, std::optional<Json> headers) {
    Api::DeleteOptions o;
    o.headers = std::move(headers);
    o.timeout = kTimeout;
    return api().delete_(path, std::move(data), o);
}
