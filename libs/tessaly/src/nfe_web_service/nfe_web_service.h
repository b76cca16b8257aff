#pragma once

#include "libs/tessaly/src/nfe_web_service/nfe_web_service_configuration_dto.h"
#include "libs/tessaly/src/repositories/nfe_repository.h"

#include <memory>

namespace tessaly {

// The door to the tax authority's NF-e services for one certificate and one
// address row. Blocking: callers run it off the UI thread. Made for one
// exchange and dropped after it.
class INFeWebService {
public:
    virtual ~INFeWebService() = default;
    virtual xml::Node transmitir(const xmlNode *enviNFe) = 0;
    virtual xml::Node consultarRetorno(const xmlNode *consReciNFe) = 0;
    virtual xml::Node consultar(const xmlNode *consSitNFe) = 0;
    virtual xml::Node evento(const xmlNode *envEvento) = 0;  // null: no retEnvEvento in the reply
    virtual xml::Node inutilizar(const xmlNode *inutNFe) = 0;
    virtual xml::Node manifestarDFe(const xmlNode *envEvento) = 0;
    virtual xml::Node consultarDFe(const xmlNode *distDFeInt) = 0;
};

class NFeWebService : public INFeWebService {
public:
    NFeWebService(const ostrel::Certificate &certificate, NFeWebServiceConfigurationDto configuration,
                  std::chrono::milliseconds timeout = NFeRepository::kTimeout);
    // Over another repository (tests).
    NFeWebService(NFeWebServiceConfigurationDto configuration, std::shared_ptr<INFeRepository> repository);

    xml::Node transmitir(const xmlNode *enviNFe) override;
    xml::Node consultarRetorno(const xmlNode *consReciNFe) override;
    xml::Node consultar(const xmlNode *consSitNFe) override;
    xml::Node evento(const xmlNode *envEvento) override;
    xml::Node inutilizar(const xmlNode *inutNFe) override;
    xml::Node manifestarDFe(const xmlNode *envEvento) override;
    xml::Node consultarDFe(const xmlNode *distDFeInt) override;

    const NFeWebServiceConfigurationDto &configuration() const { return configuration_; }

private:
    NFeWebServiceConfigurationDto configuration_;
    std::shared_ptr<INFeRepository> repository_;
};

}  // namespace tessaly
