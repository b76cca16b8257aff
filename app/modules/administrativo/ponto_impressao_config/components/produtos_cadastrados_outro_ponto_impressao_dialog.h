#pragma once

#include "app/modules/produto/dtos/produto_dto.h"

#include <vector>

class QWidget;

// "Produtos cadastrados em outro ponto de impressão": true after SUBSTITUIR.
class ProdutosCadastradosOutroPontoImpressaoDialog {
public:
    static bool show(QWidget *ctx, const std::vector<ProdutoDto> &produtos);
};
