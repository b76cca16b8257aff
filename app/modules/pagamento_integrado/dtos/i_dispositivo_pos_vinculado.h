#pragma once

#include <QString>

// A POS device linked to this company or computer, as the linking dialogs see it.
class IDispositivoPOSVinculado {
public:
    virtual ~IDispositivoPOSVinculado() = default;
    virtual QString nomeDispositivo() const = 0;
    virtual QString serialDispositivo() const = 0;
    // A device that no longer counts (removed) is left out of duplicate checks.
    virtual bool dispositivoInativo() const = 0;
};
