/*
 * Converts a supplier product link between its local record and cloud JSON. Writing uses null for
 * whatever is absent.
 */
#include "app/modules/administrativo/sincronizacao/submodules/produto_fornecedor/produto_fornecedor_contract.h"

using namespace contrato;

ProdutoFornecedorContract::Json ProdutoFornecedorContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const ProdutoFornecedorDto *r = registro();
    j["cpfCnpjForncedor"] = r ? texto(r->cpfCnpjFornecedor) : Json(nullptr);
    j["idProduto"] = r ? texto(r->idProduto) : Json(nullptr);
    j["unidadeNota"] = r ? texto(r->unidadeNota) : Json(nullptr);
    j["quantidadeProduto"] = r ? decimal(r->quantidadeProduto) : Json(nullptr);
    j["codigoProdutoFornecedor"] = texto(r ? r->codigoProdutoFornecedor : std::nullopt);
    return j;
}

// The supplier's document, product, invoice unit and quantity are required, so a link missing one
// of them is refused; the supplier's own product code is optional. The record is filled locally
// first, so such a failure leaves the previous dto untouched.
void ProdutoFornecedorContract::fromJson(const Json &json) {
    Leitor l(json);
    ProdutoFornecedorDto r;
    r.fields = l.base();
    r.cpfCnpjFornecedor = l.textoObrigatorio("cpfCnpjForncedor");
    r.idProduto = l.textoObrigatorio("idProduto");
    r.unidadeNota = l.textoObrigatorio("unidadeNota");
    r.quantidadeProduto = l.decimalObrigatorio("quantidadeProduto");
    r.codigoProdutoFornecedor = l.texto("codigoProdutoFornecedor");
    dto = r;
    idDispositivo = l.idDispositivo();
}
