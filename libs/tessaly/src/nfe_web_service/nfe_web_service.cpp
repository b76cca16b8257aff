/*
 * Picks the configured address for each NF-e operation and passes the message to the repository,
 * which does the exchange. No address is checked and no reply or exception is handled here, so the
 * repository's results and errors reach the caller unchanged.
 */
#include "libs/tessaly/src/nfe_web_service/nfe_web_service.h"

namespace tessaly {
namespace {
// An address missing from the row becomes an empty URL, and the repository is still called with
// it.
QString address(const std::optional<QString> &a) { return a.value_or(QString()); }
}  // namespace

// `configuration_` is declared before `repository_` and so is initialised first; the proxy address
// is read from the member because the parameter has already been moved from.
NFeWebService::NFeWebService(const ostrel::Certificate &certificate, NFeWebServiceConfigurationDto configuration,
                             std::chrono::milliseconds timeout)
    : configuration_(std::move(configuration)),
      repository_(std::make_shared<NFeRepository>(certificate, configuration_.proxy_api, timeout)) {}

NFeWebService::NFeWebService(NFeWebServiceConfigurationDto configuration, std::shared_ptr<INFeRepository> repository)
    : configuration_(std::move(configuration)), repository_(std::move(repository)) {}

xml::Node NFeWebService::transmitir(const xmlNode *m) {
    return repository_->transmitir(address(configuration_.endereco_nfe_autorizacao), m);
}
xml::Node NFeWebService::consultarRetorno(const xmlNode *m) {
    return repository_->consultarRetorno(address(configuration_.endereco_nfe_ret_autorizacao), m);
}
xml::Node NFeWebService::consultar(const xmlNode *m) {
    return repository_->consultar(address(configuration_.endereco_nfe_consulta), m);
}
xml::Node NFeWebService::evento(const xmlNode *m) {
    return repository_->evento(address(configuration_.endereco_nfe_recepcao_evento), m);
}
xml::Node NFeWebService::inutilizar(const xmlNode *m) {
    return repository_->inutilizar(address(configuration_.endereco_nfe_inutilizacao), m);
}
xml::Node NFeWebService::manifestarDFe(const xmlNode *m) {
    return repository_->manifestarDFe(address(configuration_.endereco_dfe_recepcao), m);
}
xml::Node NFeWebService::consultarDFe(const xmlNode *m) {
    return repository_->consultarDFe(address(configuration_.endereco_dfe_consulta), m);
}

}  // namespace tessaly
