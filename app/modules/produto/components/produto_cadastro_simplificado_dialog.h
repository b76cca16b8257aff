#pragma once

#include "app/modules/produto/components/produto_cadastro_simplificado.h"

#include <QByteArray>
#include <QWidget>

#include <functional>
#include <optional>

// "Novo produto": picture, description, unit, group, subgroup and price.
class ProdutoCadastroSimplificadoDialog {
public:
    // Answers the stored product, or nothing when the user cancelled.
    static std::optional<ProdutoDto> show(QWidget *parent, const ProdutoDto &base);
    // The image the user picks for the product (nothing when none).
    using EscolherImagem = std::function<std::optional<QByteArray>(QWidget *parent)>;
    static void setEscolherImagem(EscolherImagem f);
};
