#include "app/shared/utils/shared_utils.h"

#include "app/shared/utils/politica_entradas.h"
#include "app/shared/utils/teclas_adiantadas.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <QRandomGenerator>
#include <QSet>

#include <stdexcept>

bool isNullOrEmpty(const QVariant &v) {
    if (v.isNull() || !v.isValid()) return true;
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString().isEmpty();
    case QMetaType::QVariantList:
    case QMetaType::QStringList: return v.toList().isEmpty();
    case QMetaType::QVariantMap: return v.toMap().isEmpty();
    default: return false;
    }
}

qint64 numberGenerate(const QList<qint64> &inUse, qint64 range, qint64 offset) {
    constexpr qint64 kMaxRange = qint64(1) << 32;
    if (range < 1 || range > kMaxRange)
        throw std::invalid_argument("numberGenerate: range must be from 1 to 2^32");
    const QSet<qint64> used(inUse.begin(), inUse.end());
    QRandomGenerator *random = QRandomGenerator::system();
    for (int draw = 0; draw < 499; ++draw) {
        const qint64 n = offset + qint64(random->bounded(quint64(range)));
        if (!used.contains(n)) return n;
    }
    throw AppException(QStringLiteral("Não foi possível gerar um número."));
}

namespace {
bool g_gateOpen = true;
bool g_running = false;
quint64 g_ignored = 0;
QElapsedTimer g_closedAt;
QPointer<QWidget> g_modalBefore, g_pageBefore;

QWidget *currentPage() {
    auto *nav = modular::Modular::navigator();
    return nav ? nav->currentPage() : nullptr;
}

// What the accepted call opened is on screen and ready: its action has
// returned and nothing it set off still opens or saves (a page slower than
// the guard would take the repeated press), or the action waits on what it
// put up (a question, a page) and that is at rest. Inputs waiting their turn
// never hold it: they may be waiting on it. Work that never clears leaves no
// button dead for good.
bool ready() {
    if (g_closedAt.elapsed() >= politica_entradas::Politica::kEsperaMaxima) return true;
    if (teclas_adiantadas::emObra()) return false;
    if (!g_running) return true;
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != g_modalBefore && modal->isVisible()) return true;
    QWidget *page = currentPage();
    return page && page != g_pageBefore;
}

void reopen();

void askAgainIn(int ms) {
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, reopen);
    }
    if (!timer->isActive() || timer->remainingTime() > ms) timer->start(ms);
}

void reopen() {
    if (g_gateOpen) return;
    const qint64 left = kPerformActionGateMs - g_closedAt.elapsed();
    if (left > 0 || !ready()) {
        askAgainIn(left > 0 ? int(left) : 20);
        return;
    }
    g_gateOpen = true;
    teclas_adiantadas::rever();
}
}  // namespace

bool performAction(const std::function<void()> &action) {
    if (!g_gateOpen) {
        ++g_ignored;
        return false;
    }
    g_gateOpen = false;
    g_running = true;
    g_closedAt.start();
    g_modalBefore = QApplication::activeModalWidget();
    g_pageBefore = currentPage();
    // Asked while the action runs too: it may wait in a loop of its own.
    askAgainIn(kPerformActionGateMs);
    struct Returned {
        ~Returned() {
            g_running = false;
            reopen();
        }
    } returned;
    action();
    return true;
}

bool performActionPending() {
    // Asked by what waits on it, which may come before the next look: an
    // input read just as the call's page became ready is not held for it.
    if (!g_gateOpen && g_closedAt.elapsed() >= kPerformActionGateMs && ready()) {
        g_gateOpen = true;
        teclas_adiantadas::rever();
    }
    return !g_gateOpen;
}

quint64 performActionIgnored() { return g_ignored; }
