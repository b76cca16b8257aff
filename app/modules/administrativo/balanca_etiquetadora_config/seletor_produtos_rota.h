#pragma once

#include "app/modules/administrativo/balanca_etiquetadora_config/config_balanca_etiquetadora_controller.h"

// The product picker ("/produto/selecionar"): waits, with the screen live,
// until the picker closes; the whole choice when confirmed, nothing when left.
// With todasComposicoes the multi-flavour products are offered too.
std::optional<std::vector<ProdutoDto>> selecionarProdutosNaRota(const QString &titulo, const QString &texto,
                                                                const std::vector<ProdutoDto> &selecionados,
                                                                bool todasComposicoes = false);

// The picker behind the label-scale page.
class SeletorProdutosRota : public ISeletorProdutosBalancaEtiquetadora {
public:
    std::optional<std::vector<ProdutoDto>> selecionar(const QString &titulo, const QString &texto,
                                                      const std::vector<ProdutoDto> &selecionados) override;
};
