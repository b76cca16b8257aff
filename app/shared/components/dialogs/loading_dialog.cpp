/*
 * Shows progress while work runs and carries messages and cancellation between the two. The work
 * talks to a controller held by shared pointer, whose text is a property the dialog's label
 * follows; text set on a worker is posted to the UI thread first. The dialog ignores attempts to
 * close it until the runner marks it as finishing. A global pointer records the dialog whose work
 * is running on the UI thread, so nested progress can reuse it, and a widget property marks
 * windows that show progress of their own.
 */
#include "app/shared/components/dialogs/loading_dialog.h"

#include "app/shared/components/dialogs/dialog_placement.h"
#include "app/shared/api/base_centralizada_api.h"
#include "app/shared/components/dialogs/rounded_window.h"

#include "app/shared/components/dialogs/dialog_action.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/utils/teclas_adiantadas.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/observable/observable.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

// The application object serves as the target for texts posted from workers, so it must exist
// before a controller is made.
LoadingDialogController::LoadingDialogController(const QString &message)
    : message_(message), uiContext_(QCoreApplication::instance()) {}

// On the UI thread the text is applied before the call returns; from a worker it is only queued.
// The queued path needs the controller to be owned by a shared_ptr, otherwise the weak pointer is
// empty and the text is dropped.
void LoadingDialogController::setMessage(const QString &text) {
    if (cancel_.load()) throw LoadingDialogCancelException();
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
        showOnUi(text);
        return;
    }
    // From the worker: the text is the UI thread's; a controller gone by then
    // shows nothing, and a text that arrives after a cancel would hide the
    // cancelling message.
    std::weak_ptr<LoadingDialogController> weak = weak_from_this();
    async::postToUi(uiContext_, [weak, text] {
        if (auto self = weak.lock(); self && !self->cancel_.load()) self->showOnUi(text);
    });
}

void LoadingDialogController::showOnUi(const QString &text) {
    message_ = text;
    std::function<void(const QString &)> cb;
    {
        // The callback is copied under the lock and called outside it, so it may itself replace a
        // callback without deadlocking on the non-recursive mutex.
        QMutexLocker lock(&mutex_);
        cb = messageCallback_;
    }
    if (cb) cb(text);
}

void LoadingDialogController::setCancel(bool cancel) {
    // The flag is set before the token and the callback, so whatever they wake already sees
    // isCancelled() as true. Passing false clears the flag only and leaves the token as it is. The
    // callback runs on the thread that called.
    cancel_.store(cancel);
    if (!cancel) return;
    token_.cancel();
    std::function<void()> cb;
    {
        QMutexLocker lock(&mutex_);
        cb = cancelCallback_;
    }
    if (cb) cb();
}

// Setting a callback after a cancel does not run it for that cancel.
void LoadingDialogController::setCancelCallback(std::function<void()> callback) {
    QMutexLocker lock(&mutex_);
    cancelCallback_ = std::move(callback);
}

void LoadingDialogController::setMessageCallback(std::function<void(const QString &)> callback) {
    QMutexLocker lock(&mutex_);
    messageCallback_ = std::move(callback);
}

QString LoadingDialogController::toString() const { return observable::Describe("LoadingDialogController").text(); }

LoadingDialog::LoadingDialog(std::shared_ptr<LoadingDialogController> controller, bool cancelavel, QWidget *parent)
    : QDialog(DefaultDialog::hostFor(parent)), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("loading dialog"));
    // Lets progressoNoTopo() recognise this dialog.
    marcarComoProgresso(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    rounded_window::install(this, [](const QRectF &r) { return rounded_window::roundedRect(r, 20); });
    setModal(true);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(20, 20, 20, 20);
    col->setSpacing(0);
    // The window follows its size hint, so a longer text resizes it and resizeEvent centres it
    // again.
    col->setSizeConstraint(QLayout::SetFixedSize);
    col->addSpacing(10);
    col->addWidget(new ProgressRing(40), 0, Qt::AlignHCenter);
    col->addSpacing(10 + 20);
    text_ = new QLabel(controller_->message());
    text_->setObjectName(QStringLiteral("loading text"));
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(true);
    text_->setMinimumWidth(220);
    text_->setMaximumWidth(420);
    text_->setFont(AppTheme::font(TextStyle::dialogContent));
    col->addWidget(text_);
    if (cancelavel) {
        col->addSpacing(10);
        auto *cancel = new TextButton(QStringLiteral("Cancelar"), [this] { cancelPressed(); }, nullptr, false);
        cancel->setObjectName(QStringLiteral("btn cancelar loading"));
        col->addWidget(cancel, 0, Qt::AlignHCenter);
    }
    // The subscription lasts as long as notifier_. The worker's shared pointer can keep the
    // controller alive after the dialog, so the notifier must go with the dialog or it would write
    // to a deleted label.
    notifier_ = controller_->bindableMessage().addNotifier([this] { text_->setText(controller_->message()); });
    // Nothing here takes a typed key but the cancel button: what the user
    // types meanwhile waits for the screen the work leads to.
    if (!cancelavel) teclas_adiantadas::esperarEnquanto(this, [] { return true; });
}

LoadingDialog::~LoadingDialog() = default;

void LoadingDialog::cancelPressed() {
    // The text goes first: once the flag is set, setMessage raises instead of showing it.
    controller_->setMessage(QStringLiteral("Cancelando, aguarde..."));
    controller_->setCancel(true);
}

void LoadingDialog::keyPressEvent(QKeyEvent *e) {
    // Esc and Enter never close it.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(e);
}

void LoadingDialog::showEvent(QShowEvent *e) {
    // Spontaneous events come from the window system, such as a restore, and leave the window
    // where it is.
    if (!e->spontaneous()) dialog_placement::centre(this);
    QDialog::showEvent(e);
    setFocus(Qt::OtherFocusReason);
    dialog_placement::takeKeyboard(this);
}

void LoadingDialog::resizeEvent(QResizeEvent *e) {
    QDialog::resizeEvent(e);
    if (isVisible()) dialog_placement::centre(this);
}

void LoadingDialog::closeEvent(QCloseEvent *e) {
    // LoadingDialogRunner::close sets finishing_ when the work ends; until then a close request
    // from the window system is refused.
    if (!finishing_) e->ignore();
    else QDialog::closeEvent(e);
}

void LoadingDialog::paintEvent(QPaintEvent *) {
    QPainter p(this);
    rounded_window::paint(this, p, Qt::white, QColor(0, 0, 0, 40));
    // The frame painted now is put on screen before the next turn of the loop.
    if (afterFirstFrame_) QTimer::singleShot(0, this, [this] {
            // Several paints can queue several timers, besides the fallback one in
            // runAfterFirstFrame. Emptying the member before the call lets only the first to fire
            // run the work, even if that work spins an event loop of its own.
            if (auto work = std::exchange(afterFirstFrame_, nullptr)) work();
        });
}

void LoadingDialog::runAfterFirstFrame(std::function<void()> work) {
    afterFirstFrame_ = std::move(work);
    // Fallback for when no paint arrives within the wait; if the work has already started, it
    // finds the member empty and does nothing.
    QTimer::singleShot(kEsperaPrimeiroQuadroMs, this, [this] {
        if (auto work = std::exchange(afterFirstFrame_, nullptr)) work();
    });
}

namespace {
LoadingDialog *g_emCurso = nullptr;  // the screen's thread only
}

LoadingDialog *LoadingDialog::emCurso() {
    // Only while it is the dialog on top: a question opened by its work is answered first.
    return g_emCurso && QApplication::activeModalWidget() == g_emCurso ? g_emCurso : nullptr;
}

namespace {
constexpr const char *kMostraProgresso = "mostraProgresso";
}

void LoadingDialog::marcarComoProgresso(QWidget *janela) { janela->setProperty(kMostraProgresso, true); }

bool LoadingDialog::progressoNoTopo() {
    // An open modal dialog decides alone; overlays on the page beneath it are not looked at. A
    // property never set reads as false.
    if (const QWidget *topo = QApplication::activeModalWidget()) return topo->property(kMostraProgresso).toBool();
    // No dialog: a page's own overlay over the window that has the keyboard.
    const QWidget *janela = QApplication::activeWindow();
    if (!janela) return false;
    // The search covers descendants at every depth, and visibility is checked because a marked
    // overlay may exist while hidden.
    const auto marcados = janela->findChildren<QWidget *>();
    return std::any_of(marcados.begin(), marcados.end(),
                       [](const QWidget *w) { return w->property(kMostraProgresso).toBool() && w->isVisible(); });
}

// The previous mark is kept and put back on destruction, so marks nest as scopes do. dentro()
// passes null while its work is on a worker.
LoadingDialog::MarcaEmCurso::MarcaEmCurso(LoadingDialog *dialog) : antes_(std::exchange(g_emCurso, dialog)) {}

LoadingDialog::MarcaEmCurso::~MarcaEmCurso() { g_emCurso = antes_; }

void LoadingDialog::emEtapas(QWidget *ctx, const QString &text, GravacaoEmEtapas etapas) {
    // Taken out before being wrapped, so that the wrapper holds the original step and not itself.
    // An empty step stays empty and opens no progress; an error from the step is raised again here
    // by inProgress.
    auto naRede = std::move(etapas.naRede);
    if (naRede)
        etapas.naRede = [ctx, text, naRede] {
            inProgress<void>(ctx, text, [naRede](LoadingDialogController &) {
                // Whoever waits behind the progress gets an answer in seconds, in Portuguese.
                const LimiteDeTempoNuvem limite;
                naRede();
            });
        };
    etapas.executarAqui();
}
