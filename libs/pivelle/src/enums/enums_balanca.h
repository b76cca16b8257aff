#pragma once

// Scale models and line settings. Codes are what the settings table stores;
// parity and stop-bit codes follow libserialport's numbering.

#include <QString>

#include <optional>
#include <vector>

namespace pivelle {

enum class EnumModeloBalanca { toledo, upx, elgin, filizola, urano };
enum class EnumParity { none, odd, even, mark, space };
enum class EnumStopBits { none, one, onePointFive, two };

struct EnumInfo {
    int codigo;
    QString label;
    QString descricao;
};

namespace modelo_balanca {
const std::vector<EnumModeloBalanca> &values();
EnumInfo info(EnumModeloBalanca m);
std::optional<EnumModeloBalanca> getByValue(std::optional<int> codigo);
}  // namespace modelo_balanca

namespace parity {
const std::vector<EnumParity> &values();
EnumInfo info(EnumParity p);
std::optional<EnumParity> getByValue(std::optional<int> codigo);
}  // namespace parity

namespace stop_bits {
const std::vector<EnumStopBits> &values();
EnumInfo info(EnumStopBits s);
std::optional<EnumStopBits> getByValue(std::optional<int> codigo);
}  // namespace stop_bits

}  // namespace pivelle
