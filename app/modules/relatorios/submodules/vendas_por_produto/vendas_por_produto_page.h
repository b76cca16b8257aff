/*
 * Declares the sales-per-product report page, the filter stores it owns and the dependencies
 * handed to it. The page holds the stores as a member, so the chosen filters last as long as the
 * page; valor() gathers them into one FiltroVendasPorProduto and campos() lists their input fields
 * in a fixed order. Through overrides, the page gives its base class the filter area, the test for
 * rows and the content refresh, with the rows read from the shared controller.
 */
#pragma once

#include "app/modules/relatorios/components/relatorio_page.h"
#include "app/modules/relatorios/submodules/vendas_por_produto/controllers/vendas_por_produto_controller.h"
#include "app/shared/components/buscas_widgets/cliente_busca_widget.h"
#include "app/shared/components/buscas_widgets/dispositivo_busca_widget.h"
#include "app/shared/components/buscas_widgets/operador_busca_widget.h"
#include "app/shared/components/buscas_widgets/produto_busca_widget.h"
#include "app/shared/components/filtros/filtro_opcoes.h"
#include "app/shared/components/filtros/filtro_periodo_controller.h"

class CardTotalizadores;
class ExportarButtonWidget;

// The filter stores of a report over the sales per product, owned by its page.
struct FiltrosVendasProduto {
    FiltroPeriodoController periodo;
    ProdutoBuscaWidgetController produto;
    ClienteBuscaWidgetController cliente;
    OperadorBuscaWidgetController usuario;
    DispositivoBuscaWidgetController dispositivo;
    FiltroOrdenacaoController ordenacao;

    // The period, customer and user stores need nothing from outside and are default-constructed;
    // the others take over the services and orderings moved in here.
    FiltrosVendasProduto(std::shared_ptr<ProdGrupoService> grupos, std::shared_ptr<AppController> app,
                         std::shared_ptr<IDispositivoClienteService> dispositivos, QList<FiltroOrdenacaoItem> ordens)
        : produto(std::move(grupos)), dispositivo(std::move(app), std::move(dispositivos)), ordenacao(std::move(ordens), 0) {}
    FiltroVendasPorProduto valor() const;
    // Period, "Produto" (group, subgroup), "Cliente", "Usuário", device, then `extras`, then the ordering.
    QList<QWidget *> campos(QList<QWidget *> extras = {});
};

// What the sales-per-product pages get from their module.
struct DependenciasVendasProduto {
    std::shared_ptr<ProdGrupoService> grupos;
    std::shared_ptr<AppController> app;
    std::shared_ptr<IDispositivoClienteService> dispositivos;
};
// The application's: the group service, the global state and the company's devices.
DependenciasVendasProduto dependenciasVendasProduto();

// "Vendas por produto".
class VendasPorProdutoPage : public RelatorioPage {
    Q_OBJECT
public:
    VendasPorProdutoPage(std::shared_ptr<VendasPorProdutoController> controller, DependenciasVendasProduto dependencias,
                         QWidget *parent = nullptr);
    ~VendasPorProdutoPage() override;

    // Dereferences without a check, as temLinhas() does, so the page must be built with a non-null
    // controller.
    VendasPorProdutoController &controller() const { return *controller_; }
    FiltrosVendasProduto &filtros() { return filtros_; }
    ListaRelatorio *lista() const { return lista_; }
    CardTotalizadores *totais() const { return totais_; }
    ExportarButtonWidget *exportar() const { return exportar_; }
    void aplicarFiltros();

protected:
    QWidget *criarFiltros(FiltrosOrientation orientation, std::function<void()> aposAplicar) override;
    // Reads the controller's current items on each call, so there is no separate flag to keep in
    // step with them.
    bool temLinhas() const override { return !controller_->vendasPorProdutoItems.value().empty(); }
    void atualizarConteudo() override;

private:
    std::shared_ptr<VendasPorProdutoController> controller_;
    std::shared_ptr<AppController> app_;
    FiltrosVendasProduto filtros_;
    // This pointer and the two below have no default value, so the constructor must set them
    // before an accessor is used.
    ListaRelatorio *lista_;
    CardTotalizadores *totais_;
    ExportarButtonWidget *exportar_;
};
