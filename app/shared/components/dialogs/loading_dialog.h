#pragma once

#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/gravacao_em_etapas.h"
#include "platform/async/async.h"
#include "platform/modular/modular.h"

#include <QMutex>
#include <QPointer>
#include <QProperty>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QLabel;

// Raised by setMessage once the user asked to cancel.
class LoadingDialogCancelException : public AppException {
public:
    LoadingDialogCancelException() : AppException(QStringLiteral("Ação cancelada pelo usuário.")) {}
    // A cancellation told with what it undid.
    explicit LoadingDialogCancelException(QString message) : AppException(std::move(message)) {}
};

// What the work behind the loading dialog sees. setMessage, setCancel and
// isCancelled may be called from the worker; the text reaches the dialog on the
// UI thread. Cancelling is cooperative: the work learns of it at its next
// setMessage (or by polling isCancelled).
class LoadingDialogController : public std::enable_shared_from_this<LoadingDialogController> {
public:
    explicit LoadingDialogController(const QString &message);

    // Raises LoadingDialogCancelException after a cancel; otherwise shows the text.
    void setMessage(const QString &text);
    void setCancel(bool cancel);
    bool isCancelled() const { return cancel_.load(); }
    // The token of the work, cancelled with the dialog.
    const async::CancellationToken &token() const { return token_; }

    // Called (on the UI thread) when the cancel flag is set to true; work that
    // drives something outside (a payment terminal) sets it to abort that.
    void setCancelCallback(std::function<void()> callback);
    void setMessageCallback(std::function<void(const QString &)> callback);

    // UI thread: the text shown.
    QString message() const { return message_.value(); }
    QBindable<QString> bindableMessage() { return QBindable<QString>(&message_); }
    QString toString() const;

private:
    void showOnUi(const QString &text);
    QProperty<QString> message_;
    std::atomic<bool> cancel_{false};
    async::CancellationToken token_;
    mutable QMutex mutex_;
    std::function<void()> cancelCallback_;
    std::function<void(const QString &)> messageCallback_;
    QPointer<QObject> uiContext_;
};

// The modal progress dialog: a spinner, the text and, when cancelavel,
// "Cancelar". The user cannot close it; it closes itself (this very dialog,
// never whatever lies beneath) when the work ends.
class LoadingDialog : public QDialog {
    Q_OBJECT
public:
    LoadingDialog(std::shared_ptr<LoadingDialogController> controller, bool cancelavel, QWidget *parent = nullptr);
    ~LoadingDialog() override;

    // Runs work on a worker behind the dialog and answers its result, or raises
    // its error (a cancelled run raises LoadingDialogCancelException).
    template <class T>
    static T inProgress(QWidget *ctx, const QString &text, std::function<T(LoadingDialogController &)> work,
                        bool cancelavel = false);
    // The same for work that must run on the UI thread (it may open dialogs of
    // its own); the event loop keeps running around it.
    template <class T>
    static T inProgressOnUi(QWidget *ctx, const QString &text, std::function<T(LoadingDialogController &)> work);
    // A write in steps: its network part behind the progress, on a worker,
    // then its screen part here (see GravacaoEmEtapas).
    static void emEtapas(QWidget *ctx, const QString &text, GravacaoEmEtapas etapas);

    void reject() override {}
    void finish() { done(QDialog::Accepted); }
    // Runs `work` once, on the UI thread, after the dialog's first frame is on
    // screen (or in a moment where no frame comes): work that holds the loop
    // would otherwise run under a dialog never drawn.
    void runAfterFirstFrame(std::function<void()> work);
    const std::shared_ptr<LoadingDialogController> &controller() const { return controller_; }
    // The progress on screen whose work runs now on the screen's thread (or
    // null): a progress asked from inside that work shows in it, never as a
    // second one over it.
    static LoadingDialog *emCurso();
    // A window that shows a progress of its own (this dialog, the steps
    // dialog, a single receipt's "Imprimindo..."): a wait made while it is the
    // one on top shows there, not in a second progress over it.
    static void marcarComoProgresso(QWidget *janela);
    static bool progressoNoTopo();
    // The "Cancelar" button was pressed.
    void cancelPressed();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    std::shared_ptr<LoadingDialogController> controller_;
    QLabel *text_;
    QPropertyNotifier notifier_;
    bool finishing_ = false;
    std::function<void()> afterFirstFrame_;
    // `work` shown in this progress, already on screen: on a worker, or here
    // when `aqui` (the text set meanwhile, the one before it back after).
    template <class T>
    T dentro(const QString &text, std::function<T(LoadingDialogController &)> work, bool aqui);
    class MarcaEmCurso;
    static constexpr int kEsperaPrimeiroQuadroMs = 250;
    friend struct LoadingDialogRunner;
};

struct LoadingDialogRunner {
    static void close(LoadingDialog *d) {
        d->finishing_ = true;
        d->done(QDialog::Accepted);
    }
};

template <class T>
T LoadingDialog::inProgress(QWidget *ctx, const QString &text, std::function<T(LoadingDialogController &)> work,
                            bool cancelavel) {
    if (LoadingDialog *aberto = emCurso(); aberto && !cancelavel) return aberto->dentro<T>(text, std::move(work), false);
    auto controller = std::make_shared<LoadingDialogController>(text);
    LoadingDialog dialog(controller, cancelavel, ctx);
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    std::exception_ptr error;
    QPointer<LoadingDialog> self(&dialog);
    async::run(
        &dialog,
        [controller, work]() {
            if constexpr (std::is_void_v<T>) work(*controller);
            else return work(*controller);
        },
        [&result, self](auto &&...value) {
            if constexpr (std::is_void_v<T>) result = true;
            else result.emplace(std::forward<decltype(value)>(value)...);
            if (self) LoadingDialogRunner::close(self);
        },
        async::Options().token(controller->token()).onError([&error, self](std::exception_ptr e) {
            error = e;
            if (self) LoadingDialogRunner::close(self);
        }));
    DefaultDialog::runModal(&dialog);
    if (error) std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>) return std::move(*result);
}

template <class T>
T LoadingDialog::inProgressOnUi(QWidget *ctx, const QString &text, std::function<T(LoadingDialogController &)> work) {
    if (LoadingDialog *aberto = emCurso()) return aberto->dentro<T>(text, std::move(work), true);
    auto controller = std::make_shared<LoadingDialogController>(text);
    LoadingDialog dialog(controller, false, ctx);
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    std::exception_ptr error;
    QPointer<LoadingDialog> self(&dialog);
    dialog.runAfterFirstFrame([&] {
        const MarcaEmCurso marca(&dialog);
        try {
            if constexpr (std::is_void_v<T>) {
                work(*controller);
                result = true;
            } else {
                result.emplace(work(*controller));
            }
        } catch (...) {
            error = std::current_exception();
        }
        if (self) LoadingDialogRunner::close(self);
    });
    DefaultDialog::runModal(&dialog);
    if (error) std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>) return std::move(*result);
}

class LoadingDialog::MarcaEmCurso {
public:
    explicit MarcaEmCurso(LoadingDialog *dialog);
    ~MarcaEmCurso();
    MarcaEmCurso(const MarcaEmCurso &) = delete;
    MarcaEmCurso &operator=(const MarcaEmCurso &) = delete;

private:
    LoadingDialog *antes_;
};

template <class T>
T LoadingDialog::dentro(const QString &text, std::function<T(LoadingDialogController &)> work, bool aqui) {
    auto controller = controller_;
    const QString antes = controller->message();
    controller->setMessage(text);
    struct Volta {
        std::shared_ptr<LoadingDialogController> c;
        QString texto;
        ~Volta() {
            try {
                c->setMessage(texto);
            } catch (...) {  // cancelled meanwhile: the cancel's own text stays
            }
        }
    } volta{controller, antes};
    if (aqui) return work(*controller);
    // The work leaves the screen's thread: a progress asked from its own work is not this one's.
    const MarcaEmCurso fora(nullptr);
    return modular::Modular::waitFor(QtConcurrent::run([controller, work = std::move(work)] { return work(*controller); }));
}
