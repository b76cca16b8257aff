#pragma once

#include "libs/drovik/src/enums/enum_printer_type.h"

#include <QByteArray>
#include <QString>

#include <optional>

// One print request.
struct PrintParams {
    // host:port for the network, device path for USB, device address for Bluetooth.
    std::optional<QString> conexao;
    QByteArray bytes;
    // Only the USB transport reads it: all at once, or byte by byte.
    bool envioRapido = true;
};

// A printer a transport can offer.
struct PrinterDevice {
    QString nome;
    std::optional<QString> endereco;
    EnumPrinterType tipo = EnumPrinterType::network;
    bool operator==(const PrinterDevice &) const = default;
};
