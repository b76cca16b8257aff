#include "platform/modular/nested_loops.h"

#include "platform/engine/method_channel.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace modular {

namespace {

struct Held {
    QPointer<QObject> object;
    size_t depth;  // freed once the loop at this depth has ended
};

struct Registry {
    NestedLoops::Serial next = 1;
    std::vector<NestedLoops::Serial> loops;  // when each running loop began, outermost first
    std::vector<Held> held;
    std::function<NestedLoops::Serial(const QObject *)> birthOf;
};

Registry &registry() {
    static Registry r;
    return r;
}

bool onUiThread() {
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The engine's synchronous calls wait in a loop of their own: counted too.
const bool kEngineHooked = [] {
    engine::MethodChannel::setSyncLoopRunner([](QEventLoop &loop) { NestedLoops::run(loop); });
    return true;
}();

}  // namespace

NestedLoops::Serial NestedLoops::stamp() { return registry().next++; }

void NestedLoops::setBirthOf(std::function<Serial(const QObject *)> birthOf) { registry().birthOf = std::move(birthOf); }

NestedLoops::Running::Running() : counted_(onUiThread()) {
    if (counted_) registry().loops.push_back(stamp());
}

NestedLoops::Running::~Running() {
    if (!counted_) return;
    Registry &r = registry();
    r.loops.pop_back();
    // Posted now, the deletions happen once the handler that began this loop
    // has returned to the loop below, never inside a later loop it begins.
    const size_t depth = r.loops.size();
    std::vector<Held> left;
    for (Held &h : r.held) {
        if (h.depth < depth) left.push_back(std::move(h));
        else if (h.object) h.object->deleteLater();
    }
    r.held = std::move(left);
}

int NestedLoops::run(QEventLoop &loop, QEventLoop::ProcessEventsFlags flags) {
    const Running running;
    return loop.exec(flags);
}

int NestedLoops::runDialog(QDialog *dialog) {
    const Running running;
    return dialog->exec();
}

QAction *NestedLoops::runMenu(QMenu *menu, const QPoint &at, QAction *atAction) {
    const Running running;
    return menu->exec(at, atAction);
}

void NestedLoops::processEvents(QEventLoop::ProcessEventsFlags flags, int maxMs) {
    const Running running;
    QCoreApplication::processEvents(flags, maxMs);
}

void NestedLoops::discard(QObject *object) {
    if (!object) return;
    if (!onUiThread()) {
        object->deleteLater();
        return;
    }
    const Registry &r = registry();
    const Serial born = r.birthOf ? r.birthOf(object) : 0;
    // Out of its window at once (and so of its layout): no lookup by name,
    // no focus walk and no repaint meets it again while it waits.
    if (auto *w = qobject_cast<QWidget *>(object); w && !w->isWindow() && !dismantling(w)) {
        w->hide();
        w->setParent(nullptr);
    }
    discard(object, born);
}

void NestedLoops::discard(QObject *object, Serial born) {
    if (!object) return;
    // Loops are the UI thread's: anything else goes as deleteLater would.
    if (!onUiThread()) {
        object->deleteLater();
        return;
    }
    if (auto *w = qobject_cast<QWidget *>(object)) w->hide();
    Registry &r = registry();
    // A handler can only wait in loops begun after what it uses came.
    const auto after = std::find_if(r.loops.begin(), r.loops.end(), [born](Serial s) { return s > born; });
    if (after == r.loops.end()) {
        object->deleteLater();
        return;
    }
    const size_t depth = size_t(after - r.loops.begin());
    for (Held &h : r.held)
        if (h.object == object) {
            h.depth = std::min(h.depth, depth);
            return;
        }
    r.held.push_back({object, depth});
}

bool NestedLoops::dismantling(const QWidget *widget) {
    // A widget being destroyed has left the focus chain before its children
    // go: a widget moved among them would walk a chain that is coming apart.
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (!w->nextInFocusChain()) return true;
    return false;
}

int NestedLoops::depth() { return int(registry().loops.size()); }

}  // namespace modular
