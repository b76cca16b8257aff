#pragma once

#include "libs/pivelle/src/serial/dispositivo/i_dispositivo_serial.h"

#include <QString>

#include <termios.h>

#include <functional>

namespace pivelle {

// A tty through termios: pseudo-terminals and adapters without a sysfs entry
// work as well as real ports. Held ports are locked (flock and TIOCEXCL) so a
// second program does not talk to the scale at the same time.
// The raw line settings for a baud rate, data bits, parity and stop-bits code.
void aplicarLinha(termios &tio, int baudRate, int bits, int parity, int stopBits);

class DispositivoSerial : public IDispositivoSerial {
public:
    explicit DispositivoSerial(QString nome);
    ~DispositivoSerial() override;

    bool openReadWrite() override;
    bool isOpen() const override;
    void configPort(int baudRate, int bits, int parity, int stopBits) override;
    void write(const QByteArray &bytes) override;
    int bytesAvailable() override;
    QByteArray read() override;
    void flush() override;
    bool close() override;
    void dispose() override;

    const QString &nome() const { return nome_; }

    // The line-settling wait after configuring (ms); tests shorten it.
    static void setEsperaParaTeste(std::function<void(int)> espera);
    static void esperar(int ms);

private:
    QString nome_;
    int fd_ = -1;
};

}  // namespace pivelle
