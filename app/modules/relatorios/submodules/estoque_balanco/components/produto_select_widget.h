/*
 * Gives the generic record search and its picker widget a product-typed face. The controller adds
 * product names over the inherited state and actions, and the widget follows that state through
 * its reactions.
 */
#pragma once

#include "app/modules/produto/dtos/produto_dto.h"
#include "app/shared/components/buscas_widgets/cidade_busca_controller.h"
#include "app/shared/components/buscas_widgets/record_busca_widget.h"
#include "platform/observable/observable.h"

// The product chosen in a filter; opens /produto/buscar.
class ProdutoSelectWidgetController : public RecordBuscaController<ProdutoDto> {
public:
    ProdutoSelectWidgetController();

    // A reference to the inherited property, not a second one: a write through either name changes
    // the same value.
    QProperty<std::optional<ProdutoDto>> &produto = record;
    void setProduto(std::optional<ProdutoDto> value) { set(std::move(value)); }
    void selectProduto(std::function<void()> done = {}) { selecionar(std::move(done)); }
    QString toString() const;
};

// "Produto" above the picker; shows the product's description.
class ProdutoSelectWidget : public RecordBuscaWidget {
    Q_OBJECT
public:
    explicit ProdutoSelectWidget(ProdutoSelectWidgetController &controller, QWidget *parent = nullptr);

private:
    observable::Reactions reactions_;
};
