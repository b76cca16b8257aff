#include "platform/modular/nested_loops.h"

#include "platform/engine/method_channel.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace modular {

namespace {

// What waits for a loop to end: per loop depth, in the order discarded, and
// by address, so that a discard costs the same however much is held.
struct Held {
    QObject *key;
    quint64 serial;  // tells this entry from a later one at a reused address
};

struct Holding {
    QPointer<QObject> object;
    size_t depth;  // freed once the loop at this depth has ended
    quint64 serial;
};

struct Registry {
    NestedLoops::Serial next = 1;
    std::vector<NestedLoops::Serial> loops;  // when each running loop began, outermost first
    std::vector<std::vector<Held>> byDepth;  // what waits for the loop at each depth
    std::unordered_map<const QObject *, Holding> held;
    quint64 nextSerial = 1;
    std::function<NestedLoops::Serial(const QObject *)> birthOf;
};

Registry &registry() {
    static Registry r;
    return r;
}

// Keeps `object` until the loop at `depth` (counted from the outermost) has
// ended. An entry whose object went (its parent freed it) stands for nobody:
// an object born at its address since is a new one.
void hold(Registry &r, QObject *object, size_t depth) {
    auto [it, fresh] = r.held.try_emplace(object);
    Holding &h = it->second;
    if (!fresh && h.object && h.depth <= depth) return;
    h = Holding{object, depth, r.nextSerial++};
    if (r.byDepth.size() <= depth) r.byDepth.resize(depth + 1);
    r.byDepth[depth].push_back({object, h.serial});
}

// Takes one object to its end once no more loops run than when it was let
// go. Qt carries out a deleteLater inside a loop that the very handler which
// let the object go begins afterwards (a menu hides, then runs its action,
// which opens a dialog), with the object's own code still beneath: the loops
// running are looked at when the object's turn comes, and while more run, it
// is held. The turn comes with the next events of any loop, or with the
// deferred deletions a loop carries out, whichever is first.
class Carrier : public QObject {
public:
    Carrier(QObject *object, size_t depth) : object_(object), depth_(depth) {
        QMetaObject::invokeMethod(this, [this] { settle(); }, Qt::QueuedConnection);
        deleteLater();
    }
    ~Carrier() override { settle(); }

private:
    void settle() {
        QObject *object = object_.data();
        object_.clear();
        if (!object) return;
        Registry &r = registry();
        if (r.loops.size() > depth_) hold(r, object, depth_);
        else delete object;
    }

    QPointer<QObject> object_;
    size_t depth_;
};

void freeOnceBack(QObject *object, size_t depth) { new Carrier(object, depth); }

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
    // Carried off now, the deletions happen once the handler that began this
    // loop has returned to the loop below, never inside a later loop it begins.
    const size_t depth = r.loops.size();
    while (r.byDepth.size() > depth) {
        const std::vector<Held> due = std::move(r.byDepth.back());
        r.byDepth.pop_back();
        for (const Held &h : due) {
            const auto it = r.held.find(h.key);
            // Moved to an outer loop since, or gone and its address taken by another.
            if (it == r.held.end() || it->second.serial != h.serial) continue;
            QPointer<QObject> object = std::move(it->second.object);
            r.held.erase(it);
            if (object) freeOnceBack(object, depth);
        }
    }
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

namespace {

// Off the UI thread nothing may be read of the screen's objects: the UI
// thread's registry takes the object, as if it were discarded there. A
// deleteLater from another thread would be carried out inside whatever
// loop runs next, under a handler that may hold the object.
bool handedToUiThread(QObject *object, std::optional<NestedLoops::Serial> born) {
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        object->deleteLater();  // no loops run at all
        return true;
    }
    if (QThread::currentThread() == app->thread()) return false;
    if (object->thread() != app->thread()) {
        object->deleteLater();  // not the screen's: its own thread's loop frees it
        return true;
    }
    QMetaObject::invokeMethod(app, [guard = QPointer<QObject>(object), born] {
        if (!guard) return;
        if (born) NestedLoops::discard(guard, *born);
        else NestedLoops::discard(guard);
    }, Qt::QueuedConnection);
    return true;
}

}  // namespace

void NestedLoops::discard(QObject *object) {
    if (!object || handedToUiThread(object, std::nullopt)) return;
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
    if (!object || handedToUiThread(object, born)) return;
    if (auto *w = qobject_cast<QWidget *>(object)) w->hide();
    Registry &r = registry();
    // A handler can only wait in loops begun after what it uses came: the
    // loops' stamps grow from the outermost in.
    const auto after = std::upper_bound(r.loops.begin(), r.loops.end(), born);
    if (after == r.loops.end()) {
        freeOnceBack(object, r.loops.size());
        return;
    }
    hold(r, object, size_t(after - r.loops.begin()));
}

namespace {

// Watches a window for its close: an accepted close hides it at once; a
// popup (a menu) is done once it hides.
class OnClose : public QObject {
public:
    explicit OnClose(QWidget *w) : QObject(w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Close) {
            // Accepted, it hides before this call returns; refused, a later hide is no close.
            closing_ = true;
            QMetaObject::invokeMethod(this, [this] { closing_ = false; }, Qt::QueuedConnection);
        } else if (e->type() == QEvent::Hide && (closing_ || static_cast<QWidget *>(o)->windowType() == Qt::Popup)) {
            o->removeEventFilter(this);
            NestedLoops::discard(o);
        }
        return false;
    }

private:
    bool closing_ = false;
};

}  // namespace

void NestedLoops::discardOnClose(QWidget *widget) {
    if (!widget) return;
    widget->setAttribute(Qt::WA_DeleteOnClose, false);
    // A dialog's done() hides it without a close event its watchers see.
    if (auto *d = qobject_cast<QDialog *>(widget))
        QObject::connect(d, &QDialog::finished, d, [d] { NestedLoops::discard(d); }, Qt::SingleShotConnection);
    else new OnClose(widget);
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
