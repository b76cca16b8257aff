#pragma once

// What the window did while a fake peer held a request: the peer's handler
// (its own thread) calls segurar(ms) in place of sleeping, and learns whether
// the screen's loop kept turning and a progress dialog (or the steps' dialog)
// was on screen meanwhile.
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

class TelaDuranteEspera {
public:
    TelaDuranteEspera() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget *m = QApplication::activeModalWidget();
            progresso_ = (qobject_cast<LoadingDialog *>(m) || qobject_cast<StepperLoadingDialog *>(m)) && m->isVisible();
            int abertos = 0;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<LoadingDialog *>(w) && w->isVisible()) ++abertos;
            progressosJuntos_ = std::max(progressosJuntos_, abertos);
            if (desde_.isValid()) maiorPausa_ = std::max<qint64>(maiorPausa_, pausa_.restart());
            ++voltas_;
        });
        timer_.start();
        qApp->installEventFilter(&pintura_);
    }
    ~TelaDuranteEspera() { qApp->removeEventFilter(&pintura_); }

    // From now on (the screen's thread): the longest the loop stood still, how
    // long until a progress was first painted (-1: none yet), and the most
    // progress dialogs on screen at once.
    void marcar() {
        desde_.start();
        pausa_.start();
        maiorPausa_ = 0;
        pintura_.em = -1;
        pintura_.desde = &desde_;
        progressosJuntos_ = 0;
    }
    qint64 maiorPausaMs() { return std::max<qint64>(maiorPausa_, desde_.isValid() ? pausa_.elapsed() : 0); }
    qint64 msAteProgresso() const { return pintura_.em; }
    int progressosJuntos() const { return progressosJuntos_; }
    // The handler's wait: `ms` in steps, sampling the screen (the peer's own
    // lateness: not scaled for slow runs, or it would pass the client's limit).
    void segurar(int ms) {
        ++retidos;
        const int antes = voltas_;
        bool viuProgresso = false;
        for (int feito = 0; feito < ms; feito += 20) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            viuProgresso = viuProgresso || progresso_;
        }
        // A loop held by the call turns once at the most; a free one every 10 ms
        // (far fewer under valgrind, still more than a few).
        if (voltas_ - antes >= 5) ++girou;
        if (viuProgresso) ++comProgresso;
    }
    std::atomic<int> retidos{0};
    std::atomic<int> girou{0};
    std::atomic<int> comProgresso{0};

private:
    struct Pintura : QObject {
        const QElapsedTimer *desde = nullptr;
        qint64 em = -1;
        bool eventFilter(QObject *o, QEvent *e) override {
            if (e->type() == QEvent::Paint && em < 0 && desde && desde->isValid() &&
                (qobject_cast<LoadingDialog *>(o) || qobject_cast<StepperLoadingDialog *>(o)))
                em = desde->elapsed();
            return false;
        }
    };
    QTimer timer_;
    Pintura pintura_;
    QElapsedTimer desde_, pausa_;
    qint64 maiorPausa_ = 0;
    int progressosJuntos_ = 0;
    std::atomic<int> voltas_{0};
    std::atomic<bool> progresso_{false};
};
