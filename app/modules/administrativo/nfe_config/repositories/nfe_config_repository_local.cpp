/*
 * Stores the fiscal settings in the config_nfe table and keeps the copy in the application state
 * in step with it. Records pass through toMap and fromMap, which encrypt and decrypt the
 * certificate password on the way. A plain save or update publishes the record at once, while the
 * transaction variants park it in pendente_ until publicarGravacao is called. Certificate and
 * contingency changes have narrower statements of their own, so they leave the other columns
 * alone.
 */
#include "app/modules/administrativo/nfe_config/repositories/nfe_config_repository_local.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/utils/encrypt.h"

namespace {

// An unset flag is stored as 0, the same as false, because the flag columns are NOT NULL.
QVariant flag(const std::optional<bool> &v) { return QVariant(v.value_or(false) ? 1 : 0); }
// An absent number becomes a null value and not 0, so that 0 can still be stored as a number of
// its own.
QVariant optInt(const std::optional<int> &v) { return v ? QVariant(*v) : QVariant(); }

// Absent stays absent, so a null column is not read as 0. Values are narrowed from 64 bits, so the
// columns must keep to the range of int.
std::optional<int> toInt(const std::optional<qlonglong> &v) {
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
}

}  // namespace

// A column added here also needs its line in toMap and fromMap, or it would not survive a write
// and a read.
void NfeConfigRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE config_nfe (
  id_config_nfe TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  senha TEXT NOT NULL,
  vencimento TEXT,
  sujeito TEXT,
  certificado_digital_arquivo BLOB NOT NULL,
  id_csc INTEGER NOT NULL,
  csc TEXT NOT NULL,
  motivo_cancelamento_nfce TEXT NOT NULL,
  tipo_emissao_nfce INTEGER NOT NULL,
  justificativa_contingencia_nfce TEXT NOT NULL,
  serie_nfce INTEGER NOT NULL,
  ultimo_numero_nfce INTEGER NOT NULL,
  data_hora_entrada_em_contingencia TEXT,
  ambiente INTEGER NOT NULL DEFAULT 1,
  nfc_habilitada INTEGER NOT NULL DEFAULT 1,
  informacoes_pos_habilitado INTEGER NOT NULL DEFAULT 0,
  obrigatorio_informar_instituicao_financeira INTEGER NOT NULL DEFAULT 0,
  obrigatorio_informar_bandeira_cartao INTEGER NOT NULL DEFAULT 0,
  obrigatorio_informar_numero_autorizacao INTEGER NOT NULL DEFAULT 0,
  uuid_certificado_digital TEXT,
  imprimir_comprovante_nao_fiscal INTEGER NOT NULL DEFAULT 0,
  serie_nfe INTEGER NOT NULL,
  ultimo_numero_nfe INTEGER NOT NULL,
  informacoes_adicionais TEXT,
  codigo_regime_tributario INTEGER NOT NULL DEFAULT 1
))"));
}

// Constructing this static object registers the table during start-up, with the position that
// CreationOrder gives it; no call from elsewhere in this class is needed.
static const RegisterTable configNfeTable(CreationOrder::config_nfe, QStringLiteral("config_nfe"),
                                          &NfeConfigRepositoryLocal::create);

QVariantMap NfeConfigRepositoryLocal::toMap(const NfeConfigDto &r) const {
    QVariantMap m;
    // With the NFC-e off or unset the map carries this one flag, so the certificate, CSC and
    // series in the record are not part of it.
    if (!r.isNfcHabilitada.value_or(false)) {
        m.insert(QStringLiteral("nfc_habilitada"), 0);
        return m;
    }
    m = baseToMap(r.fields);
    const auto &cert = r.certificadoDigital;
    // The password goes into the map only in encrypted form; a missing one is encrypted as an
    // empty string, so the NOT NULL column still gets a value.
    m.insert(QStringLiteral("senha"), Encrypt::encrypt(cert && cert->senha ? *cert->senha : QString()));
    m.insert(QStringLiteral("vencimento"), isoOrNull(cert ? cert->vencimento : std::nullopt));
    m.insert(QStringLiteral("sujeito"), nullable(cert ? cert->sujeito : std::nullopt));
    m.insert(QStringLiteral("certificado_digital_arquivo"),
             cert && cert->certificadoDigitalArquivo ? QVariant(*cert->certificadoDigitalArquivo) : QVariant());
    m.insert(QStringLiteral("id_csc"), optInt(r.idCsc));
    m.insert(QStringLiteral("csc"), nullable(r.csc));
    // Only an absent reason is replaced by the standard text; a reason that is present, even an
    // empty one, is kept.
    m.insert(QStringLiteral("motivo_cancelamento_nfce"),
             r.motivoCancelamentoNfce.value_or(QString::fromUtf8(kMotivoCancelamentoPadrao)));
    m.insert(QStringLiteral("tipo_emissao_nfce"), r.tipoEmissaoNfce ? QVariant(enumValor(*r.tipoEmissaoNfce)) : QVariant());
    m.insert(QStringLiteral("justificativa_contingencia_nfce"), nullable(r.justificativaContingenciaNfce));
    m.insert(QStringLiteral("serie_nfce"), optInt(r.serieNfce));
    m.insert(QStringLiteral("serie_nfe"), optInt(r.serieNfe));
    m.insert(QStringLiteral("ultimo_numero_nfce"), optInt(r.ultimoNumeroNfce));
    m.insert(QStringLiteral("ultimo_numero_nfe"), optInt(r.ultimoNumeroNfe));
    m.insert(QStringLiteral("data_hora_entrada_em_contingencia"), isoOrNull(r.dataHoraEntradaEmContingencia));
    m.insert(QStringLiteral("ambiente"), r.ambiente ? QVariant(enumValor(*r.ambiente)) : QVariant());
    m.insert(QStringLiteral("nfc_habilitada"), 1);
    m.insert(QStringLiteral("informacoes_pos_habilitado"), flag(r.informacoesPosHabilitado));
    m.insert(QStringLiteral("obrigatorio_informar_instituicao_financeira"), flag(r.obrigatorioInformarInstituicaoFinanceira));
    m.insert(QStringLiteral("obrigatorio_informar_bandeira_cartao"), flag(r.obrigatorioInformarBandeiraCartao));
    m.insert(QStringLiteral("obrigatorio_informar_numero_autorizacao"), flag(r.obrigatorioInformarNumeroAutorizacao));
    m.insert(QStringLiteral("imprimir_comprovante_nao_fiscal"), flag(r.imprimirComprovanteNaoFiscal));
    m.insert(QStringLiteral("uuid_certificado_digital"), nullable(r.uuidCertificadoDigital));
    m.insert(QStringLiteral("informacoes_adicionais"), nullable(r.informacoesAdicionais));
    m.insert(QStringLiteral("codigo_regime_tributario"), enumValor(r.codigoRegimeTributario));
    return m;
}

NfeConfigDto NfeConfigRepositoryLocal::fromMap(const QVariantMap &row) const {
    NfeConfigDto r;
    r.fields = baseFromMap(row);
    const QByteArray arquivo = row.value(QStringLiteral("certificado_digital_arquivo")).toByteArray();
    // An empty file means no certificate at all: password, expiry and subject are then left out as
    // well, and callers can test certificadoDigital alone.
    if (!arquivo.isEmpty()) {
        CertificadoDigitalDto c;
        c.senha = Encrypt::decrypt(text(row, QStringLiteral("senha")).value_or(QString()));
        c.vencimento = readDate(row, QStringLiteral("vencimento"));
        c.sujeito = text(row, QStringLiteral("sujeito"));
        c.certificadoDigitalArquivo = arquivo;
        r.certificadoDigital = c;
    }
    r.idCsc = toInt(integer(row, QStringLiteral("id_csc")));
    r.csc = text(row, QStringLiteral("csc"));
    r.motivoCancelamentoNfce = text(row, QStringLiteral("motivo_cancelamento_nfce"));
    r.justificativaContingenciaNfce = text(row, QStringLiteral("justificativa_contingencia_nfce"));
    r.serieNfce = toInt(integer(row, QStringLiteral("serie_nfce")));
    r.serieNfe = toInt(integer(row, QStringLiteral("serie_nfe")));
    r.ultimoNumeroNfce = toInt(integer(row, QStringLiteral("ultimo_numero_nfce")));
    r.ultimoNumeroNfe = toInt(integer(row, QStringLiteral("ultimo_numero_nfe")));
    r.uuidCertificadoDigital = text(row, QStringLiteral("uuid_certificado_digital"));
    r.informacoesAdicionais = text(row, QStringLiteral("informacoes_adicionais"));
    r.dataHoraEntradaEmContingencia = readDate(row, QStringLiteral("data_hora_entrada_em_contingencia"));
    r.tipoEmissaoNfce = enumGetByValue<EnumTipoEmissaoNfce>(toInt(integer(row, QStringLiteral("tipo_emissao_nfce"))));
    const auto ambiente = toInt(integer(row, QStringLiteral("ambiente")));
    // A null column means production. A stored number goes through the enum lookup instead, so the
    // fallback covers only the missing value.
    r.ambiente = ambiente ? enumGetByValue<EnumAmbiente>(ambiente) : std::optional(EnumAmbiente::producao);
    r.codigoRegimeTributario = tipoCrtGetByValue(toInt(integer(row, QStringLiteral("codigo_regime_tributario"))));
    r.isNfcHabilitada = boolean(row, QStringLiteral("nfc_habilitada"));
    r.informacoesPosHabilitado = boolean(row, QStringLiteral("informacoes_pos_habilitado"));
    r.obrigatorioInformarInstituicaoFinanceira = boolean(row, QStringLiteral("obrigatorio_informar_instituicao_financeira"));
    r.obrigatorioInformarBandeiraCartao = boolean(row, QStringLiteral("obrigatorio_informar_bandeira_cartao"));
    r.obrigatorioInformarNumeroAutorizacao = boolean(row, QStringLiteral("obrigatorio_informar_numero_autorizacao"));
    r.imprimirComprovanteNaoFiscal = boolean(row, QStringLiteral("imprimir_comprovante_nao_fiscal"));
    return r;
}

void NfeConfigRepositoryLocal::validate(const NfeConfigDto &r, bool) const {
    // Only an explicit false skips the checks. Comparing an unset optional with false gives false,
    // so a record with no flag is checked like an enabled one.
    if (r.isNfcHabilitada == false) return;
    const auto &cert = r.certificadoDigital;
    if (!cert || !cert->certificadoDigitalArquivo || cert->certificadoDigitalArquivo->isEmpty())
        throw AppException(QString::fromUtf8("Certificado Digital não encontrado"));
    if (!cert->senha) throw AppException(QString::fromUtf8("Senha do certificado não encontrada"));
    // The id has to be present and at least 1: an unset id and 0 are both refused, 1 passes.
    if (!r.idCsc || *r.idCsc < 1) throw AppException(QString::fromUtf8("Id CSC não configurado"));
    if (!r.csc) throw AppException(QString::fromUtf8("CSC não configurado"));
    if (!r.tipoEmissaoNfce) throw AppException(QString::fromUtf8("Tipo emissão não configurado"));
}

// Replaces the settings held in the application state and refreshes the certificate instance only
// when the file bytes differ. Without an application state it does nothing.
void NfeConfigRepositoryLocal::atualizarEstadoGlobal(const NfeConfigDto &record) {
    if (!appState_) return;
    const auto held = appState_->nfeConfigDto();
    auto bytes = [](const std::optional<NfeConfigDto> &c) -> std::optional<QByteArray> {
        if (!c || !c->certificadoDigital) return std::nullopt;
        return c->certificadoDigital->certificadoDigitalArquivo;
    };
    // The comparison has to use the copy taken before the state is replaced. Going from no
    // certificate to one with a file counts as a change; a new series number with the same file
    // does not.
    const bool mudou = bytes(held) != bytes(record);
    appState_->setNfeConfigDto(record);
    // Runs after setNfeConfigDto, so the refresh finds the new record already in place.
    if (mudou) appState_->atualizarInstanciaCertificadoDigital();
}

// The write comes first: if it throws, the application state keeps the previous settings.
QString NfeConfigRepositoryLocal::save(NfeConfigDto &record, bool isSincronizacao) {
    QString id = SingleTableRepositoryLocal::save(record, isSincronizacao);
    atualizarEstadoGlobal(record);
    return id;
}

int NfeConfigRepositoryLocal::update(NfeConfigDto &record) {
    const int changed = SingleTableRepositoryLocal::update(record);
    atualizarEstadoGlobal(record);
    return changed;
}

// Writes inside the caller's transaction and leaves the application state alone, since the
// transaction can still be rolled back. The record waits in pendente_, which has a single slot: a
// second write before publicarGravacao replaces the first.
QString NfeConfigRepositoryLocal::saveInTransaction(NfeConfigDto &record, Transaction &txn) {
    QString id = SingleTableRepositoryLocal::saveInTransaction(record, txn);
    pendente_ = record;
    return id;
}

void NfeConfigRepositoryLocal::updateInTransaction(NfeConfigDto &record, Transaction &txn) {
    SingleTableRepositoryLocal::updateInTransaction(record, txn);
    pendente_ = record;
}

// Publishes what the transaction variants left waiting, so it belongs after the commit. With
// nothing waiting it returns without effect.
void NfeConfigRepositoryLocal::publicarGravacao() {
    if (!pendente_) return;
    const NfeConfigDto record = std::move(*pendente_);
    // Moving the value out does not empty the optional, so it is reset here. A second call then
    // stops at the check above and does not publish a moved-from record.
    pendente_.reset();
    atualizarEstadoGlobal(record);
}

// Inserts a row for a certificate while the NFC-e is still off. The record is taken by value, and
// the returned copy carries the id and creation time filled in here; those already set are kept.
NfeConfigDto NfeConfigRepositoryLocal::adicionarCertificado(NfeConfigDto record) {
    auto shared = db();
    if (!record.fields.id) record.fields.id = generateUuidV1();
    if (!record.fields.dataHoraCriado) record.fields.dataHoraCriado = QDateTime::currentDateTime();
    // Needed for toMap to produce the full set of columns; with the flag off it would return the
    // flag alone and the certificate would be lost.
    record.isNfcHabilitada = true;
    QVariantMap map = toMap(record);
    // Puts the stored flag back to 0 after the full map is built, so the new row does not enable
    // the NFC-e.
    map.insert(QStringLiteral("nfc_habilitada"), 0);
    insertMap(*shared, map);
    return record;
}

// Changes the certificate columns of an existing row without touching series, numbers or flags. It
// refuses a missing or empty file before any statement runs.
void NfeConfigRepositoryLocal::atualizarCertificado(const NfeConfigDto &r) {
    const auto &cert = r.certificadoDigital;
    if (!cert || !cert->certificadoDigitalArquivo || cert->certificadoDigitalArquivo->isEmpty())
        throw AppException(QString::fromUtf8("Certificado Digital não encontrado"));
    // COALESCE keeps the stored CSC when the record has none: with id 1 in the row, an unset idCsc
    // leaves 1 and an idCsc of 2 writes 2. The values are bound by position, so their order must
    // match the question marks.
    const int alteradas = db()->execute(
        QStringLiteral("UPDATE config_nfe SET senha = ?, vencimento = ?, sujeito = ?, certificado_digital_arquivo = ?, "
                       "uuid_certificado_digital = ?, id_csc = COALESCE(?, id_csc), csc = COALESCE(?, csc), "
                       "data_hora_ultima_alteracao = ? WHERE id_config_nfe = ?"),
        {Encrypt::encrypt(cert->senha.value_or(QString())), isoOrNull(cert->vencimento), nullable(cert->sujeito),
         *cert->certificadoDigitalArquivo, nullable(r.uuidCertificadoDigital), optInt(r.idCsc), nullable(r.csc),
         isoOrNull(QDateTime::currentDateTime()), nullable(r.fields.id)});
    // The id is the primary key, so the count is 1 or 0; an unknown or missing id gives 0 and
    // throws before the state is touched.
    if (alteradas != 1) throw AppException(QString::fromUtf8("Configuração da nota fiscal não encontrada."));
    // The row is read back because the record passed in may lack the CSC and other settings; the
    // state should get the complete row.
    if (auto lido = getFirst()) atualizarEstadoGlobal(*lido);
}

// Writes just the three contingency columns. The entry time may be null, but the emission type may
// not: its column is NOT NULL, so a record without one makes the statement fail.
void NfeConfigRepositoryLocal::updateNfcContingenciaOffline(const NfeConfigDto &r) {
    db()->execute(QStringLiteral("UPDATE config_nfe SET data_hora_entrada_em_contingencia = ?, "
                                 "justificativa_contingencia_nfce = ?, tipo_emissao_nfce = ? WHERE id_config_nfe = ?"),
                  {isoOrNull(r.dataHoraEntradaEmContingencia), nullable(r.justificativaContingenciaNfce),
                   r.tipoEmissaoNfce ? QVariant(enumValor(*r.tipoEmissaoNfce)) : QVariant(), nullable(r.fields.id)});
}
