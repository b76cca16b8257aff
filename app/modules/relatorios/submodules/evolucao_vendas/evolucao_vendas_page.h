#pragma once

#include "app/modules/relatorios/components/relatorio_page.h"
#include "app/modules/relatorios/submodules/evolucao_vendas/controllers/evolucao_vendas_controller.h"
#include "app/shared/components/buscas_widgets/dispositivo_busca_widget.h"
#include "app/shared/components/buscas_widgets/operador_busca_widget.h"
#include "app/shared/components/buscas_widgets/produto_busca_widget.h"
#include "app/shared/components/filtros/filtro_intervalo_data_hora.h"
#include "app/shared/components/filtros/filtro_periodo_controller.h"

#include <QPushButton>

class ChartWidget;
class QLabel;
class QPropertyAnimation;
class QScrollArea;

// The filter stores of the sales evolution, owned by its page.
struct FiltrosEvolucaoVendas {
    FiltroPeriodoController periodo;
    FiltroIntervaloDataHoraController intervalo;
    ProdutoBuscaWidgetController produto;
    DispositivoBuscaWidgetController dispositivo;
    OperadorBuscaWidgetController usuario;

    FiltrosEvolucaoVendas(std::shared_ptr<ProdGrupoService> grupos, std::shared_ptr<AppController> app,
                          std::shared_ptr<IDispositivoClienteService> dispositivos)
        : produto(std::move(grupos)), dispositivo(std::move(app), std::move(dispositivos)) {}
    FiltroEvolucaoVendas valor() const;
};

// One button of the row over the chart pages; the page shown reads in full,
// the others faded.
class PageButtom : public QPushButton {
    Q_OBJECT
public:
    PageButtom(int indice, const QString &titulo, QWidget *parent = nullptr);
    void setPaginaAtual(int indice);
    int indice() const { return indice_; }

private:
    int indice_;
};

// "Evolução de vendas": four chart pages turned by their buttons or by
// dragging, and the total of the filtered sales under them. In landscape the
// filter panel stands at the right, in portrait it is a drawer.
class EvolucaoVendasPage : public RelatorioPage {
    Q_OBJECT
public:
    EvolucaoVendasPage(std::shared_ptr<EvolucaoVendasController> controller, std::shared_ptr<ProdGrupoService> grupos,
                       std::shared_ptr<AppController> app, std::shared_ptr<IDispositivoClienteService> dispositivos,
                       QWidget *parent = nullptr);

    EvolucaoVendasController &controller() const { return *controller_; }
    FiltrosEvolucaoVendas &filtros() { return filtros_; }
    PageButtom *botaoPagina(int indice) const { return botoes_.value(indice); }
    ChartWidget *grafico(int indice) const { return graficos_.value(indice); }
    QLabel *total() const { return total_; }
    // The page the pages area shows now.
    int paginaVisivel() const;
    // Moves to that chart page (500 ms, eased).
    void setPage(int indice);
    void aplicarFiltros();
    bool telaGrande() const override;

protected:
    QWidget *criarFiltros(FiltrosOrientation orientation, std::function<void()> aposAplicar) override;
    bool temLinhas() const override { return controller_->temItens.value(); }
    void atualizarConteudo() override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void ajustarPaginas();
    std::shared_ptr<EvolucaoVendasController> controller_;
    FiltrosEvolucaoVendas filtros_;
    QList<PageButtom *> botoes_;
    QScrollArea *paginas_;
    QWidget *faixa_;
    QList<QScrollArea *> folhas_;
    QList<ChartWidget *> graficos_;
    QLabel *total_;
    QPropertyAnimation *animacao_;
};
