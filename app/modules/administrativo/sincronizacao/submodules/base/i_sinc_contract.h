#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// The wire record of one entity: a record of T and the device that sends or
// made it. Its JSON keys are the entity's own (as a rule "id",
// "dataHoraCriado", "dataHoraDeletado", "dataHoraUltimaAlteracao",
// "idDispositivo", then the record's fields in lower camel case).
template <class T>
class ISincContract {
public:
    using Json = nlohmann::ordered_json;
    using Record = T;
    virtual ~ISincContract() = default;

    std::optional<T> dto;
    QString idDispositivo;

    virtual Json toJson() const = 0;
    // Reads a JSON object into this wire record, record included (the device
    // id is replaced by the object's). Throws on a record it cannot read.
    virtual void fromJson(const Json &json) = 0;
};
