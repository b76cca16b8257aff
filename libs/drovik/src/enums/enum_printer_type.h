#pragma once

#include <QString>

#include <optional>

// How the printer is reached; stored as an integer in the printer settings.
enum class EnumPrinterType { bluetooth, usbSerial, network, sdk };

namespace EnumPrinterTypeInfo {
int value(EnumPrinterType type);
QString descricao(EnumPrinterType type);
// "EnumPrinterType.network"
QString toString(EnumPrinterType type);
std::optional<EnumPrinterType> getByValue(std::optional<int> value);
}  // namespace EnumPrinterTypeInfo
