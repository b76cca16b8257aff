#pragma once

#include <QString>

#include <optional>

// Status filter of the withdrawals and supplies list; the number is the position.
enum class EnumStatusOperacoesFiltradas { concluidas, canceladas, qualquer };
// Type filter of the same list.
enum class EnumTipoOperacoesFiltradas { sangrias, suprimentos, qualquer };

inline QString descricao(EnumStatusOperacoesFiltradas s) {
    switch (s) {
    case EnumStatusOperacoesFiltradas::concluidas: return QStringLiteral("Concluídas");
    case EnumStatusOperacoesFiltradas::canceladas: return QStringLiteral("Canceladas");
    case EnumStatusOperacoesFiltradas::qualquer: break;
    }
    return QStringLiteral("Qualquer");
}

inline QString descricao(EnumTipoOperacoesFiltradas t) {
    switch (t) {
    case EnumTipoOperacoesFiltradas::sangrias: return QStringLiteral("Sangrias");
    case EnumTipoOperacoesFiltradas::suprimentos: return QStringLiteral("Suprimentos");
    case EnumTipoOperacoesFiltradas::qualquer: break;
    }
    return QStringLiteral("Sangrias e Suprimentos");
}

// The constant with that number, or none.
template <class E>
std::optional<E> getByValue(std::optional<int> valor) {
    if (!valor || *valor < 0 || *valor > 2) return std::nullopt;
    return static_cast<E>(*valor);
}
