#pragma once

#include <QIcon>
#include <QWidget>

#include <functional>

namespace widgets {

// A simple action row outside menus: icon (tinted secondary, or disabled grey),
// title, arrow. Disabled rows ignore taps.
class MenuItemWidget : public QWidget {
    Q_OBJECT
public:
    MenuItemWidget(const QIcon &icon, QWidget *title, std::function<void()> onTap, bool enabled,
                   QWidget *parent = nullptr);

private:
    std::function<void()> onTap_;
    bool enabled_;
};

}  // namespace widgets
