/*
 * Builds ordered JSON from parser events and measures nesting without parsing. parseOrderedJson()
 * feeds a Montador, which keeps a stack of open containers: each finished value, scalar or
 * container, goes through valor() to the innermost one, or becomes the result when none is open.
 * jsonDeeperThan() stands apart and reads just the characters.
 */
#include "platform/json/json_depth.h"

#include <utility>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// Builds bottom-up: an open object gathers its members in a vector of
// movable pairs, and the object is made, its size reserved, when it closes.
class Montador {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return valor(Json(nullptr)); }
    bool boolean(bool v) { return valor(Json(v)); }
    bool number_integer(number_integer_t v) { return valor(Json(v)); }
    bool number_unsigned(number_unsigned_t v) { return valor(Json(v)); }
    bool number_float(number_float_t v, const string_t &) { return valor(Json(v)); }
    bool string(string_t &v) { return valor(Json(std::move(v))); }
    bool binary(binary_t &v) { return valor(Json::binary(std::move(v))); }
    bool start_object(std::size_t) {
        abertos_.push_back(Aberto{true, {}, {}, {}});
        return true;
    }
    bool key(string_t &k) {
        abertos_.back().chave = std::move(k);
        return true;
    }
    // The entry is popped before valor() runs, which would otherwise put the object inside itself.
    // {"a":1,"b":2,"a":3} gives a=3, then b=2.
    bool end_object() {
        Aberto a = std::move(abertos_.back());
        abertos_.pop_back();
        Json o(Json::value_t::object);
        auto &membros = o.get_ref<Json::object_t &>();
        membros.reserve(a.membros.size());
        for (auto &[k, v] : a.membros) {
            // A repeated key keeps its first place and its last value, as the parser does.
            auto [it, novo] = membros.emplace(std::move(k), Json());
            it->second = std::move(v);
        }
        return valor(std::move(o));
    }
    bool start_array(std::size_t) {
        abertos_.push_back(Aberto{false, {}, {}, {}});
        return true;
    }
    bool end_array() {
        Aberto a = std::move(abertos_.back());
        abertos_.pop_back();
        return valor(Json(std::move(a.itens)));
    }
    // False makes sax_parse() fail, and parseOrderedJson() then drops what was built.
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) { return false; }

    Json resultado;

private:
    // objeto chooses the fields in use: chave and membros for an object, itens for an array. chave
    // holds a key until its value, perhaps a whole container, is complete.
    struct Aberto {
        bool objeto;
        std::vector<std::pair<std::string, Json>> membros;
        std::string chave;
        Json::array_t itens;
    };
    bool valor(Json &&v) {
        if (abertos_.empty()) resultado = std::move(v);
        else if (abertos_.back().objeto) abertos_.back().membros.emplace_back(std::move(abertos_.back().chave), std::move(v));
        else abertos_.back().itens.push_back(std::move(v));
        return true;
    }
    std::vector<Aberto> abertos_;
};

}  // namespace

Json parseOrderedJson(std::string_view text) {
    Montador m;
    if (!Json::sax_parse(text, &m)) return Json(Json::value_t::discarded);
    // A member is not moved on return by itself; without this the whole value would be copied.
    return std::move(m.resultado);
}

// With a limit of 2, [[1]] passes and [[[ returns true at the third bracket, leaving the rest
// unread.
bool jsonDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so in "a\"[" the inner quote does not end the string
            // and the bracket is not counted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}
