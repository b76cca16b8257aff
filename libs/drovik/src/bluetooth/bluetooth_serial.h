#pragma once

#include "app/shared/exceptions/app_exception.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

// The platform's Bluetooth serial service, as the printer needs it.
enum class BluetoothState { indeterminado, desligado, ligado };

struct BluetoothDevice {
    QString nome;  // empty when the device reports none
    QString endereco;
};

// A failure of the platform with its code ("connect_error",
// "bluetooth_unavailable", "no_permissions", ...).
class BluetoothPlatformException : public AppException {
public:
    BluetoothPlatformException(QString code, QString message) : AppException(std::move(message)), code_(std::move(code)) {}
    const QString &code() const { return code_; }

private:
    QString code_;
};

// The machine has no Bluetooth service at all.
class BluetoothMissingException : public AppException {
public:
    BluetoothMissingException() : AppException(QStringLiteral("Bluetooth não disponível.")) {}
};

class IBluetoothConnection {
public:
    virtual ~IBluetoothConnection() = default;
    // Queues the bytes and waits until all are sent.
    virtual void writeAll(const QByteArray &bytes) = 0;
    virtual void close() = 0;
};

class IBluetoothSerialService {
public:
    virtual ~IBluetoothSerialService() = default;
    virtual BluetoothState state() = 0;
    virtual void requestEnable() = 0;
    virtual std::vector<BluetoothDevice> bondedDevices() = 0;
    virtual std::unique_ptr<IBluetoothConnection> connect(const QString &address) = 0;
};

// BlueZ RFCOMM (channel 1) through the kernel's Bluetooth sockets; the
// adapter state comes from sysfs and the paired devices from BlueZ's store
// when readable.
std::shared_ptr<IBluetoothSerialService> newRfcommSerialService();
