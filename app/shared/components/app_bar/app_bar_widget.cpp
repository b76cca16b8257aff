/*
 * Lays out and paints a title bar of fixed height whose back arrow follows the navigator.
 * refreshBack() runs when the navigator reports a change and when the bar is shown, and moves the
 * title to suit. Resizing the title label reaches elide() through the event filter, which shortens
 * the text again. A click on the arrow becomes an Esc key press and release sent to the page that
 * holds the bar.
 */
#include "app/shared/components/app_bar/app_bar_widget.h"

#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

AppBarWidget::AppBarWidget(const QString &title, QList<QWidget *> actions, QWidget *badge, QWidget *titleTrailing,
                           QWidget *parent)
    : QWidget(parent), title_(title) {
    setObjectName(QStringLiteral("app bar"));
    setFixedHeight(56);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 8, 0);
    row->setSpacing(0);
    back_ = new QToolButton;
    back_->setObjectName(QStringLiteral("app bar voltar"));
    back_->setToolTip(QStringLiteral("Voltar"));
    back_->setAutoRaise(true);
    back_->setFixedSize(48, 48);
    back_->setCursor(Qt::PointingHandCursor);
    app_icons::setButtonIcon(back_, AppIcon::arrowBack);
    back_->hide();
    // Run after the click has finished: the request may close the page.
    connect(back_, &QToolButton::clicked, this, [this] {
        QTimer::singleShot(0, this, [this] { requestBack(this); });
    });
    row->addWidget(back_);
    titleLabel_ = new QLabel(title);
    titleLabel_->setObjectName(QStringLiteral("app bar title"));
    titleLabel_->setFont(AppTheme::font(TextStyle::titleLarge, QFont::Medium));
    titleLabel_->setStyleSheet(QStringLiteral("color:#ff000000;"));
    // Ignoring the text's own width lets the label shrink below it and keeps the shortened text
    // set by elide() from influencing the layout that triggered it.
    titleLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titleLabel_->setMinimumWidth(24);
    titleLabel_->installEventFilter(this);  // the arrow coming or going changes its width too
    row->addWidget(titleLabel_, 1);
    if (titleTrailing) {
        row->addSpacing(15);
        row->addWidget(titleTrailing);
    }
    if (badge) {
        row->addSpacing(15);
        row->addWidget(badge);
    }
    for (QWidget *a : actions) row->addWidget(a);
    if (modular::Navigator *nav = modular::Modular::navigator())
        connect(nav, &modular::Navigator::changed, this, &AppBarWidget::refreshBack);
}

void AppBarWidget::refreshBack() {
    modular::Navigator *nav = modular::Modular::navigator();
    const bool canGoBack = nav && nav->canGoBackFrom(this);
    // isVisibleTo() answers for the arrow as if the bar were on screen, so the comparison also
    // holds while the bar itself is hidden. Equal states return early and leave the layout alone.
    if (back_->isVisibleTo(this) == canGoBack) return;
    back_->setVisible(canGoBack);
    // The title starts 16 from the edge, or 16 after the arrow.
    layout()->setContentsMargins(canGoBack ? 4 : 16, 0, 8, 0);
    titleLabel_->setContentsMargins(canGoBack ? 12 : 0, 0, 0, 0);
}

void AppBarWidget::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    refreshBack();
}

void AppBarWidget::requestBack(QWidget *w) {
    modular::Navigator *nav = modular::Modular::navigator();
    QPointer<QWidget> page = nav ? nav->pageOf(w) : nullptr;
    if (!page) return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(page, &press);
    // sendEvent() delivers at once, so the press may already have closed and deleted the page. The
    // guarded pointer is then null and no release is sent.
    if (!page) return;
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(page, &release);
}

void AppBarWidget::elide() {
    // Cut at a character, never at a whole word.
    const QFontMetrics fm(titleLabel_->font());
    // Starts from the full title, not from the label's current text, so that cut characters come
    // back when the label widens.
    titleLabel_->setText(fm.elidedText(title_, Qt::ElideRight, titleLabel_->contentsRect().width()));
}

bool AppBarWidget::eventFilter(QObject *watched, QEvent *e) {
    if (watched == titleLabel_ && e->type() == QEvent::Resize) elide();
    return QWidget::eventFilter(watched, e);
}

void AppBarWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), AppTheme::backgroundColor());
}
