#pragma once

// The cloud base and the linking service as the printing points speak to them,
// on a local fake: saves echo the point with a creation time, the unlink and
// link answers come from the test.
#include "app/shared/api/base_centralizada_api.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"

#include <nlohmann/json.hpp>

#include <functional>

// Run by the fake before it answers a save (a test holds the answer there).
inline std::function<void()> &antesDeResponderNuvemFalsa() {
    static std::function<void()> f;
    return f;
}

inline void iniciarNuvemFalsa(FakeHttpServer &fake, std::function<int()> unlinkStatus, std::function<std::string()> linkAnswer) {
    using Json = nlohmann::ordered_json;
    auto answer = [](const httplib::Request &req, httplib::Response &res) {
        if (const auto &antes = antesDeResponderNuvemFalsa()) antes();
        Json p = Json::parse(req.body);
        p["dataHoraCriado"] = "2026-12-20T08:00:00.000";
        res.set_content(p.dump(), "application/json");
    };
    fake.Post("/api/v1/PontoImpressaoConfig", answer);
    fake.Put("/api/v1/PontoImpressaoConfig", answer);
    fake.Put(R"(/api/v1/PontoImpressaoConfig/desvincular-monitor-kds/(.+))",
             [unlinkStatus](const httplib::Request &, httplib::Response &res) {
                 res.status = unlinkStatus();
                 res.set_content("{}", "application/json");
             });
    fake.Post("/api/v1/vinculacao-aplicativo", [linkAnswer](const httplib::Request &, httplib::Response &res) {
        res.set_content(linkAnswer(), "application/json");
    });
    fake.Patch("/api/v1/produtos",
               [](const httplib::Request &, httplib::Response &res) { res.set_content("[]", "application/json"); });
    fake.start();
    os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_URL", fake.base() + "api/");
    os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_KEY", QString(64, 'a'));
    os::InstallationSettings::setForTesting("VINCULACAO_API_URL", fake.base() + "api/");
    os::InstallationSettings::setForTesting("VINCULACAO_API_KEY", QString(32, 'k'));
    BaseCentralizadaApi::setBearerToken(QStringLiteral("token"));
}
