/*
 * Matches menu entries and groups against a search text. filterGroups splits the text into words
 * and puts each one to the caller's matchers; the search methods of MenuItem serve as such
 * matchers. With searchAll, one word may be met by the title and another by a subtitle. The groups
 * passed in stay as they are, and the result holds copies.
 */
#include "app/shared/components/menu/menu_grupo.h"

#include "app/shared/extensions/string_extensions.h"

namespace menu_search {
QString normalize(const QString &text) { return ext::removerAcentos(text.toLower()); }

QStringList words(const QString &search) {
    QStringList out;
    // Two blanks in a row yield an empty piece, which is dropped: "a  b" gives "a" and "b".
    for (const QString &w : search.split(QLatin1Char(' ')))
        if (ext::notIsNullOrWhiteSpace(w)) out << w;
    return out;
}

QList<MenuGrupo> filterGroups(const QList<MenuGrupo> &groups, const QString &search, const ItemMatcher &matches,
                              const GroupMatcher &keepGroup) {
    const QStringList ws = words(search);
    // Without this return, a blank search would drop groups that have no items, as no word is left
    // for keepGroup to accept.
    if (ws.isEmpty()) return groups;
    QList<MenuGrupo> out;
    for (const MenuGrupo &g : groups) {
        MenuGrupo kept{g.title, {}};
        for (const MenuItem &item : g.items) {
            bool all = true;
            for (const QString &w : ws)
                if (!matches(item, w)) all = false;
            if (all) kept.items << item;
        }
        if (!kept.items.isEmpty()) {
            out << kept;
            continue;
        }
        // No entry matched: the whole group still shows when its heading does.
        if (keepGroup)
            for (const QString &w : ws)
                if (keepGroup(g, w)) {
                    out << g;
                    // One accepted word is enough for the heading, while an entry needs them all;
                    // the break keeps a group from being added once per accepted word.
                    break;
                }
    }
    return out;
}
}  // namespace menu_search

bool MenuItem::searchTitle(const QString &search) const {
    return menu_search::normalize(title).contains(menu_search::normalize(search));
}

bool MenuItem::searchSubTitle(const QString &search) const {
    const QString s = menu_search::normalize(search);
    for (const QString &sub : subTitles)
        if (menu_search::normalize(sub).contains(s)) return true;
    return false;
}

bool MenuItem::searchHabilitado(const QString &search) const {
    static const QStringList words = {"habilitado", "habilitada", "ativado",     "ativada",
                                      "ativo",      "ativa",      "configurado", "configurada"};
    const QString s = search.toLower();
    // The test runs the other way round from the title's: the fixed word must contain the typed
    // text. "ativ" lies in "ativado" and so answers habilitado, while "ativados" lies in none and
    // gives false.
    for (const QString &w : words)
        if (w.contains(s)) return habilitado;
    return false;
}

bool MenuItem::searchAll(const QString &search) const {
    return searchTitle(search) || searchSubTitle(search) || searchHabilitado(search);
}

bool MenuGrupo::isEmpty() const {
    for (const MenuItem &i : items)
        if (i.visible) return false;
    return true;
}
