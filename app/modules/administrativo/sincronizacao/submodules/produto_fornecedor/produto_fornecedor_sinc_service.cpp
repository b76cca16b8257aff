/*
 * Sends the link, unlink and create requests to the cloud and turns the answers back into records.
 * Each method validates first, builds one JSON body and posts it to its own path under the
 * endpoint. Errors from the post itself are kept apart from errors in reading an answer, because
 * by then the cloud has already replied to the request.
 */
#include "app/modules/administrativo/sincronizacao/submodules/produto_fornecedor/produto_fornecedor_sinc_service.h"

#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_contract.h"

namespace {

using Json = nlohmann::ordered_json;

// The answer's object under `chave`, read by C; anything else fails the call.
template <class C>
typename C::Record lerObjeto(const Json &resposta, const char *chave) {
    contrato::Leitor l(resposta);
    const Json *v = l.valor(chave);
    // Covers an absent key as well as a value of the wrong kind, such as a string or an array.
    if (!v || !v->is_object()) contrato::falhar(chave, "objeto obrigatório");
    C c;
    c.fromJson(*v);
    if (!c.dto) contrato::falhar(chave, "registro obrigatório");
    return *c.dto;
}

}  // namespace

// Both the barcode and the link go out with this terminal's device id or contract, and the result
// holds what the cloud answered, not what was sent.
IProdutoFornecedorSincService::Vinculo ProdutoFornecedorSincService::vincularProdutoFornecedor(
    const std::optional<ProdCodBarrasDto> &codigoBarras, const QString &idProduto, const ProdutoFornecedorDto &link) {
    validate();
    const QString eu = sinc_base::idDispositivoAtual();
    Json corpo;
    corpo["idProduto"] = contrato::texto(idProduto);
    // The key is present even without a barcode, as an explicit null.
    corpo["codigoBarras"] = codigoBarras ? CodigoBarrasContract(*codigoBarras, eu).toJson() : Json(nullptr);
    corpo["produtoFornecedor"] = createContract(link).toJson();
    const Json resposta = BaseCentralizadaApi::post(endPoint() + QStringLiteral("/vincular"), corpo);
    Vinculo out;
    try {
        contrato::Leitor l(resposta);
        const Json *cb = l.valor("codigoBarras");
        // When the answer has no barcode, the caller's own is returned. One that is present but
        // malformed still fails, through lerObjeto.
        out.codigoBarras = cb ? std::optional(lerObjeto<CodigoBarrasContract>(resposta, "codigoBarras")) : codigoBarras;
        out.produtoFornecedor = lerObjeto<ProdutoFornecedorContract>(resposta, "produtoFornecedor");
    } catch (const std::exception &e) {
        // Only failures in reading the answer arrive here, since the post is outside the try.
        sinc_base::registroIlegivel(endPoint(), e);
    }
    return out;
}

void ProdutoFornecedorSincService::desvincularProdutoFornecedor(const std::optional<QString> &idCodigoBarras, const QString &idProduto,
                                                                const std::optional<QString> &idProdutoFornecedor) {
    validate();
    Json corpo;
    corpo["idProduto"] = contrato::texto(idProduto);
    corpo["idCodigoBarras"] = contrato::texto(idCodigoBarras);
    corpo["idProdutoFornecedor"] = contrato::texto(idProdutoFornecedor);
    try {
        BaseCentralizadaApi::post(endPoint() + QStringLiteral("/desvincular"), corpo);
    } catch (const NoContentException &) {
    }
}

// Sends the new product and its link in one request, so the caller gets both records from one
// answer. Both objects are required in it, with no fallback to the values sent.
IProdutoFornecedorSincService::Cadastro ProdutoFornecedorSincService::cadastrarProdutoFornecedor(const ProdutoDto &produto,
                                                                                                 const ProdutoFornecedorDto &link) {
    validate();
    Json corpo;
    corpo["produto"] = ProdutoContract(produto, sinc_base::idDispositivoAtual()).toJson();
    corpo["produtoFornecedor"] = createContract(link).toJson();
    const Json resposta = BaseCentralizadaApi::post(endPoint() + QStringLiteral("/cadastrar"), corpo);
    Cadastro out;
    try {
        out.produto = lerObjeto<ProdutoContract>(resposta, "produto");
        out.produtoFornecedor = lerObjeto<ProdutoFornecedorContract>(resposta, "produtoFornecedor");
    } catch (const std::exception &e) {
        sinc_base::registroIlegivel(endPoint(), e);
    }
    return out;
}
