/*
 * Routes are registered in the constructor, and start() then serves them and redirects the
 * application's settings, company data and token to this server. Apart from the authentication
 * route, each handler first checks the bearer token and answers 401 without it. stop() undoes the
 * redirection, so it has to run before another test relies on the normal settings. The two
 * counters are atomic because the HTTP library runs handlers outside the test's thread.
 */
#pragma once

// The payment-order service on a local HTTP server: orders by number (the
// created one is 501), POS links, and a bearer token that a 401 renews
// through "empresa/authenticate".
#include "app/shared/api/ordem_pagamento_api.h"
#include "app/shared/api/remote_context.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"

#include <nlohmann/json.hpp>

#include <atomic>

class OrdemPagamentoFalsa {
public:
    using Json = nlohmann::ordered_json;

    OrdemPagamentoFalsa() {
        // On a mismatch the 401 is already set, so the caller just returns. The handlers capture
        // this lambda by copy because they outlive the constructor.
        auto exigeToken = [](const httplib::Request &req, httplib::Response &res) {
            if (req.get_header_value("Authorization") != "Bearer op-1") {
                res.status = 401;
                return false;
            }
            return true;
        };
        fake.Post("/op/empresa/authenticate", [this](const httplib::Request &, httplib::Response &res) {
            // Lets a test check how often the client logged in, for instance that one token served
            // several calls.
            ++auths;
            res.set_content(R"({"token":"op-1"})", "application/json");
        });
        fake.Post("/op/ordemPagamento", [this, exigeToken](const httplib::Request &req, httplib::Response &res) {
            if (!exigeToken(req, res)) return;
            // Reading the status also clears it, so it affects one order. With 500 set, the first
            // order gets a 500 with no body and the next one is accepted. The token check comes
            // first, so a 401 does not use the status up.
            if (const int s = statusDaOrdem.exchange(0)) {
                res.status = s;
                return;
            }
            // The order comes back as it was sent, plus the id and the POS. Id 501 is the one the
            // GET and DELETE routes know.
            Json o = Json::parse(req.body);
            o["id"] = 501;
            o["pos"] = {{"serial", "SER-9"}};
            res.set_content(o.dump(), "application/json");
        });
        fake.Get("/op/ordemPagamento/501", [exigeToken](const httplib::Request &req, httplib::Response &res) {
            if (!exigeToken(req, res)) return;
            // A finished order: one item of 8.0 paid in full by one card payment of 8.0. The body
            // is fixed and does not reflect what was posted before.
            res.set_content(R"({"id":501,"idPOS":9,"dataHoraCriada":"2026-12-01T10:00:00.000",
                "dataHoraFinalizada":"2026-12-01T10:05:00.000","titulo":"Mesa 2","subtitulo":"","nomeCliente":null,
                "cpfCnpjCliente":null,"enderecoCliente":null,"telefoneCliente":null,"observacoes":"",
                "itens":[{"id":1,"idOrdemPagamento":501,"nome":"Suco","quantidade":1.0,"valorUnitario":8.0,
                  "subitens":[],"desconto":0.0,"acrescimo":0.0,"cancelado":false,"observacoes":null}],
                "desconto":0.0,"acrescimo":0.0,"total":8.0,"taxas":[],
                "pagamentos":[{"id":3,"idOrdemPagamento":501,"formaPagamento":"Cartão de crédito","valor":8.0,
                  "dataHoraPagamento":"2026-12-01T10:04:00.000","dataHoraCancelamento":null,
                  "transacao":{"id":4,"idPagamento":3,"idTransacaoPOS":"T1","codigoAutorizacao":"A1",
                    "codigoTransacao":null,"valor":8.0,"nsu":"N1","parcelas":1,"cnpjInstituicaoFinanceira":"1",
                    "nomeAdquirente":"Stone","bandeiraCartao":2,"serialDispositivo":null}}],
                "pos":{"serial":"SER-9"}})",
                            "application/json");
        });
        fake.Delete("/op/ordemPagamento/501", [exigeToken](const httplib::Request &req, httplib::Response &res) {
            if (!exigeToken(req, res)) return;
            res.set_content("{}", "application/json");
        });
        fake.Post("/op/empresa/vincularPOS", [exigeToken](const httplib::Request &req, httplib::Response &res) {
            if (!exigeToken(req, res)) return;
            const Json body = Json::parse(req.body);
            // A single linking code is accepted; a missing code reads as empty and gets the same
            // 400 with its message.
            if (body.value("codigoVinculacao", "") != "ABC123") {
                res.status = 400;
                res.set_content(R"({"message":"Código de vinculação inválido."})", "application/json");
                return;
            }
            res.set_content(R"({"pos":{"id":9,"nome":"POS do caixa","serial":"SER-9"}})", "application/json");
        });
        fake.Post("/op/empresa/desvincularPOS", [exigeToken](const httplib::Request &req, httplib::Response &res) {
            if (!exigeToken(req, res)) return;
            res.set_content("{}", "application/json");
        });
    }

    // Serves and points the application's payment-order client at it.
    void start() {
        // The server starts before its base address is read for the setting. The "op/" suffix
        // matches the prefix of the routes above.
        fake.start();
        os::InstallationSettings::setForTesting("ORDEM_PAGAMENTO_URL", fake.base() + "op/");
        RemoteContext::instance().dadosEmpresa = [] { return DadosEmpresaRemoto{"Bar do Zé", "12345678000195", 4321, ""}; };
        // Forgets a token kept from an earlier test, so this one goes through authentication
        // itself.
        OrdemPagamentoApi::resetTokenForTesting();
    }
    void stop() {
        fake.stop();
        os::InstallationSettings::setForTesting("ORDEM_PAGAMENTO_URL", std::nullopt);
        // A default context replaces the current one, which also drops the company-data function
        // set by start().
        RemoteContext::instance() = RemoteContext();
    }
    // Method and path must match exactly, so "/op/ordemPagamento" does not count requests to
    // "/op/ordemPagamento/501".
    size_t count(const std::string &method, const std::string &path) {
        size_t n = 0;
        for (const auto &r : fake.requests()) n += r.method == method && r.path == path;
        return n;
    }

    FakeHttpServer fake;
    // The next order sent is answered with this status instead (0: as usual).
    std::atomic<int> statusDaOrdem{0};
    std::atomic<int> auths{0};
};
