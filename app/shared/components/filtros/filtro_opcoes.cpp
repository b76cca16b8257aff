/*
 * Connects filter controllers to the widgets that show them: one choice, several choices, a sort
 * order with direction, and a number. In the chip widgets a click goes to the controller, and a
 * reaction to the changed property then updates the chips, so changes made elsewhere show up too.
 * The widgets capture the bare controller pointer, so a controller must outlive its widget. Chips
 * and options are matched by index, which means opcoes must keep its length and order once a
 * widget is built.
 */
#include "app/shared/components/filtros/filtro_opcoes.h"

#include "app/shared/components/filtros/filtro_chip.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

QString FiltroOpcoesChipController::toString() const {
    return observable::Describe(QStringLiteral("FiltroOpcoesChipController"))
        .field(QStringLiteral("itemSelecionado"), itemSelecionado.value())
        .text();
}

// Edits a copy and writes it back once, so observers see one finished change. Adding does not look
// for duplicates, while removing takes out every copy of the value. New values go to the end, so
// the list is in the order of choosing.
void FiltroVariasOpcoesController::setItemSelecionado(bool selecionado, int value) {
    QList<int> l = itensSelecionados.value();
    if (selecionado) l.append(value);
    else l.removeAll(value);
    itensSelecionados = l;
}

QString FiltroVariasOpcoesController::toString() const {
    return observable::Describe(QStringLiteral("FiltroVariasOpcoesController"))
        .field(QStringLiteral("itensSelecionados"), itensSelecionados.value())
        .text();
}

QString FiltroOrdenacaoController::toString() const {
    return observable::Describe(QStringLiteral("FiltroOrdenacaoController"))
        .field(QStringLiteral("itemSelecionado"), itemSelecionado.value())
        .field(QStringLiteral("ascendente"), ascendente.value())
        .text();
}

QString FiltroNumericoController::toString() const {
    return observable::Describe(QStringLiteral("FiltroNumericoController")).field(QStringLiteral("valor"), valor.value()).text();
}

namespace {
// Starts a filter block with its title and returns the column for the caller to fill. If
// headingRow is given, the title is put in a row widget passed back through it, so that a control
// can be added beside the title.
QVBoxLayout *column(QWidget *w, const QString &title, QWidget **headingRow = nullptr) {
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 15);
    col->setSpacing(10);
    auto *label = new QLabel(title, w);
    label->setFont(AppTheme::font(TextStyle::bodyMedium));
    if (headingRow) {
        auto *row = new QWidget(w);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        // The stretch lets the title take the free width and pushes whatever is added later to the
        // right edge.
        h->addWidget(label, 1);
        *headingRow = row;
        col->addWidget(row);
    } else {
        col->addWidget(label);
    }
    return col;
}

// Returns the chips in the order of opcoes; callers use the same index for both lists.
QList<FiltroChip *> chipRow(QWidget *w, QVBoxLayout *col, const QList<FiltroOpcoesItem> &opcoes, bool checkMark) {
    auto *box = new QWidget(w);
    auto *wrap = new WrapLayout(box, 8, 8);
    QList<FiltroChip *> chips;
    for (const auto &o : opcoes) {
        auto *chip = new FiltroChip(o.label, checkMark, box);
        wrap->addWidget(chip);
        chips << chip;
    }
    col->addWidget(box);
    return chips;
}
}  // namespace

FiltroOpcoesChipWidget::FiltroOpcoesChipWidget(FiltroOpcoesChipController *c, const std::optional<QString> &title,
                                               QWidget *parent)
    : QWidget(parent) {
    auto *col = column(this, title.value_or(QStringLiteral("Custo")));
    chips_ = chipRow(this, col, c->opcoes, false);
    auto refresh = [this, c] {
        // Selection is worked out by comparing values, so if no option has the controller's value,
        // no chip is selected.
        for (int i = 0; i < chips_.size(); ++i) chips_[i]->setSelected(c->opcoes[i].value == c->itemSelecionado.value());
    };
    // The option's value is copied into the handler when it is connected. Clicking the chosen chip
    // sends the same value again and does not deselect it.
    for (int i = 0; i < chips_.size(); ++i)
        connect(chips_[i], &QPushButton::clicked, this, [c, v = c->opcoes[i].value] { c->setItemSelecionado(v); });
    reactions_ << observable::react(c->itemSelecionado, refresh);
    refresh();
}

FiltroVariasOpcoesChipWidget::FiltroVariasOpcoesChipWidget(FiltroVariasOpcoesController *c, const QString &title,
                                                           QWidget *parent)
    : QWidget(parent) {
    auto *col = column(this, title);
    chips_ = chipRow(this, col, c->opcoes, true);
    auto refresh = [this, c] {
        for (int i = 0; i < chips_.size(); ++i)
            chips_[i]->setSelected(c->itensSelecionados.value().contains(c->opcoes[i].value));
    };
    for (int i = 0; i < chips_.size(); ++i)
        connect(chips_[i], &QPushButton::clicked, this, [c, v = c->opcoes[i].value] {
            // A click toggles: the flag passed is the opposite of the present membership. With 2
            // selected, clicking 2 passes false and removes it, while clicking 5 passes true and
            // gives 2, 5. This check also keeps clicks from adding a value twice.
            c->setItemSelecionado(!c->itensSelecionados.value().contains(v), v);
        });
    reactions_ << observable::react(c->itensSelecionados, refresh);
    refresh();
}

FiltroOrdenacaoWidget::FiltroOrdenacaoWidget(FiltroOrdenacaoController *c, QWidget *parent) : QWidget(parent) {
    QWidget *heading = nullptr;
    auto *col = column(this, QStringLiteral("Ordenação"), &heading);
    direction_ = new QToolButton(heading);
    direction_->setObjectName(QStringLiteral("btn ordem"));
    direction_->setPopupMode(QToolButton::InstantPopup);
    direction_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Hides Qt's own menu arrow, because the button text set in refresh already ends with one.
    direction_->setStyleSheet(QStringLiteral("QToolButton { border: none; } QToolButton::menu-indicator { image: none; }"));
    auto *menu = new QMenu(direction_);
    auto *az = menu->addAction(QStringLiteral("A-Z"));
    auto *za = menu->addAction(QStringLiteral("Z-A"));
    connect(az, &QAction::triggered, this, [c] { c->setAscendente(true); });
    connect(za, &QAction::triggered, this, [c] { c->setAscendente(false); });
    direction_->setMenu(menu);
    // The cast relies on column giving the heading row a QHBoxLayout; a different layout there
    // would make it invalid.
    static_cast<QHBoxLayout *>(heading->layout())->addWidget(direction_);
    chips_ = chipRow(this, col, c->opcoes, false);
    for (int i = 0; i < chips_.size(); ++i)
        connect(chips_[i], &QPushButton::clicked, this, [c, v = c->opcoes[i].value] { c->setItemSelecionado(v); });
    auto refresh = [this, c] {
        direction_->setText((c->ascendente.value() ? QStringLiteral("A-Z") : QStringLiteral("Z-A")) + QStringLiteral(" ▾"));
        for (int i = 0; i < chips_.size(); ++i) chips_[i]->setSelected(c->opcoes[i].value == c->itemSelecionado.value());
    };
    // The direction and the chosen item change separately, so both need a reaction; the same
    // refresh redraws the two together.
    reactions_ << observable::react(c->itemSelecionado, refresh) << observable::react(c->ascendente, refresh);
    refresh();
}

FiltroNumericoWidget::FiltroNumericoWidget(FiltroNumericoController *c, const QString &label, double minimum,
                                           double maximum, QWidget *parent)
    : QWidget(parent) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    NumericUpDownFormFieldWidget::Options o;
    o.label = label;
    o.minimum = minimum;
    o.maximum = maximum;
    // An absent value is shown as 0, here and in the reaction below. The controller keeps it
    // absent until something sets it.
    o.initialValue = c->valor.value().value_or(0);
    o.onChanged = [c](double v) { c->setValor(v); };
    field_ = new NumericUpDownFormFieldWidget(o, this);
    col->addWidget(field_);
    // Carries changes made on the controller into the field. A user's edit also comes back this
    // way, after onChanged has stored it. No first refresh is needed, as initialValue already
    // holds the starting number.
    reactions_ << observable::react(c->valor, [this, c] { field_->setValue(c->valor.value().value_or(0)); });
}
