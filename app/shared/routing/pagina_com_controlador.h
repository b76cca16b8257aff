#pragma once

#include "platform/modular/modular.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

// How a controller closes the page it serves: that page and no other, even
// when another is on top by then (opened while a dialog of the handler was
// up). The page is made known as it is built (paginaComControlador does it
// through the controller's servirPagina); a test may give its own closing.
class FecharPagina {
public:
    FecharPagina(std::function<void()> proprio = {}) : proprio_(std::move(proprio)) {}
    void servir(QWidget *pagina) { pagina_ = pagina; }
    void operator()(const QVariant &resultado = {}) const {
        if (proprio_) proprio_();
        else modular::Modular::popPage(pagina_, resultado);
    }

private:
    std::function<void()> proprio_;
    QPointer<QWidget> pagina_;
};

// A controller's closing hook left empty (a test gives its own) closes the
// page it serves.
inline void fecharPaginaServida(std::function<void()> &fechar, QWidget *pagina) {
    if (!fechar) fechar = [p = QPointer<QWidget>(pagina)] { modular::Modular::popPage(p); };
}

// Builds a page around the controller the module gives it: the controller is
// taken when the page is built and released when the page is destroyed, so
// each visit gets a fresh one. A controller that closes its page is told
// which page that is.
template <class Controller, class Build>
QWidget *paginaComControlador(Build build) {
    auto dono = std::make_shared<modular::PageController<Controller>>();
    QWidget *page = build(dono->shared());
    if constexpr (requires(Controller &c) { c.servirPagina(page); }) dono->get()->servirPagina(page);
    QObject::connect(page, &QObject::destroyed, [dono]() {});  // holds the controller while the page lives
    return page;
}
