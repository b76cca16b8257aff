#include "app/modules/administrativo/sincronizacao/submodules/balanco_estoque/balanco_estoque_sinc_service.h"

#include "app/modules/administrativo/sincronizacao/submodules/prod_ajuste_estoque/prod_ajuste_estoque_contract.h"

FinalizacaoBalancoEstoqueNuvem BalancoEstoqueSincService::finalizar(const BalancoEstoqueDto &balanco) {
    validate();
    std::vector<ProdutoDto> produtos;
    produtos.reserve(balanco.itens.size());
    for (const BalancoEstoqueItemDto &i : balanco.itens) produtos.push_back(i.produto);

    BalancoEstoqueContract contrato = createContract(balanco);
    const Json resposta = BaseCentralizadaApi::post(endPoint() + QStringLiteral("/finalizar"), contrato.toJson());
    FinalizacaoBalancoEstoqueNuvem out;
    try {
        contrato::Leitor l(resposta);
        const Json *b = l.valor("balancoEstoque");
        if (!b || !b->is_object()) contrato::falhar("balancoEstoque", "objeto obrigatório");
        contrato.fromJson(*b);
        out.ajustesEstoque = l.lista<ProdAjusteEstoqueContract>("ajustesEstoque");
    } catch (const std::exception &e) {
        sinc_base::registroIlegivel(endPoint(), e);
    }
    out.balancoEstoque = registro(contrato);
    for (BalancoEstoqueItemDto &item : out.balancoEstoque.itens) {
        auto p = std::find_if(produtos.begin(), produtos.end(), [&](const ProdutoDto &x) { return x.fields.id == item.produto.fields.id; });
        if (p == produtos.end())
            throw AppException(QStringLiteral("A nuvem devolveu o balanço com um produto que não estava na contagem enviada."));
        item.produto = *p;
    }
    return out;
}
