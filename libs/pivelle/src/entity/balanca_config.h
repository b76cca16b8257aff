#pragma once

#include "libs/pivelle/src/enums/enums_balanca.h"

#include <QString>

namespace pivelle {

// One reading's settings, built by the caller from the stored scale settings.
struct BalancaConfig {
    EnumModeloBalanca modelo = EnumModeloBalanca::toledo;
    QString porta;
    int baudRate = 4800;
    int bits = 8;
    EnumParity parity = EnumParity::none;
    EnumStopBits stopBits = EnumStopBits::one;
    int sleep = 100;  // ms between the request and reading the reply

    static inline const QString kPortaAutomatica = QStringLiteral("Automática");
    bool portaAutomatica() const { return porta == kPortaAutomatica; }
};

}  // namespace pivelle
