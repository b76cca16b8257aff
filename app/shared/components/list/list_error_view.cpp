/*
 * Builds the column a list shows in place of its rows after a failed fetch: a warning pixmap above
 * a centred label that wraps. The message is composed once, and the label and text() both use that
 * one string.
 */
#include "app/shared/components/list/list_error_view.h"

#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/values/styles/app_theme.h"

#include <QLabel>
#include <QVBoxLayout>

// text_ gets its value before the body runs, because the label below is filled from it.
ListErrorView::ListErrorView(const QString &errorText, QWidget *parent)
    : QWidget(parent), text_(QStringLiteral("Erro: ") + errorText) {
    setObjectName(QStringLiteral("list error"));
    auto *col = new QVBoxLayout(this);
    col->setAlignment(Qt::AlignCenter);
    col->setSpacing(0);
    auto *icon = new QLabel;
    icon->setPixmap(app_icons::pixmap(AppIcon::warning, 60, AppTheme::textColor(TextStyle::bodySmall)));
    icon->setAlignment(Qt::AlignCenter);
    col->addWidget(icon);
    col->addSpacing(20);
    auto *label = new QLabel(text_);
    label->setObjectName(QStringLiteral("list error text"));
    label->setFont(AppTheme::font(TextStyle::bodySmall));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    col->addWidget(label);
    col->addSpacing(30);
}
