#include "app/shared/api/produto_api.h"

#include "app/shared/api/urls.h"

using Json = Api::Json;

Json ProdutoApi::get(const QString &path) {
    Api api;
    api.baseUrl = urls::produtoApiUrl();
    api.version = 1;
    api.keyName = QStringLiteral("token");
    api.keyValue = urls::produtoToken();
    return api.get(path);
}
