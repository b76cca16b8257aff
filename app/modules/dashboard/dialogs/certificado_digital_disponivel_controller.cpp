/*
 * Checks the settings, compares the latest uuid with the stored one, downloads and opens the file,
 * and only then fills in the settings and saves them once at the end.
 */
#include "app/modules/dashboard/dialogs/certificado_digital_disponivel_controller.h"

#include "app/modules/administrativo/nfe_config/certificado_digital_api/certificado_digital_nuvem.h"

#include "app/app_controller.h"

void CertificadoDigitalDisponivelController::atualizarCertificadoDigitalFromApi() {
    const auto dados = app_->config.dadosEmpresa();
    auto nfe = app_->config.nfeConfig();
    // An unset isNfcHabilitada counts as enabled.
    if (!dados || !nfe || !nfe->isNfcHabilitada.value_or(true))
        throw AppException(QStringLiteral("A emissão de NFC-e não está configurada para atualizar o certificado digital."));
    const auto latest = api_->latest(*dados);
    if (!latest || latest->uuid == nfe->uuidCertificadoDigital.value_or(QString()))
        throw AppException(QStringLiteral("Nenhum certificado digital novo disponível."));
    const auto novo = api_->get(*dados, latest->id);
    if (!novo) throw AppException(QStringLiteral("Não foi possível obter o novo certificado digital."));

    // Opened before it is stored: one that does not open keeps the old one.
    const CertificadoDigitalDto certificado = CertificadoDigitalNuvem::abrir(*novo, abrir_);
    // The reply may lack a CSC: a missing or blank one, such as two spaces, keeps the stored
    // value.
    if (novo->idCsc) nfe->idCsc = novo->idCsc;
    if (novo->csc && !novo->csc->trimmed().isEmpty()) nfe->csc = novo->csc;
    // Saved with the certificate, so a later run finds equal uuids and stops.
    nfe->uuidCertificadoDigital = novo->uuid;
    nfe->certificadoDigital = certificado;
    nfeConfig_->saveOrUpdate(*nfe);
}
