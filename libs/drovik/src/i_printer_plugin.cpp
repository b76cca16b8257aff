#include "libs/drovik/src/i_printer_plugin.h"

#include "libs/drovik/src/bluetooth/printer_bluetooth.h"
#include "libs/drovik/src/exceptions/printer_exception.h"
#include "libs/drovik/src/network/printer_network.h"
#include "libs/drovik/src/usb/printer_usb_serial.h"

std::unique_ptr<IPrinterPlugin> IPrinterPlugin::getPrinter(EnumPrinterType type) {
    switch (type) {
    case EnumPrinterType::bluetooth:
        return std::make_unique<PrinterBluetooth>();
    case EnumPrinterType::usbSerial:
        return std::make_unique<PrinterUsbSerial>();
    case EnumPrinterType::network:
        return std::make_unique<PrinterNetwork>();
    case EnumPrinterType::sdk:
        break;
    }
    throw PrinterException(QStringLiteral("Para o tipo SDK, utilize o Ferrit."));
}
