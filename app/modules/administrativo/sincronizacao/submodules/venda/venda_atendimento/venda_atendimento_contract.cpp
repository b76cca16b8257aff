#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_atendimento/venda_atendimento_contract.h"

using namespace contrato_venda;
using contrato::texto;

VendaAtendimentoContract::Json VendaAtendimentoContract::toJson() const {
    const VendaAtendimentoDto *r = registro();
    Json j = base(r ? camposDe(r->base) : nullptr, idDispositivo);
    j["idVenda"] = texto(r ? r->idVenda : std::nullopt);
    j["idMesa"] = texto(r ? r->idMesa : std::nullopt);
    j["idComanda"] = texto(r ? r->idComanda : std::nullopt);
    j["identificador"] = r ? texto(r->identificador) : Json(nullptr);
    j["emFechamento"] = r ? Json(r->emFechamento) : Json(nullptr);
    j["versao"] = r ? Json(r->versao) : Json(nullptr);
    return j;
}

void VendaAtendimentoContract::fromJson(const Json &json) {
    Leitor l(json);
    VendaAtendimentoDto r;
    r.base = l.base();
    r.idVenda = l.texto("idVenda");
    r.idMesa = l.texto("idMesa");
    r.idComanda = l.texto("idComanda");
    r.identificador = l.textoObrigatorio("identificador");
    r.emFechamento = l.booleanoObrigatorio("emFechamento");
    r.versao = inteiro32Obrigatorio(l, "versao");
    dto = std::move(r);
    idDispositivo = l.idDispositivo();
}
