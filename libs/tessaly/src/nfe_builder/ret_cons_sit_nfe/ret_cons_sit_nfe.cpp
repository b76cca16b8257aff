/*
 * Reads the reply to a protocol query and converts it to the form of an authorisation return, so
 * both can be handled alike.
 */
#include "libs/tessaly/src/nfe_builder/ret_cons_sit_nfe/ret_cons_sit_nfe.h"

namespace tessaly {

RetConsSitNFe RetConsSitNFe::parse(const xmlNode *e) {
    RetConsSitNFe r;
    r.versao = xml::attribute(e, "versao");
    r.tpAmb = xml::childText(e, "tpAmb");
    r.verAplic = xml::childText(e, "verAplic");
    r.cStat = xml::childText(e, "cStat");
    r.xMotivo = xml::childText(e, "xMotivo");
    r.cUF = xml::childText(e, "cUF");
    r.dhRecbto = xml::childText(e, "dhRecbto");
    // Stays empty when the reply has no protocol; callers must test it.
    if (const xmlNode *p = xml::firstChild(e, "protNFe")) r.protNFe = ProtNFe::parse(p);
    return r;
}

RetEnviNFe RetConsSitNFe::toRetEnviNFe() const {
    // Values are matched by position, and the first seven share a type, so a swap would compile.
    // The ninth stays empty because this reply has nothing to put there.
    return RetEnviNFe({versao, tpAmb, verAplic, cStat, xMotivo, cUF, dhRecbto, protNFe, std::nullopt});
}

}  // namespace tessaly
