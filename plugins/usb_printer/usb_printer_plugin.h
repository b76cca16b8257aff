#pragma once

// USB receipt printers (the kernel's usblp devices /dev/usb/lp*).
// Registrar "UsbSerialPrinterPlugin", channel "zantrel/usb_printer".
//
//   "listPrinters" -> [{"path": "/dev/usb/lp0", "name": "EPSON TM-T20"}]
//   "write"        {"path": one of the listed paths, "data": bytes} -> int bytes written
// Failures answer the error "PRINTER_ERROR" with a Portuguese message. Writes
// block until the printer takes the bytes: call from a worker.
// ZANTREL_USB_PRINTER_DIR replaces /dev/usb (tests).

#include "platform/engine/plugin_api.h"

extern "C" ZANTREL_EXPORT void UsbSerialPrinterPluginRegisterWithRegistrar(ZantrelPluginRegistrarRef registrar);

namespace usb_printer {
inline constexpr const char *kChannelName = "zantrel/usb_printer";
}
