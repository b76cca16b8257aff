/*
 * Gives a disabled printer and an unconfigured one their own exception types with fixed messages,
 * so handlers can tell them from other PrinterException failures.
 */
#pragma once

#include "app/modules/administrativo/impressora_config/exceptions/gaveta_dinheiro_exception.h"
#include "libs/drovik/src/exceptions/printer_exception.h"

class PrinterDisabledException : public PrinterException {
public:
    PrinterDisabledException() : PrinterException(QStringLiteral("Impressora não habilitada.")) {}
};

class PrinterNotConfiguredException : public PrinterException {
public:
    PrinterNotConfiguredException() : PrinterException(QStringLiteral("Impressora não configurada.")) {}
};
