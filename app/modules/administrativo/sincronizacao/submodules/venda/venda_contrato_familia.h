#pragma once

// What the wire records of a sale and of its parts share beyond the common
// form: a record without a creation time goes up as created now, enumerations
// travel as their stored codes, and most children keep their common fields as
// an optional member.
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/pdv/submodules/venda/enums/enum_base.h"

#include <climits>

namespace contrato_venda {

using contrato::Json;
using contrato::Leitor;

inline contrato::FormaBase forma() {
    contrato::FormaBase f;
    f.criadoAgoraSeVazio = true;
    return f;
}

// The envelope of a child record; `campos` may be null.
inline Json base(const BaseDtoFields *campos, const QString &idDispositivo) {
    return contrato::base(campos, idDispositivo, forma());
}
inline const BaseDtoFields *camposDe(const std::optional<BaseDtoFields> &b) { return b ? &*b : nullptr; }

template <class E>
Json codigo(const std::optional<E> &e) {
    return e ? Json(enumValor(*e)) : Json(nullptr);
}

// A 32-bit integer key (optional).
inline std::optional<int> inteiro32(const Leitor &l, const char *chave) {
    const auto v = l.inteiro(chave);
    if (!v) return std::nullopt;
    if (*v < INT_MIN || *v > INT_MAX) contrato::falhar(chave, "inteiro fora do intervalo");
    return int(*v);
}
inline int inteiro32Obrigatorio(const Leitor &l, const char *chave) {
    const auto v = inteiro32(l, chave);
    if (!v) contrato::falhar(chave, "inteiro obrigatório");
    return *v;
}

// The member of the key's code; none for no code or a code no member has.
template <class E>
std::optional<E> codigo(const Leitor &l, const char *chave) {
    return enumGetByValue<E>(inteiro32(l, chave));
}
// The same, but a missing or unknown code fails the read.
template <class E>
E codigoObrigatorio(const Leitor &l, const char *chave) {
    const auto e = codigo<E>(l, chave);
    if (!e) contrato::falhar(chave, "código desconhecido");
    return *e;
}

}  // namespace contrato_venda
