/*
 * Reads and writes the authorisation reply, its protocol and its batch receipt.
 * `RetEnviNFe::parse` gathers the reply into an input struct and moves it into the record; the
 * nested groups are parsed only where present, so a reply may hold a protocol, a receipt, both or
 * neither. Building starts from a fresh element in which only the listed fields are written, so
 * anything else the reply carried is lost on the way through.
 */
#include "libs/tessaly/src/nfe_builder/ret_env_nfe/ret_env_nfe.h"

#include "app/shared/exceptions/app_exception.h"

namespace tessaly {

// Absent children stay absent rather than becoming empty text; nothing here checks that `cStat` or
// `nProt` came.
InfProt InfProt::parse(const xmlNode *e) {
    InfProt r;
    r.tpAmb = xml::childText(e, "tpAmb");
    r.verAplic = xml::childText(e, "verAplic");
    r.chNFe = xml::childText(e, "chNFe");
    r.dhRecbto = xml::childText(e, "dhRecbto");
    r.nProt = xml::childText(e, "nProt");
    r.digVal = xml::childText(e, "digVal");
    r.cStat = xml::childText(e, "cStat");
    r.xMotivo = xml::childText(e, "xMotivo");
    r.cMsg = xml::childText(e, "cMsg");
    r.xMsg = xml::childText(e, "xMsg");
    return r;
}

xml::Node InfProt::build(const xmlNode *) const {
    xml::Node e = xml::element("infProt");
    xml::appendText(e.get(), "tpAmb", tpAmb);
    xml::appendText(e.get(), "verAplic", verAplic);
    xml::appendText(e.get(), "chNFe", chNFe);
    xml::appendText(e.get(), "dhRecbto", dhRecbto);
    xml::appendText(e.get(), "nProt", nProt);
    xml::appendText(e.get(), "digVal", digVal);
    xml::appendText(e.get(), "cStat", cStat);
    xml::appendText(e.get(), "xMotivo", xMotivo);
    xml::appendText(e.get(), "cMsg", cMsg);
    xml::appendText(e.get(), "xMsg", xMsg);
    return e;
}

ProtNFe ProtNFe::parse(const xmlNode *e) {
    const xmlNode *inf = xml::firstChild(e, "infProt");
    // A `protNFe` that is present but has no body is an error, unlike an absent one, which
    // `RetEnviNFe::parse` accepts.
    if (!inf) throw AppException(QStringLiteral("Elemento infProt não encontrado no protocolo."));
    return ProtNFe(xml::attribute(e, "versao"), InfProt::parse(inf));
}

xml::Node ProtNFe::build(const xmlNode *) const {
    xml::Node e = xml::element("protNFe");
    xml::setAttribute(e.get(), "versao", versao);
    xml::append(e.get(), infProt.build(e.get()));
    return e;
}

InfRec InfRec::parse(const xmlNode *e) {
    InfRec r;
    r.nRec = xml::childText(e, "nRec");
    r.tMed = xml::childText(e, "tMed");
    return r;
}

xml::Node InfRec::build(const xmlNode *) const {
    xml::Node e = xml::element("infRec");
    xml::appendText(e.get(), "nRec", nRec);
    xml::appendText(e.get(), "tMed", tMed);
    return e;
}

// Members are moved out of the by-value input, so a caller that passes an lvalue keeps its own
// copy.
RetEnviNFe::RetEnviNFe(RetEnviNFeInput in)
    : versao(std::move(in.versao)), tpAmb(std::move(in.tpAmb)), verAplic(std::move(in.verAplic)),
      cStat(std::move(in.cStat)), xMotivo(std::move(in.xMotivo)), cUF(std::move(in.cUF)),
      dhRecbto(std::move(in.dhRecbto)), protNFe(std::move(in.protNFe)), infRec(std::move(in.infRec)) {}

RetEnviNFe RetEnviNFe::parse(const xmlNode *e) {
    // The element's own name is not checked, which lets other replies with the same children be
    // read here.
    RetEnviNFeInput in;
    in.versao = xml::attribute(e, "versao");
    in.tpAmb = xml::childText(e, "tpAmb");
    in.verAplic = xml::childText(e, "verAplic");
    in.cStat = xml::childText(e, "cStat");
    in.xMotivo = xml::childText(e, "xMotivo");
    in.cUF = xml::childText(e, "cUF");
    in.dhRecbto = xml::childText(e, "dhRecbto");
    // `firstChild` gives null for a missing group, and the optional then stays empty.
    if (const xmlNode *p = xml::firstChild(e, "protNFe")) in.protNFe = ProtNFe::parse(p);
    if (const xmlNode *r = xml::firstChild(e, "infRec")) in.infRec = InfRec::parse(r);
    return RetEnviNFe(std::move(in));
}

xml::Node RetEnviNFe::build(const xmlNode *) const {
    xml::Node e = xml::element("retEnviNFe");
    xml::setAttribute(e.get(), "versao", versao);
    xml::appendText(e.get(), "tpAmb", tpAmb);
    xml::appendText(e.get(), "verAplic", verAplic);
    xml::appendText(e.get(), "cStat", cStat);
    xml::appendText(e.get(), "xMotivo", xMotivo);
    xml::appendText(e.get(), "cUF", cUF);
    xml::appendText(e.get(), "dhRecbto", dhRecbto);
    // Protocol before receipt: the order is fixed here and not taken from the input.
    if (protNFe) xml::append(e.get(), protNFe->build(e.get()));
    if (infRec) xml::append(e.get(), infRec->build(e.get()));
    return e;
}

}  // namespace tessaly
