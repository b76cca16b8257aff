#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

// An order of an integration as the failed-imports list and its row writer
// see it, whatever its origin.
class IIntegracoesPedido {
public:
    virtual ~IIntegracoesPedido() = default;
    virtual QString codigoDisplay() const = 0;
    virtual QString descricao() const = 0;
    // The creation time as the order carries it (ISO-8601 text).
    virtual QString dataHoraCriadoTexto() const = 0;
    virtual int qtdItens() const = 0;
    // The written form, read back by the order's own reader.
    virtual nlohmann::ordered_json toJson() const = 0;
};
