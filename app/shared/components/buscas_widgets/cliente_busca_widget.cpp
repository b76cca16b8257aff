/*
 * Connects the customer controller to the generic record picker through callbacks that select,
 * clear and give the text to show, which is empty without a customer or a name.
 */
#include "app/shared/components/buscas_widgets/cliente_busca_widget.h"

QString ClienteBuscaWidgetController::toString() const {
    const auto &c = cliente.value();
    return observable::Describe(QStringLiteral("ClienteBuscaWidgetController"))
        .field(QStringLiteral("cliente"), c ? c->nome : std::nullopt)
        .text();
}

ClienteBuscaWidget::ClienteBuscaWidget(ClienteBuscaWidgetController &c, QWidget *parent)
    : RecordBuscaWidget({QStringLiteral("Cliente"), [&c](std::function<void()> done) { c.selecionarCliente(done); },
                         [&c] { c.setCliente(std::nullopt); },
                         [&c] { return c.cliente.value() ? c.cliente.value()->nome.value_or(QString()) : QString(); }},
                        parent) {
    // Covers changes made outside the picker, such as setCliente called from elsewhere.
    reactions_ << observable::react(c.cliente, [this] { refresh(); });
}
