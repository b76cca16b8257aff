#pragma once

#include <QWidget>

// The standard gap between items: 15 wide and 15 high, or one to five steps of
// 15 high (30, 45, 60, 75).
class DefaultSizedBox : public QWidget {
public:
    explicit DefaultSizedBox(int steps = 1, QWidget *parent = nullptr) : QWidget(parent) {
        setFixedSize(15, 15 * qBound(1, steps, 5));
    }
    static constexpr int gap = 15;
};
