/*
 * Builds a styled QMenu from a list of entries, waits for a choice and runs the chosen entry's
 * callback. Actions are added in entry order, so the choice travels as one index, whether it comes
 * from the real menu or from an installed chooser. An entry's own label colour travels as a
 * dynamic property on its action, which the menu subclass reads back for the style option.
 */
#include "app/shared/components/popup_menu/default_popup_menu.h"

#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QMenu>
#include <QStyleOptionMenuItem>

namespace {

const char *const kCorRotulo = "corRotulo";

// The entries' own label colours: the stylesheet colours every entry alike.
class PopupMenu : public QMenu {
public:
    using QMenu::QMenu;

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override {
        QMenu::initStyleOption(option, action);
        const QVariant cor = action ? action->property(kCorRotulo) : QVariant();
        // A disabled entry keeps the stylesheet's disabled colour even when it has one of its own.
        if (!cor.isValid() || !action->isEnabled()) return;
        for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText, QPalette::HighlightedText})
            option->palette.setColor(role, cor.value<QColor>());
    }
};

std::function<int(QWidget *)> &chooser() {
    static std::function<int(QWidget *)> c;
    return c;
}
}  // namespace

void setPopupMenuChooserForTesting(std::function<int(QWidget *)> c) { chooser() = std::move(c); }

QVariant showPopupMenu(QWidget *ctx, const QList<DefaultPopupMenuItem> &items, const QPoint &point) {
    PopupMenu menu(ctx);
    menu.setObjectName(QStringLiteral("popup"));
    menu.setFont(AppTheme::font(TextStyle::bodyMedium, QFont::Normal));
    menu.setStyleSheet(QStringLiteral("QMenu{background:white;border-radius:16px;padding:8px 0;}"
                                      "QMenu::item{min-height:%1px;padding:0 24px 0 16px;}"
                                      "QMenu::item:selected{background:#14000000;}"
                                      "QMenu::item:disabled{color:%2;}"
                                      "QMenu::icon{padding-left:16px;}")
                           .arg(DefaultPopupMenuItem::height - 16)
                           .arg(AppTheme::css(AppTheme::disabledColor())));
    QList<QAction *> actions;
    for (const DefaultPopupMenuItem &item : items) {
        QAction *a = menu.addAction(item.icon, item.child);
        a->setEnabled(item.enabled);
        if (item.color) a->setProperty(kCorRotulo, *item.color);
        actions << a;
    }
    int chosen = -1;
    if (chooser()) {
        chosen = chooser()(&menu);
    } else {
        QAction *a = modular::Modular::execMenu(menu, point);
        // A dismissal leaves no action of the list, so the index is -1.
        chosen = actions.indexOf(a);
    }
    // A chooser can answer with any number, so the range is checked before the entry is read: with
    // 3 entries, -1 and 3 both give an invalid QVariant.
    if (chosen < 0 || chosen >= items.size() || !items[chosen].enabled || !items[chosen].onTap) return {};
    return items[chosen].onTap();
}
