#pragma once

#include <QString>

#include <optional>

// Cash-drawer models with their built-in opening commands (decimal bytes
// separated by commas). The personalised model's "0" is a placeholder: callers
// pass the record's own command for it.
enum class EnumGavetaDinheiroImpressora { personalizado, bematech, daruma, epson, elgin };

namespace EnumGavetaDinheiroImpressoraInfo {
int value(EnumGavetaDinheiroImpressora modelo);
QString descricao(EnumGavetaDinheiroImpressora modelo);
QString comando(EnumGavetaDinheiroImpressora modelo);
std::optional<EnumGavetaDinheiroImpressora> getByValue(std::optional<int> value);
}  // namespace EnumGavetaDinheiroImpressoraInfo
