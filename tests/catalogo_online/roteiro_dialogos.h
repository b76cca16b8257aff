#pragma once

// Answers the dialogs a screen opens, one after the other: each step waits
// for a modal dialog holding a visible, enabled control of that name and
// clicks it, once the click of the step before has been sent. The texts
// of every dialog met are kept.
#include "tests/support/window_input.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <memory>

struct Roteiro {
    QStringList passos;
    QStringList textos;
    std::shared_ptr<bool> clicando = std::make_shared<bool>(false);
    QTimer timer;
    explicit Roteiro(QStringList p) : passos(std::move(p)) {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget *m = QApplication::activeModalWidget();
            if (!m || !m->isVisible()) return;
            for (auto *l : m->findChildren<QLabel *>())
                if (!l->text().isEmpty() && !textos.contains(l->text())) textos << l->text();
            if (passos.isEmpty() || *clicando) return;
            QWidget *b = nullptr;
            for (QWidget *w : m->findChildren<QWidget *>(passos.front()))
                if (w->isVisible() && w->isEnabled()) {
                    b = w;
                    break;
                }
            if (!b) return;
            passos.pop_front();
            // Outside this slot: the click opens the next dialog's own loop.
            window_input::clickLater(b, clicando);
        });
        timer.start();
    }
    bool feito() const { return passos.isEmpty() && !QApplication::activeModalWidget(); }
    QString texto() const { return textos.join(QLatin1Char('\n')); }
};
