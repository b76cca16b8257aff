/*
 * Declares the commissions page and the stores behind its filters. The stores live in the page,
 * the filter widgets receive pointers or references to them, and valor() reads them together when
 * the filters are applied. Query results stay in the controller, which the page only displays.
 */
#pragma once

#include "app/modules/relatorios/components/relatorio_page.h"
#include "app/modules/relatorios/submodules/comissoes/controllers/comissoes_rel_controller.h"
#include "app/shared/components/buscas_widgets/operador_busca_widget.h"
#include "app/shared/components/buscas_widgets/taxa_servico_busca_widget.h"
#include "app/shared/components/filtros/filtro_opcoes.h"
#include "app/shared/components/filtros/filtro_periodo_controller.h"

class CardTotalizadores;
class ExportarButtonWidget;

// The filter stores of the commissions report, owned by its page.
struct FiltrosComissoesRel {
    FiltroPeriodoController periodoController;
    OperadorBuscaWidgetController operadorController;
    // The number beside each label is the position that valor() converts to EnumTipoComissaoRel,
    // so it must match that enumeration: 0 is valorVendido and 1 is valorAtual.
    FiltroOpcoesChipController opcaoComissaoController{{{QStringLiteral("Vendido"), 0}, {QStringLiteral("Atual"), 1}}, 0};
    // The same rule applies with EnumOrdenacaoComissaoRel: "Ticket médio" carries 2, the position
    // of ticketMedio.
    FiltroOrdenacaoController opcaoOrdenacaoController{{{QStringLiteral("Atendente"), 0},
                                                        {QStringLiteral("Comissão"), 1},
                                                        {QStringLiteral("Ticket médio"), 2},
                                                        {QStringLiteral("Total"), 3}},
                                                       0};
    TaxaServicoBuscaWidgetController taxaServicoBuscaWidgetController;
    FiltroComissoesRel valor() const;
};

// "Comissões": nothing is queried until "Filtrar".
class ComissoesRelPage : public RelatorioPage {
    Q_OBJECT
public:
    explicit ComissoesRelPage(std::shared_ptr<ComissoesRelController> controller, QWidget *parent = nullptr);

    ComissoesRelController &controller() const { return *controller_; }
    FiltrosComissoesRel &filtros() { return filtros_; }
    ListaRelatorio *lista() const { return lista_; }
    CardTotalizadores *totais() const { return totais_; }
    ExportarButtonWidget *exportar() const { return exportar_; }
    void onAplicarFiltrosPressed();

protected:
    QWidget *criarFiltros(FiltrosOrientation orientation, std::function<void()> aposAplicar) override;
    // Reads the controller's current result, so it is false before the first query and after one
    // that found nothing.
    bool temLinhas() const override { return !controller_->comissoes.value().empty(); }
    void atualizarConteudo() override;

private:
    std::shared_ptr<ComissoesRelController> controller_;
    FiltrosComissoesRel filtros_;
    // The constructor creates these three widgets and puts the card and the button into the list's
    // bar. The class has no destructor that deletes them, so their release rests with the Qt
    // widget tree.
    ListaRelatorio *lista_;
    CardTotalizadores *totais_;
    ExportarButtonWidget *exportar_;
};
