#include "platform/modular/modular.h"

#include <QEventLoop>

namespace modular {

namespace {
Navigator *g_navigator = nullptr;
}

Injector &Modular::injector() {
    static Injector instance;
    return instance;
}

Navigator &Modular::to() {
    if (!g_navigator) throw std::logic_error("modular: no navigator");
    return *g_navigator;
}

Navigator *Modular::navigator() { return g_navigator; }

void Modular::setNavigator(Navigator *navigator) { g_navigator = navigator; }

int Modular::execLoop(QEventLoop &loop, const QWidget *awaited) {
    return g_navigator ? g_navigator->execLoop(loop, awaited) : loop.exec();
}

ModularApp::ModularApp(std::shared_ptr<Module> root, Injector &injector) : root_(std::move(root)), injector_(injector) {
    injector_.start(root_);
}

ModularApp::~ModularApp() { injector_.stopAll(); }

}  // namespace modular
