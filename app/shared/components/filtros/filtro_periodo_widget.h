/*
 * Shows a period as chips and two fields while the controller keeps the values. The public pickers
 * can be called directly: they open the dialogs, write the result to the controller and return it.
 */
#pragma once

#include "app/shared/components/filtros/filtro_periodo_controller.h"
#include "platform/observable/observable.h"

#include <QList>
#include <QWidget>

class DateTimeFieldWidget;
class FiltroChip;

// "Período": the six preset chips and the fields "Inicial" and "Final".
class FiltroPeriodoWidget : public QWidget {
    Q_OBJECT
public:
    explicit FiltroPeriodoWidget(FiltroPeriodoController *controller, QWidget *parent = nullptr);

    // Null for an index outside the list.
    FiltroChip *chip(int index) const { return chips_.value(index); }
    DateTimeFieldWidget *inicial() const { return inicial_; }
    DateTimeFieldWidget *final() const { return final_; }

    // The pickers of each side (date, then time of day).
    std::optional<QDateTime> pickInicial(const std::optional<QDateTime> &current);
    std::optional<QDateTime> pickFinal(const std::optional<QDateTime> &current);

private:
    void refresh();
    // Shared by both pickers; end chooses the side written and the seconds added.
    std::optional<QDateTime> pick(const std::optional<QDateTime> &stored, const std::optional<QDateTime> &current,
                                  bool end);
    // Not owned; must stay alive as long as the widget.
    FiltroPeriodoController *controller_;
    QList<FiltroChip *> chips_;
    DateTimeFieldWidget *inicial_;
    DateTimeFieldWidget *final_;
    observable::Reactions reactions_;
};
