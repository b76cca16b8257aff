/*
 * Turns the service's reply to an event batch into records and back into XML. Reading goes
 * downwards: the batch reads its own fields and hands each `retEvento` child on, which in turn
 * reads its `infEvento`. Writing follows the same path, with each level appending the element its
 * child built. Fields are held as optional text and never interpreted, so status codes are for the
 * caller to judge.
 */
#include "libs/tessaly/src/nfe_builder/ret_env_evento/ret_env_evento.h"

#include "app/shared/exceptions/app_exception.h"

namespace tessaly {

// All thirteen parameters share one type, so two swapped arguments still compile and end up in the
// wrong fields; keep this order, the header's and the call in `parse` the same.
RetEvento::InfEvento::InfEvento(Texto Id_, Texto tpAmb_, Texto verAplic_, Texto cOrgao_, Texto cStat_, Texto xMotivo_,
                                Texto chNFe_, Texto tpEvento_, Texto xEvento_, Texto nSeqEvento_, Texto emailDest_,
                                Texto dhRegEvento_, Texto nProt_)
    : Id(std::move(Id_)), tpAmb(std::move(tpAmb_)), verAplic(std::move(verAplic_)), cOrgao(std::move(cOrgao_)),
      cStat(std::move(cStat_)), xMotivo(std::move(xMotivo_)), chNFe(std::move(chNFe_)), tpEvento(std::move(tpEvento_)),
      xEvento(std::move(xEvento_)), nSeqEvento(std::move(nSeqEvento_)), emailDest(std::move(emailDest_)),
      dhRegEvento(std::move(dhRegEvento_)), nProt(std::move(nProt_)) {}

RetEvento::InfEvento RetEvento::InfEvento::parse(const xmlNode *e) {
    auto t = [e](const char *tag) { return xml::childText(e, tag); };
    // `Id` is the only attribute; the rest are child elements. A missing one is held as absent and
    // raises no error.
    return InfEvento(xml::attribute(e, "Id"), t("tpAmb"), t("verAplic"), t("cOrgao"), t("cStat"), t("xMotivo"),
                     t("chNFe"), t("tpEvento"), t("xEvento"), t("nSeqEvento"), t("emailDest"), t("dhRegEvento"),
                     t("nProt"));
}

xml::Node RetEvento::InfEvento::build(const xmlNode *) const {
    xml::Node e = xml::element("infEvento");
    xml::setAttribute(e.get(), "Id", Id);
    xml::appendText(e.get(), "tpAmb", tpAmb);
    xml::appendText(e.get(), "verAplic", verAplic);
    xml::appendText(e.get(), "cOrgao", cOrgao);
    xml::appendText(e.get(), "cStat", cStat);
    xml::appendText(e.get(), "xMotivo", xMotivo);
    xml::appendText(e.get(), "chNFe", chNFe);
    xml::appendText(e.get(), "tpEvento", tpEvento);
    xml::appendText(e.get(), "xEvento", xEvento);
    xml::appendText(e.get(), "nSeqEvento", nSeqEvento);
    xml::appendText(e.get(), "emailDest", emailDest);
    xml::appendText(e.get(), "dhRegEvento", dhRegEvento);
    xml::appendText(e.get(), "nProt", nProt);
    return e;
}

RetEvento RetEvento::parse(const xmlNode *e) {
    const xmlNode *inf = xml::firstChild(e, "infEvento");
    // Without this check a reply lacking the body would pass as a result with no status.
    if (!inf) throw AppException(QStringLiteral("Elemento infEvento não encontrado no retorno do evento."));
    return RetEvento(xml::attribute(e, "versao"), InfEvento::parse(inf));
}

xml::Node RetEvento::build(const xmlNode *) const {
    xml::Node e = xml::element("retEvento");
    xml::setAttribute(e.get(), "versao", versao);
    // `parse` always fills this, but a record made through the constructor may lack it and is then
    // written as a bare `retEvento`, which `parse` would refuse.
    if (infEvento) xml::append(e.get(), infEvento->build(e.get()));
    return e;
}

RetEnvEvento RetEnvEvento::parse(const xmlNode *e) {
    RetEnvEvento r;
    r.versao = xml::attribute(e, "versao");
    r.idLote = xml::childText(e, "idLote");
    r.tpAmb = xml::childText(e, "tpAmb");
    r.verAplic = xml::childText(e, "verAplic");
    r.cOrgao = xml::childText(e, "cOrgao");
    r.cStat = xml::childText(e, "cStat");
    r.xMotivo = xml::childText(e, "xMotivo");
    // One `retEvento` without its body throws out of the loop, so the whole batch fails and no
    // partial list is returned. No children gives an empty list.
    for (const xmlNode *n : xml::children(e, "retEvento")) r.retEvento.push_back(RetEvento::parse(n));
    return r;
}

xml::Node RetEnvEvento::build(const xmlNode *) const {
    xml::Node e = xml::element("retEnvEvento");
    xml::setAttribute(e.get(), "versao", versao);
    xml::appendText(e.get(), "idLote", idLote);
    xml::appendText(e.get(), "tpAmb", tpAmb);
    xml::appendText(e.get(), "verAplic", verAplic);
    xml::appendText(e.get(), "cOrgao", cOrgao);
    xml::appendText(e.get(), "cStat", cStat);
    xml::appendText(e.get(), "xMotivo", xMotivo);
    for (const RetEvento &r : retEvento) xml::append(e.get(), r.build(e.get()));
    return e;
}

}  // namespace tessaly
