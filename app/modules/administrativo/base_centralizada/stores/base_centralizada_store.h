#pragma once

#include <QProperty>

// The cloud-sync state of this terminal.
class BaseCentralizadaStore {
public:
    // True while cloud synchronisation is on.
    QProperty<bool> ativada{false};
    void setAtivada(bool value) { ativada = value; }
};
