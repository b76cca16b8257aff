/*
 * Gives the whole application one injector, one current navigator and one entry to nested event
 * loops. Calls that need a page stack go to the registered navigator; the other waits go straight
 * to NestedLoops. ModularApp brackets the run: it starts the root module on construction and stops
 * every module when destroyed.
 */
#include "platform/modular/modular.h"

#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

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

bool Modular::popPage(const QWidget *page, const QVariant &result) { return g_navigator && g_navigator->popPage(page, result); }

int Modular::execDialog(QDialog *dialog, const QString &name) {
    return g_navigator ? g_navigator->execDialog(dialog, name) : NestedLoops::runDialog(dialog);
}

QAction *Modular::execMenu(QMenu &menu, const QPoint &at) { return NestedLoops::runMenu(&menu, at); }

QVariant Modular::awaitAnswer(const std::function<void(ResultCallback answer)> &start, QEventLoop::ProcessEventsFlags flags) {
    // Held by shared pointer because the callback may be kept and called after this function has
    // returned; the guard is null by then, so a late call touches no dead loop.
    auto state = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
    QEventLoop loop;
    QPointer<QEventLoop> guard(&loop);
    start([state, guard](const QVariant &r) {
        if (state->first) return;
        state->first = true;
        state->second = r;
        if (guard) guard->quit();
    });
    // An answer given inside `start` skips the loop: a quit() sent before a loop runs has no
    // effect, so entering it now would wait for a second answer that is ignored.
    if (!state->first) NestedLoops::run(loop, flags);
    return state->second;
}

QVariant Modular::pushAndWait(const QString &path, const QVariant &data) { return to().pushAndWait(path, data); }

QVariant Modular::pushPageAndWait(QWidget *page, const QString &name, const QVariant &data) {
    return to().pushPageAndWait(page, name, data);
}

void Modular::pause(int milliseconds, QEventLoop::ProcessEventsFlags flags) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    NestedLoops::run(loop, flags);
}

void Modular::processEvents(QEventLoop::ProcessEventsFlags flags, int maxMilliseconds) {
    NestedLoops::processEvents(flags, maxMilliseconds);
}

void Modular::discard(QObject *object) { NestedLoops::discard(object); }

void Modular::discardOnClose(QWidget *widget) { NestedLoops::discardOnClose(widget); }

ModularApp::ModularApp(std::shared_ptr<Module> root, Injector &injector) : root_(std::move(root)), injector_(injector) {
    injector_.start(root_);
}

ModularApp::~ModularApp() { injector_.stopAll(); }

}  // namespace modular
