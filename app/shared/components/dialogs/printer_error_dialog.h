#pragma once

#include "app/shared/components/dialogs/default_dialog.h"

#include <exception>
#include <functional>
#include <optional>

// "Não foi possível realizar a impressão": DETALHES, TENTAR NOVAMENTE (with a
// retry) and CONTINUAR.
class ImpressoraErroDialog : public DefaultDialog {
    Q_OBJECT
public:
    ImpressoraErroDialog(const QString &message, std::function<void()> retry, QWidget *parent = nullptr);
    static const QString title;
};

// Shows a printing failure: a printer or cash drawer switched off or not set
// up is a settings matter ("Ops!" with CONFIGURAR); anything else the printing
// problem dialog. Answers true after CONTINUAR, nothing otherwise.
class PrinterErrorDialog {
public:
    static std::optional<bool> show(QWidget *ctx, std::exception_ptr error, std::function<void()> retry = {});

    // The printing subsystem tells which errors are settings matters (exact
    // types: printer disabled, printer not set up, drawer not enabled).
    static void setSettingsErrorTest(std::function<bool(std::exception_ptr)> test);
    static bool isSettingsError(std::exception_ptr error);
    // The settings dialog, for screenshots and tests.
    static DefaultDialog *settingsDialog(const QString &message, QWidget *parent = nullptr);
};
