#pragma once

// An iFood order as read from the order details and as kept in a failed-order
// record, one plain record per object of iFood's document, with iFood's key
// names. Reading fails as a whole on a value of the wrong type. These Total,
// Card and Options are not the fiscal records nor the HTTP client's options.

#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/dtos/i_integracoes_pedido.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace ifood {

using Json = nlohmann::ordered_json;
using Texto = std::optional<QString>;
using Decimal = std::optional<double>;
using Inteiro = std::optional<int64_t>;

struct Merchant {
    Texto id, name;
    static Merchant fromJson(const Json &j);
    Json toJson() const;
};

struct Phone {
    Texto number, localizer, localizerExpiration;
    static Phone fromJson(const Json &j);
    Json toJson() const;
};

struct Customer {
    Texto id, name, documentNumber;
    Inteiro ordersCountOnMerchant;
    std::optional<Phone> phone;
    Texto segmentation;
    static Customer fromJson(const Json &j);
    Json toJson() const;
};

struct Options {
    Inteiro index;
    Texto id, name, externalCode;
    Inteiro quantity;
    Texto unit;
    Decimal unitPrice, addition, price;
    static Options fromJson(const Json &j);
    Json toJson() const;
};

struct Items {
    Inteiro index;
    Texto id, name, externalCode, ean;
    Inteiro quantity;
    Texto unit;
    Decimal unitPrice, price, optionsPrice, totalPrice;
    Texto observations, imageUrl;
    std::optional<std::vector<Options>> options;
    static Items fromJson(const Json &j);
    Json toJson() const;
};

struct SponsorshipValues {
    Texto name;
    Decimal value;
    static SponsorshipValues fromJson(const Json &j);
    Json toJson() const;
};

struct Benefits {
    Decimal value;
    Texto target, targetId;
    std::optional<std::vector<SponsorshipValues>> sponsorshipValues;
    static Benefits fromJson(const Json &j);
    Json toJson() const;
};

struct AdditionalFees {
    Texto type;
    Decimal value;
    Texto description;
    static AdditionalFees fromJson(const Json &j);
    Json toJson() const;
};

struct Total {
    Decimal subTotal, deliveryFee, benefits, additionalFees, orderAmount;
    static Total fromJson(const Json &j);
    Json toJson() const;
};

struct Wallet {
    Texto name;
};
struct Card {
    Texto brand;
};
struct Cash {
    Decimal changeFor;
};

struct Methods {
    Decimal value;
    Texto currency, type, method;
    std::optional<Wallet> wallet;
    std::optional<Card> card;
    std::optional<Cash> cash;
    static Methods fromJson(const Json &j);
    Json toJson() const;
};

struct Payments {
    Decimal prepaid, pending;
    std::optional<std::vector<Methods>> methods;
    static Payments fromJson(const Json &j);
    Json toJson() const;
};

struct Coordinates {
    Decimal latitude, longitude;
    static Coordinates fromJson(const Json &j);
    Json toJson() const;
};

struct DeliveryAddress {
    Texto streetName, streetNumber, formattedAddress, neighborhood, complement, reference, postalCode, city, state,
        country;
    std::optional<Coordinates> coordinates;
    static DeliveryAddress fromJson(const Json &j);
    Json toJson() const;
};

struct Delivery {
    Texto mode, deliveredBy, deliveryDateTime, observations;
    std::optional<DeliveryAddress> deliveryAddress;
    static Delivery fromJson(const Json &j);
    Json toJson() const;
};

struct Schedule {
    Texto deliveryDateTimeStart, deliveryDateTimeEnd;
    static Schedule fromJson(const Json &j);
    Json toJson() const;
};

struct Takeout {
    Texto mode, takeoutDateTime, observations;
    static Takeout fromJson(const Json &j);
    Json toJson() const;
};

struct Indoor {
    Texto mode, table, deliveryDateTime, observations;
    static Indoor fromJson(const Json &j);
    Json toJson() const;
};

}  // namespace ifood

struct Order : IIntegracoesPedido {
    ifood::Texto id, displayId, orderType, orderTiming, salesChannel, createdAt, preparationStartDateTime;
    std::optional<bool> isTest;
    ifood::Texto extraInfo;
    std::optional<ifood::Merchant> merchant;
    std::optional<ifood::Customer> customer;
    std::optional<std::vector<ifood::Items>> items;
    std::optional<std::vector<ifood::Benefits>> benefits;
    std::optional<std::vector<ifood::AdditionalFees>> additionalFees;
    std::optional<ifood::Total> total;
    std::optional<ifood::Payments> payments;
    std::optional<ifood::Delivery> delivery;
    std::optional<ifood::Takeout> takeout;
    std::optional<ifood::Indoor> indoor;
    std::optional<ifood::Schedule> schedule;

    // AppException for a value of the wrong type anywhere in the tree.
    static Order fromJson(const nlohmann::ordered_json &json);
    // The additional-fee list is not written (the totals keep their sum).
    nlohmann::ordered_json toJson() const override;

    // An order that only asks for a courier: an item "sem itens selecionados"
    // (any letter case) without a code of the shop.
    bool deliveryBoyOrder() const;
    QString descricao() const override;
    int qtdItens() const override;
    QString codigoDisplay() const override { return displayId.value_or(QString()); }
    QString dataHoraCriadoTexto() const override { return createdAt.value_or(QString()); }
};
