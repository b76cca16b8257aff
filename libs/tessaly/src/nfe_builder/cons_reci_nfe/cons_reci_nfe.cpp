/*
 * Builds the batch receipt query from tpAmb and nRec; the versao given to the constructor is kept
 * but not written.
 */
#include "libs/tessaly/src/nfe_builder/cons_reci_nfe/cons_reci_nfe.h"

namespace tessaly {

xml::Node ConsReciNFe::build(const xmlNode *) const {
    xml::Node e = xml::element("consReciNFe");
    xml::setAttribute(e.get(), "versao", QStringLiteral("4.00"));
    xml::appendText(e.get(), "tpAmb", tpAmb);
    xml::appendText(e.get(), "nRec", nRec);
    xml::declareNFeNamespace(e.get());
    return e;
}

}  // namespace tessaly
