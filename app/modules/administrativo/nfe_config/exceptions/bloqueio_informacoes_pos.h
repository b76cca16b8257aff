#pragma once

#include "app/shared/components/dialogs/default_dialog.h"

// Shown instead of switching the POS information on when the program runs on
// a payment terminal, which fills those data itself.
class BloqueioInformacoesPOS : public DefaultDialog {
    Q_OBJECT
public:
    explicit BloqueioInformacoesPOS(QWidget *parent = nullptr);
    using DefaultDialog::show;
    static void show(QWidget *ctx);
};
