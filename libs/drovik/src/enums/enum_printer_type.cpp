#include "libs/drovik/src/enums/enum_printer_type.h"

#include <array>

namespace {
struct Entry {
    EnumPrinterType type;
    int value;
    const char *nome;
    const char *descricao;
};
constexpr std::array<Entry, 4> kEntries{{
    {EnumPrinterType::bluetooth, 0, "bluetooth", "Impressão via bluetooth"},
    {EnumPrinterType::usbSerial, 1, "usbSerial", "Impressão via USB"},
    {EnumPrinterType::network, 2, "network", "Impressão via rede"},
    {EnumPrinterType::sdk, 3, "sdk", "Impressão via SDK"},
}};
const Entry &entry(EnumPrinterType type) { return kEntries[static_cast<size_t>(type)]; }
}  // namespace

namespace EnumPrinterTypeInfo {
int value(EnumPrinterType type) { return entry(type).value; }
QString descricao(EnumPrinterType type) { return QString::fromUtf8(entry(type).descricao); }
QString toString(EnumPrinterType type) { return QStringLiteral("EnumPrinterType.") + QString::fromUtf8(entry(type).nome); }
std::optional<EnumPrinterType> getByValue(std::optional<int> value) {
    if (!value) return std::nullopt;
    for (const auto &e : kEntries)
        if (e.value == *value) return e.type;
    return std::nullopt;
}
}  // namespace EnumPrinterTypeInfo
