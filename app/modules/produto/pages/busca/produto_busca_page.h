#pragma once

#include "app/modules/produto/components/pagina_lista.h"
#include "app/modules/produto/pages/busca/produto_busca_controller.h"

// "Produtos": the product register; with returnOnTap a tapped product closes
// the page answering its ProdutoDto.
class ProdutoBuscaPage : public PaginaLista {
public:
    struct Opcoes {
        bool returnOnTap = false;
        bool visibilityFloatActionButton = true;
        std::optional<DefaultListInfo> info = {};
    };
    ProdutoBuscaPage(std::shared_ptr<ProdutoBuscaController> controller, Opcoes opcoes, QWidget *parent = nullptr);
    // The row of a product: round photo, description, group - subgroup,
    // "Multissabor" or price and stock.
    static DefaultListItem item(const RecordPtr &record);
    // The product's main photo in a circle (the placeholder without one).
    static QIcon miniatura(const std::optional<QString> &idProduto);
};
