/*
 * Holds the state of a time interval filter and the widget that edits it. The controller keeps the
 * unit, both ends and the list of values allowed for the unit; the widget reads these and writes
 * back through the setters. The widget does not own the controller, which has to live longer.
 */
#pragma once

#include "platform/observable/observable.h"

#include <QList>
#include <QProperty>
#include <QWidget>

class DropDownButtonWidget;
class FiltroChip;

// Unit of time of a sales-over-time report (0 hour, 1 day of the month, 2 day
// of the week, 3 month) and its first and last value.
class FiltroIntervaloDataHoraController {
public:
    FiltroIntervaloDataHoraController();
    // Copying is barred because the binding on intervalo captures the address of this object.
    FiltroIntervaloDataHoraController(const FiltroIntervaloDataHoraController &) = delete;
    FiltroIntervaloDataHoraController &operator=(const FiltroIntervaloDataHoraController &) = delete;

    QProperty<int> tipoIntervalo{0};
    // The starting ends match the first and last entry of horas, the list for the starting unit 0.
    QProperty<int> intervaloInicial{0};
    QProperty<int> intervaloFinal{23};
    const QList<int> horas;
    const QList<int> dias;
    const QList<int> semana;
    const QList<int> meses;
    QProperty<QList<int>> intervalo;

    void setTipoIntervalo(int tipo);
    void setIntervaloInicial(int v) { intervaloInicial = v; }
    void setIntervaloFinal(int v) { intervaloFinal = v; }
    QString getDescricaoIntervalo(int value) const;
    QList<int> listFor(int tipo) const;
    QString toString() const;
};

class FiltroIntervaloDataHoraWidget : public QWidget {
    Q_OBJECT
public:
    explicit FiltroIntervaloDataHoraWidget(FiltroIntervaloDataHoraController *controller, QWidget *parent = nullptr);
    // Null for a number outside 0 to 3.
    FiltroChip *chip(int tipo) const { return chips_.value(tipo); }
    DropDownButtonWidget *inicial() const { return inicial_; }
    DropDownButtonWidget *final() const { return final_; }

private:
    void refresh();
    FiltroIntervaloDataHoraController *controller_;
    QList<FiltroChip *> chips_;
    DropDownButtonWidget *inicial_;
    DropDownButtonWidget *final_;
    observable::Reactions reactions_;
};
