#pragma once

#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"

// The step dialog of a counter sale's finalisation: save, NFC-e, prints.
// While the NFC-e step is current there is no close button: the dialog leaves
// it through success, a repair or the offline issue. Only a failure that none
// of these can mend (a plain building error) offers "OK", so the operator is
// never shut in; the sale stays saved without a note.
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
