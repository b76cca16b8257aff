#pragma once

// Reads the weight on a checkout scale. Blocking (pauses included): callers
// run it off the UI thread through platform/async.

#include "libs/pivelle/src/entity/balanca_config.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace pivelle {

class IDispositivoSerial;

class LeituraBalanca {
public:
    // The weight in kg, never 0.0; or one of the scale exceptions.
    static double lerPeso(const BalancaConfig &config);

private:
    static double realizarLeitura(const BalancaConfig &config);
    static bool portaDisponivel(IDispositivoSerial &dispositivo);
    static std::optional<QString> getPortaAutomatica();
    static void portCloseAndDispose(IDispositivoSerial &dispositivo);
};

// Reply interpretation, one parser per reply shape.
class TratamentoLeitura {
public:
    static double all(const QByteArray &resposta, const BalancaConfig &config);
    static double toledo(const QString &resposta);
    static double urano(const QString &resposta);
};

// The weight as the user sees it: shortest round-trip text, at least one decimal.
QString formatarPeso(double kg);

}  // namespace pivelle
