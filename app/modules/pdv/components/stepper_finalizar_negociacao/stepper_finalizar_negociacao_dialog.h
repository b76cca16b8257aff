#pragma once

#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"

// The step dialog of a counter sale's finalisation: save, NFC-e, prints.
// A failed NFC-e step is left through success, a repair, the offline issue or
// the close button after them (Esc too): the operator is never shut in, and
// the sale stays saved without a note, to be issued later from its summary.
class StepperFinalizarNegociacaoDialog : public StepperLoadingDialog {
    Q_OBJECT
public:
    StepperFinalizarNegociacaoDialog(QList<StepPtr> steps, QWidget *parent = nullptr);
    using StepperLoadingDialog::show;
    static void show(QWidget *ctx, QList<StepPtr> steps);

    QPushButton *botaoFechar() const { return fechar_; }

private:
    void atualizarFechar();
    QPushButton *fechar_ = nullptr;
    std::vector<QPropertyNotifier> observadores_;
};
