#include "app/modules/integracoes/delivery/submodules/ifood/order/dtos/order.h"

#include "app/modules/integracoes/delivery/components/importar_pedido/limites_pedido.h"
#include "app/shared/exceptions/app_exception.h"

#include <cmath>

namespace ifood {

namespace {

[[noreturn]] void invalido(const char *key) {
    throw AppException(QStringLiteral("Pedido do iFood inválido: o campo \"%1\" não tem o tipo esperado.")
                           .arg(QString::fromLatin1(key)));
}

const Json *valor(const Json &j, const char *key) {
    auto it = j.find(key);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

Texto texto(const Json &j, const char *key) {
    const Json *v = valor(j, key);
    if (!v) return std::nullopt;
    if (!v->is_string()) invalido(key);
    return QString::fromStdString(v->get<std::string>());
}

Decimal decimal(const Json &j, const char *key) {
    const Json *v = valor(j, key);
    if (!v) return std::nullopt;
    if (!v->is_number()) invalido(key);
    const double d = v->get<double>();
    if (!std::isfinite(d)) invalido(key);
    return d;
}

// Money of the order: from 0 to 9 999 999,99.
Decimal dinheiro(const Json &j, const char *key) {
    const Decimal d = decimal(j, key);
    if (d) limites_pedido::valor(*d, key);
    return d;
}

// A count that drives the import's loops: 0 to 9 999 (a line's own
// quantity is refused at 0 by the import).
Inteiro quantidade(const Json &j, const char *key) {
    const Json *v = valor(j, key);
    if (!v) return std::nullopt;
    if (!v->is_number_integer()) invalido(key);
    const double q = v->is_number_unsigned() ? static_cast<double>(v->get<uint64_t>()) : static_cast<double>(v->get<int64_t>());
    return static_cast<int64_t>(limites_pedido::quantidade(q, key, true));
}

Inteiro inteiro(const Json &j, const char *key) {
    const Json *v = valor(j, key);
    if (!v) return std::nullopt;
    if (!v->is_number_integer()) invalido(key);
    return v->get<int64_t>();
}

std::optional<bool> flag(const Json &j, const char *key) {
    const Json *v = valor(j, key);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) invalido(key);
    return v->get<bool>();
}

template <class T>
std::optional<T> objeto(const Json &j, const char *key) {
    const Json *v = valor(j, key);
    if (!v) return std::nullopt;
    if (!v->is_object()) invalido(key);
    return T::fromJson(*v);
}

template <class T>
std::optional<std::vector<T>> lista(const Json &j, const char *key) {
    const Json *v = valor(j, key);
    if (!v) return std::nullopt;
    if (!v->is_array()) invalido(key);
    std::vector<T> out;
    for (const Json &e : *v) {
        if (!e.is_object()) invalido(key);
        out.push_back(T::fromJson(e));
    }
    return out;
}

Json w(const Texto &v) { return v ? Json(v->toStdString()) : Json(nullptr); }
Json w(const Decimal &v) { return v ? Json(*v) : Json(nullptr); }
Json w(const Inteiro &v) { return v ? Json(*v) : Json(nullptr); }
Json w(const std::optional<bool> &v) { return v ? Json(*v) : Json(nullptr); }

template <class T>
void poe(Json &out, const char *key, const std::optional<T> &v) {
    if (v) out[key] = v->toJson();
}

template <class T>
void poe(Json &out, const char *key, const std::optional<std::vector<T>> &v) {
    if (!v) return;
    Json a = Json::array();
    for (const T &e : *v) a.push_back(e.toJson());
    out[key] = std::move(a);
}

}  // namespace

Merchant Merchant::fromJson(const Json &j) { return {texto(j, "id"), texto(j, "name")}; }
Json Merchant::toJson() const { return {{"id", w(id)}, {"name", w(name)}}; }

Phone Phone::fromJson(const Json &j) {
    Phone p;
    p.number = texto(j, "number");
    p.localizer = texto(j, "localizer");
    p.localizerExpiration = texto(j, "localizerExpiration");
    return p;
}
Json Phone::toJson() const {
    return {{"number", w(number)}, {"localizer", w(localizer)}, {"localizerExpiration", w(localizerExpiration)}};
}

Customer Customer::fromJson(const Json &j) {
    Customer c;
    c.id = texto(j, "id");
    c.name = texto(j, "name");
    c.phone = objeto<Phone>(j, "phone");
    c.ordersCountOnMerchant = inteiro(j, "ordersCountOnMerchant");
    c.documentNumber = texto(j, "documentNumber");
    c.segmentation = texto(j, "segmentation");
    return c;
}
Json Customer::toJson() const {
    Json out{{"id", w(id)}, {"name", w(name)}};
    poe(out, "phone", phone);
    out["ordersCountOnMerchant"] = w(ordersCountOnMerchant);
    out["documentNumber"] = w(documentNumber);
    if (segmentation) out["segmentation"] = w(segmentation);
    return out;
}

Options Options::fromJson(const Json &j) {
    Options o;
    o.index = inteiro(j, "index");
    o.id = texto(j, "id");
    o.name = texto(j, "name");
    o.externalCode = texto(j, "externalCode");
    o.quantity = quantidade(j, "quantity");
    o.unit = texto(j, "unit");
    o.unitPrice = dinheiro(j, "unitPrice");
    o.addition = dinheiro(j, "addition");
    o.price = dinheiro(j, "price");
    return o;
}
Json Options::toJson() const {
    return {{"id", w(id)},       {"index", w(index)},         {"name", w(name)},
            {"externalCode", w(externalCode)}, {"quantity", w(quantity)}, {"unit", w(unit)},
            {"unitPrice", w(unitPrice)}, {"addition", w(addition)}, {"price", w(price)}};
}

Items Items::fromJson(const Json &j) {
    Items i;
    i.id = texto(j, "id");
    i.name = texto(j, "name");
    i.quantity = quantidade(j, "quantity");
    i.unit = texto(j, "unit");
    i.unitPrice = dinheiro(j, "unitPrice");
    i.price = dinheiro(j, "price");
    i.optionsPrice = dinheiro(j, "optionsPrice");
    i.totalPrice = dinheiro(j, "totalPrice");
    i.externalCode = texto(j, "externalCode");
    i.ean = texto(j, "ean");
    i.index = inteiro(j, "index");
    i.options = lista<Options>(j, "options");
    i.observations = texto(j, "observations");
    i.imageUrl = texto(j, "imageUrl");
    return i;
}
Json Items::toJson() const {
    Json out{{"id", w(id)},
             {"name", w(name)},
             {"quantity", w(quantity)},
             {"unit", w(unit)},
             {"unitPrice", w(unitPrice)},
             {"price", w(price)},
             {"optionsPrice", w(optionsPrice)},
             {"totalPrice", w(totalPrice)},
             {"externalCode", w(externalCode)},
             {"ean", w(ean)},
             {"index", w(index)}};
    poe(out, "options", options);
    out["observations"] = w(observations);
    out["imageUrl"] = w(imageUrl);
    return out;
}

SponsorshipValues SponsorshipValues::fromJson(const Json &j) { return {texto(j, "name"), dinheiro(j, "value")}; }
Json SponsorshipValues::toJson() const { return {{"name", w(name)}, {"value", w(value)}}; }

Benefits Benefits::fromJson(const Json &j) {
    Benefits b;
    b.value = dinheiro(j, "value");
    b.target = texto(j, "target");
    b.targetId = texto(j, "targetId");
    b.sponsorshipValues = lista<SponsorshipValues>(j, "sponsorshipValues");
    return b;
}
Json Benefits::toJson() const {
    Json out{{"value", w(value)}, {"target", w(target)}, {"targetId", w(targetId)}};
    poe(out, "sponsorshipValues", sponsorshipValues);
    return out;
}

AdditionalFees AdditionalFees::fromJson(const Json &j) {
    return {texto(j, "type"), dinheiro(j, "value"), texto(j, "description")};
}
Json AdditionalFees::toJson() const { return {{"type", w(type)}, {"value", w(value)}, {"description", w(description)}}; }

Total Total::fromJson(const Json &j) {
    Total t;
    t.subTotal = dinheiro(j, "subTotal");
    t.deliveryFee = dinheiro(j, "deliveryFee");
    t.benefits = dinheiro(j, "benefits");
    t.additionalFees = dinheiro(j, "additionalFees");
    t.orderAmount = dinheiro(j, "orderAmount");
    return t;
}
Json Total::toJson() const {
    return {{"subTotal", w(subTotal)},
            {"deliveryFee", w(deliveryFee)},
            {"benefits", w(benefits)},
            {"additionalFees", w(additionalFees)},
            {"orderAmount", w(orderAmount)}};
}

Methods Methods::fromJson(const Json &j) {
    Methods m;
    m.value = dinheiro(j, "value");
    m.currency = texto(j, "currency");
    m.type = texto(j, "type");
    m.method = texto(j, "method");
    if (const Json *v = valor(j, "wallet")) {
        if (!v->is_object()) invalido("wallet");
        m.wallet = Wallet{texto(*v, "name")};
    }
    if (const Json *v = valor(j, "card")) {
        if (!v->is_object()) invalido("card");
        m.card = Card{texto(*v, "brand")};
    }
    if (const Json *v = valor(j, "cash")) {
        if (!v->is_object()) invalido("cash");
        m.cash = Cash{dinheiro(*v, "changeFor")};
    }
    return m;
}
Json Methods::toJson() const {
    Json out{{"value", w(value)}, {"currency", w(currency)}, {"type", w(type)}, {"method", w(method)}};
    if (wallet) out["wallet"] = Json{{"name", w(wallet->name)}};
    if (card) out["card"] = Json{{"brand", w(card->brand)}};
    if (cash) out["cash"] = Json{{"changeFor", w(cash->changeFor)}};
    return out;
}

Payments Payments::fromJson(const Json &j) {
    Payments p;
    p.prepaid = dinheiro(j, "prepaid");
    p.pending = dinheiro(j, "pending");
    p.methods = lista<Methods>(j, "methods");
    return p;
}
Json Payments::toJson() const {
    Json out{{"prepaid", w(prepaid)}, {"pending", w(pending)}};
    poe(out, "methods", methods);
    return out;
}

Coordinates Coordinates::fromJson(const Json &j) { return {decimal(j, "latitude"), decimal(j, "longitude")}; }
Json Coordinates::toJson() const { return {{"latitude", w(latitude)}, {"longitude", w(longitude)}}; }

DeliveryAddress DeliveryAddress::fromJson(const Json &j) {
    DeliveryAddress a;
    a.formattedAddress = texto(j, "formattedAddress");
    a.country = texto(j, "country");
    a.state = texto(j, "state");
    a.city = texto(j, "city");
    a.coordinates = objeto<Coordinates>(j, "coordinates");
    a.neighborhood = texto(j, "neighborhood");
    a.streetName = texto(j, "streetName");
    a.streetNumber = texto(j, "streetNumber");
    a.postalCode = texto(j, "postalCode");
    a.complement = texto(j, "complement");
    a.reference = texto(j, "reference");
    return a;
}
Json DeliveryAddress::toJson() const {
    Json out{{"formattedAddress", w(formattedAddress)}, {"country", w(country)}, {"state", w(state)}, {"city", w(city)}};
    poe(out, "coordinates", coordinates);
    out["neighborhood"] = w(neighborhood);
    out["streetName"] = w(streetName);
    out["streetNumber"] = w(streetNumber);
    out["postalCode"] = w(postalCode);
    out["complement"] = w(complement);
    out["reference"] = w(reference);
    return out;
}

Delivery Delivery::fromJson(const Json &j) {
    Delivery d;
    d.mode = texto(j, "mode");
    d.deliveredBy = texto(j, "deliveredBy");
    d.deliveryDateTime = texto(j, "deliveryDateTime");
    d.observations = texto(j, "observations");
    d.deliveryAddress = objeto<DeliveryAddress>(j, "deliveryAddress");
    return d;
}
Json Delivery::toJson() const {
    Json out{{"mode", w(mode)},
             {"deliveredBy", w(deliveredBy)},
             {"deliveryDateTime", w(deliveryDateTime)},
             {"observations", w(observations)}};
    poe(out, "deliveryAddress", deliveryAddress);
    return out;
}

Schedule Schedule::fromJson(const Json &j) {
    return {texto(j, "deliveryDateTimeStart"), texto(j, "deliveryDateTimeEnd")};
}
Json Schedule::toJson() const {
    return {{"deliveryDateTimeStart", w(deliveryDateTimeStart)}, {"deliveryDateTimeEnd", w(deliveryDateTimeEnd)}};
}

Takeout Takeout::fromJson(const Json &j) {
    return {texto(j, "mode"), texto(j, "takeoutDateTime"), texto(j, "observations")};
}
Json Takeout::toJson() const {
    return {{"mode", w(mode)}, {"takeoutDateTime", w(takeoutDateTime)}, {"observations", w(observations)}};
}

Indoor Indoor::fromJson(const Json &j) {
    return {texto(j, "mode"), texto(j, "table"), texto(j, "deliveryDateTime"), texto(j, "observations")};
}
Json Indoor::toJson() const {
    return {{"mode", w(mode)},
            {"table", w(table)},
            {"deliveryDateTime", w(deliveryDateTime)},
            {"observations", w(observations)}};
}

}  // namespace ifood

using namespace ifood;

Order Order::fromJson(const Json &j) {
    if (!j.is_object()) throw AppException(QStringLiteral("Pedido do iFood inválido: não é um objeto."));
    Order o;
    o.id = texto(j, "id");
    o.displayId = texto(j, "displayId");
    o.orderType = texto(j, "orderType");
    o.salesChannel = texto(j, "salesChannel");
    o.orderTiming = texto(j, "orderTiming");
    o.isTest = flag(j, "isTest");
    o.createdAt = texto(j, "createdAt");
    o.preparationStartDateTime = texto(j, "preparationStartDateTime");
    o.extraInfo = texto(j, "extraInfo");
    o.customer = objeto<Customer>(j, "customer");
    o.payments = objeto<Payments>(j, "payments");
    o.delivery = objeto<Delivery>(j, "delivery");
    o.schedule = objeto<Schedule>(j, "schedule");
    o.merchant = objeto<Merchant>(j, "merchant");
    o.items = lista<Items>(j, "items");
    o.additionalFees = lista<AdditionalFees>(j, "additionalFees");
    o.total = objeto<Total>(j, "total");
    o.benefits = lista<Benefits>(j, "benefits");
    o.takeout = objeto<Takeout>(j, "takeout");
    o.indoor = objeto<Indoor>(j, "indoor");
    // Checked for its shape only; nothing of it is kept.
    if (const Json *dineIn = valor(j, "dineIn")) {
        if (!dineIn->is_object()) invalido("dineIn");
        texto(*dineIn, "deliveryDateTime");
    }
    return o;
}

Json Order::toJson() const {
    Json out{{"id", w(id)},
             {"displayId", w(displayId)},
             {"orderType", w(orderType)},
             {"salesChannel", w(salesChannel)},
             {"orderTiming", w(orderTiming)},
             {"isTest", w(isTest)},
             {"createdAt", w(createdAt)},
             {"preparationStartDateTime", w(preparationStartDateTime)},
             {"extraInfo", w(extraInfo)}};
    poe(out, "customer", customer);
    poe(out, "payments", payments);
    poe(out, "delivery", delivery);
    poe(out, "schedule", schedule);
    poe(out, "merchant", merchant);
    poe(out, "items", items);
    poe(out, "total", total);
    poe(out, "benefits", benefits);
    poe(out, "takeout", takeout);
    poe(out, "indoor", indoor);
    return out;
}

bool Order::deliveryBoyOrder() const {
    if (!items) return false;
    for (const Items &i : *items)
        if (i.name && i.name->toLower() == QLatin1String("sem itens selecionados") && !i.externalCode) return true;
    return false;
}

QString Order::descricao() const { return customer && customer->name ? *customer->name : QString(); }

int Order::qtdItens() const { return items ? int(items->size()) : 0; }
