/*
 * Joins the product filter's state to the generic record picker. The controller supplies the
 * search route; the widget supplies the label and the callbacks that select, clear and describe
 * the product. Those callbacks hold the controller by reference, so it must be alive whenever they
 * run.
 */
#include "app/modules/relatorios/submodules/estoque_balanco/components/produto_select_widget.h"

#include "app/shared/routing/routing.h"

ProdutoSelectWidgetController::ProdutoSelectWidgetController()
    : RecordBuscaController(route().module(QStringLiteral("produto")).page(QStringLiteral("buscar")).to()) {}

QString ProdutoSelectWidgetController::toString() const {
    const auto &p = produto.value();
    return observable::Describe(QStringLiteral("ProdutoSelectWidgetController"))
        .field(QStringLiteral("produto"), p ? std::optional<QString>(p->descricao) : std::nullopt)
        .text();
}

ProdutoSelectWidget::ProdutoSelectWidget(ProdutoSelectWidgetController &c, QWidget *parent)
    : RecordBuscaWidget({QStringLiteral("Produto"), [&c](std::function<void()> done) { c.selectProduto(done); },
                         [&c] { c.setProduto(std::nullopt); },
                         [&c] { return c.produto.value() ? c.produto.value()->descricao : QString(); }},
                        parent) {
    // Redraws on each change of the product, including one made by code outside the picker.
    reactions_ << observable::react(c.produto, [this] { refresh(); });
}
