#include "app/shared/components/dialogs/stepper_loading/step_store.h"

#include "app/shared/exceptions/app_exception.h"
#include "platform/async/async.h"
#include "platform/observable/observable.h"

#include <QCoreApplication>
#include <QThread>

namespace {
std::function<bool(std::exception_ptr)> &timeoutTest() {
    static std::function<bool(std::exception_ptr)> test = [](std::exception_ptr e) {
        return currentExceptionText(e).startsWith(QStringLiteral("TimeoutException"));
    };
    return test;
}
}  // namespace

void StepStore::setTimeoutTest(std::function<bool(std::exception_ptr)> test) { timeoutTest() = std::move(test); }

StepStore::StepStore(const QString &title, const QString &labelLoadingText, Action a,
                     std::optional<QString> success, bool retryVisible)
    : label(title), labelLoading(labelLoadingText), labelSuccess(success.value_or(title)), labelError(title),
      action(std::move(a)), tentarNovamenteVisible(retryVisible) {}

QString StepStore::rawMessageError() const {
    const std::exception_ptr e = exception.value();
    if (!e) return QString("");
    QString text = currentExceptionText(e);
    text.remove(QStringLiteral("Exception: "));
    text = text.trimmed();
    if (timeoutTest() && timeoutTest()(e)) text = text.remove(QStringLiteral("Timeout")).trimmed();
    return text;
}

QString StepStore::messageError() const {
    const QString raw = rawMessageError();
    if (raw.size() > 95 && !showMore.value()) return raw.left(95) + QStringLiteral("...");
    return raw;
}

void StepStore::setLabelLoading(const QString &text) {
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
        labelLoading = text;
        return;
    }
    std::weak_ptr<StepStore> weak = weak_from_this();
    async::postToUi(QCoreApplication::instance(), [weak, text] {
        if (auto self = weak.lock()) self->labelLoading = text;
    });
}

QString StepStore::toString() const {
    auto yes = [](bool b) { return b; };
    return observable::Describe("StepStore")
        .field("labelLoading", labelLoading.value())
        .field("exception", exception.value() ? currentExceptionText(exception.value()) : QString())
        .field("status", status.value())
        .field("showMore", showMore.value())
        .field("statusPending", yes(statusPending()))
        .field("statusLoading", yes(statusLoading()))
        .field("statusSuccess", yes(statusSuccess()))
        .field("statusError", yes(statusError()))
        .field("exibirVerMais", exibirVerMais())
        .field("messageError", messageError())
        .text();
}
