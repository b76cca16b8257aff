#pragma once

#include "libs/sondril/src/dados_evento.h"

#include <QString>

#include <optional>

namespace sondril {

// The test flag: while ZANTREL_TEST=1 is in the environment nothing is sent.
// Tests of the sending itself override it.
class TestFlag {
public:
    static bool isSet();
    static void overrideForTesting(std::optional<bool> set);
};

// The device facts attached to every report, in the order the service expects.
class DeviceInfoUtils {
public:
    static nlohmann::ordered_json getAll();
};

// The transport of usage events and error reports: one JSON POST to the
// analytics service (settings ANALYTICS_API_URL, ending in "/", and
// ANALYTICS_API_KEY), outside the application's HTTP client.
class Api {
public:
    // Sends body to base + path. Answers whether the service accepted it
    // (2xx); false without sending under the test flag. Throws on transport
    // failures and missing settings.
    static bool post(const nlohmann::ordered_json &record, const QString &path);
    // Fire-and-forget: sends on a worker; a failure goes to the day's message file.
    static void postInBackground(nlohmann::ordered_json record, QString path);
    // Tests: waits until every background sending ended.
    static void waitForPendingForTesting();
};

class ColetaDados {
public:
    static void event(const DadosEvento &evento);  // "Main/Inserir", in the background
    static void realizouLogin(const nlohmann::ordered_json &detalhe, const QString &idCliente);
};

class ColetaErros {
public:
    static void event(const DadosErro &erro);  // "Main/Erro", in the background
    // Sends now (blocking) and answers whether the service accepted the report.
    static bool sendNow(const DadosErro &erro);
};

}  // namespace sondril
