#pragma once

// Drives the board's modal dialogs from the test: the first one of a class
// that opens is handed to a callback, buttons are found by their text and
// screenshots land in the program's test-output folder.
#include "tests/support/pasta_saida.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace dialogos {

inline QString foto(Guardado<QWidget> w, const QString &nome) {
    QApplication::processEvents();
    const QString caminho = pastaDeSaida() + QStringLiteral("/") + nome + QStringLiteral(".png");
    w->grab().save(caminho);
    return caminho;
}

inline QPushButton *botao(QWidget *raiz, const QString &texto) {
    for (auto *b : raiz->findChildren<QPushButton *>())
        if (b->isVisible() && b->text().compare(texto, Qt::CaseInsensitive) == 0) return b;
    return nullptr;
}

// Lets the event loop run until `cond` holds or `ms` passed; whether it holds.
inline bool esperar(const std::function<bool()> &cond, int ms = 30000) {
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < ms) QTest::qWait(10);
    return cond();
}

// Runs `f` on the first modal dialog of type T shown from now on (gives up after ~3 s).
template <class T>
void quandoAbrir(std::function<void(T *)> f) {
    auto *timer = new QTimer;
    timer->setInterval(5);
    auto voltas = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, f, voltas] {
        auto *d = qobject_cast<T *>(QApplication::activeModalWidget());
        if ((!d || !d->isVisible()) && ++*voltas < 600) return;
        timer->stop();
        timer->deleteLater();
        if (d) f(d);
    });
    timer->start();
}

}  // namespace dialogos
