#pragma once

// The nested event loops of the UI thread and what is discarded while they run.
//
// A handler that waits in a nested loop (a dialog's, a menu's, a wait for a
// page's answer or for a future) is still on the stack beneath it, holding
// its page, its row, the closure it runs from. Qt deletes what is given to
// deleteLater inside the loop where it was given: under that handler. Here
// whatever is discarded while loops run that began after it came (or whose
// coming is unknown) is hidden and kept until the outermost of those loops
// has ended, then goes as deleteLater would; anything else goes at once.
//
// Every nested loop of the program runs through the calls below (the
// application reaches them through modular::Modular, which adds the
// navigator's view of dialogs). Off the UI thread loops run plainly, and
// what is discarded there is handed to the UI thread, which holds it so.

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QPoint>
#include <QtGlobal>
#include <QUnhandledException>

#include <functional>

class QAction;
class QDialog;
class QMenu;
class QObject;
class QWidget;

namespace modular {

class NestedLoops {
public:
    // A point in the order in which loops begin and what their owners stamp
    // (the navigator's pages) comes.
    using Serial = quint64;
    static Serial stamp();
    // When the oldest thing that holds `object` came (0: unknown, as if it
    // always was); the navigator answers with the page holding it.
    static void setBirthOf(std::function<Serial(const QObject *)> birthOf);

    static int run(QEventLoop &loop, QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
    static int runDialog(QDialog *dialog);
    static QAction *runMenu(QMenu *menu, const QPoint &at, QAction *atAction = nullptr);
    static void processEvents(QEventLoop::ProcessEventsFlags flags, int maxMs);
    // Waits for the future with the events going on; its result, or its
    // error as itself (not wrapped by the worker).
    template <class T>
    static T wait(QFuture<T> future, QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

    // A widget leaves its window at once; what it was part of tells when it came.
    static void discard(QObject *object);
    // As it is, with when it came known (the navigator's pages, kept in their host).
    static void discard(QObject *object, Serial born);
    // In place of Qt::WA_DeleteOnClose, which Qt carries out inside whatever
    // loop runs next: the widget is discarded once it has closed (a dialog
    // finished, a menu or any other window closed and hidden).
    static void discardOnClose(QWidget *widget);
    // Whether the widget or one that holds it is being destroyed: what it
    // holds is then left where it is when dropped.
    static bool dismantling(const QWidget *widget);
    // Loops running now (0 in the main loop).
    static int depth();

    // Marks a nested loop of the UI thread while it lives.
    class Running {
    public:
        Running();
        ~Running();
        Running(const Running &) = delete;
        Running &operator=(const Running &) = delete;

    private:
        bool counted_;
    };
};

template <class T>
T NestedLoops::wait(QFuture<T> future, QEventLoop::ProcessEventsFlags flags) {
    if (!future.isFinished()) {
        QEventLoop loop;
        QFutureWatcher<T> watcher;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(future);
        if (!future.isFinished()) run(loop, flags);
    }
    try {
        if constexpr (std::is_void_v<T>) future.waitForFinished();
        else return future.result();
    } catch (const QUnhandledException &e) {
        if (e.exception()) std::rethrow_exception(e.exception());
        throw;
    }
}

}  // namespace modular
