/*
 * Translates the label scale enums to screen text, to qualified names and back from integers. The
 * code relies on the enumerators being numbered from 0 without gaps, so a new model means changing
 * the list, the label, the name table and the upper bound together.
 */
#include "app/modules/administrativo/balanca_etiquetadora_config/enums/enums_balanca_etiquetadora.h"

using Modelo = EnumModeloBalancaEtiquetadora;
using Modo = EnumModoUtilizacaoBalancaEtiquetadora;

const std::vector<Modelo> &EnumModeloBalancaEtiquetadoraInfo::values() {
    // Built once on the first call and returned by reference; its order is the order of the page's
    // drop-down.
    static const std::vector<Modelo> all{Modelo::toledo, Modelo::upx, Modelo::elgin, Modelo::filizola, Modelo::urano};
    return all;
}

QString EnumModeloBalancaEtiquetadoraInfo::label(Modelo m) {
    switch (m) {
        case Modelo::toledo: return QStringLiteral("Toledo");
        case Modelo::upx: return QStringLiteral("UPX");
        case Modelo::elgin: return QStringLiteral("Elgin");
        case Modelo::filizola: return QStringLiteral("Filizola");
        case Modelo::urano: return QStringLiteral("Urano");
    }
    // Reached only by a value cast from outside the enumerators.
    return {};
}

QString EnumModeloBalancaEtiquetadoraInfo::toString(Modelo m) {
    // Indexed by the enumerator's number, so this order must match the declaration; filizola, for
    // example, is 3 and picks the fourth name.
    static const char *nomes[] = {"toledo", "upx", "elgin", "filizola", "urano"};
    return QStringLiteral("EnumModeloBalancaEtiquetadora.") + QLatin1String(nomes[value(m)]);
}

std::optional<Modelo> EnumModeloBalancaEtiquetadoraInfo::getByValue(std::optional<int> v) {
    // The range check comes before the cast: 3 gives filizola, while 5, -1 or an empty input gives
    // nullopt.
    if (!v || *v < 0 || *v > 4) return std::nullopt;
    return static_cast<Modelo>(*v);
}

QString EnumModoUtilizacaoBalancaEtiquetadoraInfo::label(Modo m) {
    return m == Modo::Peso ? QStringLiteral("Peso do produto (KG)") : QStringLiteral("Valor do produto (R$)");
}

QString EnumModoUtilizacaoBalancaEtiquetadoraInfo::toString(Modo m) {
    return QStringLiteral("EnumModoUtilizacaoBalancaEtiquetadora.") +
           (m == Modo::Peso ? QStringLiteral("Peso") : QStringLiteral("Valor"));
}

std::optional<Modo> EnumModoUtilizacaoBalancaEtiquetadoraInfo::getByValue(std::optional<int> v) {
    if (!v || *v < 0 || *v > 1) return std::nullopt;
    return static_cast<Modo>(*v);
}
