/*
 * Reads and writes the transport group of a note. Transp is the root of a small tree: it may hold
 * a carrier, Transporta, and any number of Vol, each with its own Lacres. Values given to the
 * constructors pass through the toNFe checks, whereas parse copies the document's text unchecked,
 * so that a received note is kept as it came. Each build creates its element and appends its
 * children in the sequence the NF-e schema sets, which must be kept.
 */
#include "libs/tessaly/src/nfe_builder/env_nfe/transp.h"

namespace tessaly {

Lacres Lacres::parse(const xmlNode *e) {
    Lacres r;
    r.nLacre = xml::childText(e, "nLacre");
    return r;
}

xml::Node Lacres::build(const xmlNode *) const {
    xml::Node e = xml::element("lacres");
    xml::appendText(e.get(), "nLacre", nLacre);
    return e;
}

Vol Vol::parse(const xmlNode *e) {
    Vol r;
    r.qVol = xml::childText(e, "qVol");
    r.esp = xml::childText(e, "esp");
    r.marca = xml::childText(e, "marca");
    r.nVol = xml::childText(e, "nVol");
    r.pesoL = xml::childText(e, "pesoL");
    r.pesoB = xml::childText(e, "pesoB");
    // One lacres element carries one nLacre, so a volume with three seals gives three entries,
    // written back in the same order.
    for (const xmlNode *l : xml::children(e, "lacres")) r.lacres.push_back(Lacres::parse(l));
    return r;
}

xml::Node Vol::build(const xmlNode *) const {
    xml::Node e = xml::element("vol");
    xmlNode *p = e.get();
    xml::appendText(p, "qVol", qVol);
    xml::appendText(p, "esp", esp);
    xml::appendText(p, "marca", marca);
    xml::appendText(p, "nVol", nVol);
    xml::appendText(p, "pesoL", pesoL);
    xml::appendText(p, "pesoB", pesoB);
    for (const Lacres &l : lacres) xml::append(p, l.build(p));
    return e;
}

// Does not set CPF, so a carrier created this way is written with the CNPJ branch of build unless
// the caller assigns CPF.
Transporta::Transporta(const TransportaInput &in) {
    CNPJ = toNFeIfPresent(in.CNPJ, Tipo::N, false, 14, 14, QStringLiteral("CNPJ do transportador"));
    xNome = toNFeIfPresent(in.xNome, Tipo::C, false, 2, 60, QStringLiteral("Razão social ou nome do transportador"));
    // The test must come before the dereference, as reading an empty optional is undefined. IE is
    // the one field reduced by extractNumbersAndLetters first, so the limits 2 and 14 apply to
    // what remains.
    if (in.IE) IE = toNFe(extractNumbersAndLetters(*in.IE), Tipo::C, false, 2, 14, QStringLiteral("IE do transportador"));
    // Goes to toNFe even when absent, unlike its neighbours, so the handling of a missing address
    // is left to that function.
    xEnder = toNFe(in.xEnder, Tipo::C, false, 1, 60, QStringLiteral("Endereço do transportador"));
    xMun = toNFeIfPresent(in.xMun, Tipo::C, false, 1, 60, QStringLiteral("Nome do município do transportador"));
    UF = toNFeIfPresent(in.UF, Tipo::C, false, 2, 2, QStringLiteral("Sigla da UF do transportador"));
}

Transporta Transporta::parse(const xmlNode *e) {
    Transporta r;
    r.CNPJ = xml::childText(e, "CNPJ");
    r.xNome = xml::childText(e, "xNome");
    r.IE = xml::childText(e, "IE");
    r.xEnder = xml::childText(e, "xEnder");
    r.xMun = xml::childText(e, "xMun");
    r.UF = xml::childText(e, "UF");
    r.CPF = xml::childText(e, "CPF");
    return r;
}

xml::Node Transporta::build(const xmlNode *) const {
    xml::Node e = xml::element("transporta");
    xmlNode *p = e.get();
    // The two identifiers are alternatives in the schema, so only one is written. CPF has priority
    // when both are set.
    if (CPF) xml::appendText(p, "CPF", CPF);
    else xml::appendText(p, "CNPJ", CNPJ);
    xml::appendText(p, "xNome", xNome);
    xml::appendText(p, "IE", IE);
    xml::appendText(p, "xEnder", xEnder);
    xml::appendText(p, "xMun", xMun);
    xml::appendText(p, "UF", UF);
    return e;
}

// The vol list starts empty; a caller that wants volumes in the output adds them to the public
// field.
Transp::Transp(const Texto &modFrete_, std::optional<Transporta> transporta_)
    : modFrete(toNFe(modFrete_, Tipo::N, true, 1, 1, QStringLiteral("Modalidade do frete"))),
      transporta(std::move(transporta_)) {}

// Only modFrete, transporta and vol are read. Other children of the element are lost if the object
// is built again.
Transp Transp::parse(const xmlNode *e) {
    Transp r;
    r.modFrete = xml::childText(e, "modFrete");
    if (const xmlNode *t = xml::firstChild(e, "transporta")) r.transporta = Transporta::parse(t);
    for (const xmlNode *v : xml::children(e, "vol")) r.vol.push_back(Vol::parse(v));
    return r;
}

xml::Node Transp::build(const xmlNode *) const {
    xml::Node e = xml::element("transp");
    xmlNode *p = e.get();
    xml::appendText(p, "modFrete", modFrete);
    if (transporta) xml::append(p, transporta->build(p));
    for (const Vol &v : vol) xml::append(p, v.build(p));
    return e;
}

}  // namespace tessaly
