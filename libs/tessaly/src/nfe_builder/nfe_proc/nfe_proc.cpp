/*
 * Joins a note and its authorisation protocol in one document and takes them apart again. All
 * three parts are required when reading, so an NFeProc from parse is complete.
 */
#include "libs/tessaly/src/nfe_builder/nfe_proc/nfe_proc.h"

#include "app/shared/exceptions/app_exception.h"

namespace tessaly {

NFeProc NFeProc::parse(const xmlNode *e) {
    const Texto versao = xml::attribute(e, "versao");
    if (!versao) throw AppException(QStringLiteral("Versão não informada."));
    const xmlNode *nfe = xml::firstChild(e, "NFe");
    if (!nfe) throw AppException(QStringLiteral("NFe não informada."));
    const xmlNode *prot = xml::firstChild(e, "protNFe");
    if (!prot) throw AppException(QStringLiteral("ProtNFe não informada."));
    // The order in which the two parses run is unspecified, so when both would throw, either error
    // may surface.
    return NFeProc(*versao, NFe::parse(nfe), ProtNFe::parse(prot));
}

xml::Node NFeProc::build(const xmlNode *) const {
    xml::Node e = xml::element("nfeProc");
    xml::setAttribute(e.get(), "versao", versao);
    xml::append(e.get(), nfe.build(e.get()));
    xml::append(e.get(), protNFe.build(e.get()));
    // Called last, when both children are already in the tree it receives.
    xml::declareNFeNamespace(e.get());
    return e;
}

}  // namespace tessaly
