#pragma once

// Reading a record out of a route's data.
//
//   r.child("atualizar", [](const modular::RouteArgs &a) {
//       const std::optional<ClienteDto> cliente = modular::routeData<ClienteDto>(a.data);
//       ...
//   });
//
// Callers hand a record over as they hold it: some as the record itself
// (QVariant::fromValue(dto)), others as an optional one. A route that asked
// for one form only would see no data at all when given the other, so every
// route reads its record here, where both forms count.

#include <QMetaType>
#include <QVariant>

#include <optional>
#include <type_traits>

namespace modular {

// The record held by `data` as a T or an std::optional<T>; none when the data
// is empty, an empty optional, or of another type.
template <class T>
std::optional<T> routeData(const QVariant &data) {
    if (!data.isValid()) return std::nullopt;
    const QMetaType tipo = data.metaType();
    // Read in place: some records have no default constructor.
    if (tipo == QMetaType::fromType<T>()) return *static_cast<const T *>(data.constData());
    if (tipo == QMetaType::fromType<std::optional<T>>()) return *static_cast<const std::optional<T> *>(data.constData());
    // A type Qt converts itself (a text given for a number, a registered converter).
    if constexpr (std::is_default_constructible_v<T>)
        if (data.canConvert<T>()) return data.value<T>();
    return std::nullopt;
}

}  // namespace modular
