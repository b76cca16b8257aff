#pragma once

#include "app/modules/administrativo/impressora_config/enums/enum_tamanho_bobina_impressora.h"

#include <QWidget>

#include <functional>

class DropDownButtonWidget;
class QLabel;
class QSlider;

// "Tamanho bobina": 58MM or 80MM. A choice while enabled calls onChanged; the
// form's save hands the shown width to onSaved.
class TamanhoBobinaImpressoraWidget : public QWidget {
    Q_OBJECT
public:
    using Callback = std::function<void(EnumTamanhoBobinaImpressora)>;
    TamanhoBobinaImpressoraWidget(EnumTamanhoBobinaImpressora tamanho, bool enabled, Callback onChanged, Callback onSaved,
                                  QString labelText = {}, QString descricao = {}, QWidget *parent = nullptr);
    void setTamanho(EnumTamanhoBobinaImpressora tamanho);
    EnumTamanhoBobinaImpressora tamanho() const;
    void setEnabledField(bool enabled);
    DropDownButtonWidget *dropDown() const { return dropDown_; }

private:
    DropDownButtonWidget *dropDown_;
    QString labelText_;
    QString descricao_;
};

// "Número de colunas": a slider of 10 equal steps over the width's range
// (32-42 on 58 mm, 48-64 on 80 mm) and the number beside it.
class NumeroColunasWidget : public QWidget {
    Q_OBJECT
public:
    // How a step's value becomes a whole number of columns.
    enum class Arredondamento { maisProximo, truncado };
    NumeroColunasWidget(Arredondamento arredondamento, std::function<void(int)> onChanged, QWidget *parent = nullptr);
    // Range of the width (58 mm when none) and the number shown (32 when none).
    void mostrar(std::optional<EnumTamanhoBobinaImpressora> tamanho, std::optional<int> colunas);
    QSlider *slider() const { return slider_; }
    QLabel *valor() const { return valor_; }
    // The columns each of the 11 slider positions gives.
    static QList<int> opcoes(std::optional<EnumTamanhoBobinaImpressora> tamanho, Arredondamento arredondamento);

private:
    Arredondamento arredondamento_;
    std::optional<EnumTamanhoBobinaImpressora> tamanho_;
    QSlider *slider_;
    QLabel *valor_;
    std::function<void(int)> onChanged_;
};
