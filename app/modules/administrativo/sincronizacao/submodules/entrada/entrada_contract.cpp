/*
 * Converts stock entries and their items between records and JSON. The entry hands its items to
 * the item contract in both directions, and hands the supplier and invoice objects it reads to
 * their own contracts through objeto(). A key that fails in a nested record throws out of the
 * entry's reading too, before the entry's record is set.
 */
#include "app/modules/administrativo/sincronizacao/submodules/entrada/entrada_contract.h"

#include "app/modules/administrativo/sincronizacao/submodules/fornecedor/fornecedor_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/nota_fiscal_compra/nota_fiscal_compra_contract.h"

using namespace contrato;

namespace {

// The optional object under `chave`, read by C; anything but an object fails.
template <class C>
std::optional<typename C::Record> objeto(const Leitor &l, const char *chave) {
    // Missing and null look the same here, so both give none rather than an error.
    const Json *v = l.valor(chave);
    if (!v) return std::nullopt;
    if (!v->is_object()) falhar(chave, "objeto esperado");
    C c;
    c.fromJson(*v);
    return c.dto;
}

}  // namespace

EntradaItemContract::Json EntradaItemContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const EntradaItemDto *r = registro();
    j["idEntrada"] = r ? texto(r->idEntrada) : Json(nullptr);
    j["quantidade"] = r ? decimal(r->quantidade) : Json(nullptr);
    j["precoCusto"] = r ? decimal(r->precoCusto) : Json(nullptr);
    j["precoCustoTotal"] = r ? decimal(r->precoCustoTotal) : Json(nullptr);
    j["numeroItemNotaFiscal"] = texto(r ? r->numeroItemNotaFiscal : std::nullopt);
    j["idProduto"] = texto(r && r->produto ? r->produto->fields.id : std::nullopt);
    return j;
}

void EntradaItemContract::fromJson(const Json &json) {
    Leitor l(json);
    // Optional on an item. Leitor::lista keeps just the record, so this id does not reach the
    // entry that reads the item.
    idDispositivo = l.idDispositivo();
    EntradaItemDto r;
    r.fields = l.base();
    r.idEntrada = l.textoObrigatorio("idEntrada");
    r.quantidade = l.decimalObrigatorio("quantidade");
    r.precoCusto = l.decimalObrigatorio("precoCusto");
    r.precoCustoTotal = l.decimalObrigatorio("precoCustoTotal");
    r.numeroItemNotaFiscal = l.texto("numeroItemNotaFiscal");
    if (const auto idProduto = l.texto("idProduto")) {
        // A reference: the whole product is the receiver's to find.
        ProdutoDto p = ProdutoDto::novo();
        // Clears the base keys novo() may have set, so the id is the only one the reference
        // carries.
        p.fields = BaseDtoFields();
        p.fields.id = idProduto;
        r.produto = p;
    }
    dto = r;
}

EntradaContract::Json EntradaContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const EntradaDto *r = registro();
    j["dataHora"] = dataHora(r ? std::optional(r->dataHora) : std::nullopt);
    j["idFornecedor"] = texto(r && r->fornecedor ? r->fornecedor->fields.id : std::nullopt);
    j["idNotaFiscalCompra"] = texto(r && r->notaFiscalCompra ? r->notaFiscalCompra->fields.id : std::nullopt);
    j["tipoEntrada"] = r ? Json(enumValor(r->tipoEntrada)) : Json(nullptr);
    // The items go out with the entry's device id; without a record the key holds an empty array,
    // not null.
    j["itens"] = r ? lista<EntradaItemContract>(r->itens, idDispositivo) : Json::array();
    return j;
}

void EntradaContract::fromJson(const Json &json) {
    Leitor l(json);
    EntradaDto r;
    r.fields = l.base();
    const auto quando = l.dataHora("dataHora");
    if (!quando) falhar("dataHora", "data e hora obrigatórias");
    r.dataHora = *quando;
    // Only a whole object is read: JSON written by toJson, which has "idFornecedor" but no
    // "fornecedor", reads back without a supplier.
    r.fornecedor = objeto<FornecedorContract>(l, "fornecedor");
    r.itens = l.lista<EntradaItemContract>("itens");
    r.notaFiscalCompra = objeto<NotaFiscalCompraContract>(l, "notaFiscalCompra");
    const auto tipo = enumGetByValue<EnumTipoEntrada>(static_cast<int>(l.inteiroObrigatorio("tipoEntrada")));
    // There is no default type: an unknown code throws and the entry is refused.
    if (!tipo) falhar("tipoEntrada", "código desconhecido");
    r.tipoEntrada = *tipo;
    dto = r;
    idDispositivo = l.idDispositivo();
}
