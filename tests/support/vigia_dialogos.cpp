#include "tests/support/vigia_dialogos.h"

#include "tests/support/passos_pendentes.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>

namespace vigia_dialogos {
namespace {

// How long a dialog may stand with nothing scheduled for it and nothing
// running: far more than any step takes to find its dialog.
constexpr qint64 kAbandonadoMs = 15000;
// A gap between two looks longer than this: the loop was held.
constexpr qint64 kLacoParadoMs = 1000;

QString descrever(QWidget *w) {
    QString texto = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) texto += QStringLiteral(" \"%1\"").arg(w->objectName());
    if (!w->windowTitle().isEmpty()) texto += QStringLiteral(" titled \"%1\"").arg(w->windowTitle());
    QStringList rotulos;
    for (QLabel *l : w->findChildren<QLabel *>())
        if (l->isVisible() && !l->text().trimmed().isEmpty()) rotulos << l->text().trimmed();
    if (!rotulos.isEmpty()) texto += QStringLiteral(": ") + rotulos.mid(0, 6).join(QStringLiteral(" | "));
    return texto;
}

// The window that holds the user: a pop-up menu, else the top modal dialog.
QWidget *quemEspera() {
    if (QWidget *p = QApplication::activePopupWidget()) return p;
    QWidget *m = QApplication::activeModalWidget();
    return m && m->isVisible() ? m : nullptr;
}

void fechar(QWidget *w) {
    // done() is the owner's close: no dialog refuses it.
    if (auto *d = qobject_cast<QDialog *>(w)) d->done(QDialog::Rejected);
    else w->close();
}

class Vigia : public ::testing::EmptyTestEventListener {
public:
    Vigia() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { vigiar(); });
        timer_.start();
    }

    void OnTestStart(const ::testing::TestInfo &) override {
        falhou_ = false;
        desde_.invalidate();
    }
    void OnTestPartResult(const ::testing::TestPartResult &r) override {
        if (r.failed()) falhou_ = true;  // any thread: read by the timer
    }
    void OnTestEnd(const ::testing::TestInfo &) override {
        ++passos_pendentes::teste();
        // Nothing the test left open holds the next one.
        for (int i = 0; i < 8; ++i) {
            QWidget *w = quemEspera();
            if (!w) break;
            fechar(w);
        }
        falhou_ = false;
        desde_.invalidate();
    }

private:
    void vigiar() {
        QWidget *w = quemEspera();
        const bool ocioso = QThreadPool::globalInstance()->activeThreadCount() == 0;
        // A stretch in which the loop did not turn (work on the screen's
        // thread, a loaded machine) is no wait for a click, and neither is
        // the time another dialog stood there: the count starts again.
        const bool parado = tique_.isValid() && tique_.elapsed() > kLacoParadoMs;
        tique_.start();
        if (w != visto_ || parado) desde_.invalidate();
        visto_ = w;
        if (!w || !ocioso) {
            desde_.invalidate();
            return;
        }
        if (falhou_) {
            fechar(w);
            return;
        }
        // Only a loop of the dialog's own holds the test; one shown by the
        // test body is driven by it.
        if (QThread::currentThread()->loopLevel() < 1 || passos_pendentes::contador() > 0) {
            desde_.invalidate();
            return;
        }
        if (!desde_.isValid()) {
            desde_.start();
            return;
        }
        if (desde_.elapsed() < kAbandonadoMs) return;
        desde_.invalidate();
        ADD_FAILURE() << "a dialog waited " << kAbandonadoMs / 1000 << " s for a click no step of the test was going to give: "
                      << descrever(w).toStdString();
        fechar(w);
    }

    QTimer timer_;
    std::atomic<bool> falhou_{false};
    QElapsedTimer desde_;
    QElapsedTimer tique_;
    QPointer<QWidget> visto_;
};

}  // namespace

void instalar() { ::testing::UnitTest::GetInstance()->listeners().Append(new Vigia); }

}  // namespace vigia_dialogos
