#pragma once

#include <QColor>
#include <QString>

// The cloud-sync status shown by the status icon, card and dialog; derived at
// run time, never stored.
enum class EnumStatusCloud { sincronizado, erro, desabilitado, sincronizandoEnviandoDados, sincronizandoBaixandoDados };

inline QString descricaoStatusCloud(EnumStatusCloud s) {
    switch (s) {
    case EnumStatusCloud::sincronizado: return QStringLiteral("Sincronizado");
    case EnumStatusCloud::erro: return QStringLiteral("Erro na sincronização");
    case EnumStatusCloud::desabilitado: return QStringLiteral("Sincronização desabilitada");
    case EnumStatusCloud::sincronizandoEnviandoDados:
    case EnumStatusCloud::sincronizandoBaixandoDados: return QStringLiteral("Sincronizando");
    }
    return {};
}

inline QString nomeStatusCloud(EnumStatusCloud s) {
    switch (s) {
    case EnumStatusCloud::sincronizado: return QStringLiteral("sincronizado");
    case EnumStatusCloud::erro: return QStringLiteral("erro");
    case EnumStatusCloud::desabilitado: return QStringLiteral("desabilitado");
    case EnumStatusCloud::sincronizandoEnviandoDados: return QStringLiteral("sincronizandoEnviandoDados");
    case EnumStatusCloud::sincronizandoBaixandoDados: return QStringLiteral("sincronizandoBaixandoDados");
    }
    return {};
}

// "EnumStatusCloud.sincronizado" ...
inline QString toString(EnumStatusCloud s) { return QStringLiteral("EnumStatusCloud.") + nomeStatusCloud(s); }

inline bool statusCloudSincronizando(EnumStatusCloud s) {
    return s == EnumStatusCloud::sincronizandoEnviandoDados || s == EnumStatusCloud::sincronizandoBaixandoDados;
}

// Colour of the status icon and card: red 600 for an error, grey 600 while
// disabled, green 600 otherwise.
inline QColor corStatusCloud(EnumStatusCloud s) {
    switch (s) {
    case EnumStatusCloud::erro: return QColor::fromRgba(0xFFE53935);
    case EnumStatusCloud::desabilitado: return QColor::fromRgba(0xFF757575);
    default: return QColor::fromRgba(0xFF43A047);
    }
}
