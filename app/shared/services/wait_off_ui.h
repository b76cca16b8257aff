#pragma once

#include "app/shared/components/dialogs/loading_dialog.h"
#include "platform/async/fora_da_ui.h"
#include "platform/modular/modular.h"

#include <QApplication>
#include <QThread>
#include <QtConcurrent>

#include <functional>
#include <memory>
#include <type_traits>

// Blocking work a person waits for (an upload, a look-up, a print): on the
// screen's thread it runs on a worker behind the progress dialog with `texto`,
// on screen at once, and the window keeps painting; a progress the caller
// already shows (its loading dialog, the steps dialog, a receipt's
// "Imprimindo...", a page's overlay) stands for it, text and all. On a worker
// it runs right there. Its result comes back, or its exception as itself (with
// its Portuguese text), not as the worker's wrapper.
template <class F>
auto waitOffUi(const QString &texto, F f) {
    using R = std::invoke_result_t<F &>;
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread()) return f();
    // Outside what a page runs (a test's own body) there is nobody to show it to.
    if (!async::naThreadDaTela() || LoadingDialog::progressoNoTopo())
        return modular::Modular::waitFor(QtConcurrent::run(std::move(f)), QEventLoop::ExcludeUserInputEvents);
    auto trabalho = std::make_shared<F>(std::move(f));
    return LoadingDialog::inProgress<R>(nullptr, texto,
                                        std::function<R(LoadingDialogController &)>(
                                            [trabalho](LoadingDialogController &) -> R { return (*trabalho)(); }));
}
