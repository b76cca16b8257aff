#pragma once

#include <QString>

#include <optional>

// Paper widths of a receipt printer (stored as 58 or 80).
enum class EnumTamanhoBobinaImpressora { bobina58MM, bobina80MM };

namespace EnumTamanhoBobinaImpressoraInfo {
int value(EnumTamanhoBobinaImpressora tamanho);
QString descricao(EnumTamanhoBobinaImpressora tamanho);
// Characters per line the settings page sets when this width is chosen.
int colunas(EnumTamanhoBobinaImpressora tamanho);
std::optional<EnumTamanhoBobinaImpressora> getByValue(std::optional<int> value);
}  // namespace EnumTamanhoBobinaImpressoraInfo
