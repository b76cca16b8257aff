/*
 * Serves the catalog routes from plain maps and sets that a test can fill beforehand and inspect
 * afterwards. The routes are registered while the ifood member is being built, on the server that
 * member owns, and their handlers are wrapped by rota, which locks, checks the bearer and logs the
 * call before the state is touched. Handlers run on the server's side while the test runs on its
 * own, so a test reads or changes the state through com once requests may be arriving. The tokens
 * come from IFoodFalso: without an accepted one, these routes answer 401.
 */
#pragma once

// iFood's catalog v2 API on the fake iFood server: catalog version and
// upgrade, catalogs with their contexts, categories of a catalog, products
// listed by pages, category items, option groups, their links with products
// and their options. State lives in the fake; tests read it back.
#include "tests/support/ifood_falso.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class IFoodCatalogoFalso {
    // Held for the whole of a route wrapped by rota, and by com and limparChamadas. It is not
    // recursive, so code that already holds it must not call either of those two.
    std::mutex mutex;
    int sequencia = 0;
    // Kept as a member because the initialiser of ifood calls it; it has to be declared before
    // ifood to be ready by then.
    std::function<void(FakeHttpServer &)> maisRotas_;

public:
    // `maisRotas` adds routes of another part of the API.
    explicit IFoodCatalogoFalso(std::function<void(FakeHttpServer &)> maisRotas = {}) : maisRotas_(std::move(maisRotas)) {}

    using Json = nlohmann::ordered_json;
    // The id is what the category routes look for in their path; context is passed on as a JSON
    // array in the catalog list.
    struct Catalogo {
        std::string id;
        std::vector<std::string> context;
    };

    // Sent as plain text, not JSON. An upgrade sets it to "v2", so a test that wants to see a
    // change starts from another value.
    std::string versao = "v2";
    // Every upgrade leaves the version as it was.
    bool versaoNuncaAtualiza = false;
    // The product listing keeps its count whatever is deleted.
    bool contagemNuncaCai = false;
    // The order matters to the pizza route: a category it creates goes into the first catalog.
    // Emptying the list makes the category routes under a catalog answer 404.
    std::vector<Catalogo> catalogos{{"cat-default", {"DEFAULT"}}, {"cat-salao", {"INDOOR"}}};
    std::map<std::string, Json> categorias;  // id -> body, of catalog catalogos' ids
    // Category id -> catalog id. A category placed straight into categorias needs an entry here
    // too, or the listings of the catalogs above leave it out. Deleting a category leaves its
    // entry, which has no effect on the listings, as they walk categorias.
    std::map<std::string, std::string> catalogoDaCategoria;
    std::map<std::string, Json> produtos;
    std::set<std::pair<std::string, std::string>> itens;  // category, product
    std::map<std::string, Json> gruposOpcoes;
    std::set<std::pair<std::string, std::string>> vinculos;  // option group, product
    std::map<std::pair<std::string, std::string>, Json> opcoes;
    std::map<std::string, Json> pizzas;  // item id -> the body as stored (ids filled)
    int upgrades = 0;
    // A call refused for its bearer is not added, since rota returns before logging; one answered
    // with 404 or 409 by its own route is.
    std::vector<std::string> chamadas;  // "METHOD path" in arrival order

    std::vector<RecordedRequest> pedidos() { return ifood.servidor().requests(); }
    void limparChamadas() {
        std::lock_guard lock(mutex);
        chamadas.clear();
    }
    // Runs f with the state held still and returns its result by value, so what comes back can be
    // examined after the lock is released. f must not wait for a request to this fake: the handler
    // would wait for the same lock and neither would go on.
    template <class F>
    auto com(F &&f) {
        std::lock_guard lock(mutex);
        return f();
    }

    // Last: its server (and the routes on this object) stops first.
    IFoodFalso ifood{[this](FakeHttpServer &s) {
        // Runs inside the construction of ifood, before its server starts. Registering only stores
        // handlers that capture this; they use ifood later, when requests come. The catalog's
        // routes go in before the extra ones, so they win where two patterns of one method match
        // the same path.
        rotas(s);
        if (maisRotas_) maisRotas_(s);
    }};

private:
    // One counter serves the different kinds of id, so a number is not repeated between them: a
    // category and then a product created on a fresh fake get "categoria-1" and "produto-2". Call
    // it with the lock held.
    std::string novoId(const char *tipo) { return std::string(tipo) + "-" + std::to_string(++sequencia); }
    bool catalogoExiste(const std::string &id) {
        for (const auto &c : catalogos)
            if (c.id == id) return true;
        return false;
    }
    // Malformed JSON gives a discarded value here instead of a parse exception; is_object is false
    // for it.
    static Json corpo(const httplib::Request &req) { return Json::parse(req.body, nullptr, false); }

    // Runs a route under the fake's lock after the bearer check.
    template <class F>
    FakeHttpServer::Handler rota(const char *metodo, F f) {
        // The handler outlives this call, so it keeps its own copy of f but only the pointer
        // metodo, which must stay valid: the routes pass string literals. The lock is taken first
        // because the refusal, the log and the route's work have to be one step for a test reading
        // through com.
        return [this, metodo, f](const httplib::Request &req, httplib::Response &res) {
            std::lock_guard lock(mutex);
            if (!ifood.autorizado(req, res)) return;
            chamadas.push_back(std::string(metodo) + " " + req.path);
            f(req, res);
        };
    }

    void rotas(FakeHttpServer &s) {
        // The patterns must match the whole path, and the dot is escaped because they are regular
        // expressions. The merchant is group 1 and is not checked, so a route's own ids start at
        // group 2: in /catalog/v2.0/merchants/m1/catalogs/cat-default/categories, matches[1] is
        // "m1" and matches[2] is "cat-default".
        const std::string m = "/catalog/v2\\.0/merchants/([^/]+)";
        s.Get(m + "/catalog/version", rota("GET", [this](const httplib::Request &, httplib::Response &res) {
                  res.status = 200;
                  res.set_content(versao, "text/plain");
              }));
        s.Post(m + "/version/upgrade", rota("POST", [this](const httplib::Request &req, httplib::Response &res) {
                   // Without cleanMigration=true the upgrade is refused and neither counted nor
                   // applied.
                   if (req.get_param_value("cleanMigration") != "true") return IFoodFalso::erro(res, 400, "BadRequest", "cleanMigration");
                   // Counted even when versaoNuncaAtualiza holds the version back, so a test can
                   // tell an upgrade that had no effect from one that was not asked for.
                   ++upgrades;
                   if (!versaoNuncaAtualiza) versao = "v2";
                   res.status = 202;
               }));
        s.Get(m + "/catalogs", rota("GET", [this](const httplib::Request &, httplib::Response &res) {
                  Json out = Json::array();
                  for (const auto &c : catalogos)
                      out.push_back({{"catalogId", c.id}, {"context", c.context}, {"status", "AVAILABLE"},
                                     {"modifiedAt", "2026-12-01T10:00:00Z"}});
                  IFoodFalso::json(res, 200, out);
              }));
        s.Get(m + "/catalogs/([^/]+)/categories", rota("GET", [this](const httplib::Request &req, httplib::Response &res) {
                  if (!catalogoExiste(req.matches[2])) return IFoodFalso::erro(res, 404, "NotFound", "catalog not found");
                  Json out = Json::array();
                  for (const auto &[id, c] : categorias)
                      if (catalogoDaCategoria[id] == req.matches[2].str()) out.push_back(c);
                  IFoodFalso::json(res, 200, out);
              }));
        s.Post(m + "/catalogs/([^/]+)/categories", rota("POST", [this](const httplib::Request &req, httplib::Response &res) {
                   if (!catalogoExiste(req.matches[2])) return IFoodFalso::erro(res, 404, "NotFound", "catalog not found");
                   Json c = corpo(req);
                   // A name is taken only within its own catalog; the same name in another one is
                   // accepted. The check comes before novoId, so a refused creation uses up no
                   // number.
                   for (const auto &[id, outra] : categorias)
                       if (catalogoDaCategoria[id] == req.matches[2].str() && outra["name"] == c["name"]) return IFoodFalso::erro(res, 409, "conflict", "category already exists");
                   const std::string id = novoId("categoria");
                   c["id"] = id;
                   categorias[id] = c;
                   catalogoDaCategoria[id] = req.matches[2];
                   IFoodFalso::json(res, 201, c);
               }));
        s.Patch(m + "/catalogs/([^/]+)/categories/([^/]+)", rota("PATCH", [this](const httplib::Request &req, httplib::Response &res) {
                    if (!catalogoExiste(req.matches[2])) return IFoodFalso::erro(res, 404, "NotFound", "catalog not found");
                    auto it = categorias.find(req.matches[3]);
                    if (it == categorias.end()) return IFoodFalso::erro(res, 404, "NotFound", "category not found");
                    // The stored body is replaced, not merged: a field missing from the request is
                    // gone afterwards. Only the id is put back, from the path, whatever the body
                    // says.
                    Json c = corpo(req);
                    c["id"] = it->first;
                    it->second = c;
                    IFoodFalso::json(res, 200, c);
                }));
        // Shared by the two delete routes, which call it with the lock already held by rota. They
        // capture it by value, as the handlers outlive this method.
        auto apagarCategoria = [this](const std::string &id, httplib::Response &res) {
            if (!categorias.erase(id)) return IFoodFalso::erro(res, 404, "NotFound", "category not found");
            // The category's items go with it, while the products stay: deleting "categoria-1"
            // drops the pair (categoria-1, produto-2) but leaves produto-2 in produtos.
            std::erase_if(itens, [&](const auto &i) { return i.first == id; });
            res.status = 202;
        };
        s.Delete(m + "/catalogs/([^/]+)/categories/([^/]+)",
                 rota("DELETE", [this, apagarCategoria](const httplib::Request &req, httplib::Response &res) {
                     if (!catalogoExiste(req.matches[2])) return IFoodFalso::erro(res, 404, "NotFound", "catalog not found");
                     apagarCategoria(req.matches[3], res);
                 }));
        // This form of the path names no catalog, so there is none to check and the category is
        // group 2 rather than 3.
        s.Delete(m + "/categories/([^/]+)", rota("DELETE", [apagarCategoria](const httplib::Request &req, httplib::Response &res) {
                     apagarCategoria(req.matches[2], res);
                 }));
        // Group 2 is the category and group 3 the product, the same order as the pairs in itens.
        const std::string item = m + "/categories/([^/]+)/products/([^/]+)";
        s.Post(item, rota("POST", [this](const httplib::Request &req, httplib::Response &res) {
                   if (!categorias.count(req.matches[2]) || !produtos.count(req.matches[3]))
                       return IFoodFalso::erro(res, 404, "NotFound", "category or product not found");
                   // Being a set, itens takes a repeated association without a second entry, and
                   // the answer is 201 again.
                   itens.insert({req.matches[2], req.matches[3]});
                   res.status = 201;
               }));
        // Only checks that the item exists; the body sent is not stored in the fake's state.
        s.Patch(item, rota("PATCH", [this](const httplib::Request &req, httplib::Response &res) {
                    if (!itens.count({req.matches[2], req.matches[3]})) return IFoodFalso::erro(res, 404, "NotFound", "item not found");
                    res.status = 200;
                }));
        s.Delete(item, rota("DELETE", [this](const httplib::Request &req, httplib::Response &res) {
                     if (!itens.erase({req.matches[2], req.matches[3]})) return IFoodFalso::erro(res, 404, "NotFound", "item not found");
                     res.status = 202;
                 }));
        // The pizza template: new ids for an absent item and category, the
        // rest echoed; the category gets the pizza's item.
        s.Put(m + "/items", rota("PUT", [this](const httplib::Request &req, httplib::Response &res) {
                  Json p = corpo(req);
                  // Indexing a missing key of a mutable JSON object adds it as null, so an absent
                  // "item" fails this test just like a null one. The same holds for the two ids
                  // below: missing and null both count as absent.
                  if (!p.is_object() || !p["item"].is_object()) return IFoodFalso::erro(res, 400, "BadRequest", "item");
                  Json &item = p["item"];
                  if (item["id"].is_null()) item["id"] = novoId("pizza");
                  if (item["categoryId"].is_null()) {
                      const std::string cat = novoId("categoria");
                      categorias[cat] = {{"id", cat}, {"name", "Pizza"}, {"template", "PIZZA"}};
                      // With no catalogs the category is kept under an empty catalog id.
                      catalogoDaCategoria[cat] = catalogos.empty() ? "" : catalogos.front().id;
                      item["categoryId"] = cat;
                  }
                  itens.insert({item["categoryId"].get<std::string>(), item["productId"].get<std::string>()});
                  // The array is rewritten with this one item: after two pizzas are put in the
                  // same category its body shows only the second, while itens keeps both pairs if
                  // their products differ.
                  categorias[item["categoryId"]]["items"] = Json::array({{{"id", item["id"]}, {"productId", item["productId"]}}});
                  // Stored after the ids are filled in, so the copy here equals the one answered.
                  // Sending the same item id again overwrites it.
                  pizzas[item["id"]] = p;
                  IFoodFalso::json(res, 200, p);
              }));
        s.Get(m + "/products", rota("GET", [this](const httplib::Request &req, httplib::Response &res) {
                  // Only the limit is read, 200 when absent; the answer is always page 1. With 250
                  // products and no limit, elements holds 200 and count still says 250.
                  const size_t limite = std::stoul(req.get_param_value("limit").empty() ? "200" : req.get_param_value("limit"));
                  Json elements = Json::array();
                  for (const auto &[id, p] : produtos)
                      if (elements.size() < limite) elements.push_back(p);
                  // The flag puts a floor of 1 under the count, which otherwise follows the map:
                  // three products give 3, none still gives 1. A caller that deletes until the
                  // count reaches zero therefore never gets there.
                  const size_t count = contagemNuncaCai ? std::max<size_t>(produtos.size(), 1) : produtos.size();
                  IFoodFalso::json(res, 200, {{"count", count}, {"page", 1}, {"elements", elements}});
              }));
        s.Post(m + "/products", rota("POST", [this](const httplib::Request &req, httplib::Response &res) {
                   Json p = corpo(req);
                   const std::string id = novoId("produto");
                   p["id"] = id;
                   produtos[id] = p;
                   IFoodFalso::json(res, 201, p);
               }));
        s.Put(m + "/products/([^/]+)", rota("PUT", [this](const httplib::Request &req, httplib::Response &res) {
                  auto it = produtos.find(req.matches[2]);
                  if (it == produtos.end()) return IFoodFalso::erro(res, 404, "NotFound", "product not found");
                  // Stored exactly as sent, with or without an id in it; the map key stays the one
                  // from the path.
                  it->second = corpo(req);
                  IFoodFalso::json(res, 200, it->second);
              }));
        s.Delete(m + "/products/([^/]+)", rota("DELETE", [this](const httplib::Request &req, httplib::Response &res) {
                     // Only the product's own entry goes; pairs in itens and vinculos that name it
                     // remain.
                     if (!produtos.erase(req.matches[2])) return IFoodFalso::erro(res, 404, "NotFound", "product not found");
                     res.status = 202;
                 }));
        s.Get(m + "/optionGroups", rota("GET", [this](const httplib::Request &, httplib::Response &res) {
                  Json out = Json::array();
                  for (const auto &[id, g] : gruposOpcoes) out.push_back(g);
                  IFoodFalso::json(res, 200, out);
              }));
        s.Post(m + "/optionGroups", rota("POST", [this](const httplib::Request &req, httplib::Response &res) {
                   Json g = corpo(req);
                   const std::string id = novoId("grupo");
                   g["id"] = id;
                   gruposOpcoes[id] = g;
                   IFoodFalso::json(res, 201, g);
               }));
        s.Patch(m + "/optionGroups/([^/]+)", rota("PATCH", [this](const httplib::Request &req, httplib::Response &res) {
                    auto it = gruposOpcoes.find(req.matches[2]);
                    if (it == gruposOpcoes.end()) return IFoodFalso::erro(res, 404, "NotFound", "option group not found");
                    it->second = corpo(req);
                    res.status = 200;
                }));
        s.Delete(m + "/optionGroups/([^/]+)", rota("DELETE", [this](const httplib::Request &req, httplib::Response &res) {
                     if (!gruposOpcoes.erase(req.matches[2])) return IFoodFalso::erro(res, 404, "NotFound", "option group not found");
                     res.status = 202;
                 }));
        // Group 2 is the option group and group 3 the product, matching the pairs in vinculos and
        // the keys of opcoes.
        const std::string vinculo = m + "/optionGroups/([^/]+)/products/([^/]+)";
        s.Delete(vinculo, rota("DELETE", [this](const httplib::Request &req, httplib::Response &res) {
                     if (!vinculos.erase({req.matches[2], req.matches[3]})) return IFoodFalso::erro(res, 404, "NotFound", "link not found");
                     res.status = 202;
                 }));
        s.Post(vinculo, rota("POST", [this](const httplib::Request &req, httplib::Response &res) {
                   // Neither the group nor the product is looked up, and linking the same pair
                   // twice is accepted with 201.
                   vinculos.insert({req.matches[2], req.matches[3]});
                   res.status = 201;
               }));
        // Options are kept apart from the links: one can be created for a pair without a link, and
        // removing the link leaves it. A second creation for the pair is a conflict; changing it
        // goes through PATCH.
        s.Post(vinculo + "/option", rota("POST", [this](const httplib::Request &req, httplib::Response &res) {
                   const std::pair<std::string, std::string> k{req.matches[2], req.matches[3]};
                   if (opcoes.count(k)) return IFoodFalso::erro(res, 409, "conflict", "option already exists");
                   opcoes[k] = corpo(req);
                   res.status = 201;
               }));
        s.Patch(vinculo + "/option", rota("PATCH", [this](const httplib::Request &req, httplib::Response &res) {
                    // Writes the option whether or not it was there, so unlike the other PATCH
                    // routes this one has no 404.
                    opcoes[{req.matches[2], req.matches[3]}] = corpo(req);
                    res.status = 200;
                }));
    }
};
