#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// One entry of a grouped menu (settings hub, reports menu).
struct MenuItem {
    QString key = {};  // identifier of the row for automated tests
    QIcon icon = {};
    QString title = {};
    QStringList subTitles = {};
    bool visible = true;
    std::function<void(QWidget *context)> onTap = {};
    std::function<QWidget *()> trailing = {};  // makes the control at the row's end
    bool habilitado = false;

    // Title / a subtitle, lower case and accent-free, contains the search text likewise.
    bool searchTitle(const QString &search) const;
    bool searchSubTitle(const QString &search) const;
    // "ativ", "config"...: the entry's habilitado when a switched-on word contains the text.
    bool searchHabilitado(const QString &search) const;
    bool searchAll(const QString &search) const;
};

struct MenuGrupo {
    std::optional<QString> title = {};
    QList<MenuItem> items = {};
    // No visible entry.
    bool isEmpty() const;
};

namespace menu_search {
// Lower case without accents.
QString normalize(const QString &text);
// The non-blank words of a search text split on single blanks.
QStringList words(const QString &search);
// The groups an owning screen shows for a search: every entry must match every
// word (with `matches`, e.g. searchAll or title/subtitle only); a group left
// without entries is dropped, or kept whole when keepGroup accepts it for a
// word. A blank search keeps everything.
using ItemMatcher = std::function<bool(const MenuItem &, const QString &word)>;
using GroupMatcher = std::function<bool(const MenuGrupo &, const QString &word)>;
QList<MenuGrupo> filterGroups(const QList<MenuGrupo> &groups, const QString &search, const ItemMatcher &matches,
                              const GroupMatcher &keepGroup = {});
}  // namespace menu_search
