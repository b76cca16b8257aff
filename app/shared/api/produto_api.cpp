#include "app/shared/api/produto_api.h"

#include "app/shared/api/urls.h"

using Json = Api::Json;

Json ProdutoApi::get(const QString &path) { return get(path, Api::kDefaultTimeout); }

Json ProdutoApi::get(const QString &path, int timeout) {
    Api api;
    api.baseUrl = urls::produtoApiUrl();
    api.version = 1;
    api.keyName = QStringLiteral("token");
    api.keyValue = urls::produtoToken();
    Api::GetOptions options;
    options.timeout = timeout;
    return api.get(path, options);
}
