#pragma once

// Pointer and keys sent to a window as the windowing system would: the event
// goes to the QWindow and Qt finds the widget under the pointer (or the one
// with the focus) itself, so a widget that never sees the press, or a
// dialog over it, makes the click miss as it would for the user.
#include "app/shared/utils/teclas_adiantadas.h"
#include "platform/os/desktop.h"
#include "tests/support/espera.h"
#include "tests/support/passos_pendentes.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace pela_janela {

// Whether the pointer at `local` of `w` would land on w (or inside it): it is
// laid out, shown and nothing covers it there.
inline bool alcancavel(QWidget *w, QPoint local) {
    QWidget *topo = w->window();
    if (!w->isVisible() || !topo->windowHandle()) return false;
    // A window that grows takes its new size once the window manager lets it;
    // a click outside the size it has now is lost.
    if (!QRect(QPoint(0, 0), topo->windowHandle()->size()).contains(w->mapTo(topo, local))) return false;
    QWidget *sob = topo->childAt(w->mapTo(topo, local));
    return sob == w || w->isAncestorOf(sob) || (sob == nullptr && w == topo);
}

// Press and release the left button over `w` (at `ponto`, its centre by
// default), once the widget is where the pointer would find it.
inline void clicar(QWidget *alvo, QPoint ponto = QPoint(-1, -1)) {
    ASSERT_TRUE(alvo) << "nothing to click";
    const QPoint local = ponto == QPoint(-1, -1) ? alvo->rect().center() : ponto;
    // Held weakly: it may go while the loop runs.
    const QPointer<QWidget> w = alvo;
    QElapsedTimer t;
    t.start();
    while (w && !alcancavel(w, local) && t.elapsed() < 3000) QTest::qWait(5);
    ASSERT_TRUE(w) << "the widget to click went away before it could be reached";
    QWidget *topo = w->window();
    QTest::mouseClick(topo->windowHandle(), Qt::LeftButton, {}, w->mapTo(topo, local));
    QApplication::processEvents();
}

// A check box or radio button clicked on its box, where the user aims: Qt
// takes a press on the box or its text only, not on the blank beside them.
inline void clicarNaCaixa(QAbstractButton *botao) {
    ASSERT_TRUE(botao) << "no box to click";
    QStyleOptionButton opcao;
    opcao.initFrom(botao);
    const bool radio = qobject_cast<QRadioButton *>(botao) != nullptr;
    const QRect caixa = botao->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                                                       &opcao, botao);
    clicar(botao, caixa.isValid() ? caixa.center() : botao->rect().center());
}

// The entry of that text of the pop-up menu on screen, clicked from the next
// turn of the loop (the menu waits in a loop of its own); false while no menu
// with that entry shows.
inline bool clicarNoMenu(const QString &texto) {
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu) return false;
    for (QAction *a : menu->actions())
        if (a->text() == texto) {
            QTimer::singleShot(0, [alvo = QPointer<QMenu>(menu), onde = menu->actionGeometry(a).center()] {
                if (alvo) clicar(alvo, onde);
            });
            return true;
        }
    return false;
}

// Wheel steps (one notch each; negative turns it toward the user, down the
// page) with the pointer over `w` (at `ponto`, its centre by default): they
// reach the scroll area under the pointer, as Qt passes a wheel up from the
// widget there.
inline void rolar(QWidget *w, int passos, QPoint ponto = QPoint(-1, -1)) {
    QWidget *topo = w->window();
    const QPoint noTopo = w->mapTo(topo, ponto == QPoint(-1, -1) ? w->rect().center() : ponto);
    QAbstractScrollArea *area = nullptr;
    for (QWidget *x = topo->childAt(noTopo); x && !area; x = x->parentWidget()) area = qobject_cast<QAbstractScrollArea *>(x);
    ASSERT_TRUE(area) << "no scroll area under the pointer";
    const QPointF local = area->viewport()->mapFrom(topo, noTopo);
    for (int i = 0; i < std::abs(passos); ++i) {
        QWheelEvent roda(local, area->viewport()->mapToGlobal(local), QPoint(), QPoint(0, passos < 0 ? -120 : 120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(area->viewport(), &roda);
        QApplication::processEvents();
    }
}

// Keys typed ahead wait their turn in the program, as for a cashier who types
// faster than the screen: the test goes on once each has been handed on.
inline void teclasAssentadas() {
    QApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([] { return teclas_adiantadas::esperando() == 0; }, espera(10000))) << "typed keys left waiting";
    QApplication::processEvents();
}

// Everything typed and clicked on the X server so far has reached the
// program (a mark sent to itself through the server: the events made before
// it come before it), and what it set off is done: nothing waits, no handler
// runs, no work is counted. False if that is not so within `ms`.
inline bool emRepouso(int ms = 30000) {
    // A round trip alone is not enough: the events read with the server's
    // answer reach the program later, by the platform's reading thread (on a
    // busy machine, after a quiet check was made). The mark comes behind them.
    const quint64 marca = os::marcarNoServidor();
    const bool lidos = QTest::qWaitFor([marca] { return os::marcaDeVolta(marca); }, espera(std::max(ms, 5000)));
    QApplication::processEvents();
    return QTest::qWaitFor([] { return teclas_adiantadas::ociosa(); }, espera(ms)) && lidos;
}

// Keys are typed once the window is on screen, as a person types into what
// they see: a window no key asked for takes none made before it showed.
inline void aVista(QWidget *topo) {
    const QPointer<QWidget> w = topo->window();
    (void)QTest::qWaitFor([&] { return !w || !w->isVisible() || (w->windowHandle() && w->windowHandle()->isExposed()); }, espera(5000));
}

// A key pressed and released on the window that has the keyboard.
inline void tecla(QWidget *topo, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    aVista(topo);
    QTest::keyClick(topo->window()->windowHandle(), k, m);
    teclasAssentadas();
}

// Text typed on that window, key by key; "\n" is Enter.
inline void digitar(QWidget *topo, const QString &texto) {
    aVista(topo);
    QWindow *w = topo->window()->windowHandle();
    for (QChar ch : texto) {
        if (ch == u'\n') QTest::keyClick(w, Qt::Key_Return);
        else if (ch.unicode() < 0x80) QTest::keyClick(w, ch.toLatin1());
        // "ç", "ã"...: the key a Brazilian keyboard sends, with its text.
        else QTest::sendKeyEvent(QTest::Click, w, ch.unicode() <= 0xff ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown,
                                 QString(ch), Qt::NoModifier);
    }
    teclasAssentadas();
}

// The visible top-level window of that class or object name, if any.
inline QWidget *aberta(const char *nome) {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && (QLatin1String(w->metaObject()->className()) == QLatin1String(nome) ||
                               w->objectName() == QLatin1String(nome)))
            return w;
    return nullptr;
}

// Runs `acao` on what `achar` finds, once it finds something, from the event
// loop (also inside the modal loop of whatever opened it); after `ms` it gives
// up and notes that it did, in `expirou` when asked, else as a failure of the
// test (which then closes whatever dialog stands in the way). With `dono`,
// the wait ends when it goes (the test that waited is over): nothing runs then.
inline void quando(std::function<QWidget *()> achar, std::function<void(QWidget *)> acao, int ms = 20000,
                   bool *expirou = nullptr, QObject *dono = nullptr) {
    auto *timer = new QTimer;
    timer->setInterval(10);
    auto relogio = std::make_shared<QElapsedTimer>();
    relogio->start();
    auto passo = passos_pendentes::segurar();
    if (dono)
        QObject::connect(dono, &QObject::destroyed, timer, [timer, passo] {
            timer->stop();
            timer->deleteLater();
            passo->reset();
        });
    const unsigned teste = passos_pendentes::teste();
    QObject::connect(timer, &QTimer::timeout, [timer, achar, acao, relogio, ms, expirou, passo, teste] {
        if (passos_pendentes::teste() != teste) {
            timer->stop();
            timer->deleteLater();
            passo->reset();
            return;
        }
        QWidget *w = achar();
        if (!w && relogio->elapsed() < espera(ms)) return;
        timer->stop();
        timer->deleteLater();
        passo->reset();  // a dialog its action opens needs a step of its own
        if (w) acao(w);
        else if (expirou) *expirou = true;
        else ADD_FAILURE() << "nothing the step waited for opened within " << ms << " ms";
    });
    timer->start();
}

}  // namespace pela_janela
