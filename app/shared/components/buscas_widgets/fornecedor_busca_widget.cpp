/*
 * Plugs the supplier controller into the generic record picker, with callbacks to select, clear
 * and read the trade name.
 */
#include "app/shared/components/buscas_widgets/fornecedor_busca_widget.h"

#include "platform/observable/observable.h"

QString FornecedorBuscaWidgetController::toString() const {
    const auto &f = fornecedor.value();
    return observable::Describe(QStringLiteral("FornecedorBuscaWidgetController"))
        .field(QStringLiteral("fornecedor"), f ? std::optional<QString>(f->nomeFantasia) : std::nullopt)
        .text();
}

// Unlike the customer and operator pickers, this constructor registers no reaction on the record,
// so it does not itself follow a setFornecedor call made elsewhere.
FornecedorBuscaWidget::FornecedorBuscaWidget(FornecedorBuscaWidgetController &c, QWidget *parent)
    : RecordBuscaWidget({QStringLiteral("Fornecedor"), [&c](std::function<void()> done) { c.selecionarFornecedor(done); },
                         [&c] { c.setFornecedor(std::nullopt); },
                         [&c] { return c.fornecedor.value() ? c.fornecedor.value()->nomeFantasia : QString(); }},
                        parent) {}
