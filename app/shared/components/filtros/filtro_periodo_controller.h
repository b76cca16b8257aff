#pragma once

#include <QDateTime>
#include <QProperty>
#include <QVariant>

#include <functional>
#include <optional>

// The period of a listing or report filter: start, end and the preset chip the
// pair equals (0 "Hoje" ... 5 "1A", 6 none). A preset covers N + 1 calendar days,
// from midnight N x 24 h back to the last instant of today.
class FiltroPeriodoController {
public:
    using Clock = std::function<QDateTime()>;
    static constexpr int kNenhum = 6;

    explicit FiltroPeriodoController(Clock now = &QDateTime::currentDateTime);
    FiltroPeriodoController(const FiltroPeriodoController &) = delete;
    FiltroPeriodoController &operator=(const FiltroPeriodoController &) = delete;

    QProperty<std::optional<QDateTime>> dataHoraInicial;
    QProperty<std::optional<QDateTime>> dataHoraFinal;
    QProperty<std::optional<int>> periodoSelecionado;

    void setHoje() { setPreset(0); }
    void set7D() { setPreset(1); }
    void set1M() { setPreset(2); }
    void set3M() { setPreset(3); }
    void set6M() { setPreset(4); }
    void set1A() { setPreset(5); }
    // Runs the preset of that index (0 to 5); false for any other index.
    bool setPreset(int index);
    // The route argument "filtro_periodo" (an index, or a map holding it): its
    // preset, or "Hoje" when none came. Any other index leaves the period open.
    void applyRouteArgument(const QVariant &argument);

    void setDataHoraInicial(const std::optional<QDateTime> &value);
    void setDataHoraFinal(const std::optional<QDateTime> &value);

    // Days each preset reaches back.
    static int presetDays(int index);
    // The last instant of a day: 23:59:59.999, so that a sale at 23:59:59.5
    // still belongs to it.
    static QDateTime endOfDay(const QDate &date);
    QDateTime now() const { return now_(); }

    QString toString() const;

private:
    int selection(const std::optional<QDateTime> &inicial, const std::optional<QDateTime> &final) const;
    Clock now_;
};
