#include "platform/engine/encodable_value.h"

#include <compare>
#include <sstream>

namespace engine {

int64_t EncodableValue::toInt(int64_t fallback) const {
    if (auto v = getIf<int32_t>()) return *v;
    if (auto v = getIf<int64_t>()) return *v;
    return fallback;
}

double EncodableValue::toDouble(double fallback) const {
    if (auto v = getIf<double>()) return *v;
    if (auto v = getIf<int32_t>()) return *v;
    if (auto v = getIf<int64_t>()) return static_cast<double>(*v);
    return fallback;
}

bool EncodableValue::toBool(bool fallback) const {
    if (auto v = getIf<bool>()) return *v;
    return fallback;
}

QString EncodableValue::toQString() const {
    if (auto v = getIf<std::string>()) return QString::fromStdString(*v);
    return {};
}

QByteArray EncodableValue::toByteArray() const {
    if (auto v = getIf<EncodableBytes>())
        return QByteArray(reinterpret_cast<const char *>(v->data()), static_cast<qsizetype>(v->size()));
    return {};
}

const EncodableValue &EncodableValue::operator[](const char *key) const {
    static const EncodableValue null;
    auto map = getIf<EncodableMap>();
    if (!map) return null;
    auto it = map->find(EncodableValue(key));
    return it == map->end() ? null : it->second;
}

int EncodableValue::compare(const EncodableValue &a, const EncodableValue &b) {
    if (a.value_.index() != b.value_.index()) return a.value_.index() < b.value_.index() ? -1 : 1;
    return std::visit(
        [&b](const auto &x) -> int {
            using T = std::decay_t<decltype(x)>;
            const T &y = std::get<T>(b.value_);
            if constexpr (std::is_same_v<T, std::monostate>) {
                return 0;
            } else if constexpr (std::is_same_v<T, EncodableList>) {
                for (size_t i = 0; i < x.size() && i < y.size(); ++i)
                    if (int c = compare(x[i], y[i])) return c;
                return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
            } else if constexpr (std::is_same_v<T, EncodableMap>) {
                auto i = x.begin();
                auto j = y.begin();
                for (; i != x.end() && j != y.end(); ++i, ++j) {
                    if (int c = compare(i->first, j->first)) return c;
                    if (int c = compare(i->second, j->second)) return c;
                }
                return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
            } else if constexpr (std::is_same_v<T, double>) {
                // IEEE total order: NaN keys and -0.0 keep their own entries
                // instead of comparing equal to every key.
                const auto c = std::strong_order(x, y);
                return c < 0 ? -1 : (c > 0 ? 1 : 0);
            } else {
                return x < y ? -1 : (y < x ? 1 : 0);
            }
        },
        a.value_);
}

namespace {
void write(std::ostream &out, const EncodableValue &value) {
    std::visit(
        [&out](const auto &v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                out << "null";
            } else if constexpr (std::is_same_v<T, bool>) {
                out << (v ? "true" : "false");
            } else if constexpr (std::is_same_v<T, std::string>) {
                out << '"' << v << '"';
            } else if constexpr (std::is_same_v<T, EncodableBytes>) {
                out << "bytes[" << v.size() << "]";
            } else if constexpr (std::is_same_v<T, EncodableList>) {
                out << '[';
                for (size_t i = 0; i < v.size(); ++i) {
                    if (i) out << ", ";
                    write(out, v[i]);
                }
                out << ']';
            } else if constexpr (std::is_same_v<T, EncodableMap>) {
                out << '{';
                bool first = true;
                for (const auto &[k, item] : v) {
                    if (!first) out << ", ";
                    first = false;
                    write(out, k);
                    out << ": ";
                    write(out, item);
                }
                out << '}';
            } else {
                out << v;
            }
        },
        value.variant());
}
}  // namespace

std::string toDebugString(const EncodableValue &value) {
    std::ostringstream out;
    write(out, value);
    return out.str();
}

}  // namespace engine
