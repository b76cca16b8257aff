#pragma once

// Helpers to drive modal dialogs from a test: the action runs once the dialog
// is on screen (inside its own event loop).
#include "tests/support/espera.h"
#include "tests/support/passos_pendentes.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace testing_ui {

// A progress dialog ("Salvando...") is the program at work, not a question: on
// a loaded machine it comes up before the dialog a step waits for, and an
// answer meant for that one would land on it.
inline bool emProgresso(const QWidget *w) { return w && w->inherits("LoadingDialog"); }

// Runs action(modal) once a modal widget other than `below`, of the kind
// `procurado` accepts, is shown.
inline void whenModalThat(std::function<bool(QWidget *)> procurado, std::function<void(QWidget *)> action,
                          const Guardado<QWidget> below = nullptr) {
    auto *timer = new QTimer;
    timer->setInterval(5);
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    auto step = passos_pendentes::segurar();
    const unsigned teste = passos_pendentes::teste();
    QObject::connect(timer, &QTimer::timeout, [timer, procurado, action, below, elapsed, step, teste] {
        if (passos_pendentes::teste() != teste) {
            timer->stop();
            timer->deleteLater();
            step->reset();
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        const bool achado = modal && modal != below && modal->isVisible() && procurado(modal);
        // Long enough for a loaded machine; a dialog that never comes fails the test's own checks.
        if (achado || elapsed->elapsed() > 15000) {
            timer->stop();
            timer->deleteLater();
            step->reset();  // a dialog its action opens needs a step of its own
            if (achado) action(modal);
        }
    });
    timer->start();
}

// Runs action(modal) as soon as a modal widget other than `below` is shown,
// passing over progress dialogs.
inline void whenModal(std::function<void(QWidget *)> action, const Guardado<QWidget> below = nullptr) {
    whenModalThat([](QWidget *m) { return !emProgresso(m); }, std::move(action), below);
}

// Runs action(dialog) once a progress dialog is shown.
inline void whenProgress(std::function<void(QWidget *)> action, const Guardado<QWidget> below = nullptr) {
    whenModalThat(emProgresso, std::move(action), below);
}

// Processes events until pred holds or the time is up.
inline bool waitFor(std::function<bool()> pred, int ms = 3000) {
    ms = espera(ms);  // longer under valgrind
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(1);
    }
    return true;
}

inline void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget *target = w->focusWidget() ? w->focusWidget() : w;
    QTest::keyClick(target, k, m);
}

}  // namespace testing_ui
