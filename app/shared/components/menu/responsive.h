#pragma once

#include <QWidget>

#include <array>

class QStackedLayout;

// Shows one child per width class of the width its parent offers: below 576
// extra small, below 768 small, below 992 medium, below 1200 large, from 1200
// extra large. A class without a child falls back to the next smaller one.
class Responsive : public QWidget {
    Q_OBJECT
public:
    enum class WidthClass { extraSmall, small, medium, large, extraLarge };
    Responsive(QWidget *extraSmall, QWidget *small = nullptr, QWidget *medium = nullptr, QWidget *large = nullptr,
               QWidget *extraLarge = nullptr, QWidget *parent = nullptr);

    static WidthClass widthClass(int width);
    // The child shown at a width.
    QWidget *childFor(int width) const;
    QWidget *current() const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    std::array<QWidget *, 5> children_;
    QStackedLayout *stack_;
};
