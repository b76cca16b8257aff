#pragma once

#include <functional>

class PixConfigController;
class QWidget;

// "Pix já habilitado pela Conta Digital": the static key cannot be offered in
// the catalogue while the account takes Pix there.
class PixHabilitadoContaDigitalDialog {
public:
    // Answers true when the user chose "CONFIGURAR CONTA DIGITAL".
    static bool show(QWidget *ctx, PixConfigController &controller);
};
