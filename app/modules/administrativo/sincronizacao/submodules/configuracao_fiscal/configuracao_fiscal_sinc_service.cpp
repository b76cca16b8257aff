/*
 * Converts the fiscal settings to JSON and back, writing null for the figures and situations when
 * there is no record. Reading fills local values first and assigns the members last, so a read
 * that throws leaves the contract as it was.
 */
#include "app/modules/administrativo/sincronizacao/submodules/configuracao_fiscal/configuracao_fiscal_sinc_service.h"

using namespace contrato;

ConfiguracaoFiscalContract::Json ConfiguracaoFiscalContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const ConfiguracaoFiscalDto *r = registro();
    // The situation travels as its code alone; the reader looks the full entry up again.
    j["cstIcms"] = r && r->sitTribIcms ? texto(r->sitTribIcms->codigo) : Json(nullptr);
    j["pRedBcEfetIcms"] = decimal(r ? r->pRedBcEfetIcms : std::nullopt);
    j["pAliqEfetIcms"] = decimal(r ? r->pAliqEfetIcms : std::nullopt);
    j["cstPisCofins"] = r && r->sitTribPisCofins ? texto(r->sitTribPisCofins->codigo) : Json(nullptr);
    return j;
}

void ConfiguracaoFiscalContract::fromJson(const Json &json) {
    Leitor l(json);
    ConfiguracaoFiscalDto r;
    r.fields = l.base();
    // A missing situation is no situation of the list: the lookup refuses it.
    r.sitTribIcms = SituacaoTributariaIcmsDto::getByCodigo(l.texto("cstIcms").value_or(QString()));
    r.pRedBcEfetIcms = l.decimal("pRedBcEfetIcms");
    r.pAliqEfetIcms = l.decimal("pAliqEfetIcms");
    r.sitTribPisCofins = SituacaoTributariaPisCofinsDto::getByCodigo(l.texto("cstPisCofins").value_or(QString()));
    // A missing or null sender throws here, before anything is assigned.
    const QString dispositivo = l.idDispositivo(true);
    dto = r;
    idDispositivo = dispositivo;
}
