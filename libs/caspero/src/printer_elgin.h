#pragma once

#include "libs/caspero/src/elgin_error.h"
#include "libs/drovik/src/i_printer_plugin.h"

#include <atomic>

// The internal printer and drawer of the payment terminal over the channel
// "Caspero" ("startInternalPrinter", "reset", "printRaw", "elginCashier"; each
// answers an integer, a negative one is an error code, none counts as 9999).
// Desktops have no handler: calls fail as not available.
class PrinterElgin : public IPrinterPlugin {
public:
    static constexpr const char *kChannelName = "Caspero";
    static PrinterElgin &instance();

    void print(const PrintParams &params) override;
    std::vector<PrinterDevice> getPrintersDevices() override { return {}; }

    int connect();
    int reset();
    int printRaw(const QByteArray &bytes);
    int elginCashier();

    bool conectado() const { return conectado_; }

private:
    std::atomic<bool> conectado_{false};
};

namespace Elgin {
// Opens the terminal's drawer; failures leave as PrinterException.
void elginCashier();
}  // namespace Elgin
