/*
 * Supplies the transport for a printer connection type, from IPrinterPlugin or a replacement
 * factory, and builds the initial settings for a device that was found.
 */
#include "app/shared/plugins/printer_plugin_base/printer_plugin_base.h"

#include "libs/drovik/src/exceptions/printer_exception.h"

PrinterPluginBase &PrinterPluginBase::instance() {
    static PrinterPluginBase base;
    return base;
}

std::unique_ptr<IPrinterPlugin> PrinterPluginBase::getPluginByPrinterType(std::optional<EnumPrinterType> type) {
    if (!type) throw PrinterException(QStringLiteral("Comunicação com a impressora não suportada."));
    Factory factory;
    {
        // The factory is copied under the lock and called outside it, so a slow one blocks nobody
        // and one that calls setFactory() does not deadlock.
        std::lock_guard lock(mutex_);
        factory = factory_;
    }
    return factory ? factory(*type) : IPrinterPlugin::getPrinter(*type);
}

void PrinterPluginBase::setFactory(Factory factory) {
    std::lock_guard lock(mutex_);
    factory_ = std::move(factory);
}

ImpressoraConfigDto PrinterPluginBase::parseFromPrinterDevice(const PrinterDevice &device) {
    BaseDtoFields base;
    base.generateInitialFields();
    base.dataHoraCriado.reset();  // a new record: never stored
    ImpressoraConfigDto r(base);
    r.nomeImpressora = device.nome;
    // The device has one address, and its connection type decides which field receives it. An sdk
    // printer gets none.
    switch (device.tipo) {
    case EnumPrinterType::network:
        r.ipComunicacao = device.endereco;
        break;
    case EnumPrinterType::usbSerial:
        r.portaComunicacao = device.endereco;
        break;
    case EnumPrinterType::bluetooth:
        r.serialImpressora = device.endereco;
        break;
    case EnumPrinterType::sdk:
        break;
    }
    r.tipoComunicacaoImpressora = device.tipo;
    // Fixed starting values, not read from the device.
    r.configuracao = EnumPrinterMode::desabilitado;
    r.isElginMiniPdv = false;
    r.tamanhoBobinaImpressora = 58;
    r.numeroColunas = 32;
    return r;
}
