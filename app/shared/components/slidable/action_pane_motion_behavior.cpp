#include "app/shared/components/slidable/action_pane_motion_behavior.h"

#include <algorithm>

QPointF ActionPaneMotionBehavior::offset(QPointF alignment, qreal animation) const {
    // Interval 0.0–0.5 of the row's animation, linear inside it.
    const qreal progresso = std::clamp(animation / 0.5, 0.0, 1.0);
    return alignment * (1.0 - progresso);
}
