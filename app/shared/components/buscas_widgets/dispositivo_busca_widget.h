#pragma once

#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/services/i_dispositivo_cliente_service.h"
#include "app/shared/components/buscas_widgets/cidade_busca_controller.h"
#include "app/shared/components/buscas_widgets/record_busca_widget.h"
#include "platform/observable/observable.h"

#include <memory>

// The company device chosen in a filter; opens /dispositivo/buscar. Only
// worth offering while cloud sync is on and the company has more than one
// device (visibility, computed by init).
class DispositivoBuscaWidgetController : public RecordBuscaController<DispositivoClienteDto> {
public:
    DispositivoBuscaWidgetController(std::shared_ptr<AppController> app, std::shared_ptr<IDispositivoClienteService> service);

    QProperty<std::optional<DispositivoClienteDto>> &dispositivo = record;
    QProperty<bool> visibility{false};

    void setDispositivo(std::optional<DispositivoClienteDto> value) { set(std::move(value)); }
    void selecionarDispositivo(std::function<void()> done = {}) { selecionar(std::move(done)); }
    // A failing device read keeps the picker hidden.
    void init();
    QString toString() const;

private:
    std::shared_ptr<AppController> app_;
    std::shared_ptr<IDispositivoClienteService> service_;
};

// "Dispositivo" above the picker, hidden while visibility is false; runs
// init when it starts.
class DispositivoBuscaWidget : public RecordBuscaWidget {
    Q_OBJECT
public:
    explicit DispositivoBuscaWidget(DispositivoBuscaWidgetController &controller, QWidget *parent = nullptr);

private:
    observable::Reactions reactions_;
};
