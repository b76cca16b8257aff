#include "libs/drovik/src/enums/enum_printer_mode.h"

#include <array>

namespace {
struct Entry {
    EnumPrinterMode mode;
    int value;
    const char *nome;
    const char *descricao;
};
constexpr std::array<Entry, 6> kEntries{{
    {EnumPrinterMode::desabilitado, 0, "desabilitado", "Desabilitado (Padrão)"},
    {EnumPrinterMode::modo1, 1, "modo1", "Modo 1"},
    {EnumPrinterMode::modo2, 2, "modo2", "Modo 2"},
    {EnumPrinterMode::elgin, 3, "elgin", "Elgin"},
    {EnumPrinterMode::pos, 4, "pos", "POS"},
    {EnumPrinterMode::modo3, 6, "modo3", "Modo 3"},
}};
const Entry &entry(EnumPrinterMode mode) { return kEntries[static_cast<size_t>(mode)]; }
}  // namespace

namespace EnumPrinterModeInfo {
int value(EnumPrinterMode mode) { return entry(mode).value; }
QString descricao(EnumPrinterMode mode) { return QString::fromUtf8(entry(mode).descricao); }
QString toString(EnumPrinterMode mode) { return QStringLiteral("EnumPrinterMode.") + QString::fromUtf8(entry(mode).nome); }
std::optional<EnumPrinterMode> getByValue(std::optional<int> value) {
    if (!value) return std::nullopt;
    for (const auto &e : kEntries)
        if (e.value == *value) return e.mode;
    return std::nullopt;
}
std::optional<EnumPrinterMode> getByDescription(const QString &descricao) {
    for (const auto &e : kEntries)
        if (QString::fromUtf8(e.descricao) == descricao) return e.mode;
    return std::nullopt;
}
}  // namespace EnumPrinterModeInfo
