#pragma once

#include "libs/pivelle/src/serial/dispositivo/i_dispositivo_serial.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>

namespace pivelle {

// Entry to the serial layer; one shared instance.
class SerialPlugin {
public:
    virtual ~SerialPlugin() = default;
    static SerialPlugin &instance();

    virtual QStringList listarPortasDisponiveis() = 0;
    virtual std::unique_ptr<IDispositivoSerial> obterDispositivoPelaPlataforma(const QString &nome) = 0;
};

class SerialPluginImpl : public SerialPlugin {
public:
    using Listador = std::function<QStringList()>;

    QStringList listarPortasDisponiveis() override;
    std::unique_ptr<IDispositivoSerial> obterDispositivoPelaPlataforma(const QString &nome) override;

    // Tests hand in the ports of their fakes; nullptr is the system's list.
    void setListador(Listador listador);
    static QStringList listarPortasDoSistema();

private:
    std::mutex mutex_;
    Listador listador_;
};

}  // namespace pivelle
