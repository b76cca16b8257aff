#pragma once

#include <QString>

#include <optional>

// The printer's command mode (which ESC/POS command set it speaks; `pos`
// prints pictures). Stored values skip 5.
enum class EnumPrinterMode { desabilitado, modo1, modo2, elgin, pos, modo3 };

namespace EnumPrinterModeInfo {
int value(EnumPrinterMode mode);
QString descricao(EnumPrinterMode mode);
// "EnumPrinterMode.modo1"
QString toString(EnumPrinterMode mode);
std::optional<EnumPrinterMode> getByValue(std::optional<int> value);
std::optional<EnumPrinterMode> getByDescription(const QString &descricao);
}  // namespace EnumPrinterModeInfo
