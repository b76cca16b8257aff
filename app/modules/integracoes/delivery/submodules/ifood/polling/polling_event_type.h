#pragma once

#include <QString>

#include <optional>
#include <vector>

// The iFood order event types the system knows, matched by event name only
// (the short codes are informative).
struct PollingEventType {
    QString code;
    QString name;
    QString description;

    bool operator==(const PollingEventType &o) const { return name == o.name; }

    static std::vector<PollingEventType> values();
    // The entry of an event name; AppException for a name not in the table.
    static PollingEventType get(const QString &name);
    // The entry of a short code, for an event whose name did not come; the
    // feed's "CARF" stands for CANCELLATION_REQUEST_FAILED.
    static std::optional<PollingEventType> doCodigo(const QString &code);
    static bool contains(const QString &name, const std::vector<PollingEventType> &types);
};
