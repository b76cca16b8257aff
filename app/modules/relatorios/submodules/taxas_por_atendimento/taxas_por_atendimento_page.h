/*
 * Declares the report page for service fees, which joins a shared controller holding the queried
 * rows to two filter controllers owned by the page, one for the period and one for the fee. The
 * base page calls back through three overrides, to build the filters, to learn whether there are
 * rows and to refresh the content. The accessors hand out the live objects, not copies.
 */
#pragma once

#include "app/modules/relatorios/components/relatorio_page.h"
#include "app/modules/relatorios/submodules/taxas_por_atendimento/controllers/taxas_por_atendimento_controller.h"
#include "app/shared/components/buscas_widgets/taxa_servico_busca_widget.h"
#include "app/shared/components/filtros/filtro_periodo_controller.h"

class CardTotalizadores;
class ExportarButtonWidget;

// "Taxas de serviço": nothing is queried until "Filtrar".
class TaxasPorAtendimentoPage : public RelatorioPage {
    Q_OBJECT
public:
    explicit TaxasPorAtendimentoPage(std::shared_ptr<TaxasPorAtendimentoController> controller, QWidget *parent = nullptr);

    TaxasPorAtendimentoController &controller() const { return *controller_; }
    FiltroPeriodoController &periodo() { return periodo_; }
    TaxaServicoBuscaWidgetController &taxa() { return taxa_; }
    ListaRelatorio *lista() const { return lista_; }
    CardTotalizadores *totais() const { return totais_; }
    ExportarButtonWidget *exportar() const { return exportar_; }
    void aplicarFiltros();

protected:
    QWidget *criarFiltros(FiltrosOrientation orientation, std::function<void()> aposAplicar) override;
    bool temLinhas() const override { return !controller_->taxasPorAtendimento.value().empty(); }
    void atualizarConteudo() override;

private:
    std::shared_ptr<TaxasPorAtendimentoController> controller_;
    FiltroPeriodoController periodo_;
    TaxaServicoBuscaWidgetController taxa_;
    // These three pointers have no initial value here, so the constructor has to set them before
    // an accessor is used.
    ListaRelatorio *lista_;
    CardTotalizadores *totais_;
    ExportarButtonWidget *exportar_;
};
