#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace sondril {

enum class EnumAplicativo { queltoVendas };

// Base of every event and error report.
struct BaseEntity {
    QString evento;
    QString idCliente;  // decimal text, "0" when the company has none
    EnumAplicativo aplicativo = EnumAplicativo::queltoVendas;
    nlohmann::ordered_json detalhe = nlohmann::ordered_json::object();

    nlohmann::ordered_json toMap() const;
};

struct DadosEvento : BaseEntity {};

struct DadosErro : BaseEntity {
    QString erro;
    bool notificar = false;
    std::optional<QString> stackTrace;

    nlohmann::ordered_json toMap() const;
};

}  // namespace sondril
