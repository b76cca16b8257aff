/*
 * Converts iFood feed events between JSON and Polling values. Reading has a strict path, which
 * throws on the first field of the wrong type, and a lenient one, which keeps what it can and
 * suits events the strict path refused. Writing puts absent values out as null, which the strict
 * reader takes back as absent.
 */
#include "app/modules/integracoes/delivery/submodules/ifood/polling/polling.h"

#include "app/shared/exceptions/app_exception.h"

using Json = nlohmann::ordered_json;

namespace {

// Being noreturn, it lets the readers carry on after a failed type check without a return of their
// own.
[[noreturn]] void invalido(const char *key) {
    throw AppException(QStringLiteral("Evento do iFood inválido: o campo \"%1\" não tem o tipo esperado.")
                           .arg(QString::fromLatin1(key)));
}

// A missing key and an explicit null both give nullopt; another type, such as the number 5, throws
// with the key's name.
std::optional<QString> texto(const Json &json, const char *key) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) invalido(key);
    return QString::fromStdString(it->get<std::string>());
}

Json nulo(const std::optional<QString> &v) { return v ? Json(v->toStdString()) : Json(nullptr); }

}  // namespace

Polling Polling::fromJson(const Json &json) {
    if (!json.is_object()) throw AppException(QStringLiteral("Evento do iFood inválido: não é um objeto."));
    Polling p;
    p.createdAt = texto(json, "createdAt");
    p.fullCode = texto(json, "fullCode");
    p.code = texto(json, "code");
    p.merchantId = texto(json, "merchantId");
    p.orderId = texto(json, "orderId");
    p.id = texto(json, "id");
    auto m = json.find("metadata");
    if (m != json.end() && !m->is_null()) {
        if (!m->is_object()) invalido("metadata");
        QMap<QString, QString> map;
        for (auto it = m->begin(); it != m->end(); ++it) {
            if (!it.value().is_string()) invalido("metadata");
            map.insert(QString::fromStdString(it.key()), QString::fromStdString(it.value().get<std::string>()));
        }
        // Assigned after every entry has passed, and also for an empty object, so "sent but empty"
        // stays distinct from "not sent".
        p.metadata = std::move(map);
    }
    return p;
}

Polling Polling::fromJsonParcial(const Json &json) {
    Polling p;
    if (!json.is_object()) return p;
    // The type test comes before the read, so a wrong type leaves the field empty instead of
    // throwing. For {"id": "a", "code": 5} the id is "a" and code stays empty, where fromJson
    // would throw.
    auto seTexto = [&](const char *key) -> std::optional<QString> {
        auto it = json.find(key);
        if (it == json.end() || !it->is_string()) return std::nullopt;
        return QString::fromStdString(it->get<std::string>());
    };
    p.createdAt = seTexto("createdAt");
    p.fullCode = seTexto("fullCode");
    p.code = seTexto("code");
    p.merchantId = seTexto("merchantId");
    p.orderId = seTexto("orderId");
    p.id = seTexto("id");
    // Metadata that was sent but does not read counts as sent without the
    // entries: a refusal is then handled with its reason "not given".
    auto m = json.find("metadata");
    if (m != json.end() && !m->is_null()) {
        QMap<QString, QString> map;
        if (m->is_object())
            for (auto it = m->begin(); it != m->end(); ++it)
                if (it.value().is_string())
                    map.insert(QString::fromStdString(it.key()), QString::fromStdString(it.value().get<std::string>()));
        p.metadata = std::move(map);
    }
    return p;
}

Json Polling::toJson() const {
    Json out{{"fullCode", nulo(fullCode)}, {"code", nulo(code)},       {"merchantId", nulo(merchantId)},
             {"orderId", nulo(orderId)},   {"createdAt", nulo(createdAt)}, {"id", nulo(id)}};
    if (metadata) {
        // Starting from an explicit object makes an empty map come out as {} and not as null,
        // which would read back as no metadata.
        Json m = Json::object();
        // QMap iterates in key order, so entries are written sorted by key, whatever order they
        // arrived in.
        for (auto it = metadata->begin(); it != metadata->end(); ++it) m[it.key().toStdString()] = it.value().toStdString();
        out["metadata"] = std::move(m);
    } else {
        out["metadata"] = nullptr;
    }
    return out;
}
