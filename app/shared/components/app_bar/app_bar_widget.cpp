#include "app/shared/components/app_bar/app_bar_widget.h"

#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

AppBarWidget::AppBarWidget(const QString &title, QList<QWidget *> actions, QWidget *badge, QWidget *titleTrailing,
                           QWidget *parent)
    : QWidget(parent), title_(title) {
    setObjectName(QStringLiteral("app bar"));
    setFixedHeight(56);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 8, 0);
    row->setSpacing(0);
    titleLabel_ = new QLabel(title);
    titleLabel_->setObjectName(QStringLiteral("app bar title"));
    titleLabel_->setFont(AppTheme::font(TextStyle::titleLarge, QFont::Medium));
    titleLabel_->setStyleSheet(QStringLiteral("color:#ff000000;"));
    titleLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titleLabel_->setMinimumWidth(24);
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
}

void AppBarWidget::elide() {
    // Cut at a character, never at a whole word.
    const QFontMetrics fm(titleLabel_->font());
    titleLabel_->setText(fm.elidedText(title_, Qt::ElideRight, titleLabel_->width()));
}

void AppBarWidget::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    elide();
}

void AppBarWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), AppTheme::backgroundColor());
}
