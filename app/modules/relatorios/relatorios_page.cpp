/*
 * Shows the controller's filtered groups and sends typed text back to it; the resulting change of
 * menuGruposDisplay redraws the menu.
 */
#include "app/modules/relatorios/relatorios_page.h"

#include "app/modules/relatorios/relatorios_controller.h"

// The base is initialised before controller_, so controller.get() runs while the parameter still
// holds the object.
RelatoriosPage::RelatoriosPage(std::shared_ptr<RelatoriosController> controller, QWidget *parent)
    : MenuBuscaPage(
          QStringLiteral("Relatórios"), QStringLiteral("Digite para buscar"),
          [c = controller.get()](const std::optional<QString> &t) { c->setSearch(t); }, parent),
      controller_(std::move(controller)) {
    setObjectName(QStringLiteral("relatorios page"));
    menuNotifier_ = controller_->menuGruposDisplay.addNotifier([this] { rebuildMenu(); });
    // The notifier reports later changes only, so the first menu is drawn by hand.
    rebuildMenu();
}

void RelatoriosPage::rebuildMenu() { mostrarGrupos(controller_->menuGruposDisplay.value(), controller_->matches.value()); }
