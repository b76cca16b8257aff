#pragma once

#include <QProperty>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QWidget;
class StepperLoadingController;

enum class EnumStepStatus { pending, loading, success, error };

// One stage of a multi-step operation: its labels for each status, the work,
// and the error of its last failed run.
//
// The action runs on a worker (blocking work is fine there; widgets and stores
// are not: setLabelLoading may be called from it). Step types whose action must
// run on the UI thread set actionOnUiThread.
class StepStore : public std::enable_shared_from_this<StepStore> {
public:
    using Action = std::function<void(StepStore &step, bool tentarNovamente)>;

    StepStore(const QString &title, const QString &labelLoading, Action action,
              std::optional<QString> labelSuccess = std::nullopt, bool tentarNovamenteVisible = false);
    virtual ~StepStore() = default;
    StepStore(const StepStore &) = delete;
    StepStore &operator=(const StepStore &) = delete;

    QString label;
    QProperty<QString> labelLoading;
    QString labelSuccess;
    QString labelError;
    Action action;
    bool actionOnUiThread = false;
    // On the UI thread around an action run on a worker: `antes` takes from the
    // stores what the action sends, `depois` writes back what it answered
    // (only after it succeeded).
    std::function<void()> antes;
    std::function<void()> depois;
    // The three in order on the calling thread (a caller driving the steps itself).
    void executarAqui(bool tentarNovamente) {
        if (antes) antes();
        action(*this, tentarNovamente);
        if (depois) depois();
    }
    std::function<void(std::exception_ptr)> onError;
    StepperLoadingController *controller = nullptr;
    bool tentarNovamenteVisible;
    QProperty<std::exception_ptr> exception;
    QProperty<EnumStepStatus> status{EnumStepStatus::pending};
    QProperty<bool> showMore{false};

    // Extra views of step types (none for a plain step); made for the dialog
    // each time it redraws the step.
    virtual QWidget *errorDetails() { return nullptr; }
    virtual QWidget *loadDetails() { return nullptr; }
    virtual QWidget *trailOptions() { return nullptr; }
    // Called on the UI thread when a run of the step succeeded. A plain step
    // keeps the error of an earlier failed run; step types may clear it.
    virtual void succeeded() {}

    bool statusPending() const { return status.value() == EnumStepStatus::pending; }
    bool statusLoading() const { return status.value() == EnumStepStatus::loading; }
    bool statusSuccess() const { return status.value() == EnumStepStatus::success; }
    bool statusError() const { return status.value() == EnumStepStatus::error; }
    // The error text without "Exception: " (and without "Timeout" for a time-out).
    QString rawMessageError() const;
    bool exibirVerMais() const { return rawMessageError().size() > 95; }
    QString messageError() const;

    void setStatus(EnumStepStatus s) { status = s; }
    // Any thread: the text reaches the store on the UI thread.
    void setLabelLoading(const QString &text);
    // Clears the error.
    void setException() { exception = std::exception_ptr(); }
    bool toggleShowMore() {
        showMore = !showMore.value();
        return showMore.value();
    }
    QString toString() const;

    // Tells time-out errors apart (the HTTP clients' time-out exception).
    static void setTimeoutTest(std::function<bool(std::exception_ptr)> test);
};

using StepPtr = std::shared_ptr<StepStore>;
