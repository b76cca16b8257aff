#pragma once

#include "app/shared/components/dialogs/default_dialog.h"

#include <optional>

class FormTextField;

// Asks the operator to confirm a large quantity (above 999) before it is
// used. Only the button confirms: Enter beeps, so a scanner's Enter after a
// mistyped quantity cannot pass it.
class ConfirmarQuantidadeDialog : public DefaultDialog {
    Q_OBJECT
public:
    ConfirmarQuantidadeDialog(int casasDecimais, double quantidade, QWidget *parent = nullptr);

    using DefaultDialog::show;
    // The confirmed quantity, or nothing when cancelled.
    static std::optional<double> show(QWidget *ctx, int casasDecimais, double quantidade);
    // Makes this dialog the shared quantity dialog's confirmation of large quantities.
    static void instalarNoInformarQuantidade();

    FormTextField *field() const { return field_; }
    void confirmar();

private:
    FormTextField *field_;
};
