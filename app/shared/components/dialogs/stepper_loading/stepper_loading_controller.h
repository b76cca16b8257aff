#pragma once

#include "app/shared/components/dialogs/stepper_loading/step_store.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QProperty>

#include <functional>

// Runs the steps in order; the first failure stops the run (the steps after it
// stay as they are) and a later init starts again at the failed step, since
// the ones before it succeeded.
class StepperLoadingController : public QObject {
    Q_OBJECT
public:
    StepperLoadingController(bool autoClose, StepPtr stepCurrent, QList<StepPtr> steps, QObject *parent = nullptr);

    using Done = std::function<void(std::exception_ptr error)>;
    // Starts a run (asynchronous); done hears its end: no error after a complete
    // run, else the error of the failed step.
    void init(bool tentarNovamente = false, Done done = {});

    bool autoClose;
    QProperty<QList<StepPtr>> steps;
    QProperty<StepPtr> stepCurrent;
    QProperty<bool> operacaoFinalizada{false};

    void setStepCurrent(const StepPtr &step) { stepCurrent = step; }
    void setOperacaoFinalizada() { operacaoFinalizada = true; }
    // "VOLTAR" when the first step failed (nothing was done), otherwise "OK".
    QString textButtonDisplay() const;
    bool running() const { return running_; }
    QString toString() const;

    // The dialog asks to be closed (300 ms after a complete run with autoClose).
    std::function<void()> requestClose;

private:
    void runFrom(int index, bool tentarNovamente, Done done);
    void failed(const StepPtr &step, std::exception_ptr e, Done done);
    bool running_ = false;
};
