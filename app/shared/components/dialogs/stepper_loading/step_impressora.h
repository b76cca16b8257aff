#pragma once

#include "app/shared/components/dialogs/stepper_loading/step_store.h"

#include <functional>

// The ready-made printing step. When it fails it offers the printer settings
// ("CONFIG. IMPRESSORA"); the printing subsystem installs the view for errors
// of a printing point, which open that point's settings instead. A print that
// succeeds (after a retry) clears the old printer error.
class StepImpressora : public StepStore {
public:
    explicit StepImpressora(std::function<void()> print);
    QWidget *errorDetails() override;
    void succeeded() override { setException(); }

    // Answers the view for an error it knows (a printing point's), or none.
    using DetailsFactory = std::function<QWidget *(std::exception_ptr error, StepImpressora &step)>;
    static void setPontoImpressaoDetails(DetailsFactory factory);
};
