/*
 * Checks that a month and a year were chosen, then asks the service for the files, with the
 * CPF/CNPJ passed on as held.
 */
#include "app/modules/administrativo/paf/controllers/vendas_identificadas_pelo_cpf_cnpj_paf_nfce_controller.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/services/coleta_dados_util.h"
#include "platform/observable/observable.h"

// The menuFiscalPAFNFCe call comes before the checks, so it also runs for an attempt that then
// fails. With both values missing, the month is the one reported.
QList<QFileInfo> VendasIdentificadasPeloCpfCnpjPAFNFCeController::gerarArquivosVendasIdentificadasPeloCpfCnpj() {
    ColetaDadosUtil::menuFiscalPAFNFCe(QStringLiteral("Saídas identificadas pelo CPF/CNPJ"));
    if (!mes.value()) throw AppException(QStringLiteral("Mês não informado"));
    if (!ano.value()) throw AppException(QStringLiteral("Ano não informado"));
    // Year goes before month; both are plain ints.
    return service_->getArquivosVendasIdentificadasPeloCpfCnpjPAFNFCe(*ano.value(), *mes.value(), cpfCnpj.value());
}

QString VendasIdentificadasPeloCpfCnpjPAFNFCeController::toString() const {
    return observable::Describe(QStringLiteral("_VendasIdentificadasPeloCpfCnpjPAFNFCeControllerBase"))
        .field(QStringLiteral("mes"), mes.value())
        .field(QStringLiteral("ano"), ano.value())
        .field(QStringLiteral("cpfCnpj"), cpfCnpj.value())
        .text();
}
