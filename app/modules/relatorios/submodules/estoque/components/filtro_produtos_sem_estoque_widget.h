#pragma once

#include "platform/observable/observable.h"

#include <QCheckBox>

class EstoqueRelController;

// "Exibir produtos sem estoque": the controller's option; it counts from the next "Filtrar".
class FiltroProdutosSemEstoqueWidget : public QCheckBox {
    Q_OBJECT
public:
    explicit FiltroProdutosSemEstoqueWidget(EstoqueRelController &controller, QWidget *parent = nullptr);

private:
    observable::Reaction reacao_;
};
