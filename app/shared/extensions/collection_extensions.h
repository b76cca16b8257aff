#pragma once

#include <optional>
#include <utility>
#include <vector>

// Collection helpers used inline by the services.
namespace ext {

// First element passing the test; nullopt when none (an empty list never calls the test).
template <typename List, typename Test>
auto findOrNull(const List &list, Test test) -> std::optional<typename List::value_type> {
    for (const auto &e : list)
        if (test(e)) return e;
    return std::nullopt;
}

template <typename List>
auto lastOrNull(const List &list) -> std::optional<typename List::value_type> {
    if (list.empty()) return std::nullopt;
    return *std::prev(list.end());
}

// Insertion-ordered grouping: keys in first-seen order, elements in their order.
template <typename K, typename T>
using GroupedList = std::vector<std::pair<K, std::vector<T>>>;

template <typename List, typename KeyOf>
auto groupBy(const List &list, KeyOf keyOf)
    -> GroupedList<std::decay_t<decltype(keyOf(*list.begin()))>, typename List::value_type> {
    GroupedList<std::decay_t<decltype(keyOf(*list.begin()))>, typename List::value_type> out;
    for (const auto &e : list) {
        auto key = keyOf(e);
        auto it = out.begin();
        while (it != out.end() && !(it->first == key)) ++it;
        if (it == out.end()) out.emplace_back(std::move(key), std::vector<typename List::value_type>{e});
        else it->second.push_back(e);
    }
    return out;
}

// Sum of the element values, first to last; 0 for an empty collection.
template <typename List, typename ValueOf>
double sum(const List &list, ValueOf valueOf) {
    double total = 0.0;
    for (const auto &e : list) total += double(valueOf(e));
    return total;
}

// Calls the action with the value and answers the value.
template <typename T, typename Action>
T &apply(T &value, Action action) {
    action(value);
    return value;
}

// Null first: both null -> 0, only a -> -1, only b -> 1, else a compared with b.
template <typename T>
int compareToWithNullable(const std::optional<T> &a, const std::optional<T> &b) {
    if (!a && !b) return 0;
    if (!a) return -1;
    if (!b) return 1;
    if (*a < *b) return -1;
    if (*b < *a) return 1;
    return 0;
}

}  // namespace ext

// A pair set at creation (an operation or payment line with its amount).
template <typename K, typename V>
struct KeyValue {
    KeyValue(K k, V v) : key(std::move(k)), value(std::move(v)) {}
    K key;
    V value;
};
