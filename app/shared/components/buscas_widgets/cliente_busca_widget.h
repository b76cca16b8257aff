#pragma once

#include "app/modules/cliente/dtos/cliente_dto.h"
#include "app/shared/components/buscas_widgets/cidade_busca_controller.h"
#include "app/shared/components/buscas_widgets/record_busca_widget.h"
#include "platform/observable/observable.h"

// The customer chosen in a filter or form; opens /cliente/buscar.
class ClienteBuscaWidgetController : public RecordBuscaController<ClienteDto> {
public:
    ClienteBuscaWidgetController() : RecordBuscaController(busca_routes::cliente()) {}

    QProperty<std::optional<ClienteDto>> &cliente = record;
    void setCliente(std::optional<ClienteDto> value) { set(std::move(value)); }
    void selecionarCliente(std::function<void()> done = {}) { selecionar(std::move(done)); }
    QString toString() const;
};

// "Cliente" above the picker; shows the customer's name and follows the store.
class ClienteBuscaWidget : public RecordBuscaWidget {
    Q_OBJECT
public:
    explicit ClienteBuscaWidget(ClienteBuscaWidgetController &controller, QWidget *parent = nullptr);

private:
    observable::Reactions reactions_;
};
