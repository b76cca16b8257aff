/*
 * Makes, reads and writes the issuer of the note and its address. The constructors normalise what
 * the caller gives, the parse functions take the texts as they stand, and build writes either
 * kind. The address passes through the shared address templates in both directions, so only its
 * validation is done here.
 */
#include "libs/tessaly/src/nfe_builder/env_nfe/emit.h"
#include "libs/tessaly/src/nfe_builder/env_nfe/endereco_xml.h"

#include "libs/tessaly/src/shared/campo_exceptions.h"

namespace tessaly {
// The input has no country, so cPais and xPais are constants here. The complement and the phone
// pass false where the other converted fields pass true. Municipality code, UF and CEP have fixed
// lengths of 7, 2 and 8.
EnderEmit::EnderEmit(const EnderInput &in)
    : xLgr(toNFeIfPresent(in.xLgr, Tipo::C, true, 2, 60, QStringLiteral("Logradouro do endereço do emitente"))),
      nro(toNFeIfPresent(in.nro, Tipo::C, true, 1, 60, QStringLiteral("Número do endereço do emitente"))),
      xCpl(toNFeIfPresent(in.xCpl, Tipo::C, false, 1, 60, QStringLiteral("Complemento do endereço do emitente"))),
      xBairro(toNFeIfPresent(in.xBairro, Tipo::C, true, 2, 60, QStringLiteral("Bairro do endereço do emitente"))),
      cMun(toNFeIfPresent(in.cMun, Tipo::N, true, 7, 7, QStringLiteral("Código do município do endereço do emitente"))),
      xMun(toNFeIfPresent(in.xMun, Tipo::C, true, 2, 60, QStringLiteral("Nome do município do endereço do emitente"))),
      UF(toNFeIfPresent(in.UF, Tipo::C, true, 2, 2, QStringLiteral("UF do endereço do emitente"))),
      CEP(toNFeIfPresent(in.CEP, Tipo::N, true, 8, 8, QStringLiteral("CEP do endereço do emitente"))),
      cPais(QStringLiteral("1058")),
      xPais(QStringLiteral("Brasil")),
      fone(toNFeIfPresent(in.fone, Tipo::N, false, 6, 14, QStringLiteral("Fone do endereço do emitente"))) {}

// Needs the private default constructor, which the shared template cannot call; hence the object
// is made here and filled there.
EnderEmit EnderEmit::parse(const xmlNode *e) {
    EnderEmit r;
    lerEndereco(r, e);
    return r;
}

xml::Node EnderEmit::build(const xmlNode *) const { return escreverEndereco(*this, "enderEmit"); }

Emit::Emit(const EmitInput &in) {
    // Tested before any other field, so a missing CNPJ is the first thing reported; an empty text
    // counts as missing. The conversion of CNPJ further down passes false for the required flag
    // and relies on this test.
    if (!in.CNPJ || in.CNPJ->isEmpty()) throw CampoObrigatorioException(QStringLiteral("CPF/CNPJ do emitente"));
    xNome = toNFeIfPresent(in.xNome, Tipo::C, true, 2, 60, QStringLiteral("Nome do emitente"));
    xFant = toNFeIfPresent(in.xFant, Tipo::C, false, 1, 60, QStringLiteral("Nome fantasia do emitente"));
    // The text is reduced to letters and digits before its length is checked, so the 2 to 14
    // characters apply to what is left: "12.345-6" counts as "123456", six characters. An unset IE
    // is skipped, but one that is present is converted as required.
    if (in.IE) IE = toNFe(extractNumbersAndLetters(*in.IE), Tipo::C, true, 2, 14, QStringLiteral("IE do emitente"));
    CRT = toNFeIfPresent(in.CRT, Tipo::N, true, 1, 1, QStringLiteral("CRT do emitente"));
    CNPJ = toNFe(in.CNPJ, Tipo::N, false, 14, 14, QStringLiteral("CNPJ do emitente"));
    enderEmit = in.enderEmit;
}

// Also fills IEST, IM, CNAE and CPF, which the constructor leaves unset, so a document that has
// them keeps them when written again.
Emit Emit::parse(const xmlNode *e) {
    Emit r;
    r.xNome = xml::childText(e, "xNome");
    r.xFant = xml::childText(e, "xFant");
    if (const xmlNode *a = xml::firstChild(e, "enderEmit")) r.enderEmit = EnderEmit::parse(a);
    r.IE = xml::childText(e, "IE");
    r.IEST = xml::childText(e, "IEST");
    r.CRT = xml::childText(e, "CRT");
    r.IM = xml::childText(e, "IM");
    r.CNAE = xml::childText(e, "CNAE");
    r.CNPJ = xml::childText(e, "CNPJ");
    r.CPF = xml::childText(e, "CPF");
    return r;
}

xml::Node Emit::build(const xmlNode *) const {
    xml::Node e = xml::element("emit");
    xmlNode *p = e.get();
    // The group opens with one identification, and a CPF takes precedence over a CNPJ. The
    // constructor sets no CPF, so a newly made issuer goes out with its CNPJ.
    if (CPF) xml::appendText(p, "CPF", CPF);
    else xml::appendText(p, "CNPJ", CNPJ);
    xml::appendText(p, "xNome", xNome);
    xml::appendText(p, "xFant", xFant);
    if (enderEmit) xml::append(p, enderEmit->build(p));
    xml::appendText(p, "IE", IE);
    xml::appendText(p, "IEST", IEST);
    xml::appendText(p, "IM", IM);
    xml::appendText(p, "CNAE", CNAE);
    xml::appendText(p, "CRT", CRT);
    return e;
}

}  // namespace tessaly
