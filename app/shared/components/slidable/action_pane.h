#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPointF>
#include <QString>

#include <functional>
#include <memory>

// How a pane's buttons move while the row slides open: an offset, in units of
// each button's own size, for the row's animation value (0 closed, 1 open).
class IActionPaneMotion {
public:
    virtual ~IActionPaneMotion() = default;
    virtual QPointF offset(QPointF alignment, qreal animation) const = 0;
    // Drawn behind the sliding row (true) or pushed along with it.
    virtual bool behind() const = 0;
};

struct SlidableAction {
    QString label{};
    QIcon icon{};
    QColor foreground{};
    QColor background{};
    std::function<void()> onPressed{};
};

// The buttons a row reveals on one side; `extentRatio` is the share of the
// row's width they take when fully open.
struct ActionPane {
    qreal extentRatio = 0.5;
    QList<SlidableAction> children{};
    std::shared_ptr<IActionPaneMotion> motion{};
};
