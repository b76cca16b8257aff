#pragma once

// Driving the start-up screens in a test: waits, modal error dialogs and
// screenshots under the build folder.
#include "app/shared/components/dialogs/error_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace ui_teste {

inline bool waitFor(const std::function<bool()> &pred, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > ms) return false;
        QTest::qWait(5);
    }
    return true;
}

// Closes the next error dialog once it shows and keeps its text.
inline std::shared_ptr<QString> fecharProximoErro() {
    auto texto = std::make_shared<QString>();
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, texto] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *d = qobject_cast<ErrorDialog *>(w);
            if (!d || !d->isVisible()) continue;
            if (auto *l = d->findChild<QLabel *>(QStringLiteral("error message"))) *texto = l->text();
            timer->stop();
            timer->deleteLater();
            d->reject();
            return;
        }
    });
    timer->start();
    return texto;
}

inline QString screenshot(QWidget *w, const QString &name) {
    const QString dir = QDir::current().absoluteFilePath(QStringLiteral("screenshots"));
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    w->grab().save(path);
    return path;
}

}  // namespace ui_teste
