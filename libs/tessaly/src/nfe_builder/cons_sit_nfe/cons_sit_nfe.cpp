/*
 * Builds the protocol query from tpAmb and chNFe alone; the versao and xServ given to the
 * constructor are kept but not written.
 */
#include "libs/tessaly/src/nfe_builder/cons_sit_nfe/cons_sit_nfe.h"

namespace tessaly {

xml::Node ConsSitNFe::build(const xmlNode *) const {
    xml::Node e = xml::element("consSitNFe");
    xml::setAttribute(e.get(), "versao", QStringLiteral("4.00"));
    xml::appendText(e.get(), "tpAmb", tpAmb);
    xml::appendText(e.get(), "xServ", QStringLiteral("CONSULTAR"));
    xml::appendText(e.get(), "chNFe", chNFe);
    xml::declareNFeNamespace(e.get());
    return e;
}

}  // namespace tessaly
