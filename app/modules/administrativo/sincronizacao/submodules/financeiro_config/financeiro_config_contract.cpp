/*
 * Maps the store credit settings to JSON and back. Missing numbers read as zero, while a missing
 * sender fails. The members are set last, so a failed reading leaves the contract unchanged.
 */
#include "app/modules/administrativo/sincronizacao/submodules/financeiro_config/financeiro_config_contract.h"

using namespace contrato;

FinanceiroConfigContract::Json FinanceiroConfigContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const FinanceiroConfigDto *r = registro();
    j["tipoJuros"] = r && r->tipoJuros ? Json(enumValor(*r->tipoJuros)) : Json(nullptr);
    j["jurosPercentual"] = r ? decimal(r->jurosPercentual) : Json(nullptr);
    j["multaPercentual"] = r ? decimal(r->multaPercentual) : Json(nullptr);
    j["carencia"] = r ? Json(r->carencia) : Json(nullptr);
    return j;
}

void FinanceiroConfigContract::fromJson(const Json &json) {
    Leitor l(json);
    FinanceiroConfigDto r(l.base());
    const qlonglong tipo = l.inteiro("tipoJuros").value_or(0);
    // A missing type is looked up as code 0, and a code outside int gives none instead of failing.
    r.tipoJuros = tipo >= INT32_MIN && tipo <= INT32_MAX ? enumGetByValue<EnumTipoJuros>(int(tipo)) : std::nullopt;
    r.jurosPercentual = l.decimalOu("jurosPercentual", 0.0);
    r.multaPercentual = l.decimalOu("multaPercentual", 0.0);
    const qlonglong carencia = l.inteiro("carencia").value_or(0);
    // Unlike the type, a value that does not fit int is refused, not dropped.
    if (carencia < INT32_MIN || carencia > INT32_MAX) falhar("carencia", "inteiro fora do intervalo");
    r.carencia = int(carencia);
    const QString dispositivo = l.idDispositivo(true);
    dto = r;
    idDispositivo = dispositivo;
}
