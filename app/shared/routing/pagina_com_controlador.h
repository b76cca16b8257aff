#pragma once

#include "platform/modular/modular.h"

#include <QWidget>

#include <memory>

// Builds a page around the controller the module gives it: the controller is
// taken when the page is built and released when the page is destroyed, so
// each visit gets a fresh one.
template <class Controller, class Build>
QWidget *paginaComControlador(Build build) {
    auto dono = std::make_shared<modular::PageController<Controller>>();
    QWidget *page = build(dono->shared());
    QObject::connect(page, &QObject::destroyed, [dono]() {});  // holds the controller while the page lives
    return page;
}

// Closes the page on top (after a form saved or deleted its record).
inline void fecharPaginaAtual() {
    if (modular::Navigator *nav = modular::Modular::navigator(); nav && nav->canPop()) nav->pop();
}
