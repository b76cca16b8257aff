#include "app/modules/administrativo/sincronizacao/submodules/balanco_estoque/balanco_estoque_contract.h"

using namespace contrato;

BalancoEstoqueItemContract::Json BalancoEstoqueItemContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const BalancoEstoqueItemDto *r = registro();
    j["qtdEstoque"] = r ? decimal(r->qtdEstoque) : Json(nullptr);
    j["idBalancoEstoque"] = r ? texto(r->idBalancoEstoque) : Json(nullptr);
    j["idProduto"] = texto(r ? r->produto.fields.id : std::nullopt);
    j["estoqueAnterior"] = r ? decimal(r->estoqueAnterior) : Json(nullptr);
    return j;
}

void BalancoEstoqueItemContract::fromJson(const Json &json) {
    Leitor l(json);
    BalancoEstoqueItemDto r;
    r.fields = l.base();
    r.qtdEstoque = l.decimalObrigatorio("qtdEstoque");
    r.idBalancoEstoque = l.textoObrigatorio("idBalancoEstoque");
    // A reference: the whole product is the receiver's to find.
    r.produto = ProdutoDto::novo();
    r.produto.fields = BaseDtoFields();
    r.produto.fields.id = l.texto("idProduto");
    r.estoqueAnterior = l.decimalObrigatorio("estoqueAnterior");
    dto = r;
    idDispositivo = l.idDispositivo();
}

BalancoEstoqueContract::Json BalancoEstoqueContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const BalancoEstoqueDto *r = registro();
    j["status"] = r ? Json(enumValor(r->status)) : Json(nullptr);
    j["itens"] = r ? lista<BalancoEstoqueItemContract>(r->itens, idDispositivo) : Json::array();
    Json grupos = Json::array();
    if (r)
        for (const GrupoBalancoEstoqueDto &g : r->grupos) grupos.push_back(Json{{"id", texto(g.id)}, {"descricao", texto(g.descricao)}});
    j["grupos"] = grupos;
    return j;
}

void BalancoEstoqueContract::fromJson(const Json &json) {
    Leitor l(json);
    BalancoEstoqueDto r;
    r.fields = l.base();
    r.status = statusBalancoEstoqueByValue(static_cast<int>(l.inteiroObrigatorio("status")));
    r.itens = l.lista<BalancoEstoqueItemContract>("itens");
    for (const Json &e : l.elementos("grupos")) {
        Leitor g(e);
        r.grupos.push_back({g.textoObrigatorio("id"), g.textoObrigatorio("descricao")});
    }
    dto = r;
    idDispositivo = l.idDispositivo();
}
