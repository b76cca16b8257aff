#pragma once

// The cloud as the stock entries speak to it: a local HTTPS base that
// answers what the test says.
#include "app/modules/estoque/submodules/entrada/services/entrada_sinc_service.h"
#include "app/shared/api/base_centralizada_api.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_https.h"

#include <functional>

// The central base on a local HTTPS server; each resource answers through
// the test's handler (body received -> status and answer).
class NuvemEntradas {
public:
    using Json = nlohmann::ordered_json;
    using Resposta = std::function<std::pair<int, Json>(const Json &corpo)>;

    NuvemEntradas() {
        auto rota = [this](const char *nome) {
            return [this, nome](const httplib::Request &req, httplib::Response &res) {
                const auto [status, corpo] = respostas_[nome](Json::parse(req.body));
                res.status = status;
                res.set_content(corpo.dump(), "application/json");
            };
        };
        https_.server->Post("/api/v1/estoqueFinalizacaoEntrada", rota("estoqueFinalizacaoEntrada"));
        https_.server->Put("/api/v1/entrada", rota("entrada"));
        https_.server->start();
        os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_URL", https_.base() + "api/");
        os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_KEY", QString(64, 'a'));
        BaseCentralizadaApi::setBearerToken(QStringLiteral("token"));
    }
    ~NuvemEntradas() { os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_URL", QString()); }

    void responder(const char *recurso, Resposta r) { respostas_[recurso] = std::move(r); }
    std::vector<RecordedRequest> pedidos() { return https_.server->requests(); }

private:
    FakeHttps https_;
    std::map<std::string, Resposta> respostas_;
};
