/*
 * Builds the JSON document of one pizza item from a subgroup, its products and two complements,
 * and reads such a document back. montarPizza turns products into sizes, composition rows into
 * flavours and complement options into crusts and edges, then flattens them into the products and
 * options lists. The parts refer to each other by id: item to product, product to groups, group to
 * options, option to its own product, and flavour to sizes. Those ids must therefore exist before
 * whatever refers to them is built. fromJson recovers only the identifying fields, and grupo then
 * finds a group by its type.
 */
#include "app/modules/integracoes/delivery/submodules/ifood/produto/pizza_ifood.h"

#include <QUuid>

using Json = nlohmann::ordered_json;

namespace {

QString novoUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }
Json texto(const std::optional<QString> &v) { return v ? Json(v->toStdString()) : Json(nullptr); }
// Gives nothing when the value is no object, the key is absent or what it holds is not a string (a
// number 12, a null), so a malformed field does not throw here.
std::optional<QString> lerTexto(const Json &j, const char *chave) {
    if (!j.is_object()) return std::nullopt;
    const auto it = j.find(chave);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}
Price preco(double v) {
    Price p;
    p.value = v;
    return p;
}

// The external code ties the option to its local row: letter "M" and local id "7" give "M7". The
// option and product ids are new at each call, so they do not identify the row from one build to
// the next.
OptionPizzaIFood opcaoDeComplemento(const ProdComplementoItemDto &i, const char *letra, const char *nomePadrao) {
    OptionPizzaIFood o;
    o.id = novoUuid();
    o.productId = novoUuid();
    o.price = preco(i.preco);
    o.externalCode = QString::fromLatin1(letra) + i.fields.id.value_or(QString());
    o.nome = i.descricao && !i.descricao->isEmpty() ? *i.descricao : QString::fromLatin1(nomePadrao);
    return o;
}

OptionGroupPizzaIFood montarGrupo(const std::optional<QString> &guardado, const char *nome, const char *codigo, int index,
                            TypeGroupPizzaIFood type, std::vector<OptionPizzaIFood> opcoes) {
    OptionGroupPizzaIFood g;
    // A usable stored id is kept, so the same group is addressed again; otherwise a new one is
    // made here and lives only in the returned group.
    g.id = idIFoodDefinido(guardado) ? *guardado : novoUuid();
    g.name = QString::fromUtf8(nome);
    g.externalCode = QString::fromLatin1(codigo);
    g.index = index;
    g.type = type;
    // The ids are collected before the move below, which leaves opcoes without its contents.
    for (const auto &o : opcoes) g.optionIds << o.id;
    g.options = std::move(opcoes);
    return g;
}

}  // namespace

QString typeGroupPizzaIFoodTexto(TypeGroupPizzaIFood t) {
    switch (t) {
    case TypeGroupPizzaIFood::size: return QStringLiteral("SIZE");
    case TypeGroupPizzaIFood::topping: return QStringLiteral("TOPPING");
    case TypeGroupPizzaIFood::crust: return QStringLiteral("CRUST");
    case TypeGroupPizzaIFood::edge: return QStringLiteral("EDGE");
    }
    return {};
}

// Only the incoming text is upper-cased, so "topping" and "TOPPING" both match; a text that names
// no type, the empty one included, gives nothing.
std::optional<TypeGroupPizzaIFood> typeGroupPizzaIFoodGetByValue(const QString &text) {
    for (auto t : {TypeGroupPizzaIFood::size, TypeGroupPizzaIFood::topping, TypeGroupPizzaIFood::crust, TypeGroupPizzaIFood::edge})
        if (typeGroupPizzaIFoodTexto(t) == text.toUpper()) return t;
    return std::nullopt;
}

Json ContextModifierIFood::toJson() const {
    Json j;
    j["parentOptionId"] = parentOptionId.toStdString();
    j["catalogContext"] = "DEFAULT";
    j["status"] = status.toStdString();
    j["externalCode"] = nullptr;
    // Without a price the key is left out, while externalCode is sent as an explicit null.
    if (price) j["price"] = price->toJson();
    return j;
}

Json OptionPizzaIFood::toJson() const {
    Json j;
    j["id"] = id.toStdString();
    j["status"] = status.toStdString();
    j["productId"] = productId.toStdString();
    if (price) j["price"] = price->toJson();
    j["fractions"] = fractions ? Json(*fractions) : Json(nullptr);
    j["externalCode"] = externalCode.toStdString();
    j["index"] = nullptr;
    if (contextModifiers) {
        Json l = Json::array();
        for (const auto &c : *contextModifiers) l.push_back(c.toJson());
        j["contextModifiers"] = l;
    }
    return j;
}

// Only the ids of the options are written here; the options themselves go out in the pizza's flat
// options list.
Json OptionGroupPizzaIFood::toJson() const {
    Json j;
    j["id"] = id.toStdString();
    j["name"] = name.toStdString();
    j["externalCode"] = externalCode.toStdString();
    j["status"] = status.toStdString();
    j["index"] = index;
    j["optionGroupType"] = type ? typeGroupPizzaIFoodTexto(*type).toStdString() : std::string();
    Json ids = Json::array();
    for (const auto &id : optionIds) ids.push_back(id.toStdString());
    j["optionIds"] = ids;
    return j;
}

ItemPizzaIFood ItemPizzaIFood::montarItem(const ProdSubgrupoDto &s) {
    ItemPizzaIFood i;
    // No uuid is made up for the item, unlike the product id below: without a usable stored id the
    // field keeps its default.
    if (idIFoodDefinido(s.idItemPizzaIFood)) i.id = s.idItemPizzaIFood;
    i.externalCode = QStringLiteral("C") + s.fields.id.value_or(QString());
    i.productId = idIFoodDefinido(s.idItemProductPizzaIFood) ? *s.idItemProductPizzaIFood : novoUuid();
    i.categoryId = s.idProdSubgrupoIFood;
    i.nome = s.descricao && !s.descricao->isEmpty() ? *s.descricao : QStringLiteral("Pizza");
    return i;
}

Json ItemPizzaIFood::toJson() const {
    Json j;
    j["id"] = texto(id);
    j["type"] = "PIZZA";
    j["status"] = "AVAILABLE";
    j["externalCode"] = externalCode.toStdString();
    j["index"] = 0;
    j["productId"] = productId.toStdString();
    j["categoryId"] = texto(categoryId);
    return j;
}

Json ProductPizzaIFood::toJson() const {
    Json j;
    j["id"] = id.toStdString();
    j["externalCode"] = externalCode.toStdString();
    j["name"] = name.toStdString();
    j["serving"] = "NOT_APPLICABLE";
    j["description"] = texto(description);
    j["additionalInformation"] = texto(additionalInformation);
    j["imagePath"] = nullptr;
    // Set but empty gives an empty list, unset gives null. Each group listed asks for exactly one
    // choice (min 1, max 1).
    if (optionGroups) {
        Json l = Json::array();
        for (const auto &g : *optionGroups) l.push_back({{"id", g.toStdString()}, {"min", 1}, {"max", 1}});
        j["optionGroups"] = l;
    } else {
        j["optionGroups"] = nullptr;
    }
    return j;
}

// The sizes are built first because each flavour refers to their option ids. The order of the
// steps after them matters too: the groups take the finished option lists, and the products take
// the group ids.
PizzaIFood PizzaIFood::montarPizza(const ProdComplementoDto &borda, const ProdComplementoDto &massa,
                                   const std::vector<ProdutoDto> &produtos, const ProdSubgrupoDto &subgrupo) {
    PizzaIFood p;
    p.item = ItemPizzaIFood::montarItem(subgrupo);

    std::vector<OptionPizzaIFood> tamanhos;
    for (const ProdutoDto &produto : produtos) {
        OptionPizzaIFood o;
        o.id = novoUuid();
        o.productId = novoUuid();
        o.price = preco(0.0);
        // The fractions run from 1 to the flavour limit: a limit of 3 gives 1, 2, 3. A product
        // without multissabor, or with a limit that is unset, zero or negative, gives just 1.
        const int limite = produto.multissabor && produto.multissabor->limiteSabores.value_or(0) > 0
                               ? *produto.multissabor->limiteSabores
                               : 1;
        std::vector<int> f;
        for (int i = 1; i <= limite; ++i) f.push_back(i);
        o.fractions = f;
        o.externalCode = QStringLiteral("T") + produto.fields.id.value_or(QString());
        o.nome = produto.descricao;
        tamanhos.push_back(std::move(o));
    }

    std::vector<OptionPizzaIFood> sabores;
    for (const ProdutoDto &produto : produtos) {
        if (!produto.multissabor) continue;
        // Must be composed exactly as the size's externalCode above, since the two are compared
        // below to find the flavour's own size.
        const QString tamanhoProprio = QStringLiteral("T") + produto.fields.id.value_or(QString());
        for (const ProdComposicaoItemDto &row : produto.multissabor->produtosComposicao) {
            OptionPizzaIFood o;
            o.id = novoUuid();
            o.productId = novoUuid();
            o.externalCode = QStringLiteral("S") + row.fields.id.value_or(QString());
            o.nome = row.produtoItem ? row.produtoItem->descricao : QString();
            o.descricao = row.produtoItem ? row.produtoItem->descricaoDetalhada.value_or(QString()) : QString();
            std::vector<ContextModifierIFood> mods;
            // A flavour row belongs to one product but gets a modifier for every size. With
            // products 4 and 9, a row of product 4 is AVAILABLE under T4 and UNAVAILABLE under T9.
            // The price is the flavour's own under both, or 0 when the row carries no product; the
            // size option itself costs 0.
            for (const auto &t : tamanhos) {
                ContextModifierIFood c;
                c.parentOptionId = t.id;
                c.status = t.externalCode == tamanhoProprio ? QStringLiteral("AVAILABLE") : QStringLiteral("UNAVAILABLE");
                c.price = preco(row.produtoItem ? row.produtoItem->precoIFood() : 0.0);
                mods.push_back(c);
            }
            o.contextModifiers = std::move(mods);
            sabores.push_back(std::move(o));
        }
    }
    std::vector<OptionPizzaIFood> massas, bordas;
    for (const auto &i : massa.itens) massas.push_back(opcaoDeComplemento(i, "M", "Massa"));
    for (const auto &i : borda.itens) bordas.push_back(opcaoDeComplemento(i, "B", "Borda"));

    // The number given to each group is its index, which is not its position in this list:
    // flavours come second here with index 2, and sizes and crusts both have 0.
    p.optionGroups = {
        montarGrupo(subgrupo.idGrupoOpcoesTamanhosPizzaIFood, "Tamanhos", "TAMANHOS", 0, TypeGroupPizzaIFood::size, tamanhos),
        montarGrupo(subgrupo.idGrupoOpcoesSaboresPizzaIFood, "Sabores", "SABORES", 2, TypeGroupPizzaIFood::topping, sabores),
        montarGrupo(subgrupo.idGrupoOpcoesMassasPizzaIFood, "Massas", "MASSAS", 0, TypeGroupPizzaIFood::crust, massas),
        montarGrupo(subgrupo.idGrupoOpcoesBordasPizzaIFood, "Bordas", "BORDAS", 1, TypeGroupPizzaIFood::edge, bordas),
    };

    ProductPizzaIFood principal;
    // The item points to this product by the same id, and only this product receives the option
    // groups.
    principal.id = p.item.productId;
    principal.externalCode = p.item.externalCode;
    principal.name = p.item.nome;
    // A set but empty text, so the JSON carries "" and not null.
    principal.description = QString();
    principal.additionalInformation = QString();
    QStringList ids;
    for (const auto &g : p.optionGroups) ids << g.id;
    principal.optionGroups = ids;
    p.products.push_back(principal);
    // Each option goes into the flat list and brings a product with the id it refers to. Two
    // sizes, three flavours, one crust and one edge give 7 options and, with the main one, 8
    // products.
    for (const auto &g : p.optionGroups)
        for (const auto &o : g.options) {
            p.options.push_back(o);
            ProductPizzaIFood d;
            d.id = o.productId;
            d.externalCode = o.externalCode;
            d.name = o.nome;
            d.description = o.descricao;
            p.products.push_back(d);
        }
    return p;
}

Json PizzaIFood::toJson() const {
    Json j;
    j["item"] = item.toJson();
    Json l = Json::array();
    for (const auto &p : products) l.push_back(p.toJson());
    j["products"] = l;
    l = Json::array();
    for (const auto &g : optionGroups) l.push_back(g.toJson());
    j["optionGroups"] = l;
    l = Json::array();
    for (const auto &o : options) l.push_back(o.toJson());
    j["options"] = l;
    return j;
}

// Reads ids, external codes and the groups' names, types and option ids; products, prices and
// statuses are not read, so the result serves for lookups and is no full copy to send back.
// Anything but an object gives an empty pizza.
PizzaIFood PizzaIFood::fromJson(const Json &j) {
    PizzaIFood p;
    if (!j.is_object()) return p;
    const Json item = j.value("item", Json::object());
    p.item.id = lerTexto(item, "id");
    p.item.externalCode = lerTexto(item, "externalCode").value_or(QString());
    p.item.productId = lerTexto(item, "productId").value_or(QString());
    p.item.categoryId = lerTexto(item, "categoryId");
    const Json grupos = j.value("optionGroups", Json::array());
    if (grupos.is_array())
        for (const Json &g : grupos) {
            OptionGroupPizzaIFood og;
            og.id = lerTexto(g, "id").value_or(QString());
            og.name = lerTexto(g, "name").value_or(QString());
            og.externalCode = lerTexto(g, "externalCode").value_or(QString());
            og.type = typeGroupPizzaIFoodGetByValue(lerTexto(g, "optionGroupType").value_or(QString()));
            // The object check comes first because value() throws on any other JSON type.
            const Json ids = g.is_object() ? g.value("optionIds", Json::array()) : Json::array();
            if (ids.is_array())
                for (const Json &id : ids)
                    if (id.is_string()) og.optionIds << QString::fromStdString(id.get<std::string>());
            p.optionGroups.push_back(std::move(og));
        }
    const Json opcoes = j.value("options", Json::array());
    if (opcoes.is_array())
        for (const Json &o : opcoes) {
            OptionPizzaIFood op;
            op.id = lerTexto(o, "id").value_or(QString());
            op.productId = lerTexto(o, "productId").value_or(QString());
            op.externalCode = lerTexto(o, "externalCode").value_or(QString());
            p.options.push_back(std::move(op));
        }
    return p;
}

// Gives the first group of the type, or null. The pointer leads into optionGroups, so it holds
// only while this pizza lives and that list is unchanged. A group read with an unknown type has
// none set and is never found.
const OptionGroupPizzaIFood *PizzaIFood::grupo(TypeGroupPizzaIFood type) const {
    for (const auto &g : optionGroups)
        if (g.type == type) return &g;
    return nullptr;
}
