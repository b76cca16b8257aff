/*
 * Ties the operator controller to the generic record picker and adds two things to it: an id
 * derived from the chosen operator, and a lock driven by operadorAdmin. Choosing or clearing
 * changes the record, from which both the shown name and idOperador follow.
 */
#include "app/shared/components/buscas_widgets/operador_busca_widget.h"
#include "platform/observable/observable.h"

#include "app/shared/components/buscas_widgets/busca_widget.h"

OperadorBuscaWidgetController::OperadorBuscaWidgetController() : RecordBuscaController(busca_routes::operador()) {
    // Bound rather than assigned, so clearing the operator also turns idOperador to none.
    observable::bind(idOperador, [this]() -> std::optional<QString> {
        const auto &o = operador.value();
        if (!o) return std::nullopt;
        return o->fields.id;
    });
}

QString OperadorBuscaWidgetController::toString() const {
    const auto &o = operador.value();
    return observable::Describe(QStringLiteral("OperadorBuscaWidgetController"))
        .field(QStringLiteral("operador"), o ? std::optional<QString>(o->nome) : std::nullopt)
        .field(QStringLiteral("operadorAdmin"), operadorAdmin.value())
        .field(QStringLiteral("idOperador"), idOperador.value())
        .text();
}

OperadorBuscaWidget::OperadorBuscaWidget(OperadorBuscaWidgetController &c, const QString &label, QWidget *parent)
    : RecordBuscaWidget({label, [&c](std::function<void()> done) { c.selecionarOperador(done); },
                         [&c] { c.setOperador(std::nullopt); },
                         [&c] { return c.operador.value() ? c.operador.value()->nome : QString(); },
                         c.operadorAdmin.value()},
                        parent) {
    // The starting operadorAdmin goes in through the parameters above; later changes come through
    // the second reaction, inverted: false gives setLocked(true).
    reactions_ << observable::react(c.operador, [this] { refresh(); })
               << observable::react(c.operadorAdmin, [this](bool admin) { setLocked(!admin); });
}
