#include "app/modules/administrativo/sincronizacao/submodules/nota_fiscal_compra/nota_fiscal_compra_contract.h"

using namespace contrato;

NotaFiscalCompraContract::Json NotaFiscalCompraContract::toJson() const {
    FormaBase forma;
    forma.ultimaAlteracao = UltimaAlteracao::aposDeletado;
    Json j = base(campos(), idDispositivo, forma);
    const NotaFiscalCompraDto *r = registro();
    j["situacao"] = r ? Json(enumValor(r->situacao)) : Json(nullptr);
    j["numero"] = r ? Json(r->numero) : Json(nullptr);
    j["serie"] = r ? Json(r->serie) : Json(nullptr);
    j["dataHoraEmissao"] = dataHora(r ? std::optional(r->dataHoraEmissao) : std::nullopt);
    j["chaveAcesso"] = r ? texto(r->chaveAcesso) : Json(nullptr);
    j["valorTotal"] = r ? decimal(r->valorTotal) : Json(nullptr);
    j["cpfCnpjFornecedor"] = r ? texto(r->cpfCnpjFornecedor) : Json(nullptr);
    j["nomeFornecedor"] = r ? texto(r->nomeFornecedor) : Json(nullptr);
    j["xmlCompactado"] = bytes(r ? r->xmlCompactado : std::nullopt);
    j["manifestacaoRealizada"] = r ? Json(r->manifestacaoRealizada) : Json(nullptr);
    return j;
}

void NotaFiscalCompraContract::fromJson(const Json &json) {
    Leitor l(json);
    NotaFiscalCompraDto r;
    r.fields = l.base();
    const auto situacao = enumGetByValue<EnumSituacaoNotaFiscalCompra>(static_cast<int>(l.inteiroObrigatorio("situacao")));
    if (!situacao) falhar("situacao", "código desconhecido");
    r.situacao = *situacao;
    r.numero = static_cast<int>(l.inteiroObrigatorio("numero"));
    r.serie = static_cast<int>(l.inteiroObrigatorio("serie"));
    const auto emissao = l.dataHora("dataHoraEmissao");
    if (!emissao) falhar("dataHoraEmissao", "data e hora obrigatórias");
    r.dataHoraEmissao = *emissao;
    r.chaveAcesso = l.textoObrigatorio("chaveAcesso");
    r.valorTotal = l.decimalObrigatorio("valorTotal");
    r.cpfCnpjFornecedor = l.textoObrigatorio("cpfCnpjFornecedor");
    r.nomeFornecedor = l.textoObrigatorio("nomeFornecedor");
    r.xmlCompactado = l.bytes("xmlCompactado");
    r.manifestacaoRealizada = l.booleanoObrigatorio("manifestacaoRealizada");
    dto = r;
    idDispositivo = l.idDispositivo();
}
