#pragma once

// What the window did while a fake peer held a request: the peer's handler
// (its own thread) calls segurar(ms) in place of sleeping, and learns whether
// the screen's loop kept turning and a progress dialog (or the steps' dialog)
// was on screen meanwhile.
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"

#include <QApplication>
#include <QTimer>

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
            ++voltas_;
        });
        timer_.start();
    }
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
    QTimer timer_;
    std::atomic<int> voltas_{0};
    std::atomic<bool> progresso_{false};
};
