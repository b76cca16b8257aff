#pragma once

#include <QByteArray>

namespace pivelle {

// One serial port. Calls block briefly; readings run off the UI thread.
class IDispositivoSerial {
public:
    virtual ~IDispositivoSerial() = default;
    virtual bool openReadWrite() = 0;  // false when the port cannot be opened or is in use
    virtual bool isOpen() const = 0;
    // Baud rate, data bits, parity code, stop-bits code; then lets the line settle.
    virtual void configPort(int baudRate, int bits, int parity, int stopBits) = 0;
    virtual void write(const QByteArray &bytes) = 0;
    virtual int bytesAvailable() = 0;  // negative on a system error
    virtual QByteArray read() = 0;
    virtual void flush() = 0;
    virtual bool close() = 0;
    virtual void dispose() = 0;
};

}  // namespace pivelle
