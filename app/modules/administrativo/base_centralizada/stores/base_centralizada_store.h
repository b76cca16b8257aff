#pragma once

#include <QProperty>
#include <QString>

// The cloud-sync state of this terminal.
class BaseCentralizadaStore {
public:
    // True while cloud synchronisation is on.
    QProperty<bool> ativada{false};
    // This device's id and code in the cloud base.
    QProperty<QString> idDispositivo{QStringLiteral("00000000-0000-0000-0000-000000000000")};
    QProperty<int> codigoDispositivo{1};
    void setAtivada(bool value) { ativada = value; }
};
