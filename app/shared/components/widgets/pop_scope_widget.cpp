/*
 * Lets nested views veto a close: mayPop collects the scopes under a root, combines their flags
 * and tells each callback the result.
 */
#include "app/shared/components/widgets/pop_scope_widget.h"

#include <QVBoxLayout>

PopScopeWidget::PopScopeWidget(bool canPop, std::function<void(bool)> onPopInvoked, QWidget *child, QWidget *parent)
    : QWidget(parent), canPop_(canPop), onPopInvoked_(std::move(onPopInvoked)), child_(child) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child_) layout->addWidget(child_);
}

bool PopScopeWidget::mayPop(QWidget *root) {
    if (!root) return true;
    QList<PopScopeWidget *> scopes = root->findChildren<PopScopeWidget *>();
    // findChildren leaves out the root itself, so a root that is a scope is added by hand.
    if (auto *self = qobject_cast<PopScopeWidget *>(root)) scopes.prepend(self);
    bool allowed = true;
    for (auto *s : scopes) {
        if (!s->canPop_) allowed = false;
    }
    // A second pass, because the verdict is known only after all flags are read: a scope that
    // allows the pop still hears false when another blocks it. Callbacks must not delete scopes
    // still waiting in this list.
    for (auto *s : scopes) {
        if (s->onPopInvoked_) s->onPopInvoked_(allowed);
    }
    return allowed;
}
