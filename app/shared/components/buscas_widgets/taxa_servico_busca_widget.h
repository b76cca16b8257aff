#pragma once

#include "app/modules/administrativo/config_taxa_servico/dtos/taxa_servico_dto.h"
#include "app/shared/components/buscas_widgets/cidade_busca_controller.h"
#include "app/shared/components/buscas_widgets/record_busca_widget.h"
#include "platform/observable/observable.h"

// The service fee chosen in a filter; opens
// /configuracoes/mesas_comandas_config/taxa_servico/buscar.
class TaxaServicoBuscaWidgetController : public RecordBuscaController<TaxaServicoDto> {
public:
    TaxaServicoBuscaWidgetController() : RecordBuscaController(busca_routes::taxaServico()) {}

    QProperty<std::optional<TaxaServicoDto>> &taxaServico = record;
    void setTaxaServico(std::optional<TaxaServicoDto> value) { set(std::move(value)); }
    void selecionarTaxaServico(std::function<void()> done = {}) { selecionar(std::move(done)); }
    QString toString() const;
};

// "Taxa de serviço" above the picker; a failing search shows the error dialog
// and keeps the choice.
class TaxaServicoBuscaWidget : public RecordBuscaWidget {
    Q_OBJECT
public:
    explicit TaxaServicoBuscaWidget(TaxaServicoBuscaWidgetController &controller, QWidget *parent = nullptr);

private:
    observable::Reactions reactions_;
};
