#pragma once

#include "app/modules/relatorios/components/relatorio_controller.h"
#include "app/modules/relatorios/submodules/estoque_minimo/services/estoque_minimo_service.h"

// "Estoque mínimo": the products under their minimum stock, loaded at once;
// a tapped product opens in its register and the list loads again after.
class EstoqueMinimoController : public RelatorioController {
    Q_OBJECT
public:
    // Opens a product's register and calls back when it closes (the navigator by default).
    using AbrirProduto = std::function<void(const ProdutoDto &produto, std::function<void()> aoVoltar)>;
    EstoqueMinimoController(std::shared_ptr<IEstoqueMinimoService> service, Servicos servicos, AbrirProduto abrir = {});

    QProperty<bool> &isLoading = consultando;
    QProperty<std::vector<ProdutoDto>> produtos;

    void carregarProdutosEstoqueMinimo(Concluido concluido = {});
    // Fails with "Erro ao carregar o produto." for a record without id.
    void toProdutoRoute(const ProdutoDto &produto, Concluido concluido = {});
    Report gerarReport() override;
    QString toString() const;

private:
    std::shared_ptr<IEstoqueMinimoService> service_;
    AbrirProduto abrir_;
};
