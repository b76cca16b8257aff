/*
 * Converts the infAdic group, with its observations and process references, between objects and
 * XML. The parse functions store each text as read, while the ObsCont and InfAdic constructors
 * pass theirs through toNFe first. InfAdic drives the rest: its parse and build walk the repeated
 * children and hand each one to its own class.
 */
#include "libs/tessaly/src/nfe_builder/env_nfe/inf_adic.h"

namespace tessaly {

ObsCont::ObsCont(const Texto &xCampo_, const Texto &xTexto_)
    : xCampo(toNFe(xCampo_, Tipo::C, true, 1, 20, QStringLiteral("Identificação da observação do contribuinte"))),
      xTexto(toNFe(xTexto_, Tipo::C, true, 1, 60, QStringLiteral("Conteúdo da observação do contribuinte"))) {}

ObsCont ObsCont::parse(const xmlNode *e) {
    ObsCont r;
    r.xCampo = xml::attribute(e, "xCampo");
    r.xTexto = xml::childText(e, "xTexto");
    return r;
}

// Needed beside ObsCont::parse because the result must be an ObsFisco: the inherited build asks
// tag() for the element name.
ObsFisco ObsFisco::parse(const xmlNode *e) {
    ObsFisco r;
    r.xCampo = xml::attribute(e, "xCampo");
    r.xTexto = xml::childText(e, "xTexto");
    return r;
}

xml::Node ObsCont::build(const xmlNode *) const {
    // tag() is virtual, so this one body writes obsCont for an ObsCont and obsFisco for an
    // ObsFisco.
    xml::Node e = xml::element(tag());
    xml::setAttribute(e.get(), "xCampo", xCampo);
    xml::appendText(e.get(), "xTexto", xTexto);
    return e;
}

ProcRef ProcRef::parse(const xmlNode *e) {
    ProcRef r;
    r.nProc = xml::childText(e, "nProc");
    r.indProc = xml::childText(e, "indProc");
    r.tpAto = xml::childText(e, "tpAto");
    return r;
}

xml::Node ProcRef::build(const xmlNode *) const {
    xml::Node e = xml::element("procRef");
    xml::appendText(e.get(), "nProc", nProc);
    xml::appendText(e.get(), "indProc", indProc);
    xml::appendText(e.get(), "tpAto", tpAto);
    return e;
}

// Sets infCpl and obsCont only; infAdFisco, obsFisco and procRef stay empty unless parse or the
// caller fills them.
InfAdic::InfAdic(const Texto &infCpl_, std::vector<ObsCont> obsCont_)
    : infCpl(toNFe(infCpl_, Tipo::C, false, 1, 5000, QStringLiteral("Informações complementares de interesse do contribuinte"))),
      obsCont(std::move(obsCont_)) {}

InfAdic InfAdic::parse(const xmlNode *e) {
    InfAdic r;
    r.infAdFisco = xml::childText(e, "infAdFisco");
    r.infCpl = xml::childText(e, "infCpl");
    for (const xmlNode *o : xml::children(e, "obsCont")) r.obsCont.push_back(ObsCont::parse(o));
    for (const xmlNode *o : xml::children(e, "obsFisco")) r.obsFisco.push_back(ObsFisco::parse(o));
    for (const xmlNode *o : xml::children(e, "procRef")) r.procRef.push_back(ProcRef::parse(o));
    return r;
}

xml::Node InfAdic::build(const xmlNode *) const {
    xml::Node e = xml::element("infAdic");
    xmlNode *p = e.get();
    xml::appendText(p, "infAdFisco", infAdFisco);
    xml::appendText(p, "infCpl", infCpl);
    // The NF-e layout is a sequence, so the two texts come first, then obsCont, obsFisco and
    // procRef, each list in its stored order.
    for (const ObsCont &o : obsCont) xml::append(p, o.build(p));
    for (const ObsFisco &o : obsFisco) xml::append(p, o.build(p));
    for (const ProcRef &o : procRef) xml::append(p, o.build(p));
    return e;
}

}  // namespace tessaly
