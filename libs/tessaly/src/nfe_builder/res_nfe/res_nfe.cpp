/*
 * Reads the summary of a note by copying eight child texts, without checking or converting them;
 * vNF, for example, stays text.
 */
#include "libs/tessaly/src/nfe_builder/res_nfe/res_nfe.h"

namespace tessaly {

ResNfe ResNfe::parse(const xmlNode *e) {
    ResNfe r;
    r.chNFe = xml::childText(e, "chNFe");
    r.CNPJ = xml::childText(e, "CNPJ");
    r.CPF = xml::childText(e, "CPF");
    r.xNome = xml::childText(e, "xNome");
    r.xFant = xml::childText(e, "xFant");
    r.dhEmi = xml::childText(e, "dhEmi");
    r.tpNF = xml::childText(e, "tpNF");
    r.vNF = xml::childText(e, "vNF");
    return r;
}

}  // namespace tessaly
