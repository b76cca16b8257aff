/*
 * Connects the fee picker to its controller: the callbacks given to the base search, clear and
 * read through the controller, and a reaction on taxaServico redraws the text when the record
 * changes.
 */
#include "app/shared/components/buscas_widgets/taxa_servico_busca_widget.h"

#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/exceptions/app_exception.h"

QString TaxaServicoBuscaWidgetController::toString() const {
    const auto &t = taxaServico.value();
    return observable::Describe(QStringLiteral("TaxaServicoBuscaWidgetController"))
        .field(QStringLiteral("taxaServico"), t ? std::optional<QString>(t->nome) : std::nullopt)
        .text();
}

// The lambdas hold a reference to c, so the controller must outlive the widget. The text lambda
// already runs inside the base constructor and therefore captures c alone.
TaxaServicoBuscaWidget::TaxaServicoBuscaWidget(TaxaServicoBuscaWidgetController &c, QWidget *parent)
    : RecordBuscaWidget({QStringLiteral("Taxa de serviço"),
                         [&c, this](std::function<void()> done) {
                             try {
                                 c.selecionarTaxaServico(done);
                             } catch (const std::exception &e) {
                                 ErrorDialog::show(this, exceptionText(e));
                             }
                         },
                         [&c] { c.setTaxaServico(std::nullopt); },
                         [&c] { return c.taxaServico.value() ? c.taxaServico.value()->nome : QString(); }},
                        parent) {
    reactions_ << observable::react(c.taxaServico, [this] { refresh(); });
}
