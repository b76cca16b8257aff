/*
 * Moves the fiscal settings between the record and the observable properties a screen edits. A
 * store starts with defaults from its constructor or from NfeConfigStoreFactory::novo, fromDto
 * then overwrites it with a stored record, and toDto builds the record to be saved. Both copies go
 * field by field, so a new setting has to be added to each of them or its value is lost on the
 * way. The certificate lives in a nested store that is refilled in place.
 */
#include "app/modules/administrativo/nfe_config/stores/nfe_config_store.h"
#include "platform/observable/observable.h"

// Arguments left out arrive as empty optionals and are stored that way. The defaults below cover
// properties that Args does not carry.
NfeConfigStore::NfeConfigStore(const Args &args) {
    idCsc = args.idCsc;
    csc = args.csc;
    serieNfce = args.serieNfce;
    serieNfe = args.serieNfe;
    ultimoNumeroNfce = args.ultimoNumeroNfce;
    ultimoNumeroNfe = args.ultimoNumeroNfe;
    ambiente = args.ambiente;
    // Applied here only: fromDto assigns the record's own value afterwards, so a record with no
    // reason leaves this property empty instead of bringing the default text back.
    if (!motivoCancelamentoNfce.value()) motivoCancelamentoNfce = QString::fromUtf8(kMotivoCancelamentoPadrao);
    if (!tipoEmissaoNfce.value()) tipoEmissaoNfce = EnumTipoEmissaoNfce::normal;
    if (!justificativaContingenciaNfce.value())
        justificativaContingenciaNfce = QString::fromUtf8(kJustificativaContingenciaPadrao);
    // Created before any load, because fromDto copies certificate data only into a store that
    // already exists.
    if (!certificadoDigital.value()) certificadoDigital = std::make_shared<CertificadoDigitalStore>();
    // Computed from ambiente, so it follows setAmbiente and fromDto without being assigned by
    // them. An empty ambiente compares unequal to homologacao and gives false.
    observable::bind(isAmbienteHomologacao, [this] { return ambiente.value() == EnumAmbiente::homologacao; });
}

// Returns the emission type to normal and clears the contingency start with it, so the two never
// disagree after a change made here. The justification text is kept.
void NfeConfigStore::setTipoEmissaoNfce() {
    // An empty type is not equal to normal, so it passes this test and is set to normal too. When
    // the type is already normal, the start date is left as it is.
    if (tipoEmissaoNfce.value() == EnumTipoEmissaoNfce::normal) return;
    observable::Action batch;
    tipoEmissaoNfce = EnumTipoEmissaoNfce::normal;
    dataHoraEntradaEmContingencia = std::nullopt;
}

// Replaces the edited values with those of the record, empty ones included, so unsaved edits are
// lost. Without a record the store stays untouched and keeps its defaults or earlier values.
void NfeConfigStore::fromDto(const std::optional<NfeConfigDto> &dto) {
    if (!dto) return;
    const NfeConfigDto &d = *dto;
    // Has to live until the function ends, so that all the assignments below happen within the
    // same batch.
    observable::Action batch;
    base = BaseStoreFields::fromBaseDtoFields(d.fields);
    // The nested store is refilled, not replaced, so widgets already observing it stay attached to
    // the right object.
    if (auto cert = certificadoDigital.value()) {
        // A record without a certificate gives an empty one here, which clears all four values;
        // otherwise the previous certificate would remain on screen.
        const CertificadoDigitalDto c = d.certificadoDigital.value_or(CertificadoDigitalDto{});
        cert->setSenha(c.senha);
        cert->setVencimento(c.vencimento);
        cert->setSujeito(c.sujeito);
        cert->setArquivo(c.certificadoDigitalArquivo);
    }
    idCsc = d.idCsc;
    csc = d.csc;
    motivoCancelamentoNfce = d.motivoCancelamentoNfce;
    tipoEmissaoNfce = d.tipoEmissaoNfce;
    justificativaContingenciaNfce = d.justificativaContingenciaNfce;
    serieNfce = d.serieNfce;
    serieNfe = d.serieNfe;
    ultimoNumeroNfce = d.ultimoNumeroNfce;
    ultimoNumeroNfe = d.ultimoNumeroNfe;
    dataHoraEntradaEmContingencia = d.dataHoraEntradaEmContingencia;
    ambiente = d.ambiente;
    isNfcHabilitada = d.isNfcHabilitada;
    informacoesPosHabilitado = d.informacoesPosHabilitado;
    obrigatorioInformarInstituicaoFinanceira = d.obrigatorioInformarInstituicaoFinanceira;
    obrigatorioInformarBandeiraCartao = d.obrigatorioInformarBandeiraCartao;
    obrigatorioInformarNumeroAutorizacao = d.obrigatorioInformarNumeroAutorizacao;
    uuidCertificadoDigital = d.uuidCertificadoDigital;
    codigoRegimeTributario = d.codigoRegimeTributario;
    imprimirComprovanteNaoFiscal = d.imprimirComprovanteNaoFiscal;
    informacoesAdicionais = d.informacoesAdicionais;
}

// Builds a new record from the current values without checking or changing them. The base fields
// taken in by fromDto go back out through base, which ties the edited record to the row it came
// from.
NfeConfigDto NfeConfigStore::toDto() const {
    NfeConfigDto d;
    d.fields = base.toBaseDtoFields();
    // Set whenever the nested store exists, even with nothing in it: a record loaded without a
    // certificate comes back with one whose values are empty. Code that reads the record should
    // look at the values, not just at the presence of the certificate.
    if (auto cert = certificadoDigital.value()) d.certificadoDigital = cert->toDto();
    d.idCsc = idCsc.value();
    d.csc = csc.value();
    d.motivoCancelamentoNfce = motivoCancelamentoNfce.value();
    d.tipoEmissaoNfce = tipoEmissaoNfce.value();
    d.justificativaContingenciaNfce = justificativaContingenciaNfce.value();
    d.serieNfce = serieNfce.value();
    d.serieNfe = serieNfe.value();
    d.ultimoNumeroNfce = ultimoNumeroNfce.value();
    d.ultimoNumeroNfe = ultimoNumeroNfe.value();
    d.dataHoraEntradaEmContingencia = dataHoraEntradaEmContingencia.value();
    d.ambiente = ambiente.value();
    d.isNfcHabilitada = isNfcHabilitada.value();
    d.informacoesPosHabilitado = informacoesPosHabilitado.value();
    d.obrigatorioInformarInstituicaoFinanceira = obrigatorioInformarInstituicaoFinanceira.value();
    d.obrigatorioInformarBandeiraCartao = obrigatorioInformarBandeiraCartao.value();
    d.obrigatorioInformarNumeroAutorizacao = obrigatorioInformarNumeroAutorizacao.value();
    d.uuidCertificadoDigital = uuidCertificadoDigital;
    d.codigoRegimeTributario = codigoRegimeTributario.value();
    d.imprimirComprovanteNaoFiscal = imprimirComprovanteNaoFiscal.value();
    d.informacoesAdicionais = informacoesAdicionais;
    return d;
}

// The certificate describes itself through its own toString, which leaves the password out. The
// base fields, uuidCertificadoDigital and informacoesAdicionais are not part of the text.
QString NfeConfigStore::toString() const {
    const auto data = dataHoraEntradaEmContingencia.value();
    const auto cert = certificadoDigital.value();
    return observable::Describe(QStringLiteral("NfeConfigStore"))
        .field(QStringLiteral("certificadoDigital"), cert ? cert->toString() : QStringLiteral("null"))
        .field(QStringLiteral("idCsc"), idCsc.value())
        .secret(QStringLiteral("csc"), csc)
        .field(QStringLiteral("motivoCancelamentoNfce"), motivoCancelamentoNfce.value())
        .field(QStringLiteral("tipoEmissaoNfce"), tipoEmissaoNfce.value())
        .field(QStringLiteral("justificativaContingenciaNfce"), justificativaContingenciaNfce.value())
        .field(QStringLiteral("serieNfce"), serieNfce.value())
        .field(QStringLiteral("serieNfe"), serieNfe.value())
        .field(QStringLiteral("ultimoNumeroNfce"), ultimoNumeroNfce.value())
        .field(QStringLiteral("ultimoNumeroNfe"), ultimoNumeroNfe.value())
        .field(QStringLiteral("dataHoraEntradaEmContingencia"), data ? data->toString(Qt::ISODate) : QString())
        .field(QStringLiteral("ambiente"), ambiente.value())
        .field(QStringLiteral("isNfcHabilitada"), isNfcHabilitada.value())
        .field(QStringLiteral("informacoesPosHabilitado"), informacoesPosHabilitado.value())
        .field(QStringLiteral("obrigatorioInformarInstituicaoFinanceira"), obrigatorioInformarInstituicaoFinanceira.value())
        .field(QStringLiteral("obrigatorioInformarBandeiraCartao"), obrigatorioInformarBandeiraCartao.value())
        .field(QStringLiteral("obrigatorioInformarNumeroAutorizacao"), obrigatorioInformarNumeroAutorizacao.value())
        .field(QStringLiteral("imprimirComprovanteNaoFiscal"), imprimirComprovanteNaoFiscal.value())
        .field(QStringLiteral("codigoRegimeTributario"), codigoRegimeTributario.value())
        .field(QStringLiteral("isAmbienteHomologacao"), isAmbienteHomologacao.value())
        .text();
}

// Starting values for settings not configured yet: numbers begin at 0 instead of empty, and the
// environment is production, so isAmbienteHomologacao is false. isNfcHabilitada is not set here
// and stays empty, which the screen's widgets may treat as disabled.
std::shared_ptr<NfeConfigStore> NfeConfigStoreFactory::novo() {
    NfeConfigStore::Args a;
    a.idCsc = 1;
    a.csc = QString(QLatin1String(""));
    a.serieNfce = 0;
    a.ultimoNumeroNfce = 0;
    a.serieNfe = 0;
    a.ultimoNumeroNfe = 0;
    a.ambiente = EnumAmbiente::producao;
    return std::make_shared<NfeConfigStore>(a);
}
