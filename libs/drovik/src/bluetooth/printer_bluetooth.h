#pragma once

#include "libs/drovik/src/bluetooth/bluetooth_serial.h"
#include "libs/drovik/src/i_printer_plugin.h"

#include <mutex>
#include <optional>

// The one Bluetooth connection of the process; it outlives a print and is
// reused for the next print to the same address.
class BluetoothInstance {
public:
    static BluetoothInstance &instance();

    // The platform service (the RFCOMM one until replaced, e.g. by a test).
    void setService(std::shared_ptr<IBluetoothSerialService> service);
    IBluetoothSerialService &service();

    BluetoothState state = BluetoothState::indeterminado;
    std::unique_ptr<IBluetoothConnection> connection;
    std::optional<QString> device;   // address of the connected device
    std::optional<QString> address;  // address the connection was opened for
    std::recursive_mutex mutex;

private:
    std::shared_ptr<IBluetoothSerialService> service_;
};

class PrinterBluetooth : public IPrinterPlugin {
public:
    void print(const PrintParams &params) override;
    std::vector<PrinterDevice> getPrintersDevices() override;

    void connect(const PrintParams &params);
    void enable();
    void disconnect();
};
