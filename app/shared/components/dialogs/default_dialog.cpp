#include "app/shared/components/dialogs/default_dialog.h"

#include "app/shared/components/dialogs/dialog_placement.h"
#include "app/shared/components/dialogs/rounded_window.h"
#include "app/shared/components/widgets/pop_scope_widget.h"
#include "app/shared/values/styles/app_theme.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A scroll area as large as what it holds, within the screen.
class FitScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override {
        QSize s = widget() ? widget()->sizeHint() : QSize(0, 0);
        const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const int maxH = screen ? screen->availableGeometry().height() - 48 - 80 : 600;
        if (s.height() > maxH) s = QSize(s.width() + verticalScrollBar()->sizeHint().width(), maxH);
        return s;
    }
    QSize minimumSizeHint() const override {
        QSize s = widget() ? widget()->minimumSizeHint() : QSize(0, 0);
        return {s.width(), qMin(s.height(), 120)};
    }
    // Content that changes size makes the dialog follow.
    bool eventFilter(QObject *o, QEvent *e) override {
        if (o == widget() && e->type() == QEvent::LayoutRequest) {
            updateGeometry();
            barraSeNaoCabe(size());
        }
        return QScrollArea::eventFilter(o, e);
    }

protected:
    void resizeEvent(QResizeEvent *e) override {
        barraSeNaoCabe(e->size());
        QScrollArea::resizeEvent(e);
    }

private:
    // A scroll bar only for content taller than the area at its full width. A
    // bar left from a size in between narrows the text, which wraps into more
    // lines and then keeps needing the bar.
    void barraSeNaoCabe(QSize area) {
        QWidget *w = widget();
        if (!w || area.isEmpty()) return;
        const int altura = w->hasHeightForWidth() ? w->heightForWidth(area.width()) : w->sizeHint().height();
        const auto politica = altura <= area.height() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
        if (verticalScrollBarPolicy() != politica) setVerticalScrollBarPolicy(politica);
    }
};

}  // namespace

DefaultDialog::DefaultDialog(QWidget *content, DefaultDialogOptions options, QWidget *parent)
    : QDialog(hostFor(parent)), options_(std::move(options)), content_(content) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    rounded_window::install(this, [](const QRectF &r) { return rounded_window::roundedRect(r, 16); });
    setModal(true);
    // Never by a click: one on the dialog's bare part (as the person comes
    // back to it) would take the focus from its keypad or field, and the
    // keys typed then would reach neither.
    setFocusPolicy(Qt::TabFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    if (!options_.objectName.isEmpty()) setObjectName(options_.objectName);
    if (options_.title) setWindowTitle(*options_.title);
    else setAccessibleName(QStringLiteral("Alerta"));
    if (options_.actions) actions_ = *options_.actions;

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);

    // Title row and content.
    auto *body = new QWidget;
    body->setAttribute(Qt::WA_TranslucentBackground);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    if (options_.title || !options_.titleActions.isEmpty()) {
        auto *titleRow = new QHBoxLayout;
        titleRow->setContentsMargins(24, 24, 24, 0);
        titleRow->setSpacing(8);
        if (options_.title) {
            if (!options_.titleIcon.isNull()) {
                auto *icon = new QLabel;
                icon->setPixmap(options_.titleIcon.pixmap(24, 24));
                titleRow->addWidget(icon);
            }
            auto *title = new QLabel(*options_.title);
            title->setObjectName(QStringLiteral("dialog title"));
            title->setFont(AppTheme::font(TextStyle::dialogTitle));
            title->setWordWrap(options_.title->size() > 40);
            titleRow->addWidget(title, 1);
        } else {
            titleRow->addStretch(1);
        }
        for (QWidget *w : options_.titleActions) titleRow->addWidget(w);
        bodyLayout->addLayout(titleRow);
    }
    auto *contentBox = new QWidget;
    contentBox->setFont(AppTheme::font(TextStyle::dialogContent));
    auto *contentLayout = new QVBoxLayout(contentBox);
    contentLayout->setContentsMargins(24, 20, 24, 24);
    if (content_) contentLayout->addWidget(content_);
    bodyLayout->addWidget(contentBox, options_.scrollable ? 0 : 1);
    if (options_.scrollable) bodyLayout->addStretch(1);

    if (options_.scrollable) {
        auto *scroll = new FitScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(body);
        body->installEventFilter(scroll);
        body->setAutoFillBackground(false);
        scroll->setAutoFillBackground(false);
        scroll->viewport()->setAutoFillBackground(false);
        outer->addWidget(scroll, 1);
    } else {
        outer->addWidget(body, 1);
    }

    actionsHost_ = new QWidget;
    outer->addWidget(actionsHost_);

    if (options_.width) setFixedWidth(*options_.width);
    buildActions();
}

DefaultDialog *DefaultDialog::orientation(QWidget *parent, QList<DialogAction> actions, QWidget *landscape,
                                          QWidget *portrait, std::function<void(QKeyEvent *)> onKey) {
    // The stacked layout suits every window this program runs in.
    modular::Modular::discard(landscape);
    DefaultDialogOptions o;
    o.actions = std::move(actions);
    o.onKey = std::move(onKey);
    return new DefaultDialog(portrait, std::move(o), parent);
}

QWidget *DefaultDialog::hostFor(QWidget *w) {
    if (w) {
        // A window that is not on screen (a dialog already closed) hands over
        // to the one it was opened from.
        for (QWidget *p = w->window(); p; p = p->parentWidget() ? p->parentWidget()->window() : nullptr)
            if (p->isVisible()) return p;
        return w->window();
    }
    if (QWidget *modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

void DefaultDialog::rebuild() { buildActions(); }

void DefaultDialog::buildActions() {
    if (options_.showCancelButton && !cancelAdded_) {
        actions_.insert(0, DialogAction::text(options_.textCancelButton, [this] { closeWith(QVariant()); },
                                              QStringLiteral("btn cancelar")));
        cancelAdded_ = true;
    }
    delete actionsHost_->layout();
    // A button may be the one whose action asked for the rebuild.
    descartarWidgets(actionsHost_->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    if (actions_.isEmpty()) {
        actionsHost_->hide();
        return;
    }
    QBoxLayout *row = options_.forceActionsInline ? static_cast<QBoxLayout *>(new QVBoxLayout(actionsHost_))
                                                  : static_cast<QBoxLayout *>(new QHBoxLayout(actionsHost_));
    row->setContentsMargins(12, 0, 12, 12);
    row->setSpacing(options_.forceActionsInline ? 4 : 8);
    const Qt::Alignment align = options_.forceActionsInline ? Qt::AlignRight : options_.actionsAlignment;
    if (!options_.forceActionsInline && (align & (Qt::AlignRight | Qt::AlignHCenter))) row->addStretch(1);
    for (const DialogAction &a : actions_) {
        QWidget *w = a.build(actionsHost_);
        if (!w) continue;
        if (auto *pb = qobject_cast<QPushButton *>(w)) pb->setAutoDefault(false);
        if (options_.forceActionsInline) row->addWidget(w, 0, Qt::AlignRight);
        else row->addWidget(w);
    }
    if (!options_.forceActionsInline && (align & (Qt::AlignLeft | Qt::AlignHCenter))) row->addStretch(1);
    actionsHost_->show();
}

bool DefaultDialog::anyActionHasFocus() const {
    for (const DialogAction &a : actions_)
        if (a.hasFocus()) return true;
    return false;
}

void DefaultDialog::closeWith(const QVariant &value) {
    answer_ = value;
    programmaticClose_ = true;
    if (value.isValid()) QDialog::done(QDialog::Accepted);
    else QDialog::done(QDialog::Rejected);
    programmaticClose_ = false;
}

void DefaultDialog::reject() {
    if (!PopScopeWidget::mayPop(this)) return;
    answer_ = QVariant();
    QDialog::reject();
}

namespace {
// Whether the dialog held the keyboard when it went. Qt drops a window's
// activation as it hides it, before its Hide event: what counts is the last
// change while it was still shown (lost to another window, or got back).
class TecladoAoFechar : public QObject {
public:
    explicit TecladoAoFechar(QDialog *d) : QObject(d), tinha(d->isVisible() && d->isActiveWindow()) { d->installEventFilter(this); }
    bool tinha;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (o != parent()) return false;
        if (e->type() == QEvent::WindowActivate) tinha = true;
        else if (e->type() == QEvent::WindowDeactivate && !static_cast<QWidget *>(o)->isHidden()) tinha = false;
        return false;
    }
};
}  // namespace

int DefaultDialog::runModal(QDialog *dialog) {
    QPointer<TecladoAoFechar> teclado = new TecladoAoFechar(dialog);
    const int code = modular::Modular::execDialog(dialog);
    // A dialog that had the keyboard hands it to the window it was opened
    // from, whatever it led to (another dialog, a page on top): the window
    // system may leave no window of the program active once a chain of
    // dialogs ends, and then the first key typed reaches nothing.
    if (teclado && teclado->tinha) {
        // A pop-up of the dialog's own (the file name's completions) goes
        // with it: left up, it would hold every key and click.
        auto doDialogo = [dialog](const QWidget *w) { return w && (w == dialog || dialog->isAncestorOf(w)); };
        if (QWidget *p = QApplication::activePopupWidget(); p && (doDialogo(p->focusProxy()) || doDialogo(p->parentWidget()))) p->hide();
        QWidget *abaixo = dialog->parentWidget() ? hostFor(dialog->parentWidget()) : nullptr;
        if (abaixo && abaixo != dialog && abaixo->isVisible() && !QApplication::activePopupWidget()) {
            QWidget *modal = QApplication::activeModalWidget();
            if ((!modal || modal == abaixo) && QApplication::activeWindow() != abaixo) dialog_placement::takeKeyboard(abaixo);
        }
    }
    if (teclado) modular::Modular::discard(teclado.data());
    return code;
}

QVariant DefaultDialog::execAnswer() {
    runModal(this);
    return answer_;
}

void DefaultDialog::closeEvent(QCloseEvent *e) {
    if (!programmaticClose_ && isVisible() && !PopScopeWidget::mayPop(this)) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void DefaultDialog::keyPressEvent(QKeyEvent *e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // A focused action button takes Enter itself.
    if (enter) {
        for (const DialogAction &a : actions_) {
            if (!a.hasFocus()) continue;
            if (auto *b = qobject_cast<QAbstractButton *>(focusWidget())) {
                if (b->isEnabled()) b->click();
            }
            return;
        }
    }
    if (options_.onKey) {
        if (!anyActionHasFocus()) options_.onKey(e);
        return;
    }
    if (e->key() == Qt::Key_Return && !e->isAutoRepeat()) {
        if (closing_ || actions_.isEmpty() || !options_.isConfirmation) return;
        if (anyActionHasFocus()) return;
        closing_ = true;
        clearFocus();
        closeWith(true);
        return;
    }
    if (enter) return;
    QDialog::keyPressEvent(e);
}

void DefaultDialog::showEvent(QShowEvent *e) {
    // Before the window is mapped, so that it comes up where it belongs.
    if (!e->spontaneous()) {
        dialog_placement::centre(this);
        askedAgain_ = QSize();
    }
    QDialog::showEvent(e);
    if (initialFocus_) initialFocus_->setFocus(Qt::OtherFocusReason);
    else setFocus(Qt::OtherFocusReason);
    dialog_placement::takeKeyboard(this);
}

void DefaultDialog::setVisible(bool visible) {
    // Dialogs fill their content after the frame is built: the frame's layouts
    // still hold the sizes the content had then, and the dialog would open at
    // that size (a keypad cut off behind scroll bars, then a late growth that
    // pushed it off centre).
    if (visible && !isVisible()) {
        for (QWidget *w : findChildren<QWidget *>()) w->updateGeometry();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (layout()) layout()->activate();
        holdContentSize();
    }
    QDialog::setVisible(visible);
}

void DefaultDialog::holdContentSize() {
    // The window's minimum is the content's size, so that the window system
    // (a window manager answering late, or one that sizes new windows its own
    // way) is told never to give it less; it follows the content both ways.
    QSize wanted = sizeHint().expandedTo(minimumSizeHint());
    // Wrapped text takes the height its lines need at the width the dialog has.
    if (QLayout *l = layout(); l && l->hasHeightForWidth())
        wanted.setHeight(qMax(wanted.height(), l->totalHeightForWidth(isVisible() ? qMax(width(), wanted.width()) : wanted.width())));
    if (const QScreen *s = screen()) wanted = wanted.boundedTo(s->availableGeometry().size());
    wanted = wanted.boundedTo(maximumSize());
    if (wanted.isValid() && wanted != minimumSize()) setMinimumSize(wanted);
}

bool DefaultDialog::event(QEvent *e) {
    const bool handled = QDialog::event(e);
    // Content that grows while the dialog is open: the frame grows with it (never shrinks under the user).
    if (e->type() == QEvent::LayoutRequest && isVisible()) {
        holdContentSize();
        const QSize wanted = size().expandedTo(sizeHint());
        if (wanted != size()) resize(wanted.boundedTo(maximumSize()));
    }
    return handled;
}

void DefaultDialog::resizeEvent(QResizeEvent *e) {
    QDialog::resizeEvent(e);
    // Content that grows (a step's message, a scroll bar) keeps the dialog centred.
    if (isVisible()) dialog_placement::centre(this);
    // A window system that sets less than the minimum it was told (one that
    // ignores the hints) is asked once for the content's size; again only
    // after the content changed, so that no such window manager and this
    // dialog ever trade sizes back and forth.
    if (e->spontaneous() && isVisible() && (e->size().width() < minimumWidth() || e->size().height() < minimumHeight()) &&
        askedAgain_ != minimumSize()) {
        askedAgain_ = minimumSize();
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && (width() < minimumWidth() || height() < minimumHeight())) resize(size().expandedTo(minimumSize()));
        });
    }
}

void DefaultDialog::paintEvent(QPaintEvent *) {
    QPainter p(this);
    rounded_window::paint(this, p, Qt::white, QColor(0, 0, 0, 40));
}
