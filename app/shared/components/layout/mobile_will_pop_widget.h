#pragma once

#include <QVBoxLayout>
#include <QWidget>

// Shows its child unchanged: this platform has no back gesture to catch.
class MobileWillPopWidget : public QWidget {
    Q_OBJECT
public:
    explicit MobileWillPopWidget(QWidget *child, QWidget *parent = nullptr) : QWidget(parent) {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        if (child) layout->addWidget(child);
    }
};
