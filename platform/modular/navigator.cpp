/*
 * Keeps a stack of pages in a QStackedWidget and ties each page's life to the modules its route
 * needs. A path is resolved through the nested route tables, its guards are asked, its modules
 * started and its page built; only then does the entry join the stack and show. Leaving runs the
 * other way: the entry comes off the stack first, then its page is hidden and discarded, its
 * modules are let go once the widget is destroyed, and its result callback runs. Callbacks and
 * observers may change the stack again, so the code copies routes and observer lists and looks
 * pages up afresh.
 */
#include "platform/modular/navigator.h"

#include "platform/async/error_zone.h"
#include "platform/modular/modular.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <algorithm>

namespace modular {

// True for the page itself and its descendants, false for a null `w`. Qt's isAncestorOf stops at
// window borders, so a dialog opened by the page does not count as held.
static bool holds(const QWidget *page, const QWidget *w) { return w && (w == page || page->isAncestorOf(w)); }

namespace {
constexpr char kPageHost[] = "modularPageHost";
}  // namespace

bool Navigator::isPageHost(const QWidget *w) { return w && w->property(kPageHost).toBool(); }

RouteNotFoundException::RouteNotFoundException(const QString &path)
    : std::runtime_error(("Rota não encontrada: " + path).toStdString()) {}

Navigator::Navigator(QStackedWidget *host, std::shared_ptr<Module> root, Injector &injector, QObject *parent)
    : QObject(parent), host_(host), root_(std::move(root)), injector_(injector) {
    if (host) host->setProperty(kPageHost, true);
    // The first navigator becomes the application's; one made while it exists leaves it
    // registered.
    if (!Modular::navigator()) Modular::setNavigator(this);
    // What a page holds came, at the earliest, with the page.
    NestedLoops::setBirthOf([](const QObject *o) -> NestedLoops::Serial {
        // Looked up at each call instead of capturing `this`, since the callback stays installed
        // after this navigator is gone.
        const Navigator *nav = Modular::navigator();
        return nav ? nav->bornOf(o) : 0;
    });
    // Work a page queued before it was covered or closed (a field focused once
    // its load ended) must not take the keyboard from the page on top: it goes
    // back at once, before a key can reach the page that is gone. When the
    // keyboard is left with no one (its widget went away), the page on top
    // takes it once that change has settled.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // Shared by both lambdas so that several focus losses in a row queue a single reclaim.
        auto queued = std::make_shared<bool>(false);
        auto reclaim = [this, queued] {
            *queued = false;
            if (!host_ || stack_.empty() || !stack_.back()->page || !stack_.back()->page->isVisible()) return;
            // An open popup is using the keyboard; taking focus now would disturb it.
            if (QApplication::activePopupWidget()) return;
            // The window's own focus: the one it gets back when it is active again.
            QWidget *f = host_->window()->focusWidget();
            // Focus elsewhere in the window, outside the host, is left alone, as is focus already
            // on the top page. Only a missing focus, or one on a covered page, is reclaimed.
            if (f && (!host_->isAncestorOf(f) || holds(stack_.back()->page, f))) return;
            focusTop();
        };
        connect(qApp, &QApplication::focusChanged, this, [this, queued, reclaim](QWidget *, QWidget *now) {
            if (!host_ || stack_.empty() || !stack_.back()->page) return;
            if (!now) {
                if (*queued) return;
                *queued = true;
                QTimer::singleShot(0, this, reclaim);
            } else if (host_->isAncestorOf(now) && !holds(stack_.back()->page, now)) {
                focusTop();
            }
        });
    }
}

Navigator::~Navigator() {
    // Deleting pages moves the focus, and the handler would then run against a stack being torn
    // down.
    if (qApp) disconnect(qApp, nullptr, this, nullptr);  // the pages below go now
    if (Modular::navigator() == this) Modular::setNavigator(nullptr);
    for (auto &c : closing_) {
        // Disconnected before the delete, or the destroyed handler would erase from closing_ while
        // this loop walks it; the tickets are therefore handed back here.
        disconnect(c->connection);
        delete c->page.data();
        leaveModules(c->tickets);
    }
    closing_.clear();
    while (!stack_.empty()) {
        std::unique_ptr<Entry> e = std::move(stack_.back());
        stack_.pop_back();
        delete e->page.data();
        // Modules stop after the page is deleted, so its controllers can still release their
        // instances from them.
        stopModules(e->modules);
    }
}

static bool isRootPath(const QString &p) { return p == QLatin1String("/"); }

// Matches `rest`, a path relative to `module`, against its pages first, then mounted modules, then
// those mounted at "/". With a module at "/cliente", "/cliente/adicionar" goes on as "/adicionar"
// with mount "/cliente", and plain "/cliente" goes on as "/". "/clientes" does not match, as a
// slash must follow the prefix.
bool Navigator::resolve(const std::shared_ptr<Module> &module, const QString &rest, Resolved &out) const {
    const auto &entries = module->routeTable().entries();
    for (const RouteEntry &e : entries) {
        if (e.page && e.path == rest) {
            out.page = e.page;
            out.guards.insert(out.guards.end(), e.guards.begin(), e.guards.end());
            return true;
        }
    }
    auto tryModule = [&](const RouteEntry &e, const QString &remainder) {
        // Works on a copy so that a branch that finds nothing leaves no modules or guards behind
        // in `out` for the next attempt. Guards collect from the outside in: the mount's come
        // before those of the page.
        Resolved inner = out;
        inner.modules.push_back(e.module);
        if (!isRootPath(e.path)) inner.mount += e.path;
        inner.guards.insert(inner.guards.end(), e.guards.begin(), e.guards.end());
        if (!resolve(e.module, remainder.isEmpty() ? QStringLiteral("/") : remainder, inner)) return false;
        out = std::move(inner);
        return true;
    };
    for (const RouteEntry &e : entries) {
        if (!e.module || isRootPath(e.path)) continue;
        if (rest == e.path || rest.startsWith(e.path + QLatin1Char('/')))
            if (tryModule(e, rest.mid(e.path.size()))) return true;
    }
    // Modules at "/" are tried last because they accept any remainder; they receive `rest`
    // unchanged and add nothing to the mount.
    for (const RouteEntry &e : entries)
        if (e.module && isRootPath(e.path) && tryModule(e, rest)) return true;
    return false;
}

// Expects `moduleBase` to end in a slash. Under "/cliente/", both "adicionar" and "./adicionar"
// give "/cliente/adicionar", while "/pdv" is returned as it is.
static QString inside(const QString &moduleBase, const QString &path) {
    if (path.startsWith('/')) return path;
    return moduleBase + (path.startsWith(QLatin1String("./")) ? path.mid(2) : path);
}

QString Navigator::absolutePath(const QString &path) const {
    return inside(stack_.empty() ? QStringLiteral("/") : stack_.back()->moduleBase, path);
}

// Returns false when a guard refuses and throws when no route matches or ten lookups all end in a
// redirect. A redirect rewrites `path` in place, so the caller builds the page under the path
// finally reached.
bool Navigator::prepare(QString &path, const QVariant &data, Resolved &out) const {
    for (int hop = 0; hop < 10; ++hop) {
        QString lookup = path;
        const int q = lookup.indexOf('?');
        // The query is cut for the lookup only: guards and the page builder still receive it in
        // the path.
        if (q >= 0) lookup.truncate(q);
        Resolved r;
        if (!resolve(root_, lookup, r)) throw RouteNotFoundException(path);
        bool redirected = false;
        for (const Guard &g : r.guards) {
            const GuardResult answer = g(RouteArgs{path, data});
            if (answer.kind == GuardResult::Refuse) return false;
            if (answer.kind == GuardResult::Redirect) {
                // A relative redirect is read from the mount of the innermost module on the route,
                // even when the guard belongs to an outer one.
                path = inside(r.mount + QLatin1Char('/'), answer.redirectTo);
                redirected = true;
                break;
            }
        }
        if (!redirected) {
            out = std::move(r);
            return true;
        }
    }
    throw RouteNotFoundException(path);  // a redirect loop
}

// Starts the modules from the outermost in, then runs the page builder. If a start or the builder
// throws, the modules started so far are stopped in reverse and the error goes on, so a failed
// build keeps no module running.
std::unique_ptr<Navigator::Entry> Navigator::build(const QString &path, const QVariant &data, Resolved &resolved,
                                                   ResultCallback onResult) {
    std::vector<std::shared_ptr<Module>> started;
    try {
        for (const auto &m : resolved.modules) {
            injector_.start(m);
            started.push_back(m);
        }
        auto entry = std::make_unique<Entry>();
        entry->route = Route{nextId_++, path, true, data};
        entry->modules = resolved.modules;
        entry->onResult = std::move(onResult);
        entry->moduleBase = resolved.mount + QLatin1Char('/');
        entry->scope = injector_.newScope();
        // While this lives, controllers the page constructs are taken into the entry's scope. Its
        // destructor restores the previous scope, which lets one build run inside another.
        Injector::BuildingPage building(injector_, entry->scope);
        entry->page = resolved.page(RouteArgs{path, data});
        return entry;
    } catch (...) {
        stopModules(started);
        throw;
    }
}

void Navigator::show(Entry &entry) {
    if (host_ && entry.page) {
        host_->addWidget(entry.page);
        switchTo(entry.page);
    }
}

void Navigator::switchTo(QWidget *page) {
    // The keyboard leaves the page going away first, so that the stack does
    // not hand it to the first button of the new one. The window's own focus
    // is what the stack looks at: it stays when the window is not the active
    // one (a dialog just closed, the window manager not yet back to it).
    QWidget *old = host_->currentWidget();
    if (QWidget *f = host_->window()->focusWidget(); old && old != page && holds(old, f)) f->clearFocus();
    host_->setCurrentWidget(page);
    focusTop();
}

// Picks the focus in order: the widget remembered when the page was covered, then whatever the
// page has already focused, then the page's own focus widget, then the page itself. The remembered
// widget is used once and must still be visible and enabled.
void Navigator::focusTop() {
    if (stack_.empty() || !stack_.back()->page) return;
    Entry &top = *stack_.back();
    QWidget *page = top.page;
    auto usable = [page](QWidget *w) { return holds(page, w) && w->isVisible() && w->isEnabled(); };
    QWidget *target = nullptr;
    if (usable(top.lastFocus)) target = top.lastFocus;  // back where the user left it
    else if (holds(page, QApplication::focusWidget())) return;  // placed by the page as it showed
    else if (usable(page->focusWidget())) target = page->focusWidget();
    else target = page;
    top.lastFocus = nullptr;
    target->setFocus(Qt::OtherFocusReason);
}

// Index of the page that holds `w`, searched from the top down, or -1 when no page on the stack
// does.
int Navigator::indexOf(const QWidget *w) const {
    for (int i = static_cast<int>(stack_.size()) - 1; i >= 0; --i)
        if (stack_[i]->page && holds(stack_[i]->page, w)) return i;
    return -1;
}

QWidget *Navigator::pageOf(const QWidget *w) const {
    const int i = indexOf(w);
    return i < 0 ? nullptr : stack_[i]->page.data();
}

// Index 0 is the bottom page, which cannot be popped, and -1 means no page; both answer false.
bool Navigator::canGoBackFrom(const QWidget *w) const { return indexOf(w) > 0; }

QWidget *Navigator::pageOf(const Route &route) const {
    for (const auto &e : stack_)
        if (e->route.id == route.id) return e->page.data();
    return nullptr;
}

// Reverse of the starting order, so an inner module stops before the outer ones it was started
// under.
void Navigator::stopModules(const std::vector<std::shared_ptr<Module>> &modules) {
    for (auto it = modules.rbegin(); it != modules.rend(); ++it) injector_.stop(*it);
}

void Navigator::leaveModules(const std::vector<Injector::Ticket> &tickets) {
    for (auto it = tickets.rbegin(); it != tickets.rend(); ++it) injector_.leave(*it);
}

// Ends an entry the caller has already taken off the stack. The result callback comes last because
// it may push or pop, and must find this page already gone.
void Navigator::close(std::unique_ptr<Entry> entry, const QVariant &result) {
    // What the page took is its own: nothing opened from now on is handed it.
    injector_.detach(entry->scope);
    if (entry->page) {
        if (host_) host_->removeWidget(entry->page);
        entry->page->hide();
        auto c = std::make_unique<Closing>();
        c->page = entry->page;
        // A page opened before this one is freed gets modules of its own.
        for (const auto &m : entry->modules) c->tickets.push_back(injector_.park(m));
        Closing *raw = c.get();
        // QObject emits destroyed() from its base destructor, after the page's own members are
        // gone. Controllers have thus released their instances before the modules are left.
        c->connection = connect(entry->page, &QObject::destroyed, this, [this, raw] {
            auto it = std::find_if(closing_.begin(), closing_.end(), [&](const auto &p) { return p.get() == raw; });
            if (it == closing_.end()) return;
            // Taken out of the list before leaving the modules, so that the list is already
            // consistent if stopping them leads back here.
            std::unique_ptr<Closing> done = std::move(*it);
            closing_.erase(it);
            leaveModules(done->tickets);
        });
        // Recorded before the page is discarded, so the destroyed handler finds its entry however
        // soon the page is freed.
        closing_.push_back(std::move(c));
        // Its menu goes with it: an entry chosen there would act on a page
        // that left (or on a part of it already dropped, out of any window).
        while (QWidget *popup = QApplication::activePopupWidget()) {
            // Climbs from a submenu through its parent menus to the widget that opened them.
            QWidget *owner = popup->parentWidget();
            while (owner && owner->isWindow() && owner->windowType() == Qt::Popup) owner = owner->parentWidget();
            // Stops at the first popup that belongs to a visible window and not to this page, or
            // that refuses to close; without the latter check the loop would never end.
            if (!owner || !(holds(entry->page, owner) || !owner->window()->isVisible()) || !popup->close()) break;
        }
        NestedLoops::discard(entry->page, entry->born);
    } else {
        // The widget is already gone, so nothing is left to wait for and the modules stop at once.
        stopModules(entry->modules);
    }
    if (entry->onResult) {
        auto cb = std::move(entry->onResult);
        ErrorZone::run([&] { cb(result); });
    }
}

// Follows the parent chain, which, unlike holds(), also crosses into dialogs and plain objects
// owned by a page. Answers 0 for what belongs to no page on the stack.
NestedLoops::Serial Navigator::bornOf(const QObject *object) const {
    for (const QObject *o = object; o; o = o->parent())
        for (const auto &e : stack_)
            if (e->page == o) return e->born;
    return 0;
}

const Route *Navigator::top() const { return stack_.empty() ? nullptr : &stack_.back()->route; }

// Returns false when a guard refuses; an unknown path throws. In both cases the stack is
// unchanged, since the entry joins it only after it is built.
bool Navigator::push(const QString &path, const QVariant &data, ResultCallback onResult) {
    QString target = absolutePath(path);
    Resolved resolved;
    if (!prepare(target, data, resolved)) {
        // No page will answer: whoever waits for one is told at once.
        if (onResult) ErrorZone::run([&] { onResult({}); });
        return false;
    }
    pushEntry(build(target, data, resolved, std::move(onResult)));
    return true;
}

void Navigator::pushEntry(std::unique_ptr<Entry> entry) {
    const Route *previous = top();
    // Remembered before show(), which clears the focus of the page being covered; focusTop() gives
    // it back when that page returns to the top.
    if (QWidget *f = host_ ? host_->window()->focusWidget() : QApplication::focusWidget();
        !stack_.empty() && stack_.back()->page && holds(stack_.back()->page, f))
        stack_.back()->lastFocus = f;
    stack_.push_back(std::move(entry));
    show(*stack_.back());
    const Route route = stack_.back()->route;
    // Walks a copy of the list, so an observer may add or remove observers while being told. The
    // route is a copy too, in case one of them closes the page.
    for (RouteObserver *o : std::vector<RouteObserver *>(observers_)) o->didPush(route, previous);
    emit changed();
}

bool Navigator::popPage(const QWidget *page, const QVariant &result) {
    // Each pop's onResult may push or pop: the page is looked for again
    // after every one, so that only it (and what is above it) closes.
    for (;;) {
        const auto it = std::find_if(stack_.begin(), stack_.end(), [page](const auto &e) { return page && e->page == page; });
        // The bottom page is never closed this way, and a null page matches nothing.
        if (it == stack_.end() || it == stack_.begin()) return false;
        if (it + 1 == stack_.end()) return pop(result);
        // With A, B, C on the stack, closing B first pops C with an empty result, then B with
        // `result`.
        pop();
    }
}

// Shows a ready-made widget without route lookup, guards or modules of its own. Relative paths
// opened from it resolve as they did from the page beneath.
void Navigator::pushPage(QWidget *page, const QString &name, ResultCallback onResult, const QVariant &data) {
    auto entry = std::make_unique<Entry>();
    entry->route = Route{nextId_++, name, true, data};
    entry->page = page;
    entry->onResult = std::move(onResult);
    entry->moduleBase = stack_.empty() ? QStringLiteral("/") : stack_.back()->moduleBase;
    pushEntry(std::move(entry));
}

bool Navigator::pop(const QVariant &result) {
    if (stack_.size() <= 1) return false;
    std::unique_ptr<Entry> entry = std::move(stack_.back());
    stack_.pop_back();
    // The page below is shown before the popped one closes, so the result callback already finds
    // it on top.
    if (host_ && stack_.back()->page) switchTo(stack_.back()->page);
    const Route popped = entry->route;
    // Copied before close(), whose callback may remove the entry beneath as well.
    const Route below = stack_.back()->route;
    close(std::move(entry), result);
    for (RouteObserver *o : std::vector<RouteObserver *>(observers_)) o->didPop(popped, &below);
    emit changed();
    return true;
}

// Puts a new route in the place of `page`, closing whatever is above it first. `result` goes to
// whoever opened the old page; the new entry carries no callback. Unlike pop(), this also works on
// the bottom page.
bool Navigator::replacePage(const QWidget *page, const QString &path, const QVariant &data, const QVariant &result) {
    auto place = [&] { return std::find_if(stack_.begin(), stack_.end(), [page](const auto &e) { return page && e->page == page; }); };
    if (place() == stack_.end()) return false;
    // Each pop's onResult may push or pop: the page is looked for again.
    for (auto it = place(); it != stack_.end() && it + 1 != stack_.end(); it = place()) pop();
    if (place() == stack_.end()) return false;
    QString target = absolutePath(path);
    Resolved resolved;
    // A refusal keeps `page` in place, though the pages above it are closed by now.
    if (!prepare(target, data, resolved)) return false;
    std::unique_ptr<Entry> entry = build(target, data, resolved, {});
    // The builder may have moved the stack: the page must still be on top.
    if (stack_.empty() || stack_.back()->page != page) {
        // The new page was never shown; closing its entry discards it and gives up the modules
        // started for it.
        close(std::move(entry), {});
        return false;
    }
    std::unique_ptr<Entry> old = std::move(stack_.back());
    // Swapped in the same slot, so the stack is not empty at any moment and the new page shows
    // before the old one closes.
    stack_.back() = std::move(entry);
    show(*stack_.back());
    const Route oldRoute = old->route;
    const Route newRoute = stack_.back()->route;
    close(std::move(old), result);
    for (RouteObserver *o : std::vector<RouteObserver *>(observers_)) o->didReplace(&newRoute, &oldRoute);
    emit changed();
    return true;
}

// The new page is pushed first, so a refused or unknown path leaves the stack as it was. The older
// pages then go from the newest down: with A, B, C beneath D, the order is C, B, A, each answering
// its opener with an empty result.
bool Navigator::navigate(const QString &path, const QVariant &data) {
    if (!push(path, data)) return false;
    while (stack_.size() > 1) {
        std::unique_ptr<Entry> entry = std::move(stack_[stack_.size() - 2]);
        // Erased at once, because the move above left a null entry in the stack that other methods
        // would dereference.
        stack_.erase(stack_.end() - 2);
        const Route removed = entry->route;
        close(std::move(entry), {});
        const Route *below = stack_.size() > 1 ? &stack_[stack_.size() - 2]->route : nullptr;
        for (RouteObserver *o : std::vector<RouteObserver *>(observers_)) o->didRemove(removed, below);
    }
    emit changed();
    return true;
}

// The bottom page stays even when the predicate accepts none.
void Navigator::popUntil(const RoutePredicate &predicate) {
    while (stack_.size() > 1 && !predicate(stack_.back()->route)) pop();
}

const Route *Navigator::current() const { return top(); }

QString Navigator::currentPath() const { return stack_.empty() ? QString() : stack_.back()->route.name; }

QWidget *Navigator::currentPage() const { return stack_.empty() ? nullptr : stack_.back()->page.data(); }

QList<Route> Navigator::routes() const {
    QList<Route> out;
    for (const auto &e : stack_) out << e->route;
    return out;
}

void Navigator::addObserver(RouteObserver *observer) {
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) observers_.push_back(observer);
}

void Navigator::removeObserver(RouteObserver *observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

// Opens the dialog and returns at once; the outcome arrives through `onFinished`. Dialogs never
// enter the stack: observers are told of them with a route numbered from the same counter as
// pages.
void Navigator::openDialog(QDialog *dialog, const QString &name, std::function<void(int)> onFinished) {
    // Passing the flags matters: setParent() without them would clear the window flags and embed
    // the dialog as a child widget.
    if (!dialog->parent() && host_) dialog->setParent(host_->window(), dialog->windowFlags() | Qt::Dialog);
    const Route route{nextId_++, name, false, {}};
    for (RouteObserver *o : std::vector<RouteObserver *>(observers_)) o->didPush(route, top());
    QPointer<QDialog> guard(dialog);
    connect(dialog, &QDialog::finished, this, [this, route, guard, onFinished = std::move(onFinished)](int code) {
        for (RouteObserver *o : std::vector<RouteObserver *>(observers_)) o->didPop(route, top());
        // The guard is null if the dialog was deleted before this runs.
        if (guard) NestedLoops::discard(guard);
        if (onFinished) ErrorZone::run([&] { onFinished(code); });
    }, Qt::SingleShotConnection);
    dialog->open();
}

// Blocks until the dialog ends. Unlike openDialog(), it does not discard the dialog, which stays
// with the caller.
int Navigator::execDialog(QDialog *dialog, const QString &name) {
    if (!dialog->parent() && host_) dialog->setParent(host_->window(), dialog->windowFlags() | Qt::Dialog);
    const Route route{nextId_++, name, false, {}};
    for (RouteObserver *o : std::vector<RouteObserver *>(observers_)) o->didPush(route, top());
    const int code = NestedLoops::runDialog(dialog);
    for (RouteObserver *o : std::vector<RouteObserver *>(observers_)) o->didPop(route, top());
    return code;
}

QVariant Navigator::pushAndWait(const QString &path, const QVariant &data) {
    // Capturing by reference is sound because awaitAnswer calls this lambda before it waits. A
    // refused route answers during the push itself, so the call returns an empty value without
    // entering a loop.
    return Modular::awaitAnswer([&](ResultCallback answer) { push(path, data, std::move(answer)); });
}

QVariant Navigator::pushPageAndWait(QWidget *page, const QString &name, const QVariant &data) {
    return Modular::awaitAnswer([&](ResultCallback answer) { pushPage(page, name, std::move(answer), data); });
}

}  // namespace modular
