#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// What the service clients need from the application state: the company record,
// the cloud device id and the account-service token kept in the app
// configuration. The application state installs these once at start; until
// then every flow that needs them fails with a clear message.
struct DadosEmpresaRemoto {
    QString nome;
    QString cpfCnpj;
    std::optional<int64_t> idCliente;  // the company's customer identifier at the maker
    QString endereco;                  // the full address, for messages
};

struct OperadorRemoto {
    QString login;
    QString funcao;  // description of the operator's role
};

struct RemoteContext {
    // The operator logged in; nothing when nobody is.
    std::function<std::optional<OperadorRemoto>()> operador;
    // The company record, loaded when not loaded yet; nothing when there is none.
    std::function<std::optional<DadosEmpresaRemoto>()> dadosEmpresa;
    // The device id of the cloud-sync state.
    std::function<QString()> idDispositivo;
    // app_config.token_api: nothing when there is no configuration record.
    std::function<std::optional<std::optional<QString>>()> tokenApi;
    // Writes token_api into the configuration record and saves it; false when
    // there is no record.
    std::function<bool(const QString &token)> saveTokenApi;
    // app_config.versao_minima, and its saving, on the same terms.
    std::function<std::optional<std::optional<QString>>()> versaoMinima;
    std::function<bool(const QString &versao)> saveVersaoMinima;

    static RemoteContext &instance();
    // Helpers that fail with the Portuguese message when a hook is missing.
    static DadosEmpresaRemoto requireDadosEmpresa();
    static std::optional<int64_t> idCliente();  // never throws
};
