#include "app/shared/components/dialogs/dialog_placement.h"

#include "platform/os/desktop.h"
#include "platform/os/entrada_nativa.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace dialog_placement {

QWidget *host(const QWidget *parent) {
    for (QWidget *w = parent ? parent->window() : nullptr; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w->isVisible()) return w;
    QWidget *active = QApplication::activeWindow();
    return active && active->isVisible() ? active : nullptr;
}

QRect hostArea(const QWidget *parent) {
    const QWidget *host = dialog_placement::host(parent);
    // The window's own geometry, where it was put (or last seen moved to), not
    // its native window's: a window manager that frames a new dialog can make
    // Qt read the frame's spot before it is placed, (0,0), and nothing corrects
    // it while the dialog stays where it was put.
    if (host) return host->geometry();
    const QScreen *screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void centre(QWidget *dialog) {
    if (!dialog || !dialog->isWindow()) return;
    const QRect area = hostArea(dialog->parentWidget());
    if (area.isEmpty()) return;
    QRect r(QPoint(0, 0), dialog->size());
    r.moveCenter(area.center());
    // Never past the screen's edges: the title and the actions stay reachable.
    if (const QScreen *screen = QGuiApplication::screenAt(area.center())) {
        const QRect avail = screen->availableGeometry();
        if (r.right() > avail.right()) r.moveRight(avail.right());
        if (r.bottom() > avail.bottom()) r.moveBottom(avail.bottom());
        if (r.left() < avail.left()) r.moveLeft(avail.left());
        if (r.top() < avail.top()) r.moveTop(avail.top());
    }
    if (dialog->pos() != r.topLeft()) dialog->move(r.topLeft());
}

void takeKeyboard(QWidget *dialog) {
    if (!dialog) return;
    // Never from another program the person went on typing in: a window
    // shown meanwhile (this is called as it is shown, before it is mapped)
    // is mapped without asking the window manager for the keyboard either.
    const bool deOutro = os::tecladoComOutro();
    dialog->setAttribute(Qt::WA_ShowWithoutActivating, deOutro);
    // The platform reads the attribute from the window's property, which
    // it sets when the attribute is on and never clears.
    if (QWindow *w = dialog->windowHandle()) {
        w->setProperty("_q_showWithoutActivating", deOutro);
        // The platform still asks the window manager to activate a modal
        // window as it is mapped: told it takes no keyboard, it is given none.
        os::semTecladoAteAVolta(w, deOutro);
    }
    if (deOutro) return;
    // Given it already (the window manager on its map): asking again could
    // take it back from the program the person clicks a moment later.
    if (QWindow *w = dialog->windowHandle(); w && w->handle() && os::inputFocus() == w->winId()) return;
    dialog->activateWindow();
}

}  // namespace dialog_placement
