#pragma once

#include "libs/drovik/src/i_printer_plugin.h"

// USB printer through the USB printer channel.
class PrinterUsbSerial : public IPrinterPlugin {
public:
    void print(const PrintParams &params) override;
    std::vector<PrinterDevice> getPrintersDevices() override;
};
