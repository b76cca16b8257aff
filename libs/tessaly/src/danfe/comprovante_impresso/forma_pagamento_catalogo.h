#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>

// The payment member "FormaPagamento" of an online-catalogue order. Named
// apart from the DANFE's payment-line texts (tessaly::FormaPagamento).
namespace tessaly::catalogo {

// The online payment's transaction.
struct Transacao {
    std::optional<QString> pixEndToEndId{};
    std::optional<QString> cartaoNsu{};
    std::optional<QString> cartaoCodigoAutorizacao{};
    std::optional<QString> cartaoTBand{};
    std::optional<QString> nomeInstituicaoFinanceira{};
    std::optional<QString> cnpjInstituicaoFinanceira{};

    // Each member must be a text or null (std::invalid_argument otherwise).
    static Transacao fromJson(const nlohmann::ordered_json &json);
};

struct FormaPagamento {
    std::optional<int> codigo{};
    std::optional<QString> nome{};
    std::optional<Transacao> transacao{};

    // "Codigo" an integer or null, "Nome" a text or null, "Transacao" an
    // object when present (std::invalid_argument otherwise).
    static FormaPagamento fromJson(const nlohmann::ordered_json &json);
    // "Codigo" and "Nome" only.
    nlohmann::ordered_json toJson() const;
};

}  // namespace tessaly::catalogo
