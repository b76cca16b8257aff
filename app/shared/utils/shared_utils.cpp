#include "app/shared/utils/shared_utils.h"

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
quint64 g_ignored = 0;
}

bool performAction(const std::function<void()> &action) {
    if (!g_gateOpen) {
        ++g_ignored;
        return false;
    }
    g_gateOpen = false;
    QTimer::singleShot(kPerformActionGateMs, QCoreApplication::instance(), [] { g_gateOpen = true; });
    action();
    return true;
}

bool performActionPending() { return !g_gateOpen; }

quint64 performActionIgnored() { return g_ignored; }
