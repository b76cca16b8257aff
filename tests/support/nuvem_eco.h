#pragma once

// The cloud base on a local server answering POST and PUT of the resources
// named with what it got, as stored (a creation time given), each answer
// held first by `segurar` (run on the server's thread) when set. It keeps
// nothing: a record read back (GET <resource>/<id>) is not found.
#include "app/shared/api/base_centralizada_api.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <string>

struct NuvemEco {
    FakeHttpServer fake;
    std::function<void()> segurar;

    explicit NuvemEco(std::initializer_list<std::string> recursos) {
        auto eco = [this](const httplib::Request &req, httplib::Response &res) {
            if (segurar) segurar();
            nlohmann::ordered_json p = nlohmann::ordered_json::parse(req.body);
            p["dataHoraCriado"] = "2026-12-20T08:00:00.000";
            res.set_content(p.dump(), "application/json");
        };
        for (const auto &r : recursos) {
            fake.Post("/api/v1/" + r, eco);
            fake.Put("/api/v1/" + r, eco);
            fake.Get("/api/v1/" + r + "/(.+)", [](const httplib::Request &, httplib::Response &res) { res.status = 404; });
        }
        fake.start();
        os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_URL", fake.base() + "api/");
        os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_KEY", QString(64, 'a'));
        BaseCentralizadaApi::setBearerToken(QStringLiteral("token"));
    }
    ~NuvemEco() {
        fake.stop();
        BaseCentralizadaApi::setBearerToken(QString());
    }
    // Whether a record was read back.
    bool lido() {
        for (const auto &r : fake.requests())
            if (r.method == "GET") return true;
        return false;
    }
    NuvemEco(const NuvemEco &) = delete;
    NuvemEco &operator=(const NuvemEco &) = delete;
};
