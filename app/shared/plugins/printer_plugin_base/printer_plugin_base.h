#pragma once

#include "app/modules/administrativo/impressora_config/dtos/impressora_config_dto.h"
#include "libs/drovik/src/i_printer_plugin.h"

#include <functional>
#include <mutex>

// Picks the printer transport of a connection type. A device with a printer
// built in would offer it through the inner-printer hook; desktops have none.
class PrinterPluginBase {
public:
    using Factory = std::function<std::unique_ptr<IPrinterPlugin>(EnumPrinterType)>;

    static PrinterPluginBase &instance();

    std::unique_ptr<IPrinterPlugin> getPluginByPrinterType(std::optional<EnumPrinterType> type);

    void loadInnerPrinter() {}
    bool hasInnerPrinter() const { return false; }
    std::optional<PrinterDevice> getInnerPrinterDevice() const { return std::nullopt; }

    // New printer settings for a found device (not enabled yet).
    static ImpressoraConfigDto parseFromPrinterDevice(const PrinterDevice &device);

    // Replaces IPrinterPlugin::getPrinter (tests); empty restores it.
    void setFactory(Factory factory);

private:
    std::mutex mutex_;
    Factory factory_;
};
