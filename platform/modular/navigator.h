#pragma once

// The page stack over a QStackedWidget host.
//
//   modular::Modular::to().push("/cliente/adicionar", QVariant::fromValue(dto),
//                               [this](const QVariant &result) { ... });   // when that page pops
//   modular::Modular::popPage(this, QVariant(true));                        // this page closes, result for the pusher
//   modular::Modular::to().popUntil([](const modular::Route &r) { return r.name == "/dashboard/"; });
//
// Paths are absolute ("/pdv/", "/produto/adicionar") or relative to the
// module of the page on top ("./login", "login"): the module whose route table
// holds that page, however its path was written (from "/operador" as from
// "/operador/", "./login" is "/operador/login"). Entering a route starts the
// modules it goes through (their bindings answer first while started); when
// the last route of a module leaves the stack and its page is gone, the module
// stops and its instances are released. The page that comes on top takes the
// keyboard focus, so that Esc and typed keys reach it at once.
//
// Dialogs are not page routes: open them through openDialog/execDialog so that
// observers see them as such; they never enter the page stack.
//
// A page that leaves the stack goes through NestedLoops::discard: while loops
// run that began after it came (a handler of the page may wait in one), it
// stays, hidden, until the outermost of them has ended.

#include "platform/modular/module.h"
#include "platform/modular/nested_loops.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStackedWidget>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QDialog;

namespace modular {

struct Route {
    int id = 0;
    QString name;  // the full path it was opened by; "" for a page pushed without one
    bool isPage = true;
    QVariant data;
};

using RoutePredicate = std::function<bool(const Route &)>;
using ResultCallback = std::function<void(const QVariant &result)>;

// Told about every change of the stack, after it happened; `previous` is the
// route below (push, pop, remove) or the replaced one. Dialog events come with
// route.isPage false.
class RouteObserver {
public:
    virtual ~RouteObserver() = default;
    virtual void didPush(const Route &route, const Route *previous) { (void)route, (void)previous; }
    virtual void didPop(const Route &route, const Route *previous) { (void)route, (void)previous; }
    virtual void didReplace(const Route *newRoute, const Route *oldRoute) { (void)newRoute, (void)oldRoute; }
    virtual void didRemove(const Route &route, const Route *previous) { (void)route, (void)previous; }
};

class RouteNotFoundException : public std::runtime_error {
public:
    explicit RouteNotFoundException(const QString &path);
};

class Navigator : public QObject {
    Q_OBJECT
public:
    // The first navigator made becomes Modular::to() until it is destroyed.
    Navigator(QStackedWidget *host, std::shared_ptr<Module> root, Injector &injector, QObject *parent = nullptr);
    ~Navigator() override;

    // Opens path on top. False when a guard refused it: onResult is then
    // called at once with a null QVariant, so nothing waits for a page that
    // never opens. Throws RouteNotFoundException for an unknown path; the page
    // builder's errors pass through (nothing is pushed then). onResult gets
    // the value given to popPage() (a null QVariant when the page goes any other way).
    bool push(const QString &path, const QVariant &data = {}, ResultCallback onResult = {});
    // A page outside the route table (name may stay empty).
    void pushPage(QWidget *page, const QString &name = {}, ResultCallback onResult = {}, const QVariant &data = {});
    // Closes that page, with whatever was opened above it; false when it is
    // not in the stack (it left already) or is the last one. A widget inside
    // a page closes its page by pageOf(widget). There is no call that closes
    // whatever page is on top: by the time a handler gets there, the top may
    // be another page (opened while a dialog of the handler was up).
    bool popPage(const QWidget *page, const QVariant &result = {});
    bool canPop() const { return stack_.size() > 1; }
    // The new route takes the place of that page, whose pusher gets `result`;
    // what was opened above it closes first. False when the page is not in
    // the stack (any more), or a guard refused the route.
    bool replacePage(const QWidget *page, const QString &path, const QVariant &data = {}, const QVariant &result = {});
    // The new route becomes the only one.
    bool navigate(const QString &path, const QVariant &data = {});
    // Pops until predicate holds for the top route (or one route is left).
    void popUntil(const RoutePredicate &predicate);

    const Route *current() const;
    QString currentPath() const;  // "" when empty
    QWidget *currentPage() const;
    // The page of the stack that is w or holds it; null outside the stack.
    QWidget *pageOf(const QWidget *w) const;
    // The page of that route (by its id); null when it left the stack.
    QWidget *pageOf(const Route &route) const;
    // Whether `w` is the host a navigator stacks its pages in (a stack inside
    // a page, its content's states, is not).
    static bool isPageHost(const QWidget *w);
    // Whether w's page has a page below it to go back to.
    bool canGoBackFrom(const QWidget *w) const;
    QList<Route> routes() const;  // bottom first
    // Absolute form of a path, relative ones taken inside the module of the
    // page on top (a page pushed outside the table counts as the one below it).
    QString absolutePath(const QString &path) const;

    void addObserver(RouteObserver *observer);
    void removeObserver(RouteObserver *observer);

    // Shows a dialog (window-modal, not blocking); the navigator deletes it
    // after it finished and then calls onFinished(result code).
    void openDialog(QDialog *dialog, const QString &name = {}, std::function<void(int)> onFinished = {});
    // Shows a dialog and waits for it (QDialog::exec) as a nested loop; the
    // caller keeps it.
    int execDialog(QDialog *dialog, const QString &name = {});
    // Opens path on top and waits, with the events going on, until its page
    // leaves the stack, however it leaves: answers what it was popped with (a
    // null QVariant when it left any other way or a guard refused it).
    QVariant pushAndWait(const QString &path, const QVariant &data = {});
    QVariant pushPageAndWait(QWidget *page, const QString &name = {}, const QVariant &data = {});

    Injector &injector() const { return injector_; }

signals:
    void changed();

private:
    struct Entry {
        Route route;
        QPointer<QWidget> page;
        std::vector<std::shared_ptr<Module>> modules;
        ResultCallback onResult;
        QString moduleBase;  // where relative paths issued from this page resolve, with its final "/"
        QPointer<QWidget> lastFocus;  // where the keyboard was when a page covered this one
        NestedLoops::Serial born = NestedLoops::stamp();
        Injector::Scope scope = 0;  // what the page took from its modules
    };
    struct Resolved {
        PageBuilder page;
        std::vector<std::shared_ptr<Module>> modules;
        std::vector<Guard> guards;
        QString mount;  // mount path of the module holding the page ("" for the root)
    };
    bool resolve(const std::shared_ptr<Module> &module, const QString &rest, Resolved &out) const;
    // Follows guards and redirects; false when refused.
    bool prepare(QString &path, const QVariant &data, Resolved &out) const;
    std::unique_ptr<Entry> build(const QString &path, const QVariant &data, Resolved &resolved, ResultCallback onResult);
    void show(Entry &entry);
    void switchTo(QWidget *page);
    // The page on top takes the keyboard: where it was before a page covered
    // it, else where the page put it as it showed, else the child it chose,
    // else the page itself (so Esc reaches it without a click first).
    void focusTop();
    int indexOf(const QWidget *w) const;
    void pushEntry(std::unique_ptr<Entry> entry);
    void close(std::unique_ptr<Entry> entry, const QVariant &result);
    void stopModules(const std::vector<std::shared_ptr<Module>> &modules);
    void leaveModules(const std::vector<Injector::Ticket> &tickets);
    const Route *top() const;
    bool pop(const QVariant &result = {});  // the top page: only on behalf of a page named by the caller

    QPointer<QStackedWidget> host_;
    std::shared_ptr<Module> root_;
    Injector &injector_;
    std::vector<std::unique_ptr<Entry>> stack_;
    // Pages on their way out: their modules stop once the page is gone, so
    // the page still releases its controller into a started module.
    struct Closing {
        QPointer<QWidget> page;
        std::vector<Injector::Ticket> tickets;  // its modules, as it holds them
        QMetaObject::Connection connection;
    };
    std::vector<std::unique_ptr<Closing>> closing_;
    NestedLoops::Serial bornOf(const QObject *object) const;
    std::vector<RouteObserver *> observers_;
    int nextId_ = 1;
};

}  // namespace modular
