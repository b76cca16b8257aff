/*
 * Builds the body of a batch PATCH: build orders the operations and numbers them, then toJson
 * writes the ids and the operations side by side.
 */
#include "app/shared/utils/json_patch_document.h"

#include <algorithm>

nlohmann::ordered_json Operations::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["op"] = "replace";
    // An index of 2 and the path "Versao" give "2/Versao".
    json["path"] = (QString::number(index.value_or(0)) + QStringLiteral("/") + path).toStdString();
    json["value"] = value;
    return json;
}

JsonPatchDocument JsonPatchDocument::build(std::vector<Operations> operations) {
    // The stable sort keeps the given order among operations of one id.
    std::stable_sort(operations.begin(), operations.end(),
                     [](const Operations &a, const Operations &b) { return a.id < b.id; });
    JsonPatchDocument doc;
    for (size_t i = 0; i < operations.size(); ++i) {
        doc.ids << operations[i].id;
        // The default index is the operation's place in ids, so this must follow the sort.
        // Operations for "b" and "a" become "a" with 0 and "b" with 1.
        if (!operations[i].index) operations[i].index = int(i);
    }
    doc.operations = std::move(operations);
    return doc;
}

nlohmann::ordered_json JsonPatchDocument::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["Ids"] = nlohmann::ordered_json::array();
    for (const QString &id : ids) json["Ids"].push_back(id.toStdString());
    json["JsonPatchDocument"] = nlohmann::ordered_json::array();
    for (const auto &op : operations) json["JsonPatchDocument"].push_back(op.toJson());
    return json;
}
