#pragma once

#include "platform/engine/export.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class EncodableValue;
using EncodableList = std::vector<EncodableValue>;
using EncodableMap = std::map<EncodableValue, EncodableValue>;
using EncodableBytes = std::vector<uint8_t>;

// One value that crosses a method channel: the kinds of the standard method
// codec. Strings are UTF-8.
using EncodableVariant = std::variant<std::monostate, bool, int32_t, int64_t, double, std::string,
                                      EncodableBytes, EncodableList, EncodableMap>;

class ZANTREL_EXPORT EncodableValue {
public:
    EncodableValue() = default;
    EncodableValue(bool v) : value_(v) {}
    EncodableValue(int32_t v) : value_(v) {}
    EncodableValue(int64_t v) : value_(v) {}
    // qint64 is long long, int64_t is long here: both are 64-bit integers.
    template <typename T, std::enable_if_t<std::is_same_v<T, long long> && !std::is_same_v<T, int64_t>, int> = 0>
    EncodableValue(T v) : value_(static_cast<int64_t>(v)) {}
    EncodableValue(double v) : value_(v) {}
    EncodableValue(const std::string &v) : value_(v) {}
    EncodableValue(std::string &&v) : value_(std::move(v)) {}
    // Without this a string literal would silently become a bool.
    EncodableValue(const char *text) : value_(std::string(text)) {}
    EncodableValue(const QString &text) : value_(text.toStdString()) {}
    EncodableValue(const EncodableBytes &v) : value_(v) {}
    EncodableValue(EncodableBytes &&v) : value_(std::move(v)) {}
    EncodableValue(const QByteArray &bytes) : value_(EncodableBytes(bytes.begin(), bytes.end())) {}
    EncodableValue(const EncodableList &v) : value_(v) {}
    EncodableValue(EncodableList &&v) : value_(std::move(v)) {}
    EncodableValue(const EncodableMap &v) : value_(v) {}
    EncodableValue(EncodableMap &&v) : value_(std::move(v)) {}

    const EncodableVariant &variant() const { return value_; }
    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }

    template <typename T>
    const T *getIf() const { return std::get_if<T>(&value_); }
    template <typename T>
    bool is() const { return std::holds_alternative<T>(value_); }

    // int32 or int64 as int64; the fallback for anything else.
    int64_t toInt(int64_t fallback = 0) const;
    double toDouble(double fallback = 0) const;
    bool toBool(bool fallback = false) const;
    // Text as QString (empty when not a string).
    QString toQString() const;
    // Bytes as QByteArray (empty when not a byte list).
    QByteArray toByteArray() const;

    // Map lookup by text key; null when this is not a map or the key is absent.
    const EncodableValue &operator[](const char *key) const;

    // Total order for map keys: by kind, then by value.
    static int compare(const EncodableValue &a, const EncodableValue &b);
    friend bool operator<(const EncodableValue &a, const EncodableValue &b) { return compare(a, b) < 0; }
    friend bool operator==(const EncodableValue &a, const EncodableValue &b) { return compare(a, b) == 0; }
    friend bool operator!=(const EncodableValue &a, const EncodableValue &b) { return compare(a, b) != 0; }

private:
    EncodableVariant value_;
};

// Readable form for logs and test failures.
ZANTREL_EXPORT std::string toDebugString(const EncodableValue &value);

}  // namespace engine
