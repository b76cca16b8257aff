/*
 * Lays a menu group out as one card: an optional heading, then a row per visible entry with a thin
 * line between neighbours. A group without visible entries leaves the constructor early as a
 * hidden widget of no size. The search words are only handed on to the text widgets, which do the
 * highlighting.
 */
#include "app/shared/components/menu/menu_grupo_widget.h"

#include "app/shared/components/menu/menu_item_widget.h"
#include "app/shared/components/menu/menu_text_widget.h"
#include "app/shared/components/widgets/center_box.h"
#include "app/shared/values/styles/app_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

MenuGrupoWidget::MenuGrupoWidget(MenuGrupo group, QStringList words, QWidget *parent)
    : QWidget(parent), group_(std::move(group)) {
    setObjectName(QStringLiteral("menu grupo"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (group_.isEmpty()) {
        setFixedSize(0, 0);
        hide();
        return;
    }
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    if (group_.title) {
        auto *heading = new MenuTextWidget(*group_.title, words, AppTheme::font(TextStyle::bodyLarge, QFont::DemiBold));
        heading->setObjectName(QStringLiteral("menu grupo title"));
        heading->setContentsMargins(24, 4 + 12, 24, 4);
        col->addWidget(heading);
    }
    // Points at the last visible entry, inside group_.items, which the loop does not change, so
    // the address stays good. Lines are drawn from it rather than by index: with a hidden entry
    // between two visible ones there is still one line, and none before the first or after the
    // last.
    const MenuItem *previous = nullptr;
    for (const MenuItem &item : group_.items) {
        if (!item.visible) continue;
        if (previous) {
            auto *sep = new QWidget;
            sep->setObjectName(QStringLiteral("menu separator"));
            auto *row = new QHBoxLayout(sep);
            // The inset follows the entry above the line, not the one below it.
            row->setContentsMargins(previous->icon.isNull() ? 24 : 52, 0, 24, 0);
            auto *line = new QFrame;
            line->setFixedHeight(1);
            line->setStyleSheet(QStringLiteral("background:%1;").arg(AppTheme::css(grey::shade(200))));
            row->addWidget(line);
            col->addWidget(sep);
        }
        col->addWidget(new menu::MenuItemWidget(item, words));
        previous = &item;
    }
    outer->addWidget(new CenterBox(content, BoxBehavior::card));
}

QSize MenuGrupoWidget::sizeHint() const {
    // group_ is not changed after construction, so this agrees with the constructor's early
    // return.
    if (group_.isEmpty()) return {0, 0};
    return QWidget::sizeHint();
}
