/*
 * Converts the merchant, detail and status objects of iFood's replies from JSON to structs and
 * back. Each fromJson wraps its object in a Leitor, which treats an absent key and a null alike
 * and throws an AppException on a wrong type; nested objects and lists go through their own
 * fromJson the same way. Keys that are not asked for are ignored. On the way out, w writes an
 * absent plain value as null, while absent nested parts are mostly left out.
 */
#include "app/modules/integracoes/delivery/submodules/ifood/merchant/merchant_ifood.h"

#include "app/shared/exceptions/app_exception.h"

#include <cmath>

using namespace merchant_ifood;

namespace {

// Reads the keys of one JSON object of a merchant reply; a key of the wrong
// type is refused with its name.
class Leitor {
public:
    // The key lookups below need an object, so anything else is refused here, including a list
    // element that is a bare text or number. Only a reference is kept, so the JSON must outlive
    // the reader.
    explicit Leitor(const Json &j) : j_(j) {
        if (!j.is_object()) throw AppException(QStringLiteral("Dados da loja do iFood inválidos: objeto esperado."));
    }
    Texto texto(const char *k) const { return ler<QString>(k, [](const Json &v) { return v.is_string(); }, [](const Json &v) {
        return QString::fromStdString(v.get<std::string>());
    }); }
    std::optional<bool> flag(const char *k) const {
        return ler<bool>(k, [](const Json &v) { return v.is_boolean(); }, [](const Json &v) { return v.get<bool>(); });
    }
    std::optional<int64_t> inteiro(const char *k) const {
        // Only whole numbers pass: 50 is read, while 50.0 is a floating-point value in the JSON
        // library and is refused.
        return ler<int64_t>(k, [](const Json &v) { return v.is_number_integer(); }, [](const Json &v) { return v.get<int64_t>(); });
    }
    std::optional<double> real(const char *k) const {
        // Integers are accepted too, so a latitude of -23 reads as well as -23.5.
        return ler<double>(k, [](const Json &v) { return v.is_number() && std::isfinite(v.get<double>()); },
                           [](const Json &v) { return v.get<double>(); });
    }
    template <class T>
    std::optional<T> objeto(const char *k) const {
        // An error inside the nested object names the key there, without the path that led to it.
        return ler<T>(k, [](const Json &v) { return v.is_object(); }, [](const Json &v) { return T::fromJson(v); });
    }
    template <class T>
    std::optional<std::vector<T>> lista(const char *k) const {
        return ler<std::vector<T>>(k, [](const Json &v) { return v.is_array(); }, [](const Json &v) {
            std::vector<T> out;
            // One bad element refuses the whole list; elements are never skipped.
            for (const Json &e : v) out.push_back(T::fromJson(e));
            return out;
        });
    }

private:
    template <class T, class Tipo, class Conv>
    std::optional<T> ler(const char *k, Tipo tipo, Conv conv) const {
        const auto it = j_.find(k);
        // Must come before the type test, which would refuse a null. For averageTicket, null gives
        // nullopt, 12 gives 12 and "12" throws with the key's name.
        if (it == j_.end() || it->is_null()) return std::nullopt;
        if (!tipo(*it))
            throw AppException(QStringLiteral("Dados da loja do iFood inválidos: o campo \"%1\" não tem o tipo esperado.")
                                   .arg(QString::fromLatin1(k)));
        return conv(*it);
    }
    const Json &j_;
};

template <class T>
Json w(const std::optional<T> &v) {
    if (!v) return nullptr;
    // The JSON library does not know QString, so text goes through std::string as UTF-8; the other
    // types are stored directly.
    if constexpr (std::is_same_v<T, QString>) return v->toStdString();
    else return *v;
}

template <class T>
Json todos(const std::vector<T> &v) {
    Json a = Json::array();
    for (const T &e : v) a.push_back(e.toJson());
    return a;
}

}  // namespace

MerchantIFood MerchantIFood::fromJson(const Json &j) {
    const Leitor l(j);
    // Filled by position: the order here must follow the members' declaration, and since the texts
    // share one type the compiler does not notice a swap.
    return {l.texto("id"), l.texto("name"), l.texto("corporateName")};
}
Json MerchantIFood::toJson() const { return {{"id", w(id)}, {"name", w(name)}, {"corporateName", w(corporateName)}}; }

MerchantIFoodDetailAddress MerchantIFoodDetailAddress::fromJson(const Json &j) {
    const Leitor l(j);
    // Seven texts and then two numbers, again by position; a new member in the middle of the
    // struct shifts those after it.
    return {l.texto("country"), l.texto("state"),  l.texto("city"),     l.texto("district"), l.texto("street"),
            l.texto("number"),  l.texto("postalCode"), l.real("latitude"), l.real("longitude")};
}
Json MerchantIFoodDetailAddress::toJson() const {
    return {{"country", w(country)}, {"state", w(state)},     {"city", w(city)},
            {"district", w(district)}, {"street", w(street)}, {"number", w(number)},
            {"postalCode", w(postalCode)}, {"latitude", w(latitude)}, {"longitude", w(longitude)}};
}

MerchantIFoodDetailOperationSaleChannel MerchantIFoodDetailOperationSaleChannel::fromJson(const Json &j) {
    const Leitor l(j);
    return {l.texto("name"), l.flag("enabled")};
}
Json MerchantIFoodDetailOperationSaleChannel::toJson() const { return {{"name", w(name)}, {"enabled", w(enabled)}}; }

MerchantIFoodDetailOperation MerchantIFoodDetailOperation::fromJson(const Json &j) {
    const Leitor l(j);
    // A missing list becomes an empty one, so toJson writes [] where the reply had nothing. The
    // operations of MerchantIFoodDetail stay optional and keep that difference.
    return {l.texto("name"), l.lista<MerchantIFoodDetailOperationSaleChannel>("salesChannels").value_or(
                                 std::vector<MerchantIFoodDetailOperationSaleChannel>{})};
}
Json MerchantIFoodDetailOperation::toJson() const { return {{"name", w(name)}, {"salesChannels", todos(salesChannels)}}; }

MerchantIFoodDetail MerchantIFoodDetail::fromJson(const Json &j) {
    const Leitor l(j);
    MerchantIFoodDetail d;
    d.id = l.texto("id");
    d.name = l.texto("name");
    d.corporateName = l.texto("corporateName");
    d.averageTicket = l.inteiro("averageTicket");
    d.exclusive = l.flag("exclusive");
    d.type = l.texto("type");
    d.status = l.texto("status");
    d.createdAt = l.texto("createdAt");
    d.test = l.texto("test");
    d.address = l.objeto<MerchantIFoodDetailAddress>("address");
    d.operations = l.lista<MerchantIFoodDetailOperation>("operations");
    return d;
}
Json MerchantIFoodDetail::toJson() const {
    Json out{{"id", w(id)},         {"name", w(name)},           {"corporateName", w(corporateName)},
             {"averageTicket", w(averageTicket)}, {"exclusive", w(exclusive)}, {"type", w(type)},
             {"status", w(status)}, {"createdAt", w(createdAt)}, {"test", w(test)}};
    // Left out when absent, not written as null like the plain fields above; fromJson reads either
    // form back as nullopt.
    if (address) out["address"] = address->toJson();
    if (operations) out["operations"] = todos(*operations);
    return out;
}

MerchantIFoodStatusMessage MerchantIFoodStatusMessage::fromJson(const Json &j) {
    const Leitor l(j);
    return {l.texto("title"), l.texto("subtitle"), l.texto("description"), l.inteiro("priority")};
}
Json MerchantIFoodStatusMessage::toJson() const {
    return {{"title", w(title)}, {"subtitle", w(subtitle)}, {"description", w(description)}, {"priority", w(priority)}};
}

MerchantIFoodStatusReopenable MerchantIFoodStatusReopenable::fromJson(const Json &j) {
    const Leitor l(j);
    return {l.texto("identifier"), l.texto("type"), l.flag("reopenable")};
}
Json MerchantIFoodStatusReopenable::toJson() const {
    return {{"identifier", w(identifier)}, {"type", w(type)}, {"reopenable", w(reopenable)}};
}

bool MerchantIFoodStatusValidation::fechadaPorIndisponibilidade() const {
    // Both conditions must hold, and letter case does not matter: the code is lowered and the
    // state raised before comparing, so "closed" counts like "CLOSED". A missing code or state
    // becomes an empty text, which matches neither.
    return code.value_or(QString()).toLower() == QLatin1String("has.unavailabilities.active") &&
           state.value_or(QString()).toUpper() == QLatin1String("CLOSED");
}
MerchantIFoodStatusValidation MerchantIFoodStatusValidation::fromJson(const Json &j) {
    const Leitor l(j);
    return {l.texto("id"), l.texto("code"), l.texto("state"), l.objeto<MerchantIFoodStatusMessage>("message")};
}
Json MerchantIFoodStatusValidation::toJson() const {
    Json out{{"id", w(id)}, {"code", w(code)}, {"state", w(state)}};
    if (message) out["message"] = message->toJson();
    return out;
}

MerchantIFoodStatus MerchantIFoodStatus::fromJson(const Json &j) {
    const Leitor l(j);
    MerchantIFoodStatus s;
    s.operation = l.texto("operation");
    s.salesChannel = l.texto("salesChannel");
    s.available = l.flag("available");
    s.state = l.texto("state");
    s.reopenable = l.objeto<MerchantIFoodStatusReopenable>("reopenable");
    // Stays optional, so an empty list and no list remain distinct: toJson writes the first as []
    // and leaves the second out.
    s.validations = l.lista<MerchantIFoodStatusValidation>("validations");
    s.message = l.objeto<MerchantIFoodStatusMessage>("message");
    return s;
}
Json MerchantIFoodStatus::toJson() const {
    Json out{{"operation", w(operation)}, {"salesChannel", w(salesChannel)}, {"available", w(available)}, {"state", w(state)}};
    if (reopenable) out["reopenable"] = reopenable->toJson();
    if (validations) out["validations"] = todos(*validations);
    if (message) out["message"] = message->toJson();
    return out;
}
