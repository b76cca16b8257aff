/*
 * Maps a product's ICMS situation to one of four categories, and each category to the letter
 * written in the files.
 */
#include "app/modules/administrativo/paf/enums/enum_codigo_situacoes_tributarias_paf_nfce.h"

QString codigoSituacaoTributaria(EnumCodigoSituacoesTributariasPAFNFCe s) {
    switch (s) {
    case EnumCodigoSituacoesTributariasPAFNFCe::tributadoPeloICMS: return QStringLiteral("T");
    case EnumCodigoSituacoesTributariasPAFNFCe::isento: return QStringLiteral("I");
    case EnumCodigoSituacoesTributariasPAFNFCe::naoTributado: return QStringLiteral("N");
    case EnumCodigoSituacoesTributariasPAFNFCe::substituicaoTributaria: return QStringLiteral("F");
    }
    // Reached when the value matches no enumerator, for example after a cast from an integer; the
    // switch has no default, so compilers can warn when a new enumerator lacks a case.
    return QStringLiteral("F");
}

EnumCodigoSituacoesTributariasPAFNFCe getBySituacaoTributariaIcmsDto(const std::optional<SituacaoTributariaIcmsDto> &s) {
    using E = EnumCodigoSituacoesTributariasPAFNFCe;
    // The empty case is tested first because the rest reads through s. The flag outranks the code:
    // 102 with substitution set gives substitution, not taxed.
    if (!s || s->substituicaoTributaria) return E::substituicaoTributaria;
    if (s->codigo == QLatin1String("102")) return E::tributadoPeloICMS;
    if (s->codigo == QLatin1String("103") || s->codigo == QLatin1String("300")) return E::isento;
    if (s->codigo == QLatin1String("400")) return E::naoTributado;
    if (s->codigo == QLatin1String("500")) return E::substituicaoTributaria;
    return E::tributadoPeloICMS;
}
