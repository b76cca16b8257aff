/*
 * Stacks one page per width class and, on each resize, raises the page that the new width selects,
 * leaving the others in place.
 */
#include "app/shared/components/menu/responsive.h"

#include <QResizeEvent>
#include <QStackedLayout>

Responsive::Responsive(QWidget *extraSmall, QWidget *small, QWidget *medium, QWidget *large, QWidget *extraLarge,
                       QWidget *parent)
    : QWidget(parent), children_{extraSmall, small, medium, large, extraLarge} {
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    for (QWidget *c : children_)
        if (c) stack_->addWidget(c);
    stack_->setCurrentWidget(extraSmall);
}

Responsive::WidthClass Responsive::widthClass(int width) {
    if (width < 576) return WidthClass::extraSmall;
    if (width < 768) return WidthClass::small;
    if (width < 992) return WidthClass::medium;
    if (width < 1200) return WidthClass::large;
    return WidthClass::extraLarge;
}

QWidget *Responsive::childFor(int width) const {
    // Slots follow the enum order, so stepping down finds the next smaller child: at 1000 the
    // class is large (3), and with just extraSmall and small given, slots 3 and 2 are null and
    // slot 1 is shown.
    for (int i = int(widthClass(width)); i >= 0; --i)
        if (children_[i]) return children_[i];
    return children_[0];
}

QWidget *Responsive::current() const { return stack_->currentWidget(); }

void Responsive::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    stack_->setCurrentWidget(childFor(e->size().width()));
}
