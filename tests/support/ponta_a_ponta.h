#pragma once

#include "app/shared/components/dialogs/default_dialog.h"

#include <QApplication>
#include <QPointer>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <iostream>
#include <utility>

// Helpers of the end-to-end runs, which drive the program's root module.

// Types `teclas` into `alvo` as key presses; a line break is Enter.
inline void teclar(QWidget *destino, const QString &teclas) {
    // Held weakly: an Enter may close it before the next key.
    const QPointer<QWidget> alvo = destino;
    for (QChar ch : teclas) {
        if (!alvo) return;
        if (ch == u'\n') QTest::keyClick(alvo, Qt::Key_Return);
        else QTest::keyClick(alvo, ch.toLatin1());
    }
}

// Notes and closes every error dialog that opens, so that none holds the
// flow; the test then says which ones it accepts. The notes are printed when
// it ends.
class FechaDialogosDeErro {
public:
    FechaDialogosDeErro() {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && QLatin1String(w->metaObject()->className()) == QLatin1String("ErrorDialog")) {
                    auto *l = w->findChild<QLabel *>(QStringLiteral("error message"));
                    erros_ << (l ? l->text() : QStringLiteral("?"));
                    static_cast<DefaultDialog *>(w)->closeWith(QVariant());
                }
        });
        timer_.start();
    }
    ~FechaDialogosDeErro() {
        for (const QString &e : erros_) std::cout << "[diálogo de erro fechado] " << e.toStdString() << std::endl;
    }
    FechaDialogosDeErro(const FechaDialogosDeErro &) = delete;
    FechaDialogosDeErro &operator=(const FechaDialogosDeErro &) = delete;
    const QStringList &erros() const { return erros_; }
    // The errors met so far, forgotten here: a test that expects them.
    QStringList tomar() { return std::exchange(erros_, {}); }

private:
    QTimer timer_;
    QStringList erros_;
};
