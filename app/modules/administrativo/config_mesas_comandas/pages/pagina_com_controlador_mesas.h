#pragma once

#include "platform/modular/modular.h"

#include <QWidget>

#include <memory>

// A page built around a controller from its module, released with the page,
// so each visit starts fresh.
template <class Controller, class Build>
QWidget *paginaComControladorMesas(Build build) {
    auto dono = std::make_shared<modular::PageController<Controller>>();
    QWidget *page = build(dono->shared());
    QObject::connect(page, &QObject::destroyed, [dono]() {});
    return page;
}
