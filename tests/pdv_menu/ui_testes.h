#pragma once

// Small helpers of the counter's screen tests: answering the next modal
// dialog, finding a button, reading the texts on screen and screenshots.

#include "tests/support/pasta_saida.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace ui_testes {

// Runs `f` on the next application-modal dialog that opens.
inline void quandoAbrir(std::function<void(QWidget *)> f) {
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, f] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w) return;
        timer->stop();
        timer->deleteLater();
        f(w);
    });
    timer->start();
}

inline QAbstractButton *botao(QWidget *w, const QString &texto) {
    for (auto *b : w->findChildren<QAbstractButton *>())
        if (b->text().compare(texto, Qt::CaseInsensitive) == 0) return b;
    return nullptr;
}

// Every label's text, joined by " | ".
inline QString textoDe(QWidget *w) {
    QStringList r;
    for (auto *l : w->findChildren<QLabel *>())
        if (!l->text().isEmpty()) r << l->text();
    return r.join(QStringLiteral(" | "));
}

inline QString salvar(Guardado<QWidget> w, const QString &nome) {
    QApplication::processEvents();
    const QString caminho = pastaDeSaida() + QStringLiteral("/") + nome + QStringLiteral(".png");
    w->grab().save(caminho);
    return caminho;
}

}  // namespace ui_testes
