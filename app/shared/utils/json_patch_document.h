#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

// One change of one property of one cloud record.
struct Operations {
    QString path;  // the property in the cloud contract ("Versao")
    nlohmann::ordered_json value;
    QString id;
    std::optional<int> index;

    nlohmann::ordered_json toJson() const;
};

// Body of a PATCH to the cloud base: a few properties of many records at once.
struct JsonPatchDocument {
    QStringList ids;
    std::vector<Operations> operations;

    // Sorts by id and gives each operation without an index its position.
    static JsonPatchDocument build(std::vector<Operations> operations);
    nlohmann::ordered_json toJson() const;
};
