#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

// The point-of-sale program as the payment hub sees it.
struct PDVHubDto {
    int codigo = 1;
    QString nome = QStringLiteral("Zantrel");
    QString versao;

    nlohmann::ordered_json toJson() const {
        return {{"codigo", codigo}, {"nome", nome.toStdString()}, {"versao", versao.toStdString()}};
    }
};

// The identity this terminal presents to the payment hub.
struct ClienteHubDto {
    std::optional<int64_t> idCliente;
    QString conexaoId;  // empty until connected
    QString nome;       // device name
    QString cpfCnpj;
    QString empresa;
    QString serial;
    PDVHubDto pdv;

    nlohmann::ordered_json toJson() const {
        nlohmann::ordered_json j;
        j["idCliente"] = idCliente ? nlohmann::ordered_json(*idCliente) : nlohmann::ordered_json(nullptr);
        j["conexaoId"] = conexaoId.toStdString();
        j["nome"] = nome.toStdString();
        j["cpfCnpj"] = cpfCnpj.toStdString();
        j["empresa"] = empresa.toStdString();
        j["serial"] = serial.toStdString();
        j["pdv"] = pdv.toJson();
        return j;
    }
};
