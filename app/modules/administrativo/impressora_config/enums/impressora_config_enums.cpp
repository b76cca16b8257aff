/*
 * Keeps the fixed data of the paper widths and the drawer models in two constant tables, one per
 * namespace. Lookups by enumerator index the table directly, while lookups from a stored number
 * search it and may find nothing. The stored numbers are part of the database contract, so
 * existing ones must keep their meaning.
 */
#include "app/modules/administrativo/impressora_config/enums/enum_gaveta_dinheiro_impressora.h"
#include "app/modules/administrativo/impressora_config/enums/enum_tamanho_bobina_impressora.h"

#include <array>

namespace EnumTamanhoBobinaImpressoraInfo {
namespace {
struct Entry {
    EnumTamanhoBobinaImpressora tamanho;
    int value;
    const char *descricao;
    int colunas;
};
// Rows must stay in enumerator order, because entry() uses the enumerator as the index: bobina80MM
// is 1 and reads the row with 80 and 48 columns.
constexpr std::array<Entry, 2> kEntries{{
    {EnumTamanhoBobinaImpressora::bobina58MM, 58, "58MM", 32},
    {EnumTamanhoBobinaImpressora::bobina80MM, 80, "80MM", 48},
}};
const Entry &entry(EnumTamanhoBobinaImpressora t) { return kEntries[static_cast<size_t>(t)]; }
}  // namespace

int value(EnumTamanhoBobinaImpressora t) { return entry(t).value; }
QString descricao(EnumTamanhoBobinaImpressora t) { return QString::fromUtf8(entry(t).descricao); }
int colunas(EnumTamanhoBobinaImpressora t) { return entry(t).colunas; }
// An empty or unknown number gives no width instead of a default: 80 returns bobina80MM, 72
// returns nullopt.
std::optional<EnumTamanhoBobinaImpressora> getByValue(std::optional<int> value) {
    if (!value) return std::nullopt;
    for (const auto &e : kEntries)
        if (e.value == *value) return e.tamanho;
    return std::nullopt;
}
}  // namespace EnumTamanhoBobinaImpressoraInfo

namespace EnumGavetaDinheiroImpressoraInfo {
namespace {
struct Entry {
    EnumGavetaDinheiroImpressora modelo;
    int value;
    const char *descricao;
    const char *comando;
};
// Same order rule as the width table. Here the stored value also equals the row index, but
// getByValue compares the value field and does not rely on that.
constexpr std::array<Entry, 5> kEntries{{
    {EnumGavetaDinheiroImpressora::personalizado, 0, "Personalizado", "0"},
    {EnumGavetaDinheiroImpressora::bematech, 1, "Bematech", "27,118,140"},
    {EnumGavetaDinheiroImpressora::daruma, 2, "Daruma", "27,112"},
    {EnumGavetaDinheiroImpressora::epson, 3, "EPSON", "27,112,0,25,250"},
    {EnumGavetaDinheiroImpressora::elgin, 4, "Elgin", "0"},
}};
const Entry &entry(EnumGavetaDinheiroImpressora m) { return kEntries[static_cast<size_t>(m)]; }
}  // namespace

int value(EnumGavetaDinheiroImpressora m) { return entry(m).value; }
QString descricao(EnumGavetaDinheiroImpressora m) { return QString::fromUtf8(entry(m).descricao); }
QString comando(EnumGavetaDinheiroImpressora m) { return QString::fromUtf8(entry(m).comando); }
// Zero is a real model (personalizado), so absence has to be told by nullopt and never by 0.
std::optional<EnumGavetaDinheiroImpressora> getByValue(std::optional<int> value) {
    if (!value) return std::nullopt;
    for (const auto &e : kEntries)
        if (e.value == *value) return e.modelo;
    return std::nullopt;
}
}  // namespace EnumGavetaDinheiroImpressoraInfo
