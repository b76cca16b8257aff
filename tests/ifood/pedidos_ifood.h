#pragma once

// iFood orders as its order-details reply carries them.
#include <nlohmann/json.hpp>

#include <string>

namespace pedidos_ifood {

using Json = nlohmann::ordered_json;

// A delivery order of one burger (product "lanche", 20.00) brought by the
// shop's courier, paid online.
inline Json delivery(const std::string &id) {
    return {{"id", id},
            {"displayId", "D" + id},
            {"orderType", "DELIVERY"},
            {"orderTiming", "IMMEDIATE"},
            {"createdAt", "2026-12-28T15:00:00.000Z"},
            {"customer", {{"name", "Ana"}, {"phone", {{"number", "0800 123"}, {"localizer", "4455"}}}}},
            {"delivery",
             {{"deliveredBy", "MERCHANT"},
              {"deliveryAddress",
               {{"streetName", "Rua A"}, {"streetNumber", "10"}, {"neighborhood", "Centro"}, {"postalCode", "01001000"},
                {"city", "São Paulo"}, {"state", "sp"}}}}},
            {"items", {{{"name", "X-Burguer"}, {"externalCode", "Planche"}, {"quantity", 1}, {"unitPrice", 20.0},
                        {"totalPrice", 20.0}}}},
            {"total", {{"deliveryFee", 0.0}}},
            {"payments", {{"methods", {{{"method", "CREDIT"}, {"type", "ONLINE"}, {"value", 20.0}}}}}}};
}

}  // namespace pedidos_ifood
