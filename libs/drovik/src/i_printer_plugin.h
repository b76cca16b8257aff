#pragma once

#include "libs/drovik/src/print_params.h"

#include <memory>
#include <vector>

// A printer transport. Calls block until the bytes are handed to the printer
// connection; failures are PrinterException with the user's message.
class IPrinterPlugin {
public:
    virtual ~IPrinterPlugin() = default;
    virtual void print(const PrintParams &params) = 0;
    virtual std::vector<PrinterDevice> getPrintersDevices() = 0;

    // A new transport for the type; `sdk` has none here.
    static std::unique_ptr<IPrinterPlugin> getPrinter(EnumPrinterType type);
};
