/*
 * Answers three routes on a local HTTP server: asking whether a subdomain is free, registering it
 * and removing it. A test sets the fields, calls start() and points its client at base().
 * Registration and removal share `registrados`, while availability looks only at `ocupados`.
 */
#pragma once

// The domain endpoints of the catalogue service: subdomains registered by
// this shop are "available" to it; the ones in `ocupados` belong to others.
#include "tests/api/fake_http_server.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <set>
#include <string>

struct DominiosFalsos {
    DominiosFalsos() {
        servidor.Get(R"(/v1/domains/available/([^/]+))", [this](const httplib::Request &req, httplib::Response &res) {
            const std::string sub = req.matches[1];
            ++perguntas;
            // Sent exactly as set, in place of the computed answer, so a test can choose an
            // unusual body. The question has already been counted.
            if (respostaDisponivel) {
                res.set_content(*respostaDisponivel, "application/json");
                return;
            }
            const bool livre = !ocupados.count(sub);
            res.set_content(nlohmann::json{{"available", livre}}.dump(), "application/json");
        });
        servidor.Post("/v1/domains", [this](const httplib::Request &req, httplib::Response &res) {
            const auto corpo = nlohmann::json::parse(req.body);
            // A refusal is still a 200, but without the "Subdominio" echoed on success, and
            // nothing is registered.
            if (recusarRegistro) {
                res.set_content("{}", "application/json");
                return;
            }
            registrados.insert(corpo["Subdominio"].get<std::string>());
            res.set_content(nlohmann::json{{"Subdominio", corpo["Subdominio"]}}.dump(), "application/json");
        });
        servidor.Delete(R"(/v1/domains/([^/]+))", [this](const httplib::Request &req, httplib::Response &res) {
            // erase() returns 0 for a name that was not registered, or was already removed, and
            // that becomes a 404.
            if (!registrados.erase(req.matches[1])) {
                res.status = 404;
                return;
            }
            res.set_content("{}", "application/json");
        });
    }
    void start() { servidor.start(); }
    void stop() { servidor.stop(); }
    QString base() { return servidor.base(); }

    FakeHttpServer servidor;
    std::set<std::string> ocupados;
    std::set<std::string> registrados;
    std::optional<std::string> respostaDisponivel;
    bool recusarRegistro = false;
    // Atomic because the handlers run on the server's threads while the test reads it.
    std::atomic<int> perguntas{0};  // availability questions asked
};
