#pragma once

#include <QString>

#include <optional>

namespace tessaly {

using Texto = std::optional<QString>;

// Field types of the fiscal normaliser.
//   N: digits only.
//   C: plain text: accents folded, characters the tax authority refuses become "-".
//   E: an e-mail address: as C, but "@" and "_" stay (an address without them is useless).
enum class Tipo { N, C, E };

QString tipoToString(Tipo tipo);  // "Tipo.N", "Tipo.C", "Tipo.E"

// Trims, normalises by type, enforces the minimum and cuts at the maximum
// (bounds of 0 or less mean none). Blank optional values give nullopt.
// Throws CampoObrigatorioException / CampoInvalidoException.
Texto toNFe(const Texto &value, Tipo tipo, bool required, int min, int max, const QString &label);

// Accents folded, then every character outside [A-Za-z0-9.!+= ] becomes "-".
QString replaceCaracteresInvalidos(const QString &text);

// Only ASCII letters and digits stay.
QString extractNumbersAndLetters(const QString &text);

}  // namespace tessaly

namespace tessaly {
// Absent, empty or white space only.
bool blank(const Texto &value);
// A nullable input: absent stays absent without any test, otherwise `toNFe`.
Texto toNFeIfPresent(const Texto &value, Tipo tipo, bool required, int min, int max, const QString &label);
}  // namespace tessaly
