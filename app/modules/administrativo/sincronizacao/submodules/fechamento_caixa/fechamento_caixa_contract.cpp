/*
 * Maps a till period to JSON and back, passing its payment totals to their own contract; reading
 * sets the members only once every key has passed.
 */
#include "app/modules/administrativo/sincronizacao/submodules/fechamento_caixa/fechamento_caixa_contract.h"

using namespace contrato;

FechamentoCaixaContract::Json FechamentoCaixaContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const FechamentoCaixaDto *r = registro();
    j["dataAbertura"] = dataHora(r ? r->dataAbertura : std::nullopt);
    j["dataFechamento"] = dataHora(r ? r->dataFechamento : std::nullopt);
    j["fechamentoCaixaFormaPagamentos"] =
        r ? lista<FechamentoCaixaFormaPagamentoContract>(r->fechamentoCaixaFormaPagamentos, idDispositivo) : Json::array();
    return j;
}

void FechamentoCaixaContract::fromJson(const Json &json) {
    Leitor l(json);
    FechamentoCaixaDto r;
    r.fields = l.base();
    // Neither time is required; missing, null or blank gives none.
    r.dataAbertura = l.dataHora("dataAbertura");
    r.dataFechamento = l.dataHora("dataFechamento");
    r.fechamentoCaixaFormaPagamentos = l.lista<FechamentoCaixaFormaPagamentoContract>("fechamentoCaixaFormaPagamentos");
    // The sender is kept in the record as well, as the till belongs to one device.
    r.idDispositivo = l.idDispositivo(true);
    dto = r;
    idDispositivo = r.idDispositivo;
}
