#pragma once

#include "app/modules/administrativo/base_centralizada/stores/base_centralizada_store.h"

#include <QColor>
#include <QString>

// The cloud-sync status shown by the status icon, card and dialog.
enum class EnumStatusCloud { sincronizado, erro, desabilitado, sincronizandoEnviandoDados, sincronizandoBaixandoDados };

inline QString descricaoStatusCloud(EnumStatusCloud s) {
    switch (s) {
    case EnumStatusCloud::sincronizado: return QStringLiteral("Sincronizado");
    case EnumStatusCloud::erro: return QStringLiteral("Erro na sincronização");
    case EnumStatusCloud::desabilitado: return QStringLiteral("Sincronização desabilitada");
    case EnumStatusCloud::sincronizandoEnviandoDados: return QStringLiteral("Enviando dados");
    case EnumStatusCloud::sincronizandoBaixandoDados: return QStringLiteral("Baixando dados");
    }
    return {};
}

inline QColor corStatusCloud(EnumStatusCloud s) {
    switch (s) {
    case EnumStatusCloud::sincronizado: return QColor(0x2e, 0x7d, 0x32);
    case EnumStatusCloud::erro: return QColor(0xc6, 0x28, 0x28);
    case EnumStatusCloud::desabilitado: return QColor(0x75, 0x75, 0x75);
    default: return QColor(0x15, 0x65, 0xc0);
    }
}

// Until the sync engine keeps a status of its own: off is "desabilitado", on
// is "sincronizado".
inline EnumStatusCloud statusCloud(const BaseCentralizadaStore &store) {
    return store.ativada.value() ? EnumStatusCloud::sincronizado : EnumStatusCloud::desabilitado;
}
