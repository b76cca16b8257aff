/*
 * Offers a device picker only where there is a choice to make. init decides this from the sync
 * setting and the number of devices and stores it in visibility; the widget runs init once,
 * applies the result and then follows later changes. The controller is captured by reference, so
 * it must outlive the widget.
 */
#include "app/shared/components/buscas_widgets/dispositivo_busca_widget.h"

DispositivoBuscaWidgetController::DispositivoBuscaWidgetController(std::shared_ptr<AppController> app,
                                                                   std::shared_ptr<IDispositivoClienteService> service)
    : RecordBuscaController(busca_routes::dispositivo()), app_(std::move(app)), service_(std::move(service)) {}

void DispositivoBuscaWidgetController::init() {
    bool visivel = false;
    try {
        // The device list is read only after the null checks and the setting pass, since && stops
        // at the first false; one device gives false, two give true.
        if (app_ && service_ && app_->baseCentralizada.ativada.value()) visivel = service_->getAll().size() >= 2;
    } catch (const std::exception &) {
        visivel = false;
    }
    visibility = visivel;
}

QString DispositivoBuscaWidgetController::toString() const {
    const auto &d = dispositivo.value();
    return observable::Describe(QStringLiteral("DispositivoBuscaWidgetController"))
        .field(QStringLiteral("dispositivo"), d ? d->nome : std::nullopt)
        .field(QStringLiteral("visibility"), visibility.value())
        .text();
}

DispositivoBuscaWidget::DispositivoBuscaWidget(DispositivoBuscaWidgetController &c, QWidget *parent)
    : RecordBuscaWidget({QStringLiteral("Dispositivo"), [&c](std::function<void()> done) { c.selecionarDispositivo(done); },
                         [&c] { c.setDispositivo(std::nullopt); },
                         [&c] { return c.dispositivo.value() ? c.dispositivo.value()->nome.value_or(QString()) : QString(); }},
                        parent) {
    c.init();
    setVisible(c.visibility.value());
    reactions_ << observable::react(c.visibility, [this](bool v) { setVisible(v); });
}
