#include "app/shared/api/remote_context.h"

#include "app/shared/exceptions/app_exception.h"

RemoteContext &RemoteContext::instance() {
    static RemoteContext context;
    return context;
}

DadosEmpresaRemoto RemoteContext::requireDadosEmpresa() {
    auto &c = instance();
    std::optional<DadosEmpresaRemoto> dados;
    if (c.dadosEmpresa) dados = c.dadosEmpresa();
    if (!dados) throw AppException(QStringLiteral("Dados da empresa não carregados."));
    return *dados;
}

std::optional<int64_t> RemoteContext::idCliente() {
    try {
        auto &c = instance();
        if (!c.dadosEmpresa) return std::nullopt;
        auto dados = c.dadosEmpresa();
        return dados ? dados->idCliente : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}
