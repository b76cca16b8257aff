#pragma once

// What the fiscal menu's screen tests look for in a window.
#include <QLabel>
#include <QPushButton>
#include <QStringList>

// The visible button with that text (in any case).
inline QPushButton *botao(QWidget *w, const QString &texto) {
    for (auto *b : w->findChildren<QPushButton *>())
        if (b->isVisible() && b->text().compare(texto, Qt::CaseInsensitive) == 0) return b;
    return nullptr;
}

// The texts of the visible labels, in widget order.
inline QStringList textos(QWidget *w) {
    QStringList l;
    for (auto *label : w->findChildren<QLabel *>())
        if (label->isVisible() && !label->text().isEmpty()) l << label->text();
    return l;
}

// The label of that name, once it is shown: rows added to a dialog on screen
// show up at the next turn of the event loop.
inline QLabel *rotuloMostrado(QWidget *w, const QString &nome) {
    auto *l = w->findChild<QLabel *>(nome);
    return l && l->isVisible() ? l : nullptr;
}
