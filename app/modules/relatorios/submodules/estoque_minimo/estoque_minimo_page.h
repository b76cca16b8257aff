#pragma once

#include "app/modules/relatorios/components/relatorio_page.h"
#include "app/modules/relatorios/submodules/estoque_minimo/controllers/estoque_minimo_controller.h"

class ExportarButtonWidget;

// "Estoque mínimo": no filters; it loads as it opens and again when a
// product's register closes. A failed load shows its error.
class EstoqueMinimoPage : public RelatorioPage {
    Q_OBJECT
public:
    explicit EstoqueMinimoPage(std::shared_ptr<EstoqueMinimoController> controller, QWidget *parent = nullptr);

    EstoqueMinimoController &controller() const { return *controller_; }
    ListaRelatorio *lista() const { return lista_; }
    ExportarButtonWidget *exportar() const { return exportar_; }
    void carregar();
    void abrirProduto(int indice);

    // "Est. mínimo" and "Est. atual" of a product, as the list shows them.
    static QString estoqueMinimoDisplay(const ProdutoDto &p);
    static QString estoqueAtualDisplay(const ProdutoDto &p);

protected:
    bool temLinhas() const override { return !controller_->produtos.value().empty(); }
    void atualizarConteudo() override;
    void aoAbrir() override {}
    bool mostraSemFiltragem() const override { return false; }

private:
    std::shared_ptr<EstoqueMinimoController> controller_;
    ListaRelatorio *lista_;
    ExportarButtonWidget *exportar_;
};
