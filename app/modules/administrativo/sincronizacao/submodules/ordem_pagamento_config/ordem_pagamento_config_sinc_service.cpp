#include "app/modules/administrativo/sincronizacao/submodules/ordem_pagamento_config/ordem_pagamento_config_sinc_service.h"

using namespace contrato;

OrdemPagamentoConfigContract::Json OrdemPagamentoConfigContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    j["idEmpresa"] = inteiro(dto ? dto->idEmpresa : std::nullopt);
    return j;
}

void OrdemPagamentoConfigContract::fromJson(const Json &json) {
    Leitor l(json);
    OrdemPagamentoConfigDto r;
    r.fields = l.base();
    const qlonglong id = l.inteiroObrigatorio("idEmpresa");
    if (id < INT32_MIN || id > INT32_MAX) falhar("idEmpresa", "inteiro fora do intervalo");
    r.idEmpresa = int(id);
    dto = r;
    idDispositivo = l.idDispositivo();
}

OrdemPagamentoConfigPosContract::Json OrdemPagamentoConfigPosContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const OrdemPagamentoConfigPosDto *r = registro();
    j["idPos"] = r ? Json(r->idPos) : Json(nullptr);
    j["nome"] = r ? texto(r->nome) : Json(nullptr);
    j["serial"] = r ? texto(r->serial) : Json(nullptr);
    return j;
}

void OrdemPagamentoConfigPosContract::fromJson(const Json &json) {
    Leitor l(json);
    OrdemPagamentoConfigPosDto r;
    r.fields = l.base();
    const qlonglong id = l.inteiroObrigatorio("idPOS");
    if (id < INT32_MIN || id > INT32_MAX) falhar("idPOS", "inteiro fora do intervalo");
    r.idPos = int(id);
    r.nome = l.textoObrigatorio("nome");
    r.serial = l.textoObrigatorio("serial");
    dto = r;
    idDispositivo = l.idDispositivo();
}
