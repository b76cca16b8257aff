#pragma once

#include "app/shared/exceptions/app_exception.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class UsbSerialException : public AppException {
public:
    using AppException::AppException;
};

// USB printers through the plug-in channel "zantrel/usb_printer":
//   "listPrinters" -> [{"path", "name"}], "write" {"path", "data"} -> bytes written.
// Nothing stays open between calls: the plug-in opens the device per write.
// Calls block; a worker may make them.
class Lumiset {
public:
    static constexpr const char *kChannelName = "zantrel/usb_printer";

    // Whether the device can be reached; fails without a path or when it cannot.
    bool connect(bool fasterSend, const QString &path = {});
    // All bytes in one write, or one write per byte when not fasterSend. A
    // failed or short write raises UsbSerialException.
    void write(const QByteArray &bytes);
    // Nothing is held open, so this only answers whether the device is gone.
    bool disconnect();
    bool checkConnection() const;
    bool isConnected() const { return checkConnection(); }
    // Device paths, one per device (interface paths sharing the part before
    // "{" are listed once).
    QStringList getUsbPrinters() const;

    const QString &portPath() const { return portPath_; }
    bool fasterSend() const { return fasterSend_; }

private:
    void writeChunk(const QByteArray &chunk) const;

    QString portPath_;
    bool fasterSend_ = true;
};
