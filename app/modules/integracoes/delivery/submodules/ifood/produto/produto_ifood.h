#pragma once

// Wire records of iFood's catalog shared by products, items and options.
#include "app/modules/produto/dtos/produto_dto.h"

#include <nlohmann/json.hpp>

#include <optional>

// An amount sent to iFood.
struct Price {
    std::optional<double> value;
    nlohmann::ordered_json toJson() const;
};

// Availability of a product or an item: the whole day, every day.
struct Shifts {
    nlohmann::ordered_json toJson() const;
};

// One iFood product: a local product, or a complement option standing as one.
struct ProdutoIFood {
    std::optional<QString> id;
    QString name;
    std::optional<QString> description;
    QString externalCode;
    std::optional<QString> image;
    Price price;

    static ProdutoIFood fromProdutoDto(const ProdutoDto &produto, const std::optional<QByteArray> &foto = std::nullopt,
                                       bool complementoItem = false);
    nlohmann::ordered_json toJson() const;
};

// Whether an iFood id is set: blank counts as absent.
inline bool idIFoodDefinido(const std::optional<QString> &id) { return id && !id->trimmed().isEmpty(); }

// The "id" text of an iFood reply object, when there is one.
std::optional<QString> idDaRespostaIFood(const nlohmann::ordered_json &reply);
// The same, refusing a reply without one: iFood created something we could
// not keep track of.
QString idCriadoNoIFood(const nlohmann::ordered_json &reply);
// The "id" of every element of a reply array, in reply order.
QStringList idsDaListaIFood(const nlohmann::ordered_json &reply);
