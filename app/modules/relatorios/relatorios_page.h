/*
 * Declares the menu page, which shares ownership of its controller and redraws when the displayed
 * groups change.
 */
#pragma once

#include "app/shared/components/menu/menu_busca_page.h"

#include <QPropertyNotifier>

#include <memory>

class RelatoriosController;

// "Relatórios": the searchable menu of every report.
class RelatoriosPage : public MenuBuscaPage {
    Q_OBJECT
public:
    explicit RelatoriosPage(std::shared_ptr<RelatoriosController> controller, QWidget *parent = nullptr);
    RelatoriosController &controller() const { return *controller_; }

private:
    void rebuildMenu();
    std::shared_ptr<RelatoriosController> controller_;
    // Declared after controller_ so that it is destroyed first, while the property it watches
    // still exists.
    QPropertyNotifier menuNotifier_;
};
