/*
 * Converts the payment group pag and the billing group cobr between objects and XML. Pag holds a
 * list of DetPag, each with an optional Card, while Cobr holds an optional Fat and a list of Dup.
 * Parents call parse and build on their children, so a whole group is handled through Pag or Cobr
 * alone. New payments are converted by the constructors, whereas parsed texts, amounts included,
 * are kept as strings and written back without passing through a number.
 */
#include "libs/tessaly/src/nfe_builder/env_nfe/pag.h"

#include "libs/tessaly/src/shared/fiscal_number.h"

namespace tessaly {

// tpIntegra goes through toNFe and the remaining fields through toNFeIfPresent, as a card payment
// may come without them.
Card::Card(const Texto &tpIntegra_, const CardInput &in) {
    tpIntegra = toNFe(tpIntegra_, Tipo::N, true, 1, 1, QStringLiteral("Tipo de integração para pagamento"));
    CNPJ = toNFeIfPresent(in.CNPJ, Tipo::C, false, 14, 14, QStringLiteral("CNPJ da credenciadora de cartão de crédito e/ou débito"));
    tBand = toNFeIfPresent(in.tBand, Tipo::N, false, 2, 2, QStringLiteral("Bandeira da operadora de cartão de crédito e/ou débito"));
    cAut = toNFeIfPresent(in.cAut, Tipo::C, false, 1, 128,
                          QStringLiteral("Número de autorização da operação com cartões, PIX, boletos e outros pagamentos eletrônicos"));
    CNPJReceb = toNFeIfPresent(in.CNPJReceb, Tipo::C, false, 14, 14, QStringLiteral("CNPJ do beneficiário do pagamento "));
    idTermPag = toNFeIfPresent(in.idTermPag, Tipo::C, false, 1, 40, QStringLiteral("Identificador do terminal de pagamento"));
}

// Starts from an empty Card and skips the conversions of the constructor, so a card read from XML
// keeps its texts as they came.
Card Card::parse(const xmlNode *e) {
    Card r;
    r.tpIntegra = xml::childText(e, "tpIntegra");
    r.CNPJ = xml::childText(e, "CNPJ");
    r.tBand = xml::childText(e, "tBand");
    r.cAut = xml::childText(e, "cAut");
    r.CNPJReceb = xml::childText(e, "CNPJReceb");
    r.idTermPag = xml::childText(e, "idTermPag");
    return r;
}

xml::Node Card::build(const xmlNode *) const {
    xml::Node e = xml::element("card");
    xmlNode *p = e.get();
    // The order of these calls is the order of the elements in the XML. The NF-e layout is a
    // sequence, so a new field must be inserted at its place and not simply added at the end.
    xml::appendText(p, "tpIntegra", tpIntegra);
    xml::appendText(p, "CNPJ", CNPJ);
    xml::appendText(p, "tBand", tBand);
    xml::appendText(p, "cAut", cAut);
    xml::appendText(p, "CNPJReceb", CNPJReceb);
    xml::appendText(p, "idTermPag", idTermPag);
    return e;
}

// Does not assign dPag, CNPJPag or UFPag; they are filled by parse, or by a caller that sets them
// afterwards.
DetPag::DetPag(const Texto &tPag_, double vPag_, const Texto &indPag_, const Texto &xPag_, std::optional<Card> card_) {
    indPag = toNFe(indPag_, Tipo::N, false, 1, 1, QStringLiteral("Indicador da forma de pagamento"));
    tPag = toNFe(tPag_, Tipo::N, true, 2, 2, QStringLiteral("Meio de pagamento"));
    xPag = toNFeIfPresent(xPag_, Tipo::C, false, 2, 60, QStringLiteral("Descrição do Meio do Pagamento"));
    // The amount arrives as a double and is turned into text once, here; build then writes that
    // text with no further rounding.
    vPag = decimalText(vPag_, 2);
    card = std::move(card_);
}

DetPag DetPag::parse(const xmlNode *e) {
    DetPag r;
    r.indPag = xml::childText(e, "indPag");
    r.tPag = xml::childText(e, "tPag");
    r.xPag = xml::childText(e, "xPag");
    r.vPag = xml::childText(e, "vPag");
    r.dPag = xml::childText(e, "dPag");
    r.CNPJPag = xml::childText(e, "CNPJPag");
    r.UFPag = xml::childText(e, "UFPag");
    // Without a card element the optional stays empty, and build then writes no card at all.
    if (const xmlNode *c = xml::firstChild(e, "card")) r.card = Card::parse(c);
    return r;
}

xml::Node DetPag::build(const xmlNode *) const {
    xml::Node e = xml::element("detPag");
    xmlNode *p = e.get();
    xml::appendText(p, "indPag", indPag);
    xml::appendText(p, "tPag", tPag);
    xml::appendText(p, "xPag", xPag);
    xml::appendText(p, "vPag", vPag);
    xml::appendText(p, "dPag", dPag);
    xml::appendText(p, "CNPJPag", CNPJPag);
    xml::appendText(p, "UFPag", UFPag);
    if (card) xml::append(p, card->build(p));
    return e;
}

// The change is optional, unlike the amount of a payment. No check is made here that the payments
// less the change equal the note's total.
Pag::Pag(std::vector<DetPag> detPag_, std::optional<double> vTroco_)
    : detPag(std::move(detPag_)), vTroco(decimalText(vTroco_, 2)) {}

Pag Pag::parse(const xmlNode *e) {
    Pag r;
    // Payments keep their document order, which build repeats.
    for (const xmlNode *d : xml::children(e, "detPag")) r.detPag.push_back(DetPag::parse(d));
    r.vTroco = xml::childText(e, "vTroco");
    return r;
}

xml::Node Pag::build(const xmlNode *) const {
    xml::Node e = xml::element("pag");
    xmlNode *p = e.get();
    for (const DetPag &d : detPag) xml::append(p, d.build(p));
    // vTroco closes the group, after the last detPag.
    xml::appendText(p, "vTroco", vTroco);
    return e;
}

// Amounts remain text, so vOrig, vDesc and vLiq are neither recalculated nor compared with each
// other.
Fat Fat::parse(const xmlNode *e) {
    Fat r;
    r.nFat = xml::childText(e, "nFat");
    r.vOrig = xml::childText(e, "vOrig");
    r.vDesc = xml::childText(e, "vDesc");
    r.vLiq = xml::childText(e, "vLiq");
    return r;
}

xml::Node Fat::build(const xmlNode *) const {
    xml::Node e = xml::element("fat");
    xmlNode *p = e.get();
    xml::appendText(p, "nFat", nFat);
    xml::appendText(p, "vOrig", vOrig);
    xml::appendText(p, "vDesc", vDesc);
    xml::appendText(p, "vLiq", vLiq);
    return e;
}

// The due date dVenc is kept as text too and is not checked as a date.
Dup Dup::parse(const xmlNode *e) {
    Dup r;
    r.nDup = xml::childText(e, "nDup");
    r.dVenc = xml::childText(e, "dVenc");
    r.vDup = xml::childText(e, "vDup");
    return r;
}

xml::Node Dup::build(const xmlNode *) const {
    xml::Node e = xml::element("dup");
    xmlNode *p = e.get();
    xml::appendText(p, "nDup", nDup);
    xml::appendText(p, "dVenc", dVenc);
    xml::appendText(p, "vDup", vDup);
    return e;
}

// Both parts may be missing: fat is then empty and dup has no entries. Only the first fat is read,
// while each dup is kept.
Cobr Cobr::parse(const xmlNode *e) {
    Cobr r;
    if (const xmlNode *f = xml::firstChild(e, "fat")) r.fat = Fat::parse(f);
    for (const xmlNode *d : xml::children(e, "dup")) r.dup.push_back(Dup::parse(d));
    return r;
}

// An object with neither fat nor dup still yields an empty cobr element; InfNFe leaves the group
// out only when its own optional is empty.
xml::Node Cobr::build(const xmlNode *) const {
    xml::Node e = xml::element("cobr");
    xmlNode *p = e.get();
    if (fat) xml::append(p, fat->build(p));
    for (const Dup &d : dup) xml::append(p, d.build(p));
    return e;
}

}  // namespace tessaly
