#pragma once

#include "app/shared/components/menu/menu_grupo.h"

#include <QWidget>

// A menu group as a card: heading and visible entries with separators that
// start under the title text. A group with no visible entry takes no space.
class MenuGrupoWidget : public QWidget {
    Q_OBJECT
public:
    MenuGrupoWidget(MenuGrupo group, QStringList words = {}, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    const MenuGrupo &group() const { return group_; }

private:
    MenuGrupo group_;
};
