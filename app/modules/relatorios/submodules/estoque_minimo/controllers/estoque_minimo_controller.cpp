/*
 * Loads the products at their minimum-stock limit, opens one in its register and builds the report
 * from the loaded list. Opening a product ends in a fresh load when the register closes, so an
 * edit there can change the list. The report uses the products held and makes no query of its own.
 */
#include "app/modules/relatorios/submodules/estoque_minimo/controllers/estoque_minimo_controller.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/routing/routing.h"
#include "platform/modular/modular.h"

EstoqueMinimoController::EstoqueMinimoController(std::shared_ptr<IEstoqueMinimoService> service, Servicos servicos,
                                                 AbrirProduto abrir)
    : RelatorioController(std::move(servicos)), service_(std::move(service)), abrir_(std::move(abrir)) {
    // An opener given by the caller is kept; otherwise the navigator pushes the product's update
    // route with the product as its argument. The route's result is ignored, so the list loads
    // again even when nothing was edited.
    if (!abrir_)
        abrir_ = [](const ProdutoDto &produto, std::function<void()> aoVoltar) {
            modular::Modular::to().push(route().module(QStringLiteral("produto")).page(QStringLiteral("atualizar")).to(),
                                        QVariantMap{{QStringLiteral("produto"), QVariant::fromValue(produto)}},
                                        [aoVoltar](const QVariant &) { aoVoltar(); });
        };
}

void EstoqueMinimoController::carregarProdutosEstoqueMinimo(Concluido concluido) {
    // The query works on its own copy of the pointer and so needs nothing from the controller
    // while it runs.
    auto service = service_;
    consultar<std::vector<ProdutoDto>>([service] { return service->getProdutosEstoqueMinimo(); },
                                       [this](std::vector<ProdutoDto> lista) { produtos = std::move(lista); }, std::move(concluido));
}

void EstoqueMinimoController::toProdutoRoute(const ProdutoDto &produto, Concluido concluido) {
    // An absent id and an empty one are both refused before anything opens. This throws straight
    // to the caller and `concluido` is not called, so the caller must catch it apart from load
    // errors.
    if (!produto.base().id || produto.base().id->isEmpty()) throw AppException(QStringLiteral("Erro ao carregar o produto."));
    abrir_(produto, [this, concluido] { carregarProdutosEstoqueMinimo(concluido); });
}

Report EstoqueMinimoController::gerarReport() {
    Report r = novoReport(QStringLiteral("Estoque Mínimo"), QStringLiteral("Dados da empresa não encontrados."));
    r.columns = {
        {QStringLiteral("Produto"), 6, ReportAlignment::centerLeft},
        {QStringLiteral("Estoque mínimo"), 2, ReportAlignment::centerRight, {.typeFormat = TypeFormat::formatted}},
        {QStringLiteral("Estoque atual"), 2, ReportAlignment::centerRight, {.typeFormat = TypeFormat::formatted}},
    };
    // The cells follow the column order, minimum before current: a product with a minimum of 10
    // and 4 in stock gives its description, 10, 4.
    r.setRows(produtos.value(), [](const ProdutoDto &p) {
        return std::vector<QVariant>{p.descricao, p.qtdEstoqueMinimo, p.qtdEstoque};
    });
    return r;
}

QString EstoqueMinimoController::toString() const {
    return observable::Describe("EstoqueMinimoController")
        .field("isLoading", isLoading.value())
        .field("gerandoRelatorio", gerandoRelatorio.value())
        .field("produtos", int(produtos.value().size()))
        .text();
}
