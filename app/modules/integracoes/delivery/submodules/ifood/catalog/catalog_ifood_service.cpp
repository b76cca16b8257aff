/*
 * Reads a merchant's catalogs from the iFood API and turns each element of the reply into a
 * CatalogIFood. Parsing is lenient: a field that is absent or of another type is left unset
 * instead of raising an error.
 */
#include "app/modules/integracoes/delivery/submodules/ifood/catalog/catalog_ifood_service.h"

using Json = nlohmann::ordered_json;

namespace {

// The type is checked before the read because get<std::string> throws on a number or null; such a
// value counts as absent.
std::optional<QString> texto(const Json &j, const char *chave) {
    const auto it = j.find(chave);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

void escrever(Json &j, const char *chave, const std::optional<QString> &v) {
    j[chave] = v ? Json(v->toStdString()) : Json(nullptr);
}

}  // namespace

CatalogIFood CatalogIFood::fromJson(const Json &j) {
    CatalogIFood c;
    if (!j.is_object()) return c;
    c.catalogId = texto(j, "catalogId");
    c.status = texto(j, "status");
    c.modifiedAt = texto(j, "modifiedAt");
    const auto it = j.find("context");
    if (it != j.end() && it->is_array()) {
        QStringList l;
        for (const Json &e : *it)
            if (e.is_string()) l << QString::fromStdString(e.get<std::string>());
        // An empty array gives a set but empty list, while a missing context stays unset. toJson
        // keeps the two apart as [] and null.
        c.context = l;
    }
    return c;
}

Json CatalogIFood::toJson() const {
    Json j;
    escrever(j, "catalogId", catalogId);
    if (context) {
        Json l = Json::array();
        for (const QString &s : *context) l.push_back(s.toStdString());
        j["context"] = l;
    } else {
        j["context"] = nullptr;
    }
    escrever(j, "status", status);
    escrever(j, "modifiedAt", modifiedAt);
    return j;
}

std::vector<CatalogIFood> CatalogIFoodService::listCatalogs(const std::optional<QString> &merchantId) {
    QString loja = merchantId.value_or(QString());
    // The stored merchant replaces only an absent argument. A blank one passed in is not replaced
    // and ends in the exception below, before any request is made.
    if (!merchantId) loja = getAuthConfig().merchantId.value_or(QString());
    if (loja.trimmed().isEmpty()) throw AppException(QStringLiteral("É necessário identificar a loja primeiro."));
    ApiIFoodOptions o;
    o.pathVariables = {{QStringLiteral(":merchantId"), loja}};
    const Json reply = api.execute(ApiIFoodMethod::GET, QStringLiteral("/catalog/v2.0/merchants/:merchantId/catalogs"), o);
    std::vector<CatalogIFood> out;
    if (reply.is_array())
        for (const Json &e : reply) out.push_back(CatalogIFood::fromJson(e));
    return out;
}
