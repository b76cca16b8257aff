#pragma once

// Watches a fake cloud against the screen's loop: as each request reaches the
// cloud, whether the loop turned and a progress was on screen meanwhile.
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "tests/support/espera.h"
#include "tests/support/nuvem_falsa.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace nuvem_lenta {

// Counts the turns of the screen's loop and whether a progress dialog was
// the modal one at the last turn; read from the fake cloud's thread.
class Pulso {
public:
    Pulso() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // The progress dialog, or the steps' dialog whose steps show theirs.
            QWidget *m = QApplication::activeModalWidget();
            progresso = m && m->isVisible() && (qobject_cast<LoadingDialog *>(m) || qobject_cast<StepperLoadingDialog *>(m));
            if (progresso && !progressoEmMs) progressoEmMs = int(desde_.elapsed());
            maiorParadaMs = std::max<int>(maiorParadaMs, int(ultima_.restart()));
            ++voltas;
        });
        desde_.start();
        ultima_.start();
        timer_.start();
    }
    // From now on: when the progress first showed and the longest the loop stood still.
    void zerar() {
        progressoEmMs.reset();
        maiorParadaMs = 0;
        desde_.restart();
        ultima_.restart();
    }
    std::atomic<int> voltas{0};
    std::atomic<bool> progresso{false};
    std::optional<int> progressoEmMs;
    int maiorParadaMs = 0;

private:
    QTimer timer_;
    QElapsedTimer desde_, ultima_;
};

// Watches each request as it reaches the cloud: whether the screen's loop
// turned and the progress was on screen while the cloud held it.
class Vigia {
public:
    Vigia(NuvemFalsa &nuvem, Pulso &pulso) : nuvem_(nuvem) {
        nuvem.aoChegar([this, &pulso](const std::string &) {
            ++emCurso_;
            ++retidos_;
            const int antes = pulso.voltas;
            for (int i = 0; i < espera(100) && pulso.voltas < antes + 5; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (pulso.voltas >= antes + 5) ++girou_;
            if (pulso.progresso) ++comProgresso_;
            --emCurso_;
        });
    }
    ~Vigia() { nuvem_.aoChegar({}); }
    Vigia(const Vigia &) = delete;
    Vigia &operator=(const Vigia &) = delete;
    void conferir(const char *oQue) const {
        EXPECT_GE(retidos_.load(), 1) << oQue << " reached the cloud";
        EXPECT_EQ(girou_.load(), retidos_.load()) << "the screen's loop stood still while the cloud held a request";
        EXPECT_EQ(comProgresso_.load(), retidos_.load()) << "no progress on screen while the cloud held a request";
    }
    // Requests held so far, and those the screen's loop turned through.
    int retidos() const { return retidos_.load(); }
    int girou() const { return girou_.load(); }
    // Requests being watched right now.
    int emCurso() const { return emCurso_.load(); }

private:
    NuvemFalsa &nuvem_;
    std::atomic<int> retidos_{0}, girou_{0}, comProgresso_{0}, emCurso_{0};
};

// How long after its start the progress first stood on screen.
class PrimeiroProgresso {
public:
    explicit PrimeiroProgresso(Pulso &pulso) : inicio_(std::chrono::steady_clock::now()) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, &pulso] {
            if (!ms_ && pulso.progresso)
                ms_ = int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio_).count());
        });
        timer_.start();
    }
    void parar() { timer_.stop(); }
    const std::optional<int> &ms() const { return ms_; }

private:
    std::chrono::steady_clock::time_point inicio_;
    std::optional<int> ms_;
    QTimer timer_;
};

}  // namespace nuvem_lenta
