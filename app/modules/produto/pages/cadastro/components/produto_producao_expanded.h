#pragma once

#include "app/modules/produto/pages/cadastro/components/secao_produto.h"

class BuscaWidget;
class FormTextArea;

// "Produção": ingredients and preparation, kept with the product as typed.
class ProdutoProducaoExpanded : public QWidget {
    Q_OBJECT
public:
    ProdutoProducaoExpanded(FormTextArea *ingredientes, FormTextArea *modoPreparo, QWidget *parent = nullptr);
};

// "Ponto de impressão": the printer the product's order tickets go to.
class PontoImpressaoExpanded : public QWidget {
    Q_OBJECT
public:
    explicit PontoImpressaoExpanded(BuscaWidget *campo, QWidget *parent = nullptr);
};
