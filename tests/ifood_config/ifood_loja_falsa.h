/*
 * Serves store data that a test can change midway, over three GET routes of a fake HTTP server.
 * The test fills the public fields and sets autorizar, and rotas binds the handlers to this
 * object. A handler locks the mutex, asks autorizar first and then answers from the fields, so
 * changes made while requests may arrive belong inside com. The object has to outlive the server,
 * because the handlers keep a pointer to it.
 */
#pragma once

// iFood's merchant API on the fake iFood server: the account's stores, one
// store's details and its status list. Add its routes to an IFoodFalso (or
// IFoodCatalogoFalso) and give it the bearer check of that fake.
#include "tests/support/ifood_falso.h"

#include <map>
#include <mutex>
#include <string>

class IFoodLojaFalsa {
public:
    using Json = nlohmann::ordered_json;

    Json lojas = Json::array({{{"id", "loja-1"}, {"name", "Pizzaria Centro"}, {"corporateName", "Centro Ltda"}}});
    // Keyed by store id, like status. A store without details answers 404, while one without a
    // status answers 200 with an empty list.
    std::map<std::string, Json> detalhes;
    std::map<std::string, Json> status;
    // Must be set before the first request, since calling an empty std::function throws. When it
    // returns false the handler adds nothing, so the refusal has to be written by this function.
    std::function<bool(const httplib::Request &, httplib::Response &)> autorizar;

    // The next n status requests fail with a 500.
    void falharProximosStatus(int n) {
        std::lock_guard lock(mutex_);
        falharStatus_ = n;
    }
    template <class F>
    auto com(F &&f) {
        // The mutex is not recursive, so f must not call com or falharProximosStatus.
        std::lock_guard lock(mutex_);
        return f();
    }

    void rotas(FakeHttpServer &s) {
        s.Get("/merchant/v1.0/merchants", [this](const httplib::Request &req, httplib::Response &res) {
            std::lock_guard lock(mutex_);
            if (!autorizar(req, res)) return;
            IFoodFalso::json(res, 200, lojas);
        });
        // The id part stops at a slash, so a path ending in "/status" cannot match here.
        s.Get(R"(/merchant/v1\.0/merchants/([^/]+))", [this](const httplib::Request &req, httplib::Response &res) {
            std::lock_guard lock(mutex_);
            if (!autorizar(req, res)) return;
            const auto it = detalhes.find(req.matches[1]);
            if (it == detalhes.end()) return IFoodFalso::erro(res, 404, "MerchantNotFound", "merchant not found");
            IFoodFalso::json(res, 200, it->second);
        });
        s.Get(R"(/merchant/v1\.0/merchants/([^/]+)/status)", [this](const httplib::Request &req, httplib::Response &res) {
            std::lock_guard lock(mutex_);
            if (!autorizar(req, res)) return;
            // Counted after the authorisation, so a refused request uses up no failure. With 2
            // set, two authorised requests fail and the third is answered.
            if (falharStatus_ > 0) {
                --falharStatus_;
                return IFoodFalso::erro(res, 500, "InternalServerError", "status unavailable");
            }
            const auto it = status.find(req.matches[1]);
            IFoodFalso::json(res, 200, it == status.end() ? Json::array() : it->second);
        });
    }

    // A store open for delivery: one status with a passed and a failed validation.
    static Json statusAberta() {
        return Json::array({{{"operation", "DELIVERY"},
                             {"salesChannel", "IFOOD"},
                             {"available", true},
                             {"state", "OK"},
                             {"message", {{"title", "Loja aberta"}, {"subtitle", "Recebendo pedidos"}}},
                             {"validations",
                              Json::array({{{"id", "v1"}, {"code", "is.connected"}, {"state", "OK"},
                                            {"message", {{"title", "Conectada"}}}}})}}});
    }
    static Json detalhe(const std::string &id, const std::string &nome) {
        return {{"id", id}, {"name", nome}, {"corporateName", nome + " Ltda"}, {"averageTicket", 45}, {"exclusive", false},
                {"type", "RESTAURANT"}, {"status", "AVAILABLE"}, {"createdAt", "2024-05-01T10:00:00Z"}, {"test", "false"},
                {"address", {{"country", "BR"}, {"state", "SP"}, {"city", "Campinas"}, {"district", "Centro"},
                             {"street", "Rua Um"}, {"number", "10"}, {"postalCode", "13010000"}, {"latitude", -22.9},
                             {"longitude", -47.06}}},
                {"operations", Json::array({{{"name", "DELIVERY"}}})}};
    }

private:
    std::mutex mutex_;
    int falharStatus_ = 0;
};
