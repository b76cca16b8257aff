#include "app/shared/api/ordem_pagamento_api.h"

#include "app/shared/api/remote_context.h"
#include "app/shared/api/token_renewal.h"
#include "app/shared/api/urls.h"

#include <mutex>

using Json = Api::Json;

namespace {

std::mutex g_mutex;
QString g_token;

template <class Call>
Json renewing(int tentativas, Call call) {
    return callWithRenewal<UnauthorizedException>(tentativas, call, [] { OrdemPagamentoApi::autenticar(); });
}

}  // namespace

void OrdemPagamentoApi::resetTokenForTesting() {
    std::lock_guard lock(g_mutex);
    g_token.clear();
}

Api OrdemPagamentoApi::api() {
    Api api;
    api.baseUrl = urls::ordemPagamentoUrl();
    api.version = 0;
    std::lock_guard lock(g_mutex);
    if (!g_token.isEmpty()) api.bearerToken = g_token;
    return api;
}

Json OrdemPagamentoApi::get(const QString &path, int t) {
    return renewing(t, [&] {
        Api::GetOptions o;
        o.timeout = kTimeout;
        return api().get(path, o);
    });
}

Json OrdemPagamentoApi::post(const QString &path, std::optional<Json> body, int t) {
    return renewing(t, [&] {
        Api::PostOptions o;
        o.timeout = kTimeout;
        return api().post(path, body, o);
    });
}

Json OrdemPagamentoApi::delete_(const QString &path, int t) {
    return renewing(t, [&] {
        Api::DeleteOptions o;
        o.timeout = kTimeout;
        return api().delete_(path, std::nullopt, o);
    });
}

Json OrdemPagamentoApi::autenticar() {
    DadosEmpresaRemoto empresa = RemoteContext::requireDadosEmpresa();
    Json body = Json::object();
    body["nome"] = empresa.nome.toStdString();
    body["cpfCnpj"] = empresa.cpfCnpj.toStdString();
    body["idCliente"] = empresa.idCliente ? Json(*empresa.idCliente) : Json(nullptr);
    Json reply = post(QStringLiteral("empresa/authenticate"), body, 0);
    auto it = reply.find("token");
    std::lock_guard lock(g_mutex);
    g_token = it != reply.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
    return reply;
}
