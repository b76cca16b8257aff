#pragma once

// The nesting guard of every reader of outside JSON (server replies, hub
// frames, downloaded histories): the parser itself is iterative, but every
// copy, print and record reader of the value recurses once per level, so a
// reply nested tens of thousands deep would overflow the stack.

#include <nlohmann/json.hpp>

#include <string_view>
#include <type_traits>

inline constexpr int kMaxJsonDepth = 512;

// Whether the JSON text opens more than `limit` arrays or objects inside each
// other (brackets inside strings do not count). Linear, no parsing.
bool jsonDeeperThan(std::string_view text, int limit = kMaxJsonDepth);

// The text parsed as the library's parser would (a discarded value when it
// is not JSON), but each object is built once its members are all read: the
// ordered object keeps its members in a vector whose growth copies them, and
// a sale of thousands of lines was copied whole several times as it was read.
nlohmann::ordered_json parseOrderedJson(std::string_view text);

// The text parsed, or a discarded value when it is not JSON or is nested
// deeper than kMaxJsonDepth. Never throws a parse error.
template <class J = nlohmann::ordered_json>
J parseOutsideJson(std::string_view text) {
    if (jsonDeeperThan(text)) return J(J::value_t::discarded);
    if constexpr (std::is_same_v<J, nlohmann::ordered_json>) return parseOrderedJson(text);
    else return J::parse(text, nullptr, false);
}
