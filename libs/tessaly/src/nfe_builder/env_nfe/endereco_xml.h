/*
 * Reads and writes the child elements of an address for any type that has the eleven public text
 * members used below. The object to fill is passed in, since the address classes keep their
 * default constructor private. Both functions name the same elements, so one added to a single
 * function would be lost on the way through.
 */
#pragma once

#include "libs/tessaly/src/shared/xml.h"

namespace tessaly {

// The emitter's and the recipient's addresses share their elements and order;
// only their validation and element name differ.
template <class Endereco>
void lerEndereco(Endereco &r, const xmlNode *e) {
    r.xLgr = xml::childText(e, "xLgr");
    r.nro = xml::childText(e, "nro");
    r.xCpl = xml::childText(e, "xCpl");
    r.xBairro = xml::childText(e, "xBairro");
    r.cMun = xml::childText(e, "cMun");
    r.xMun = xml::childText(e, "xMun");
    r.UF = xml::childText(e, "UF");
    r.CEP = xml::childText(e, "CEP");
    r.cPais = xml::childText(e, "cPais");
    r.xPais = xml::childText(e, "xPais");
    r.fone = xml::childText(e, "fone");
}

// The caller supplies the tag, such as "enderEmit", and the order of the calls fixes the order of
// the children.
template <class Endereco>
xml::Node escreverEndereco(const Endereco &r, const char *nome) {
    xml::Node e = xml::element(nome);
    xmlNode *p = e.get();
    xml::appendText(p, "xLgr", r.xLgr);
    xml::appendText(p, "nro", r.nro);
    xml::appendText(p, "xCpl", r.xCpl);
    xml::appendText(p, "xBairro", r.xBairro);
    xml::appendText(p, "cMun", r.cMun);
    xml::appendText(p, "xMun", r.xMun);
    xml::appendText(p, "UF", r.UF);
    xml::appendText(p, "CEP", r.CEP);
    xml::appendText(p, "cPais", r.cPais);
    xml::appendText(p, "xPais", r.xPais);
    xml::appendText(p, "fone", r.fone);
    return e;
}

}  // namespace tessaly
