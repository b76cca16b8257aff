/*
 * Declares the stock report page, which joins the controller, the group and subgroup search, the
 * ordering chips and the list with its totals. The choices live in the page's members until
 * aplicarFiltros sends them to the controller.
 */
#pragma once

#include "app/modules/relatorios/components/relatorio_page.h"
#include "app/modules/relatorios/submodules/estoque/controllers/estoque_rel_controller.h"
#include "app/shared/components/buscas_widgets/produto_busca_widget.h"
#include "app/shared/components/filtros/filtro_opcoes.h"

class CardTotalizadores;
class ExportarButtonWidget;

// "Estoque de produtos".
class EstoqueRelPage : public RelatorioPage {
    Q_OBJECT
public:
    EstoqueRelPage(std::shared_ptr<EstoqueRelController> controller, std::shared_ptr<ProdGrupoService> grupos,
                   QWidget *parent = nullptr);

    EstoqueRelController &controller() const { return *controller_; }
    ProdutoBuscaWidgetController &produto() { return produto_; }
    FiltroOrdenacaoController &ordenacao() { return ordenacao_; }
    ListaRelatorio *lista() const { return lista_; }
    CardTotalizadores *totais() const { return totais_; }
    ExportarButtonWidget *exportar() const { return exportar_; }
    void aplicarFiltros();

protected:
    QWidget *criarFiltros(FiltrosOrientation orientation, std::function<void()> aposAplicar) override;
    // Looks at the rows held, which after a failed query are still those of the previous one.
    bool temLinhas() const override { return !controller_->produtos.value().empty(); }
    void atualizarConteudo() override;

private:
    // Shared ownership keeps the controller alive for the base class, which was given a plain
    // reference to it.
    std::shared_ptr<EstoqueRelController> controller_;
    ProdutoBuscaWidgetController produto_;
    // The numbers 0 to 2 reach the controller as ordenacao and are turned into an
    // EstoqueRelOrdenacao there, so the chips and that enum must stay in step.
    FiltroOrdenacaoController ordenacao_{
        {{QStringLiteral("Descrição"), 0}, {QStringLiteral("Custo total"), 1}, {QStringLiteral("Estoque"), 2}}, 0};
    // These three have no value until the constructor body creates them.
    ListaRelatorio *lista_;
    CardTotalizadores *totais_;
    ExportarButtonWidget *exportar_;
};
