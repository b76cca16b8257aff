#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

class SqlExecutor;

// The usage summary sent once per run to the account service: which features
// are on, how many tables or tabs exist and when the last delivery, Pix and
// table sales happened. Reads the shared connection outside any transaction.
class LogInfoLoader {
public:
    explicit LogInfoLoader(SqlExecutor &db) : db_(db) {}

    // deviceInfo: the device-information map of the run.
    nlohmann::ordered_json fetch(const nlohmann::ordered_json &deviceInfo);

    QString appVersion, operationalSystem, serial, cnpj;
    bool nfceHabilitado = false, nfeConfigurado = false, ifoodHabilitado = false, qrCodePixHabilitado = false,
         impressoraHabilitado = false, mesasComandasHabilitado = false;
    std::optional<QDateTime> deliveryUltimo, pixUltimo, atendimentoUltimaVenda;
    std::optional<int> qtdMesasCadastradas, qtdComandasCadastradas;

private:
    nlohmann::ordered_json toMap() const;
    SqlExecutor &db_;
};
