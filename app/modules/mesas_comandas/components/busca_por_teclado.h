#pragma once

#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>

// A key typed on a page while its search field has no focus, so that a
// barcode reader fills and submits the field without a click: Enter hides
// the on-screen keyboard and submits the text, Backspace removes the last
// character, a character is appended. False for any other key.
inline bool tratarTeclaDaBusca(QKeyEvent *e, QLineEdit *campo, const std::function<void(const QString &)> &submeter) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        QGuiApplication::inputMethod()->hide();
        submeter(campo->text());
    } else if (e->key() == Qt::Key_Backspace) {
        const QString t = campo->text();
        if (!t.trimmed().isEmpty()) campo->setText(t.left(t.size() - 1));
    } else if (!e->text().isEmpty() && e->text().at(0).isPrint()) {
        campo->setText(campo->text() + e->text());
    } else {
        return false;
    }
    e->accept();
    return true;
}
