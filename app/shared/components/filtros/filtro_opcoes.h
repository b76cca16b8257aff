#pragma once

#include "platform/observable/observable.h"

#include <QList>
#include <QProperty>
#include <QWidget>

#include <optional>

class FiltroChip;
class NumericUpDownFormFieldWidget;
class QToolButton;

// An option of a choice filter, identified by its value.
struct FiltroOpcoesItem {
    QString label;
    int value = 0;
    QString toString() const { return label; }
};
// A sort field of a report.
using FiltroOrdenacaoItem = FiltroOpcoesItem;

class FiltroOpcoesChipController {
public:
    explicit FiltroOpcoesChipController(QList<FiltroOpcoesItem> opcoes, int itemSelecionado = 0)
        : opcoes(std::move(opcoes)), itemSelecionado(itemSelecionado) {}
    const QList<FiltroOpcoesItem> opcoes;
    QProperty<int> itemSelecionado;
    int setItemSelecionado(int value) { return itemSelecionado = value, value; }
    QString toString() const;
};

class FiltroVariasOpcoesController {
public:
    explicit FiltroVariasOpcoesController(QList<FiltroOpcoesItem> opcoes, QList<int> selecionados = {})
        : opcoes(std::move(opcoes)), itensSelecionados(std::move(selecionados)) {}
    const QList<FiltroOpcoesItem> opcoes;
    QProperty<QList<int>> itensSelecionados;
    // Appends the value when chosen; removes every copy of it otherwise.
    void setItemSelecionado(bool selecionado, int value);
    QString toString() const;
};

class FiltroOrdenacaoController {
public:
    explicit FiltroOrdenacaoController(QList<FiltroOrdenacaoItem> opcoes, int itemSelecionado = 0)
        : opcoes(std::move(opcoes)), itemSelecionado(itemSelecionado) {}
    const QList<FiltroOrdenacaoItem> opcoes;
    QProperty<int> itemSelecionado;
    QProperty<bool> ascendente{true};
    int setItemSelecionado(int value) { return itemSelecionado = value, value; }
    bool setAscendente(bool value) { return ascendente = value, value; }
    QString toString() const;
};

class FiltroNumericoController {
public:
    QProperty<std::optional<double>> valor;
    void setValor(double v) { valor = v; }
    QString toString() const;
};

// One chip per option; there is no empty choice.
class FiltroOpcoesChipWidget : public QWidget {
    Q_OBJECT
public:
    FiltroOpcoesChipWidget(FiltroOpcoesChipController *controller, const std::optional<QString> &title = std::nullopt,
                           QWidget *parent = nullptr);
    FiltroChip *chip(int position) const { return chips_.value(position); }

private:
    QList<FiltroChip *> chips_;
    observable::Reactions reactions_;
};

// One chip per option, any number chosen (a check mark on the chosen ones).
class FiltroVariasOpcoesChipWidget : public QWidget {
    Q_OBJECT
public:
    FiltroVariasOpcoesChipWidget(FiltroVariasOpcoesController *controller, const QString &title,
                                 QWidget *parent = nullptr);
    FiltroChip *chip(int position) const { return chips_.value(position); }

private:
    QList<FiltroChip *> chips_;
    observable::Reactions reactions_;
};

// "Ordenação": the direction menu ("A-Z" / "Z-A") and one chip per sort field.
class FiltroOrdenacaoWidget : public QWidget {
    Q_OBJECT
public:
    explicit FiltroOrdenacaoWidget(FiltroOrdenacaoController *controller, QWidget *parent = nullptr);
    QToolButton *directionButton() const { return direction_; }
    FiltroChip *chip(int position) const { return chips_.value(position); }

private:
    QToolButton *direction_;
    QList<FiltroChip *> chips_;
    observable::Reactions reactions_;
};

// A number of the filter in the up-down field ("Série", 0 to 999).
class FiltroNumericoWidget : public QWidget {
    Q_OBJECT
public:
    FiltroNumericoWidget(FiltroNumericoController *controller, const QString &label, double minimum, double maximum,
                         QWidget *parent = nullptr);
    NumericUpDownFormFieldWidget *field() const { return field_; }

private:
    NumericUpDownFormFieldWidget *field_;
    observable::Reactions reactions_;
};
