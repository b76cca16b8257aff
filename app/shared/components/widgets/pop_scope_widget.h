#pragma once

#include <QWidget>

#include <functional>

// Wraps a view that the user may not be allowed to close (loading and update
// dialogs, forms). Whoever closes windows or pages on a user request (Esc, the
// back arrow, the close button) asks PopScopeWidget::mayPop first.
class PopScopeWidget : public QWidget {
    Q_OBJECT
public:
    PopScopeWidget(bool canPop, std::function<void(bool)> onPopInvoked, QWidget *child, QWidget *parent = nullptr);

    bool canPop() const { return canPop_; }
    void setCanPop(bool v) { canPop_ = v; }
    QWidget *child() const { return child_; }

    // Asks every pop scope inside root; true when all allow the pop. Each scope's
    // callback hears whether the pop happens.
    static bool mayPop(QWidget *root);

private:
    bool canPop_;
    std::function<void(bool)> onPopInvoked_;
    QWidget *child_;
};
