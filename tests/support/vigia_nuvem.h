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
#include <memory>
#include <mutex>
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
// turned and the progress was on screen while the cloud held it. A request
// still watched when the watch ends (one the program gave up on) may outlive
// it on the cloud's thread: it shares the counts and lets the pulse go.
class Vigia {
public:
    Vigia(NuvemFalsa &nuvem, Pulso &pulso) : nuvem_(nuvem), estado_(std::make_shared<Estado>()) {
        estado_->pulso = &pulso;
        nuvem.aoChegar([e = estado_](const std::string &) {
            ++e->emCurso;
            ++e->retidos;
            const std::optional<int> antes = e->voltas();
            bool girou = false;
            for (int i = 0; antes && i < espera(100); ++i) {
                const std::optional<int> agora = e->voltas();
                if (!agora) break;
                if (*agora >= *antes + 5) {
                    girou = true;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (girou) ++e->girou;
            if (e->comProgresso()) ++e->progresso;
            --e->emCurso;
        });
    }
    ~Vigia() {
        nuvem_.aoChegar({});
        const std::lock_guard<std::mutex> l(estado_->m);
        estado_->pulso = nullptr;
    }
    Vigia(const Vigia &) = delete;
    Vigia &operator=(const Vigia &) = delete;
    void conferir(const char *oQue) const {
        EXPECT_GE(retidos(), 1) << oQue << " reached the cloud";
        EXPECT_EQ(girou(), retidos()) << "the screen's loop stood still while the cloud held a request";
        EXPECT_EQ(estado_->progresso.load(), retidos()) << "no progress on screen while the cloud held a request";
    }
    // Requests held so far, and those the screen's loop turned through.
    int retidos() const { return estado_->retidos.load(); }
    int girou() const { return estado_->girou.load(); }
    // Requests being watched right now.
    int emCurso() const { return estado_->emCurso.load(); }

private:
    struct Estado {
        std::mutex m;
        Pulso *pulso = nullptr;  // gone with the watch
        std::atomic<int> retidos{0}, girou{0}, progresso{0}, emCurso{0};
        std::optional<int> voltas() {
            const std::lock_guard<std::mutex> l(m);
            return pulso ? std::optional<int>(pulso->voltas.load()) : std::nullopt;
        }
        bool comProgresso() {
            const std::lock_guard<std::mutex> l(m);
            return pulso && pulso->progresso.load();
        }
    };
    NuvemFalsa &nuvem_;
    std::shared_ptr<Estado> estado_;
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
