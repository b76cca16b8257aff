#pragma once

// The records of iFood's merchant API: the account's stores, one store's
// details and the state of its operations. Every key may be absent; a value
// of another JSON type fails the reading.

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace merchant_ifood {
using Json = nlohmann::ordered_json;
using Texto = std::optional<QString>;
}  // namespace merchant_ifood

struct MerchantIFood {
    merchant_ifood::Texto id, name, corporateName;
    static MerchantIFood fromJson(const merchant_ifood::Json &j);
    merchant_ifood::Json toJson() const;
};

struct MerchantIFoodDetailAddress {
    merchant_ifood::Texto country, state, city, district, street, number, postalCode;
    std::optional<double> latitude, longitude;
    static MerchantIFoodDetailAddress fromJson(const merchant_ifood::Json &j);
    merchant_ifood::Json toJson() const;
};

struct MerchantIFoodDetailOperationSaleChannel {
    merchant_ifood::Texto name;
    std::optional<bool> enabled;
    static MerchantIFoodDetailOperationSaleChannel fromJson(const merchant_ifood::Json &j);
    merchant_ifood::Json toJson() const;
};

struct MerchantIFoodDetailOperation {
    merchant_ifood::Texto name;
    std::vector<MerchantIFoodDetailOperationSaleChannel> salesChannels;  // empty when the key is missing
    static MerchantIFoodDetailOperation fromJson(const merchant_ifood::Json &j);
    merchant_ifood::Json toJson() const;
};

struct MerchantIFoodDetail {
    merchant_ifood::Texto id, name, corporateName;
    std::optional<int64_t> averageTicket;
    std::optional<bool> exclusive;
    merchant_ifood::Texto type, status, createdAt, test;
    std::optional<MerchantIFoodDetailAddress> address;
    std::optional<std::vector<MerchantIFoodDetailOperation>> operations;
    static MerchantIFoodDetail fromJson(const merchant_ifood::Json &j);
    merchant_ifood::Json toJson() const;
};

struct MerchantIFoodStatusMessage {
    merchant_ifood::Texto title, subtitle, description;
    std::optional<int64_t> priority;
    static MerchantIFoodStatusMessage fromJson(const merchant_ifood::Json &j);
    merchant_ifood::Json toJson() const;
};

struct MerchantIFoodStatusReopenable {
    merchant_ifood::Texto identifier, type;
    std::optional<bool> reopenable;
    static MerchantIFoodStatusReopenable fromJson(const merchant_ifood::Json &j);
    merchant_ifood::Json toJson() const;
};

struct MerchantIFoodStatusValidation {
    merchant_ifood::Texto id, code, state;
    std::optional<MerchantIFoodStatusMessage> message;
    // An active unavailability that keeps the store closed (code and state in any case).
    bool fechadaPorIndisponibilidade() const;
    static MerchantIFoodStatusValidation fromJson(const merchant_ifood::Json &j);
    merchant_ifood::Json toJson() const;
};

struct MerchantIFoodStatus {
    merchant_ifood::Texto operation, salesChannel;
    std::optional<bool> available;
    merchant_ifood::Texto state;
    std::optional<MerchantIFoodStatusReopenable> reopenable;
    std::optional<std::vector<MerchantIFoodStatusValidation>> validations;
    std::optional<MerchantIFoodStatusMessage> message;
    static MerchantIFoodStatus fromJson(const merchant_ifood::Json &j);
    merchant_ifood::Json toJson() const;
};
