/*
 * Pairs a checklist key with an observable completed flag, which the controller counts for its
 * total.
 */
#pragma once

#include "app/modules/configuracoes_pendentes_nfe/services/configuracoes_pendentes_nfe_description.h"

#include <QProperty>

// One checklist item's state.
class ConfiguracoesPendentesNFeStore {
public:
    // Keeps the address of d, so d must outlive the store, as the static descriptions do.
    ConfiguracoesPendentesNFeStore(const ConfiguracoesPendentesNFeDescription &d, bool c) : description(&d) { completed = c; }
    const ConfiguracoesPendentesNFeDescription *description;
    QProperty<bool> completed{false};
    QString toString() const {
        return QStringLiteral("completed: %1").arg(completed.value() ? QStringLiteral("true") : QStringLiteral("false"));
    }
};
