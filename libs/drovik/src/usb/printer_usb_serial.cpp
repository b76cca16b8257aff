#include "libs/drovik/src/usb/printer_usb_serial.h"

#include "libs/drovik/src/exceptions/printer_exception.h"
#include "libs/lumiset/src/lumiset.h"

void PrinterUsbSerial::print(const PrintParams &params) {
    // The channel holds nothing open between calls, so there is nothing to
    // release when a write fails.
    Lumiset channel;
    try {
        channel.connect(params.envioRapido, params.conexao.value_or(QString()));
        channel.write(params.bytes);
    } catch (const UsbSerialException &e) {
        throw PrinterException(e.message());
    }
}

std::vector<PrinterDevice> PrinterUsbSerial::getPrintersDevices() {
    std::vector<PrinterDevice> devices;
    for (const QString &path : Lumiset().getUsbPrinters())
        devices.push_back({QStringLiteral("Impressora USB"), path, EnumPrinterType::usbSerial});
    return devices;
}
