#pragma once

#include "app/shared/components/menu/menu_grupo.h"

#include <QWidget>

namespace menu {

// One entry row of a menu group: icon, highlighted title, subtitles joined by
// "  •  ", trailing control. An invisible entry takes no space.
class MenuItemWidget : public QWidget {
    Q_OBJECT
public:
    MenuItemWidget(MenuItem item, QStringList words, QWidget *parent = nullptr);
    const MenuItem &item() const { return item_; }
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void tap();
    MenuItem item_;
    QWidget *trailing_ = nullptr;
    bool hovered_ = false;
};

}  // namespace menu
