#pragma once

// Where a scroll bar's handle stands, in the bar's own coordinates, as its
// style draws it.
#include <QRect>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

inline QRect cursorDaBarra(const QScrollBar *barra) {
    QStyleOptionSlider opt;
    opt.initFrom(barra);
    opt.subControls = QStyle::SC_All;
    opt.orientation = barra->orientation();
    opt.minimum = barra->minimum();
    opt.maximum = barra->maximum();
    opt.sliderPosition = barra->sliderPosition();
    opt.sliderValue = barra->value();
    opt.singleStep = barra->singleStep();
    opt.pageStep = barra->pageStep();
    return barra->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, barra);
}
