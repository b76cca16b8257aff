#pragma once

// Answers the dialogs a screen opens, one after the other: each step waits
// for a modal dialog holding a control of that name and clicks it. The texts
// of every dialog met are kept.
#include "tests/support/window_input.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>

struct Roteiro {
    QStringList passos;
    QStringList textos;
    QTimer timer;
    explicit Roteiro(QStringList p) : passos(std::move(p)) {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget *m = QApplication::activeModalWidget();
            if (!m || !m->isVisible()) return;
            for (auto *l : m->findChildren<QLabel *>())
                if (!l->text().isEmpty() && !textos.contains(l->text())) textos << l->text();
            if (passos.isEmpty()) return;
            QWidget *b = m->findChild<QWidget *>(passos.front());
            if (!b || !b->isVisible()) return;
            passos.pop_front();
            QPointer<QWidget> alvo(b);
            // Outside this slot: the click opens the next dialog's own loop.
            QTimer::singleShot(0, [alvo] {
                if (alvo) window_input::click(alvo);
            });
        });
        timer.start();
    }
    bool feito() const { return passos.isEmpty() && !QApplication::activeModalWidget(); }
    QString texto() const { return textos.join(QLatin1Char('\n')); }
};
