#pragma once

// iFood's pizza template for one subgroup: one item with its product, and
// four option groups (sizes, flavours, crusts, edges) with their options.
#include "app/modules/integracoes/delivery/submodules/ifood/produto/produto_ifood.h"

#include <vector>

enum class TypeGroupPizzaIFood { size, topping, crust, edge };
QString typeGroupPizzaIFoodTexto(TypeGroupPizzaIFood type);
// The first type whose text equals the given one upper-cased.
std::optional<TypeGroupPizzaIFood> typeGroupPizzaIFoodGetByValue(const QString &text);

struct ContextModifierIFood {
    QString parentOptionId;
    QString status;
    std::optional<Price> price;
    nlohmann::ordered_json toJson() const;
};

// A size, flavour, crust or edge option, with the product that describes it.
struct OptionPizzaIFood {
    QString id;
    QString status = QStringLiteral("AVAILABLE");
    QString productId;
    std::optional<Price> price;
    std::optional<std::vector<int>> fractions;
    QString externalCode;
    std::optional<std::vector<ContextModifierIFood>> contextModifiers;
    // Its product.
    QString nome;
    std::optional<QString> descricao;

    nlohmann::ordered_json toJson() const;
};

struct OptionGroupPizzaIFood {
    QString id;
    QString name;
    QString externalCode;
    QString status = QStringLiteral("AVAILABLE");
    int index = 0;
    std::optional<TypeGroupPizzaIFood> type;
    std::vector<OptionPizzaIFood> options;
    QStringList optionIds;
    nlohmann::ordered_json toJson() const;
};

struct ItemPizzaIFood {
    std::optional<QString> id;
    QString externalCode;
    QString productId;
    std::optional<QString> categoryId;
    QString nome;
    static ItemPizzaIFood montarItem(const ProdSubgrupoDto &subgrupo);
    nlohmann::ordered_json toJson() const;
};

struct ProductPizzaIFood {
    QString id;
    QString externalCode;
    QString name;
    std::optional<QString> description;
    std::optional<QString> additionalInformation;
    std::optional<QStringList> optionGroups;
    nlohmann::ordered_json toJson() const;
};

struct PizzaIFood {
    ItemPizzaIFood item;
    std::vector<ProductPizzaIFood> products;
    std::vector<OptionGroupPizzaIFood> optionGroups;
    std::vector<OptionPizzaIFood> options;  // in a reply: every option of every group

    static PizzaIFood montarPizza(const ProdComplementoDto &borda, const ProdComplementoDto &massa,
                                  const std::vector<ProdutoDto> &produtos, const ProdSubgrupoDto &subgrupo);
    // The reply of the PUT: ids of the item, the groups and the options.
    static PizzaIFood fromJson(const nlohmann::ordered_json &json);
    nlohmann::ordered_json toJson() const;
    const OptionGroupPizzaIFood *grupo(TypeGroupPizzaIFood type) const;
};

// A pizza on iFood as read back: its category and its product.
struct ProductCategoryItemIFoodContract {
    std::optional<QString> categoryId;
    std::optional<QString> productId;
};
