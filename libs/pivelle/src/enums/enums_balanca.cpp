/*
 * Maps the scale models, parities and stop-bit settings to their numeric codes and display texts,
 * and back. The three groups are built alike: values lists the enumerators, info gives the code
 * and texts, and getByValue searches the list through byCode for the enumerator whose info carries
 * a given code. A new enumerator therefore needs both a case in info and an entry in values, or
 * the search cannot find it.
 */
#include "libs/pivelle/src/enums/enums_balanca.h"

namespace pivelle {
namespace {
// Compares codes through info, so the numbers are written down in one place only. With the
// stop-bit list, code 3 passes none (0) and one (1) and stops at onePointFive; code 9 matches
// nothing and gives nullopt, as does an empty codigo.
template <class E>
std::optional<E> byCode(const std::vector<E> &all, std::optional<int> codigo, EnumInfo (*info)(E)) {
    if (!codigo) return std::nullopt;
    for (E e : all)
        if (info(e).codigo == *codigo) return e;
    return std::nullopt;
}
}  // namespace

namespace modelo_balanca {
const std::vector<EnumModeloBalanca> &values() {
    // Static, because callers get a reference that must stay valid after the return.
    static const std::vector<EnumModeloBalanca> all{EnumModeloBalanca::toledo, EnumModeloBalanca::upx,
                                                    EnumModeloBalanca::elgin, EnumModeloBalanca::filizola,
                                                    EnumModeloBalanca::urano};
    return all;
}
EnumInfo info(EnumModeloBalanca m) {
    switch (m) {
        case EnumModeloBalanca::toledo: return {0, QStringLiteral("Toledo"), {}};
        case EnumModeloBalanca::upx: return {1, QStringLiteral("UPX"), {}};
        case EnumModeloBalanca::elgin: return {2, QStringLiteral("Elgin"), {}};
        case EnumModeloBalanca::filizola: return {3, QStringLiteral("Filizola"), {}};
        case EnumModeloBalanca::urano: return {4, QStringLiteral("Urano"), {}};
    }
    // Reached only by a value outside the enumerators, such as one made by a cast; the result then
    // has code 0 and empty texts.
    return {};
}
std::optional<EnumModeloBalanca> getByValue(std::optional<int> codigo) { return byCode(values(), codigo, &info); }
}  // namespace modelo_balanca

namespace parity {
const std::vector<EnumParity> &values() {
    static const std::vector<EnumParity> all{EnumParity::none, EnumParity::odd, EnumParity::even, EnumParity::mark,
                                             EnumParity::space};
    return all;
}
EnumInfo info(EnumParity p) {
    switch (p) {
        case EnumParity::none:
            return {0, QStringLiteral("None"), QStringLiteral("Nenhuma verificação de paridade ocorre.")};
        case EnumParity::odd:
            return {1, QStringLiteral("Odd"),
                    QStringLiteral("Define o bit de paridade de modo que a contagem de bits definida seja um "
                                   "número ímpar.")};
        case EnumParity::even:
            return {2, QStringLiteral("Even"),
                    QStringLiteral("Define o bit de paridade de modo que a contagem de bits definida seja um "
                                   "número par.")};
        case EnumParity::mark: return {3, QStringLiteral("Mark"), QStringLiteral("Deixa o bit de paridade definido como 1.")};
        case EnumParity::space: return {4, QStringLiteral("Space"), QStringLiteral("Deixa o bit de paridade definido como 0.")};
    }
    return {};
}
std::optional<EnumParity> getByValue(std::optional<int> codigo) { return byCode(values(), codigo, &info); }
}  // namespace parity

namespace stop_bits {
const std::vector<EnumStopBits> &values() {
    static const std::vector<EnumStopBits> all{EnumStopBits::none, EnumStopBits::one, EnumStopBits::onePointFive,
                                               EnumStopBits::two};
    return all;
}
EnumInfo info(EnumStopBits s) {
    switch (s) {
        case EnumStopBits::none:
            return {0, QStringLiteral("None"),
                    QStringLiteral("Os bits de parada não são usados. Este valor não tem o suporte desta "
                                   "propriedade StopBits.")};
        case EnumStopBits::one: return {1, QStringLiteral("One"), QStringLiteral("Um bit de parada é usado.")};
        // The codes part from the declaration order here: onePointFive is declared before two but
        // has code 3, and two has code 2. Casting the enumerator to int would swap them, so take
        // the code from info.
        case EnumStopBits::onePointFive:
            return {3, QStringLiteral("OnePointFive"), QStringLiteral("1.5 bits de parada são usados.")};
        case EnumStopBits::two: return {2, QStringLiteral("Two"), QStringLiteral("Dois bits de parada são usados.")};
    }
    return {};
}
std::optional<EnumStopBits> getByValue(std::optional<int> codigo) { return byCode(values(), codigo, &info); }
}  // namespace stop_bits

}  // namespace pivelle
