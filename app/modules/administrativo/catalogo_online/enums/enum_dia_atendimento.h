/*
 * Converts the weekday of an opening interval between its enumerator, its stored number and its
 * Portuguese name. The enumerators count from 0 while the stored numbers count from 1, and the two
 * conversion functions are inverses that add and remove that offset.
 */
#pragma once

#include <QString>

#include <optional>

// The weekday of an opening interval, Sunday first (stored 1 to 7).
enum class EnumDiaAtendimento { domingo, segundaFeira, tercaFeira, quartaFeira, quintaFeira, sextaFeira, sabado };

// Relies on the declaration order: domingo is 0 and gives 1, sabado is 6 and gives 7.
inline int valorDiaAtendimento(EnumDiaAtendimento d) { return static_cast<int>(d) + 1; }

inline QString descricaoDiaAtendimento(EnumDiaAtendimento d) {
    switch (d) {
    case EnumDiaAtendimento::domingo: return QStringLiteral("Domingo");
    case EnumDiaAtendimento::segundaFeira: return QStringLiteral("Segunda-Feira");
    case EnumDiaAtendimento::tercaFeira: return QStringLiteral("Terça-Feira");
    case EnumDiaAtendimento::quartaFeira: return QStringLiteral("Quarta-Feira");
    case EnumDiaAtendimento::quintaFeira: return QStringLiteral("Quinta-Feira");
    case EnumDiaAtendimento::sextaFeira: return QStringLiteral("Sexta-Feira");
    case EnumDiaAtendimento::sabado: return QStringLiteral("Sábado");
    }
    return {};
}

// None for a number that is no weekday.
inline std::optional<EnumDiaAtendimento> diaAtendimentoGetByValue(std::optional<int> value) {
    // The empty test comes first so that the value is dereferenced only when there is one; 0 and 8
    // fall outside the range and give none.
    if (!value || *value < 1 || *value > 7) return std::nullopt;
    // Undoes the offset: 2 becomes 1, which is segundaFeira.
    return static_cast<EnumDiaAtendimento>(*value - 1);
}
