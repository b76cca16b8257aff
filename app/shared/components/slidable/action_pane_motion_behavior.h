#pragma once

#include "app/shared/components/slidable/action_pane.h"

// The motion shared by the panes of sliding rows: the buttons stay behind the
// row and come in from the pane's side to their place during the first half
// of the opening.
class ActionPaneMotionBehavior : public IActionPaneMotion {
public:
    QPointF offset(QPointF alignment, qreal animation) const override;
    bool behind() const override { return true; }
};
