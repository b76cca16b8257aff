// The iFood order as read from iFood and kept in a failed-order record.
#include "app/modules/integracoes/delivery/submodules/ifood/order/dtos/order.h"
#include "app/shared/exceptions/app_exception.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

// Checks how one order goes from JSON to Order and back, without a database or a server. The tests
// read a complete order or change a copy of it, then look at the derived answers, the written JSON
// or the exception. Json is the ordered variant, so the order of the written keys is part of what
// is compared.
Json pedido() {
    return Json::parse(R"({
      "id": "p-1", "displayId": "7788", "orderType": "DELIVERY", "orderTiming": "IMMEDIATE", "salesChannel": "IFOOD",
      "createdAt": "2026-12-28T12:00:00.000Z", "isTest": false, "extraInfo": "sem cebola",
      "merchant": {"id": "m-1", "name": "Loja"},
      "customer": {"id": "c-1", "name": "Ana", "documentNumber": "12345678909", "ordersCountOnMerchant": 3,
                   "phone": {"number": "0800", "localizer": "123", "localizerExpiration": "2026-12-28T15:00:00Z"}},
      "items": [{"index": 1, "id": "i-1", "name": "Pizza", "externalCode": "P12", "quantity": 2, "unit": "UN",
                 "unitPrice": 30, "price": 60, "optionsPrice": 10.5, "totalPrice": 70.5,
                 "options": [{"index": 1, "id": "o-1", "name": "Borda", "externalCode": "B3", "quantity": 1,
                              "unit": "UN", "unitPrice": 10.5, "addition": 10.5, "price": 10.5}]}],
      "benefits": [{"value": 5, "target": "CART", "sponsorshipValues": [{"name": "IFOOD", "value": 5}]}],
      "additionalFees": [{"type": "SMALL_ORDER_FEE", "value": 2, "description": "pedido mínimo"}],
      "total": {"subTotal": 70.5, "deliveryFee": 6, "benefits": 5, "additionalFees": 2, "orderAmount": 73.5},
      "payments": {"prepaid": 0, "pending": 73.5, "methods": [{"value": 73.5, "currency": "BRL", "type": "OFFLINE",
                   "method": "CASH", "cash": {"changeFor": 100}}]},
      "delivery": {"mode": "DEFAULT", "deliveredBy": "MERCHANT", "deliveryDateTime": "2026-12-28T12:40:00Z",
                   "deliveryAddress": {"streetName": "Rua A", "streetNumber": "10", "city": "Campinas", "state": "SP",
                                       "coordinates": {"latitude": -22.9, "longitude": -47}}},
      "dineIn": {"deliveryDateTime": "2026-12-28T12:40:00Z"}
    })");
}

TEST(OrderIFood, ReadWrittenAndReadAgain) {
    const Order o = Order::fromJson(pedido());
    EXPECT_EQ(o.codigoDisplay(), "7788");
    EXPECT_EQ(o.descricao(), "Ana");
    // The count is of item lines, not units: the single pizza line has quantity 2 and still gives
    // 1.
    EXPECT_EQ(o.qtdItens(), 1);
    EXPECT_FALSE(o.deliveryBoyOrder());
    ASSERT_TRUE(o.items && (*o.items)[0].options);
    EXPECT_DOUBLE_EQ(*(*o.items)[0].unitPrice, 30.0);
    EXPECT_DOUBLE_EQ(*o.delivery->deliveryAddress->coordinates->longitude, -47.0);
    EXPECT_DOUBLE_EQ(*o.payments->methods->front().cash->changeFor, 100.0);

    const Json escrito = o.toJson();
    // The written keys differ from those read. additionalFees and dineIn were in the input but are
    // not written, while preparationStartDateTime is written although the input lacks it.
    std::vector<std::string> chaves;
    for (auto it = escrito.begin(); it != escrito.end(); ++it) chaves.push_back(it.key());
    EXPECT_EQ(chaves, (std::vector<std::string>{"id", "displayId", "orderType", "salesChannel", "orderTiming", "isTest",
                                                "createdAt", "preparationStartDateTime", "extraInfo", "customer",
                                                "payments", "delivery", "merchant", "items", "total", "benefits"}));
    EXPECT_FALSE(escrito["customer"].contains("segmentation"));
    // The input has the integer 30; it is held as a double and therefore written as 30.0.
    EXPECT_EQ(escrito["items"][0]["unitPrice"].dump(), "30.0");

    // Kept in a failed-order record: back without the additional-fee list, its sum kept.
    const Order volta = Order::fromJson(Json::parse(escrito.dump()));
    EXPECT_FALSE(volta.additionalFees);
    EXPECT_DOUBLE_EQ(*volta.total->additionalFees, 2.0);
    // Writing the order a second time gives the same JSON, so what was dropped on the first pass
    // is all that is lost.
    EXPECT_EQ(volta.toJson(), escrito);

    const Json vazio = Order::fromJson(Json::object()).toJson();
    // An empty order still writes nine keys, all null. Absent groups such as the customer or the
    // items are left out instead.
    EXPECT_EQ(vazio.size(), 9u);
    for (auto it = vazio.begin(); it != vazio.end(); ++it) EXPECT_TRUE(it.value().is_null()) << it.key();
    // An empty list stays an empty list and is not confused with a missing one.
    EXPECT_EQ(Order::fromJson(Json::parse(R"({"items":[]})")).toJson()["items"], Json::array());
}

// One bad value anywhere refuses the order as a whole. Each case starts from a fresh copy and
// replaces a single value by its JSON pointer.
TEST(OrderIFood, AValueOfTheWrongTypeFailsTheWholeOrder) {
    // Nothing is converted: the text "10" is no amount, 0 is no boolean, and 3.0 is refused for a
    // whole number because the JSON library holds it as a float. dineIn is checked as well,
    // although it is not written back.
    const char *caminhos[][2] = {{"/items/0/quantity", "1.5"},      {"/total/subTotal", "\"10\""},
                                 {"/customer", "\"Ana\""},           {"/items/0", "\"x\""},
                                 {"/dineIn", "\"hoje\""},            {"/isTest", "0"},
                                 {"/payments/methods/0/cash", "[]"}, {"/customer/ordersCountOnMerchant", "3.0"}};
    for (const auto &c : caminhos) {
        Json j = pedido();
        j[Json::json_pointer(c[0])] = Json::parse(c[1]);
        EXPECT_THROW(Order::fromJson(j), AppException) << c[0] << " = " << c[1];
    }
    Json dineIn = pedido();
    // An object without fields is accepted, so it is the type of dineIn that matters and not its
    // content.
    dineIn["dineIn"] = Json::object();
    EXPECT_NO_THROW(Order::fromJson(dineIn));
}

// An order counts as courier-only when one of its items has the special name, in any letter case,
// and no externalCode. Other items beside it do not matter, while a code on that item makes it an
// ordinary product.
TEST(OrderIFood, CourierOnlyOrder) {
    struct Caso {
        const char *items;
        bool courier;
    };
    const Caso casos[] = {{R"([{"name":"SEM ITENS selecionados"}])", true},
                          {R"([{"name":"Pizza","externalCode":"P1"},{"name":"sem itens selecionados"}])", true},
                          {R"([{"name":"sem itens selecionados","externalCode":"P1"}])", false},
                          {R"([])", false},
                          {"null", false}};
    for (const Caso &c : casos) {
        Json j{{"items", Json::parse(c.items)}};
        EXPECT_EQ(Order::fromJson(j).deliveryBoyOrder(), c.courier) << c.items;
    }
    // A missing item list counts as zero lines and a missing customer as an empty description, so
    // neither accessor needs a check first.
    EXPECT_EQ(Order::fromJson(Json::object()).qtdItens(), 0);
    EXPECT_EQ(Order::fromJson(Json::object()).descricao(), "");
}

}  // namespace
