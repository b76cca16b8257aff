/*
 * Builds the preset chips and the two date fields over a FiltroPeriodoController. Chip clicks,
 * clear actions and pickers write to the controller; its three properties then trigger refresh(),
 * which copies the state back into chips and fields. The controller is neither copied nor deleted
 * here, and the callbacks use it directly, so it must outlive the widget.
 */
#include "app/shared/components/filtros/filtro_periodo_widget.h"

#include "app/shared/components/filtros/date_pickers.h"
#include "app/shared/components/filtros/date_time_field_widget.h"
#include "app/shared/components/filtros/filtro_chip.h"
#include "app/shared/values/styles/app_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
struct Preset {
    const char *label;
    const char *tooltip;
};
// The order must match the preset indexes of the controller: the position is passed to setPreset()
// and compared with periodoSelecionado.
const Preset kPresets[] = {{"Hoje", "Hoje"}, {"7D", "7 dias"}, {"1M", "1 mês"},
                           {"3M", "3 meses"}, {"6M", "6 meses"}, {"1A", "1 ano"}};
}  // namespace

FiltroPeriodoWidget::FiltroPeriodoWidget(FiltroPeriodoController *controller, QWidget *parent)
    : QWidget(parent), controller_(controller) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    auto *title = new QLabel(QStringLiteral("Período"), this);
    title->setFont(AppTheme::font(TextStyle::bodyMedium));
    col->addWidget(title);

    auto *chipsBox = new QWidget(this);
    auto *wrap = new WrapLayout(chipsBox, 8, 8);
    for (int i = 0; i < 6; ++i) {
        auto *chip = new FiltroChip(QString::fromUtf8(kPresets[i].label), false, chipsBox);
        chip->setToolTip(QString::fromUtf8(kPresets[i].tooltip));
        chip->setObjectName(QStringLiteral("chip periodo %1").arg(i));
        wrap->addWidget(chip);
        chips_ << chip;
        // Only the controller is told; the chip gets its selected look from refresh().
        connect(chip, &QPushButton::clicked, this, [this, i] { controller_->setPreset(i); });
    }
    col->addWidget(chipsBox);

    // Builds the validator of one side. It ignores the value it is given and compares the
    // controller's two dates, so both fields fail together, each with its own message. A missing
    // side passes. An end 999 ms before the start gives 0 and passes, 1000 ms gives -1 and fails.
    const auto valid = [this](bool isStart) {
        return [this, isStart](const std::optional<QDateTime> &) -> std::optional<QString> {
            const auto a = controller_->dataHoraInicial.value();
            const auto b = controller_->dataHoraFinal.value();
            // whole seconds, cut toward zero: half a second early is still valid
            if (a && b && a->msecsTo(*b) / 1000 < 0)
                return isStart ? QStringLiteral("Data inicial maior que a data final.")
                               : QStringLiteral("Data final menor que a data inicial.");
            return std::nullopt;
        };
    };
    inicial_ = new DateTimeFieldWidget(
        {QStringLiteral("Inicial"), QStringLiteral("dd/MM/yyyy HH:mm"),
         [this](QWidget *, const std::optional<QDateTime> &c) { return pickInicial(c); },
         [this] { controller_->setDataHoraInicial(std::nullopt); }, valid(true), QStringLiteral("Inicial")},
        this);
    final_ = new DateTimeFieldWidget(
        {QStringLiteral("Final"), QStringLiteral("dd/MM/yyyy HH:mm"),
         [this](QWidget *, const std::optional<QDateTime> &c) { return pickFinal(c); },
         [this] { controller_->setDataHoraFinal(std::nullopt); }, valid(false), QStringLiteral("Final")},
        this);
    col->addWidget(inicial_);
    col->addWidget(final_);

    // All three are watched because a date can change while the index stays the same, for example
    // from one hand-picked start to another, both with kNenhum.
    reactions_ << observable::react(controller_->periodoSelecionado, [this] { refresh(); })
               << observable::react(controller_->dataHoraInicial, [this] { refresh(); })
               << observable::react(controller_->dataHoraFinal, [this] { refresh(); });
    // Shows what the controller already holds when the widget is built.
    refresh();
}

void FiltroPeriodoWidget::refresh() {
    const auto sel = controller_->periodoSelecionado.value();
    // An unset index and kNenhum (6) match no chip, so all of them end up unselected.
    for (int i = 0; i < chips_.size(); ++i) chips_[i]->setSelected(sel && *sel == i);
    const auto a = controller_->dataHoraInicial.value();
    const auto b = controller_->dataHoraFinal.value();
    inicial_->setValue(a);
    final_->setValue(b);
}

// Asks for the date, then the time. Cancelling the date keeps the stored value; cancelling only
// the time still accepts the date, with the edge of the day as time. An end picked at 14:30
// becomes 14:30:59.999, and without a time 23:59:59.999, which equals endOfDay() and so can still
// match a preset.
std::optional<QDateTime> FiltroPeriodoWidget::pick(const std::optional<QDateTime> &stored,
                                                   const std::optional<QDateTime> &current, bool end) {
    const QDateTime now = controller_->now();
    const auto date = Pickers::date(this, {QDate(1900, 1, 1), QDate(2100, 1, 1),
                                           stored ? stored->date() : now.date(), now.date()});
    if (!date) return stored;
    // The time picker starts from the field's current time, or the clock's, without its seconds.
    const QTime base = current ? current->time() : now.time();
    const auto time = Pickers::time(this, QTime(base.hour(), base.minute()));
    TimeOfDayWithSecond t = time ? TimeOfDayWithSecond{time->hour(), time->minute(), end ? 59 : 0}
                                 : (end ? TimeOfDayWithSecond{23, 59, 59} : TimeOfDayWithSecond{0, 0, 0});
    QDateTime value = DateTimeFieldWidget::combine(*date, t);
    // an end covers its whole last second
    if (end) value = value.addMSecs(999);
    // The setter also recomputes the preset, so a hand-picked pair that equals one lights its
    // chip.
    if (end) controller_->setDataHoraFinal(value);
    else controller_->setDataHoraInicial(value);
    return value;
}

std::optional<QDateTime> FiltroPeriodoWidget::pickInicial(const std::optional<QDateTime> &current) {
    return pick(controller_->dataHoraInicial.value(), current, false);
}

std::optional<QDateTime> FiltroPeriodoWidget::pickFinal(const std::optional<QDateTime> &current) {
    return pick(controller_->dataHoraFinal.value(), current, true);
}
