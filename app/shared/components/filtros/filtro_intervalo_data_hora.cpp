/*
 * Lets the user choose a unit of time and a first and last value within it. A chip click sets the
 * unit on the controller, which resets both ends to the limits of that unit's list; the drop-downs
 * write single ends. The widget holds no selection of its own: reactions to the three controller
 * properties call refresh, which fills chips and drop-downs again. The unit numbers 0 to 3 tie
 * together the chip order, the lists and the descriptions.
 */
#include "app/shared/components/filtros/filtro_intervalo_data_hora.h"
#include "platform/observable/observable.h"

#include "app/shared/components/filtros/filtro_chip.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Both ends are included: range(0, 23) has 24 entries. It is empty when from is greater than to.
QList<int> range(int from, int to) {
    QList<int> l;
    for (int i = from; i <= to; ++i) l << i;
    return l;
}
const char *kSemana[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
const char *kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
}  // namespace

FiltroIntervaloDataHoraController::FiltroIntervaloDataHoraController()
    : horas(range(0, 23)), dias(range(1, 31)), semana(range(0, 6)), meses(range(1, 12)) {
    // From here on intervalo follows tipoIntervalo by itself. The binding captures this and reads
    // the lists, which are already filled by the initialisers.
    observable::bind(intervalo, [this] { return listFor(tipoIntervalo.value()); });
}

QList<int> FiltroIntervaloDataHoraController::listFor(int tipo) const {
    switch (tipo) {
    case 0: return horas;
    case 1: return dias;
    case 2: return semana;
    case 3: return meses;
    default: return {};
    }
}

// Changes the unit and both ends in one batch. For unit 3 the list is 1 to 12, so the ends become
// 1 and 12, whatever was chosen before.
void FiltroIntervaloDataHoraController::setTipoIntervalo(int tipo) {
    observable::Action batch;
    tipoIntervalo = tipo;
    // read by the unit: the binding settles only when the batch ends
    const QList<int> l = listFor(tipo);
    // An unknown unit has no limits to take, so both ends keep their earlier values while
    // tipoIntervalo has already changed.
    if (l.isEmpty()) return;
    intervaloInicial = l.first();
    intervaloFinal = l.last();
}

QString FiltroIntervaloDataHoraController::getDescricaoIntervalo(int value) const {
    // The names are looked up by position in the list, not by value, because months start at 1 and
    // weekdays at 0. Month 3 is at index 2, "Março"; weekday 0 is at index 0, "Domingo". A value
    // outside the list gives -1 and an empty text for these two units.
    const int index = intervalo.value().indexOf(value);
    switch (tipoIntervalo.value()) {
    case 0: return QString::number(value) + QStringLiteral(" horas");
    case 1: return QStringLiteral("dia ") + QString::number(value);
    case 2: return index >= 0 ? QString::fromUtf8(kSemana[index]) : QString();
    case 3: return index >= 0 ? QString::fromUtf8(kMeses[index]) : QString();
    default: return {};
    }
}

QString FiltroIntervaloDataHoraController::toString() const {
    return observable::Describe(QStringLiteral("FiltroIntervaloDataHoraController"))
        .field(QStringLiteral("tipoIntervalo"), tipoIntervalo.value())
        .field(QStringLiteral("intervaloInicial"), intervaloInicial.value())
        .field(QStringLiteral("intervaloFinal"), intervaloFinal.value())
        .field(QStringLiteral("intervalo"), intervalo.value())
        .text();
}

FiltroIntervaloDataHoraWidget::FiltroIntervaloDataHoraWidget(FiltroIntervaloDataHoraController *controller,
                                                             QWidget *parent)
    : QWidget(parent), controller_(controller) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(15);
    auto *title = new QLabel(QStringLiteral("Intervalo"), this);
    title->setFont(AppTheme::font(TextStyle::bodyMedium));
    col->addWidget(title);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *chipsBox = new QWidget(scroll);
    auto *row = new QHBoxLayout(chipsBox);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const char *labels[] = {"Hora", "Dia", "Semana", "Mês"};
    // The loop index is the unit number sent to the controller, so the labels must stay in the
    // order of the cases in listFor.
    for (int i = 0; i < 4; ++i) {
        auto *chip = new FiltroChip(QString::fromUtf8(labels[i]), false, chipsBox);
        row->addWidget(chip, 1);
        chips_ << chip;
        connect(chip, &QPushButton::clicked, this, [this, i] { controller_->setTipoIntervalo(i); });
    }
    scroll->setWidget(chipsBox);
    // The height is fixed to one row of chips with 4 pixels to spare, since the vertical scroll
    // bar is off; narrow widths scroll sideways.
    scroll->setFixedHeight(chipsBox->sizeHint().height() + 4);
    col->addWidget(scroll);

    // Builds either drop-down; the flag decides which end of the interval its choice is written
    // to. It starts without items, which refresh supplies.
    auto make = [this](const QString &label, bool first) {
        DropDownButtonWidget::Options o;
        o.decoration.label = label;
        o.decoration.contentPadding = QMargins(16, 6, 16, 6);
        o.isExpanded = true;
        o.objectName = label;
        o.onChanged = [this, first](const QVariant &v) {
            // A cleared choice arrives as an invalid variant and is stored as 0.
            const int value = v.isValid() ? v.toInt() : 0;
            if (first) controller_->setIntervaloInicial(value);
            else controller_->setIntervaloFinal(value);
        };
        return new DropDownButtonWidget({}, {}, o, this);
    };
    inicial_ = make(QStringLiteral("Inicial"), true);
    final_ = make(QStringLiteral("Final"), false);
    col->addWidget(inicial_);
    col->addWidget(final_);

    // The list itself needs no reaction, as it changes only with tipoIntervalo. The callbacks use
    // the bare controller pointer, so the controller must outlive this widget.
    reactions_ << observable::react(controller_->tipoIntervalo, [this] { refresh(); })
               << observable::react(controller_->intervaloInicial, [this] { refresh(); })
               << observable::react(controller_->intervaloFinal, [this] { refresh(); });
    // The reactions serve later changes; this call shows the state the controller already has.
    refresh();
}

void FiltroIntervaloDataHoraWidget::refresh() {
    for (int i = 0; i < chips_.size(); ++i) chips_[i]->setSelected(controller_->tipoIntervalo.value() == i);
    QList<DropDownButtonWidget::Entry> items;
    // Each entry pairs the number that is stored with the text that is shown, so the choice comes
    // back as the number.
    for (int v : controller_->intervalo.value()) items << DropDownButtonWidget::Entry{v, controller_->getDescricaoIntervalo(v)};
    inicial_->setItems(items, controller_->intervaloInicial.value());
    final_->setItems(items, controller_->intervaloFinal.value());
}
