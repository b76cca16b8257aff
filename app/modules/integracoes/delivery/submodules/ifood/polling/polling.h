#pragma once

#include <QMap>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// One event of iFood's order event feed.
struct Polling {
    std::optional<QString> createdAt;
    std::optional<QString> fullCode;  // event name, such as "PLACED"
    std::optional<QString> code;      // short code, such as "PLC"
    std::optional<QString> merchantId;
    std::optional<QString> orderId;
    std::optional<QString> id;  // what is acknowledged
    std::optional<QMap<QString, QString>> metadata;

    // AppException for an element that is not an object or a key of another type.
    static Polling fromJson(const nlohmann::ordered_json &json);
    // What reads of an event that fromJson refuses: each key of the right
    // type, the others left empty; metadata keeps its text entries (none
    // when it is not an object).
    static Polling fromJsonParcial(const nlohmann::ordered_json &json);
    // All seven keys, empty ones as null.
    nlohmann::ordered_json toJson() const;
};

struct Acknowledgment {
    QString id;
    nlohmann::ordered_json toJson() const { return {{"id", id.toStdString()}}; }
};
