/*
 * Keeps a start, an end and the index of the preset that equals the pair in step with each other.
 * The presets and the route argument end in the same two setters, and each setter works out the
 * index again before it stores its side, so callers don't set the index themselves. Today's date
 * comes from the injected clock at the moment of each call; an index already stored is not worked
 * out again when the day changes.
 */
#include "app/shared/components/filtros/filtro_periodo_controller.h"

#include "platform/observable/observable.h"

#include <QVariantMap>

namespace {
// Indexed by preset. With today at 10 March, index 1 goes back 7 x 24 h to 3 March 00:00.
const int kDays[] = {0, 7, 30, 90, 180, 360};
}

FiltroPeriodoController::FiltroPeriodoController(Clock now) : now_(std::move(now)) {}

int FiltroPeriodoController::presetDays(int index) { return index >= 0 && index < 6 ? kDays[index] : -1; }

QDateTime FiltroPeriodoController::endOfDay(const QDate &date) { return QDateTime(date, QTime(23, 59, 59, 999)); }

bool FiltroPeriodoController::setPreset(int index) {
    if (index < 0 || index > 5) return false;
    observable::Action batch;
    const QDate today = now_().date();
    const QDateTime midnight(today, QTime(0, 0));
    // a fixed duration, not calendar days
    setDataHoraInicial(midnight.addMSecs(-qint64(kDays[index]) * 24 * 3600 * 1000));
    // The first setter compared the new start with the old end, so its index may be wrong for a
    // moment; this second call settles it.
    setDataHoraFinal(endOfDay(today));
    return true;
}

void FiltroPeriodoController::applyRouteArgument(const QVariant &argument) {
    QVariant value = argument;
    // A map without the key yields an invalid value and so falls into the "Hoje" branch below.
    if (argument.typeId() == QMetaType::QVariantMap) value = argument.toMap().value(QStringLiteral("filtro_periodo"));
    if (!value.isValid() || value.isNull()) {
        setHoje();
        return;
    }
    bool ok = false;
    const int index = value.toInt(&ok);
    // Text that is no number, or an index outside 0 to 5, changes nothing.
    if (ok) setPreset(index);
}

int FiltroPeriodoController::selection(const std::optional<QDateTime> &inicial,
                                       const std::optional<QDateTime> &final) const {
    if (!inicial || !final) return kNenhum;
    const QDate today = now_().date();
    // the end picked by hand (23:59 or 23:59:59) and the presets' own end
    const bool endOfToday = *final == QDateTime(today, QTime(23, 59, 59)) || *final == QDateTime(today, QTime(23, 59)) ||
                            *final == endOfDay(today);
    if (!endOfToday) return kNenhum;
    const QDateTime midnight(today, QTime(0, 0));
    // The match is exact to the millisecond: a start at 00:01 gives kNenhum.
    for (int i = 0; i < 6; ++i)
        if (*inicial == midnight.addMSecs(-qint64(kDays[i]) * 24 * 3600 * 1000)) return i;
    return kNenhum;
}

void FiltroPeriodoController::setDataHoraInicial(const std::optional<QDateTime> &value) {
    observable::Action batch;
    // Uses the incoming value, because the property still holds the old one here.
    periodoSelecionado = selection(value, dataHoraFinal.value());
    dataHoraInicial = value;
}

void FiltroPeriodoController::setDataHoraFinal(const std::optional<QDateTime> &value) {
    observable::Action batch;
    periodoSelecionado = selection(dataHoraInicial.value(), value);
    dataHoraFinal = value;
}

QString FiltroPeriodoController::toString() const {
    auto dt = [](const std::optional<QDateTime> &d) {
        return d ? d->toString(Qt::ISODateWithMs) : QStringLiteral("null");
    };
    return observable::Describe(QStringLiteral("FiltroPeriodoController"))
        .field(QStringLiteral("dataHoraInicial"), dt(dataHoraInicial.value()))
        .field(QStringLiteral("dataHoraFinal"), dt(dataHoraFinal.value()))
        .field(QStringLiteral("periodoSelecionado"), periodoSelecionado.value())
        .text();
}
