#pragma once

#include "app/shared/components/menu/menu_grupo.h"

#include <QWidget>

#include <functional>
#include <optional>

class AppBarController;
class QKeyEvent;
class QVBoxLayout;
class SearchBarWidget;

// What every searchable menu page shares (the reports menu, the settings hub).
namespace menu_busca {
// Puts one card per group into the column (a group without a visible entry draws nothing).
void mostrarGrupos(QVBoxLayout *coluna, const QList<MenuGrupo> &grupos, const QStringList &words);
// A key that reached the page, not its search field: printable keys start or
// continue the search, Backspace takes one letter off; accepted when used.
void digitar(QWidget *pagina, QKeyEvent *e, AppBarController &busca, bool campoComFoco);
}  // namespace menu_busca

// A grouped menu under a title bar with search (the reports menu): one card per
// group shown, the search words highlighted. Keys typed while the search field
// is not focused start or continue the search; Backspace takes one letter off
// and does nothing once the text is empty.
class MenuBuscaPage : public QWidget {
    Q_OBJECT
public:
    MenuBuscaPage(const QString &title, const QString &hint, std::function<void(const std::optional<QString> &)> onSearch,
                  QWidget *parent = nullptr);
    ~MenuBuscaPage() override;

    AppBarController *appBarController() const { return appBarController_; }
    SearchBarWidget *searchBar() const { return searchBar_; }

    // A key-down event that reached the page (not the search field).
    void handleKeyEvent(QKeyEvent *e);

protected:
    // Draws these groups (a group without a visible entry draws nothing).
    void mostrarGrupos(const QList<MenuGrupo> &grupos, const QStringList &words);
    // Where a page adds what stands under the menu.
    QVBoxLayout *rodape() const { return rodape_; }

    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    bool searchFieldFocused() const;

    AppBarController *appBarController_;
    SearchBarWidget *searchBar_;
    QVBoxLayout *menuLayout_;
    QVBoxLayout *rodape_;
    QMetaObject::Connection focoConexao_;
};
