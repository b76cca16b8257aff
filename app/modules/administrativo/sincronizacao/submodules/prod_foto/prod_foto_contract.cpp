/*
 * Turns a product photo into cloud JSON and back, requiring the product id and the main-photo flag
 * on reading.
 */
#include "app/modules/administrativo/sincronizacao/submodules/prod_foto/prod_foto_contract.h"

using namespace contrato;

ProdFotoContract::Json ProdFotoContract::toJson() const {
    // Must come before the writes below, which dereference dto directly instead of writing null
    // for a missing record.
    if (!dto) throw ConversaoException("Foto do produto ausente.");
    Json j = base(campos(), idDispositivo);
    j["foto"] = bytes(dto->foto);
    j["principal"] = dto->principal;
    j["idProduto"] = texto(dto->idProduto);
    return j;
}

void ProdFotoContract::fromJson(const Json &json) {
    Leitor l(json);
    ProdFotoDto r;
    r.fields = l.base();
    r.idProduto = l.textoObrigatorio("idProduto");
    r.principal = l.booleanoObrigatorio("principal");
    r.foto = l.bytes("foto");
    dto = r;
}
