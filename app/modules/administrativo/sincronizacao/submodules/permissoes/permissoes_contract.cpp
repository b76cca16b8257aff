#include "app/modules/administrativo/sincronizacao/submodules/permissoes/permissoes_contract.h"

using namespace contrato;

PermissoesContract::Json PermissoesContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const PermissoesDto *r = registro();
    auto b = [&](bool PermissoesDto::*campo) { return r ? Json(r->*campo) : Json(nullptr); };
    j["validarCancelamentos"] = b(&PermissoesDto::validarCancelamentos);
    j["validarDesconto"] = b(&PermissoesDto::validarDesconto);
    j["valorMaximoDesconto"] = r ? decimal(r->valorMaximoDesconto) : Json(nullptr);
    j["validarReimpressaoTicket"] = b(&PermissoesDto::validarReimpressaoTicket);
    j["validarTransferenciaItensAtendimento"] = b(&PermissoesDto::validarTransferenciaItensAtendimento);
    j["validarCadastroItemComplemento"] = b(&PermissoesDto::validarCadastroItemComplemento);
    return j;
}

void PermissoesContract::fromJson(const Json &json) {
    Leitor l(json);
    PermissoesDto r;
    r.fields = l.base();
    r.validarCancelamentos = l.booleanoObrigatorio("validarCancelamentos");
    r.validarDesconto = l.booleanoObrigatorio("validarDesconto");
    r.valorMaximoDesconto = l.decimalObrigatorio("valorMaximoDesconto");
    r.validarReimpressaoTicket = l.booleanoOu("validarReimpressaoTicket", true);
    r.validarTransferenciaItensAtendimento = l.booleanoOu("validarTransferenciaItensAtendimento", false);
    r.validarCadastroItemComplemento = l.booleanoOu("validarCadastroItemComplemento", true);
    dto = r;
    idDispositivo = l.idDispositivo();
}
