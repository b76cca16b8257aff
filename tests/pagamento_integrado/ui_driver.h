#pragma once

// Drives the modal dialogs of the screens from a test.
#include "tests/components/dialog_driver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>

namespace testing_ui {

// Runs action on the first visible modal dialog that holds a child named `nome`.
inline void quandoDialogo(const QString &nome, std::function<void(QWidget *)> acao) {
    auto *timer = new QTimer;
    timer->setInterval(10);
    auto relogio = std::make_shared<QElapsedTimer>();
    relogio->start();
    QObject::connect(timer, &QTimer::timeout, [timer, nome, acao, relogio] {
        QWidget *m = QApplication::activeModalWidget();
        if ((m && m->isVisible() && m->findChild<QWidget *>(nome)) || relogio->elapsed() > 8000) {
            timer->stop();
            timer->deleteLater();
            if (m && m->findChild<QWidget *>(nome)) acao(m);
        }
    });
    timer->start();
}

inline void digitar(QWidget *dialogo, const QString &campo, const QString &texto) {
    auto *e = dialogo->findChild<QLineEdit *>(campo);
    e->clear();
    bool ascii = true;
    for (QChar c : texto) ascii = ascii && c.unicode() < 128;
    if (ascii) QTest::keyClicks(e, texto);  // the test keyboard types ASCII only
    else e->setText(texto);
}

}  // namespace testing_ui
