#include "app/shared/components/dialogs/stepper_loading/stepper_loading_controller.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"
#include "platform/async/async.h"
#include "platform/observable/observable.h"

#include <QTimer>

StepperLoadingController::StepperLoadingController(bool close, StepPtr current, QList<StepPtr> list, QObject *parent)
    : QObject(parent), autoClose(close), steps(std::move(list)), stepCurrent(std::move(current)) {}

QString StepperLoadingController::textButtonDisplay() const {
    const StepPtr current = stepCurrent.value();
    const QList<StepPtr> all = steps.value();
    if (current && current->statusError() && !all.isEmpty() && all.first() == current) return QStringLiteral("VOLTAR");
    return QStringLiteral("OK");
}

void StepperLoadingController::init(bool tentarNovamente, Done done) {
    if (running_) return;  // one run at a time
    running_ = true;
    runFrom(0, tentarNovamente, std::move(done));
}

void StepperLoadingController::runFrom(int index, bool tentarNovamente, Done done) {
    const QList<StepPtr> all = steps.value();
    // The next step that has not succeeded, looked at when the walk reaches it.
    while (index < all.size() && all[index]->statusSuccess()) ++index;
    if (index >= all.size()) {
        running_ = false;
        setOperacaoFinalizada();
        if (autoClose && requestClose) {
            auto close = requestClose;
            QTimer::singleShot(300, this, [close] { close(); });
        }
        if (done) done(nullptr);
        return;
    }
    const StepPtr step = all[index];
    setStepCurrent(step);
    step->setStatus(EnumStepStatus::loading);
    auto next = [this, step, index, tentarNovamente, done] {
        step->setStatus(EnumStepStatus::success);
        step->succeeded();
        runFrom(index + 1, tentarNovamente, done);
    };
    if (step->actionOnUiThread) {
        QTimer::singleShot(0, this, [this, step, tentarNovamente, next, done] {
            try {
                step->action(*step, tentarNovamente);
            } catch (...) {
                failed(step, std::current_exception(), done);
                return;
            }
            next();
        });
        return;
    }
    try {
        if (step->antes) step->antes();
    } catch (...) {
        failed(step, std::current_exception(), done);
        return;
    }
    auto depois = [this, step, next, done] {
        try {
            if (step->depois) step->depois();
        } catch (...) {
            failed(step, std::current_exception(), done);
            return;
        }
        next();
    };
    async::run(
        this, [step, tentarNovamente] { step->action(*step, tentarNovamente); }, depois,
        async::Options().onError([this, step, done](std::exception_ptr e) { failed(step, e, done); }));
}

void StepperLoadingController::failed(const StepPtr &step, std::exception_ptr e, Done done) {
    running_ = false;
    step->setStatus(EnumStepStatus::error);
    step->exception = e;
    if (step->onError) step->onError(e);
    Logger::saveLogFile(e, captureStackTrace(), true);
    if (done) done(e);
}

QString StepperLoadingController::toString() const {
    return observable::Describe("StepperLoadingController")
        .field("steps", steps.value())
        .field("stepCurrent", stepCurrent.value())
        .field("operacaoFinalizada", operacaoFinalizada.value())
        .field("textButtonDisplay", textButtonDisplay())
        .text();
}
