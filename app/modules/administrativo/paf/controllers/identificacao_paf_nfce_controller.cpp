/*
 * Loads the developer and application records for the identification dialog and exposes them as
 * observable properties. A load resets the state, reads both records in turn and ends with loading
 * off, whether or not reading failed.
 */
#include "app/modules/administrativo/paf/controllers/identificacao_paf_nfce_controller.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/services/coleta_dados_util.h"
#include "platform/observable/observable.h"

void IdentificacaoPAFNFCeController::load() {
    {
        // Observers see the cleared error and the loading state as one change.
        observable::Action batch;
        setError(std::nullopt);
        setLoading(true);
    }
    try {
        ColetaDadosUtil::menuFiscalPAFNFCe(QStringLiteral("Identificação do PAF-NFC-e"));
        // Each result is assigned as soon as it is read: if the second read throws, the developer
        // is new and the application keeps its earlier value.
        desenvolvedora = service_->getRegistroZ2IdentificacaoEmpresaDesenvolvedora();
        aplicativo = service_->getRegistroZ3IdentificacaoDoAplicativo();
    } catch (const std::exception &e) {
        setError(exceptionText(e));
    }
    setLoading(false);
}

QString IdentificacaoPAFNFCeController::toString() const {
    const auto &d = desenvolvedora.value();
    const auto &a = aplicativo.value();
    return observable::Describe(QStringLiteral("_IdentificacaoPAFNFCeControllerBase"))
        .field(QStringLiteral("loading"), loading.value())
        .field(QStringLiteral("error"), error.value())
        .field(QStringLiteral("desenvolvedora"), d ? d->razaoSocial : QString())
        .field(QStringLiteral("aplicativo"), a ? a->nomeAplicativo + QLatin1Char(' ') + a->versao : QString())
        .text();
}
