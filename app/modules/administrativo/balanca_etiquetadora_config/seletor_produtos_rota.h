#pragma once

#include "app/modules/administrativo/balanca_etiquetadora_config/config_balanca_etiquetadora_controller.h"

// The product picker ("/produto/selecionar") behind the label-scale page: it
// waits, with the screen live, until the picker closes.
class SeletorProdutosRota : public ISeletorProdutosBalancaEtiquetadora {
public:
    std::optional<std::vector<ProdutoDto>> selecionar(const QString &titulo, const QString &texto,
                                                      const std::vector<ProdutoDto> &selecionados) override;
};
