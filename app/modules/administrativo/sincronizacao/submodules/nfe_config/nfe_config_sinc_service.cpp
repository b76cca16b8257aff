#include "app/modules/administrativo/sincronizacao/submodules/nfe_config/nfe_config_sinc_service.h"

#include "app/app_controller.h"
#include "app/shared/utils/encrypt.h"
#include "platform/modular/modular.h"

using namespace contrato;

NfeConfigContract::Json NfeConfigContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const NfeConfigDto *r = registro();
    const CertificadoDigitalDto *c = r && r->certificadoDigital ? &*r->certificadoDigital : nullptr;
    j["idCsc"] = inteiro(r ? r->idCsc : std::nullopt);
    j["csc"] = texto(r ? r->csc : std::nullopt);
    j["senha"] = c && c->senha ? texto(Encrypt::encrypt(*c->senha)) : Json(nullptr);
    j["sujeito"] = texto(c ? c->sujeito : std::nullopt);
    j["vencimento"] = dataHora(c ? c->vencimento : std::nullopt);
    j["certificadoDigitalArquivo"] = bytes(c ? c->certificadoDigitalArquivo : std::nullopt);
    j["uuidCertificadoDigital"] = texto(r ? r->uuidCertificadoDigital : std::nullopt);
    j["imprimirComprovanteNaoFiscal"] = booleano(r ? r->imprimirComprovanteNaoFiscal : std::nullopt);
    const QString motivo = r && r->motivoCancelamentoNfce && !r->motivoCancelamentoNfce->isEmpty()
                               ? *r->motivoCancelamentoNfce
                               : QStringLiteral("Operação cancelada pelo cliente");
    j["motivoCancelamentoNfce"] = texto(motivo);
    j["informacoesAdicionais"] = texto(r ? r->informacoesAdicionais : std::nullopt);
    j["codigoRegimeTributario"] = r ? Json(enumValor(r->codigoRegimeTributario)) : Json(nullptr);
    return j;
}

void NfeConfigContract::fromJson(const Json &json) {
    Leitor l(json);
    NfeConfigDto r;
    r.fields = l.base();
    if (auto id = l.inteiro("idCsc")) {
        if (*id < INT32_MIN || *id > INT32_MAX) falhar("idCsc", "inteiro fora do intervalo");
        r.idCsc = int(*id);
    }
    r.csc = l.texto("csc");
    CertificadoDigitalDto c;
    if (auto senha = l.texto("senha")) c.senha = Encrypt::decrypt(*senha);
    c.sujeito = l.texto("sujeito");
    c.vencimento = l.dataHora("vencimento");
    c.certificadoDigitalArquivo = l.bytes("certificadoDigitalArquivo");
    r.certificadoDigital = c;
    r.uuidCertificadoDigital = l.texto("uuidCertificadoDigital");
    r.imprimirComprovanteNaoFiscal = l.booleanoOu("imprimirComprovanteNaoFiscal", false);
    r.motivoCancelamentoNfce = l.texto("motivoCancelamentoNfce");
    r.informacoesAdicionais = l.texto("informacoesAdicionais");
    const qlonglong regime = l.inteiroObrigatorio("codigoRegimeTributario");
    r.codigoRegimeTributario = (regime >= INT32_MIN && regime <= INT32_MAX ? enumGetByValue<EnumTipoCrtNotaFiscal>(int(regime))
                                                                            : std::nullopt)
                                   .value_or(EnumTipoCrtNotaFiscal::simplesNacional);
    // What stays on each terminal: the pull hook puts the local values back.
    r.tipoEmissaoNfce = EnumTipoEmissaoNfce::normal;
    r.justificativaContingenciaNfce = QStringLiteral("Problemas técnicos ao transmitir NFC-e");
    r.serieNfce = r.serieNfe = r.ultimoNumeroNfce = r.ultimoNumeroNfe = 0;
    r.ambiente = EnumAmbiente::producao;
    r.isNfcHabilitada = true;
    r.informacoesPosHabilitado = false;
    dto = r;
    idDispositivo = l.idDispositivo();
}

void NfeConfigSincService::antesDeSalvar(NfeConfigDto &pulled) {
    const auto local = repository().getFirst();
    if (!local) return;
    pulled.isNfcHabilitada = local->isNfcHabilitada;
    pulled.ambiente = local->ambiente;
    pulled.dataHoraEntradaEmContingencia = local->dataHoraEntradaEmContingencia;
    pulled.informacoesPosHabilitado = local->informacoesPosHabilitado;
    pulled.obrigatorioInformarInstituicaoFinanceira = local->obrigatorioInformarInstituicaoFinanceira;
    pulled.obrigatorioInformarBandeiraCartao = local->obrigatorioInformarBandeiraCartao;
    pulled.obrigatorioInformarNumeroAutorizacao = local->obrigatorioInformarNumeroAutorizacao;
    pulled.justificativaContingenciaNfce = local->justificativaContingenciaNfce;
    pulled.serieNfce = local->serieNfce;
    pulled.serieNfe = local->serieNfe;
    pulled.tipoEmissaoNfce = local->tipoEmissaoNfce;
    pulled.ultimoNumeroNfce = local->ultimoNumeroNfce;
    pulled.ultimoNumeroNfe = local->ultimoNumeroNfe;
    if (!pulled.imprimirComprovanteNaoFiscal) pulled.imprimirComprovanteNaoFiscal = local->imprimirComprovanteNaoFiscal;
    if (!pulled.motivoCancelamentoNfce) pulled.motivoCancelamentoNfce = local->motivoCancelamentoNfce;
    if (!pulled.informacoesAdicionais) pulled.informacoesAdicionais = local->informacoesAdicionais;
}

void NfeConfigSincService::guardarDaNuvem(NfeConfigDto &pulled, const QString &operacao) {
    // A note issued meanwhile waits for the row and then counts from it; read
    // apart from the write, its number could be wound back here.
    SQFLiteHelper::getDb()->transaction([&](Transaction &) { BaseSincService::guardarDaNuvem(pulled, operacao); });
}

void NfeConfigSincService::buscarCargaInicial(LoadingDialogController &controller) {
    BaseSincService::buscarCargaInicial(controller, {});
    if (auto app = modular::Modular::tryGet<AppController>()) {
        app->carregarConfigNfe();
        app->atualizarInstanciaCertificadoDigital();
    }
}
