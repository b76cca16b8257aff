#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPoint>
#include <QVariant>

#include <functional>
#include <optional>

class QWidget;

// One entry of the application's popup menu (48 high).
struct DefaultPopupMenuItem {
    QIcon icon = {};
    QString child = {};  // the label
    bool enabled = true;
    std::function<QVariant()> onTap = {};
    // The label's colour while the entry is enabled (a disabled one is grey).
    std::optional<QColor> color = {};
    static constexpr int height = 48;
};

// Opens the popup menu at a point (global coordinates) and answers the chosen
// entry's onTap result, or nothing when dismissed or the entry has no callback.
QVariant showPopupMenu(QWidget *ctx, const QList<DefaultPopupMenuItem> &items, const QPoint &point);

// Test hook: receives the open menu instead of its blocking run; answers the
// index chosen (-1 for a dismissal).
void setPopupMenuChooserForTesting(std::function<int(QWidget *menu)> chooser);
