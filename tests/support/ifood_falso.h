/*
 * Plays the merchant API from state that the test scripts and reads back. The constructor
 * registers the routes, starts the server and publishes its address as the IFOOD_API_URL setting;
 * the destructor stops the server and clears the setting, so two instances alive at once would
 * compete for it. The token route issues the pair that autorizado later compares bearer calls
 * with. Events and orders queued by the test are served until acknowledged or replaced, and the
 * falhar and recusar methods make later calls fail. The routes and the methods that change or read
 * this state share one mutex.
 */
#pragma once

// A stateful fake of iFood's merchant API on the local HTTPS server: the
// user-code authorisation with a rotating token pair, bearer checks, the event
// feed kept until acknowledged, order details and the order actions.
// Point the program at it with IFOOD_API_URL = base().
#include "platform/os/installation_settings.h"
#include "tests/api/fake_https.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class IFoodFalso {
public:
    using Json = nlohmann::ordered_json;

    // What the fake expects of the OAuth requests.
    std::string clientId = "cliente-loja";
    std::string clientSecret = "segredo-loja";
    std::string userCode = "ABCD-EFGH";
    // Handed out with the user code and expected back with the authorisation code; a mismatch in
    // either is a 401.
    std::string verifier = "verificador-1";
    // Not part of the userCode answer: the test has to give it to the program, in the place of a
    // user who read it on the portal.
    std::string codigoAutorizacao = "AUTORIZA-1";
    std::string verificationUrl = "https://portal.ifood.test/apps/code";
    // false: the feed answers every merchant's events, as for a poll of several.
    std::atomic<bool> filtrarLojas{true};

    // `rotas` adds further routes (another part of the API) before the server starts.
    explicit IFoodFalso(const std::function<void(FakeHttpServer &)> &rotas = {}) {
        auto &s = *https.server;
        s.Post("/authentication/v1.0/oauth/userCode", [this](const httplib::Request &req, httplib::Response &res) {
            std::lock_guard lock(mutex);
            if (req.get_param_value("clientId") != clientId) return erro(res, 400, "InvalidClient", "client not found");
            json(res, 200,
                 {{"userCode", userCode},
                  {"authorizationCodeVerifier", verifier},
                  {"verificationUrl", verificationUrl},
                  {"verificationUrlComplete", verificationUrl + "?c=" + userCode},
                  {"expiresIn", 600}});
        });
        s.Post("/authentication/v1.0/oauth/token", [this](const httplib::Request &req, httplib::Response &res) {
            std::lock_guard lock(mutex);
            if (req.get_param_value("clientId") != clientId || req.get_param_value("clientSecret") != clientSecret)
                return erro(res, 401, "Unauthorized", "invalid client");
            const std::string grant = req.get_param_value("grantType");
            if (grant == "authorization_code") {
                if (req.get_param_value("authorizationCode") != codigoAutorizacao ||
                    req.get_param_value("authorizationCodeVerifier") != verifier)
                    return erro(res, 401, "Unauthorized", "invalid authorization code");
            } else if (grant == "refresh_token") {
                // A missing parameter reads as empty, so without the first test a request with no
                // refresh token would match the empty one held before any pair exists.
                if (refreshTokenAtual.empty() || req.get_param_value("refreshToken") != refreshTokenAtual)
                    return erro(res, 401, "Unauthorized", "invalid refresh token");
                // Counts accepted renewals only; a refused one has already returned, and the first
                // authorisation takes the other branch.
                ++renovacoes;
            } else {
                return erro(res, 400, "BadRequest", "grantType");
            }
            // Every pair replaces the last one: the old tokens stop working.
            ++geracao;
            // The first pair is "acesso-1" and "renovacao-1". Renewing with the latter gives
            // "acesso-2" and "renovacao-2", after which "renovacao-1" is answered 401.
            accessTokenAtual = "acesso-" + std::to_string(geracao);
            refreshTokenAtual = "renovacao-" + std::to_string(geracao);
            // The lifetime is only announced: no clock runs here, and a token lasts until a new
            // pair or aceitarTokens replaces it. To test an expired one, use recusarBearer.
            json(res, 200, {{"accessToken", accessTokenAtual}, {"refreshToken", refreshTokenAtual},
                            {"type", "bearer"}, {"expiresIn", 21600}});
        });

        s.Get("/order/v1.0/events:polling", [this](const httplib::Request &req, httplib::Response &res) {
            std::lock_guard lock(mutex);
            if (!autorizado(req, res)) return;
            std::set<std::string> merchants;
            std::string list = req.get_header_value("x-polling-merchants");
            // Splits the header at commas and skips empty parts. For "m1,m2" the first round takes
            // "m1" and moves to 3, the second finds no comma and takes "m2" up to 5, then from is
            // 6 and the loop ends. Spaces are not trimmed.
            for (size_t from = 0; from <= list.size();) {
                size_t comma = list.find(',', from);
                if (comma == std::string::npos) comma = list.size();
                if (comma > from) merchants.insert(list.substr(from, comma - from));
                from = comma + 1;
            }
            Json out = Json::array();
            // Sending an event does not remove it, so the next poll brings it again until it is
            // acknowledged. While filtering, an event without a text merchantId is held back,
            // since the set never holds an empty name.
            for (const Json &e : eventos)
                if (!filtrarLojas || merchants.count(texto(e, "merchantId"))) out.push_back(e);
            // An empty feed is a 204 with no body, not an empty array, so the caller must not
            // parse one.
            if (out.empty()) {
                res.status = 204;
                return;
            }
            json(res, 200, out);
        });
        s.Post("/order/v1.0/events/acknowledgment", [this](const httplib::Request &req, httplib::Response &res) {
            std::lock_guard lock(mutex);
            if (!autorizado(req, res)) return;
            // Fails before the body is read: nothing is recorded as acknowledged and the events
            // stay in the feed for another try. A call refused for its bearer does not use up a
            // failure.
            if (falharAcks > 0) {
                --falharAcks;
                return erro(res, 500, "InternalServerError", "try again");
            }
            Json body = Json::parse(req.body, nullptr, false);
            if (!body.is_array()) return erro(res, 400, "BadRequest", "array expected");
            for (const Json &a : body) {
                const std::string id = texto(a, "id");
                // Recorded even when no pending event has this id, and once per acknowledgement,
                // so a repeated one shows up twice.
                reconhecidos.push_back(id);
                // Removes all the pending events with this id, which covers a duplicate queued on
                // purpose.
                std::erase_if(eventos, [&](const Json &e) { return texto(e, "id") == id; });
            }
            res.status = 202;
        });
        s.Get(R"(/order/v1\.0/orders/([^/]+))", [this](const httplib::Request &req, httplib::Response &res) {
            std::lock_guard lock(mutex);
            if (!autorizado(req, res)) return;
            // Comes before the lookup, so reading an unknown order also uses up one of the
            // failures.
            if (falharLeituras > 0) {
                --falharLeituras;
                return erro(res, 500, "InternalServerError", "order service unavailable");
            }
            auto it = pedidos.find(req.matches[1]);
            if (it == pedidos.end()) return erro(res, 404, "OrderNotFound", "order not found");
            json(res, 200, it->second);
        });
        // Only these four actions have a route. They leave the stored order as it is and queue no
        // event: a test that needs the follow-up adds it itself.
        s.Post(R"(/order/v1\.0/orders/([^/]+)/(confirm|dispatch|readyToPickup|requestCancellation))",
               [this](const httplib::Request &req, httplib::Response &res) {
                   std::lock_guard lock(mutex);
                   if (!autorizado(req, res)) return;
                   const std::string id = req.matches[1];
                   const std::string acao = req.matches[2];
                   if (!pedidos.count(id)) return erro(res, 404, "OrderNotFound", "order not found");
                   // Only a confirm for a known order uses up a failure; the other actions pass by
                   // it.
                   if (acao == "confirm" && falharConfirmacoes > 0) {
                       --falharConfirmacoes;
                       return erro(res, 500, "InternalServerError", "order service unavailable");
                   }
                   // Unlike the failure counters this refusal stays until recusarCancelamento("")
                   // lifts it. "OrderNotFound" goes out as 404, any other code as 400.
                   if (acao == "requestCancellation" && !recusaCancelamento.empty()) {
                       const long status = recusaCancelamento == "OrderNotFound" ? 404 : 400;
                       return erro(res, status, recusaCancelamento, "cancellation refused");
                   }
                   // Only accepted actions get here, as in "confirm 123", in the order they
                   // arrived.
                   acoes.push_back(acao + " " + id);
                   res.status = 202;
               });
        // Added after the routes above and before the start, so the server does not begin
        // answering with part of its routes.
        if (rotas) rotas(s);
        https.server->start();
        os::InstallationSettings::setForTesting("IFOOD_API_URL", https.base());
    }
    ~IFoodFalso() {
        // Stopped here rather than left to the member's destructor: https is declared first and so
        // destroyed last, after the mutex and the maps that the handlers use.
        https.server->stop();
        os::InstallationSettings::setForTesting("IFOOD_API_URL", std::nullopt);
    }

    QString base() const { return https.base(); }
    FakeHttpServer &servidor() { return *https.server; }

    // The token pair the fake accepts now (set by an authorisation or a test).
    void aceitarTokens(const std::string &access, const std::string &refresh) {
        // The numbering is left alone, so the next pair issued still follows geracao. An empty
        // access token makes the bearer calls fail, and an empty refresh token makes renewal fail.
        std::lock_guard lock(mutex);
        accessTokenAtual = access;
        refreshTokenAtual = refresh;
    }
    std::string accessToken() {
        std::lock_guard lock(mutex);
        return accessTokenAtual;
    }
    std::string refreshToken() {
        std::lock_guard lock(mutex);
        return refreshTokenAtual;
    }
    // The next n bearer calls are answered 401 whatever their token.
    void recusarBearer(int n = 1) {
        // Sets the number rather than adding to it: calling with 3 and then 1 refuses one call,
        // and 0 cancels the refusals.
        std::lock_guard lock(mutex);
        bearersRecusados = n;
    }

    void adicionarEvento(const std::string &id, const std::string &fullCode, const std::string &code,
                         const std::string &orderId, const std::string &merchantId, Json metadata = nullptr) {
        std::lock_guard lock(mutex);
        Json e{{"id", id}, {"code", code}, {"fullCode", fullCode}, {"orderId", orderId},
               {"merchantId", merchantId}, {"createdAt", "2026-12-28T12:00:00.000Z"}};
        // The key is left out altogether when no metadata is given, instead of being sent as null.
        if (!metadata.is_null()) e["metadata"] = std::move(metadata);
        eventos.push_back(std::move(e));
    }
    // An event as given, whatever its keys hold.
    void adicionarEventoBruto(Json evento) {
        std::lock_guard lock(mutex);
        eventos.push_back(std::move(evento));
    }
    void adicionarPedido(const std::string &id, Json pedido) {
        std::lock_guard lock(mutex);
        // An order already held under this id is replaced, which is how a test changes what the
        // next read returns.
        pedidos[id] = std::move(pedido);
    }
    // "" accepts requestCancellation; else the iFood error code it is refused with.
    void recusarCancelamento(const std::string &code) {
        std::lock_guard lock(mutex);
        recusaCancelamento = code;
    }
    void falharProximasLeituras(int n) {
        std::lock_guard lock(mutex);
        falharLeituras = n;
    }
    void falharProximasConfirmacoes(int n) {
        std::lock_guard lock(mutex);
        falharConfirmacoes = n;
    }
    void falharProximosAcks(int n) {
        std::lock_guard lock(mutex);
        falharAcks = n;
    }
    std::vector<std::string> acoesRecebidas() {
        std::lock_guard lock(mutex);
        return acoes;
    }
    std::vector<std::string> eventosReconhecidos() {
        std::lock_guard lock(mutex);
        return reconhecidos;
    }
    size_t eventosPendentes() {
        std::lock_guard lock(mutex);
        return eventos.size();
    }
    int renovacoesFeitas() {
        std::lock_guard lock(mutex);
        return renovacoes;
    }

    // A key's text; empty when missing or of another type.
    static std::string texto(const Json &e, const char *key) {
        if (!e.is_object()) return {};
        const auto it = e.find(key);
        return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
    }
    static void json(httplib::Response &res, int status, const Json &body) {
        res.status = status;
        res.set_content(body.dump(), "application/json");
    }
    static void erro(httplib::Response &res, int status, const std::string &code, const std::string &message) {
        json(res, status, {{"error", {{"code", code}, {"message", message}}}});
    }
    // Writes the 401 itself, so a route only has to return on false. It takes no lock because the
    // routes of this class call it with the mutex already held.
    bool autorizado(const httplib::Request &req, httplib::Response &res) {
        const bool recusar = bearersRecusados > 0;
        // Used up before the token is looked at, so a call with a wrong token also spends one
        // refusal.
        if (recusar) --bearersRecusados;
        // The empty test matters before any pair exists: the expected header would then be just
        // "Bearer ", which a client without a token could send.
        if (recusar || accessTokenAtual.empty() || req.get_header_value("Authorization") != "Bearer " + accessTokenAtual) {
            erro(res, 401, "Unauthorized", "token expired");
            return false;
        }
        return true;
    }

private:
    FakeHttps https;
    std::mutex mutex;
    std::string accessTokenAtual;
    std::string refreshTokenAtual;
    // Counts pairs from both grants, while renovacoes counts renewals only: one authorisation and
    // two renewals give 3 and 2.
    int geracao = 0;
    int renovacoes = 0;
    int bearersRecusados = 0;
    std::vector<Json> eventos;
    std::vector<std::string> reconhecidos;
    std::map<std::string, Json> pedidos;
    std::vector<std::string> acoes;
    std::string recusaCancelamento;
    int falharLeituras = 0;
    int falharAcks = 0;
    int falharConfirmacoes = 0;
};
