/*
 * Holds a note's recipient, the recipient's address and the parties authorised to access the XML,
 * and converts them from input or XML and back to XML. Input passes through normalising
 * constructors, while parse takes the texts as found and checks nothing, so Dest::build tests
 * again that some identification is present. The address is made first as an EnderDest and handed
 * to Dest through its input; its reading and writing are left to the helpers lerEndereco and
 * escreverEndereco.
 */
#include "libs/tessaly/src/nfe_builder/env_nfe/dest.h"
#include "libs/tessaly/src/nfe_builder/env_nfe/endereco_xml.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/string_extensions.h"
#include "libs/tessaly/src/shared/campo_exceptions.h"

namespace tessaly {

// Initialisers run in the order in which the class declares the members, not in the order written
// here, and that order decides which field error comes first. The country is fixed at 1058,
// "Brasil", whatever the input holds; parse does not apply these constants.
EnderDest::EnderDest(const EnderInput &in)
    : xLgr(toNFeIfPresent(in.xLgr, Tipo::C, true, 2, 60, QStringLiteral("Logradouro do endereço do destinatário"))),
      nro(toNFeIfPresent(in.nro, Tipo::C, true, 1, 60, QStringLiteral("Número do endereço do destinatário"))),
      xCpl(toNFeIfPresent(in.xCpl, Tipo::C, false, 1, 60, QStringLiteral("Complemento do endereço do destinatário"))),
      xBairro(toNFeIfPresent(in.xBairro, Tipo::C, true, 2, 60, QStringLiteral("Bairro do endereço do destinatário"))),
      cMun(toNFeIfPresent(in.cMun, Tipo::N, true, 7, 7, QStringLiteral("Código do município do endereço do destinatário"))),
      xMun(toNFeIfPresent(in.xMun, Tipo::C, true, 2, 60, QStringLiteral("Nome do município do endereço do destinatário"))),
      UF(toNFeIfPresent(in.UF, Tipo::C, true, 2, 2, QStringLiteral("UF do endereço do destinatário"))),
      CEP(toNFeIfPresent(in.CEP, Tipo::N, false, 8, 8, QStringLiteral("CEP do endereço do destinatário"))),
      cPais(toNFe(QStringLiteral("1058"), Tipo::N, false, 2, 4, QStringLiteral("Código do país do endereço do destinatário"))),
      xPais(toNFe(QStringLiteral("Brasil"), Tipo::C, false, 2, 60, QStringLiteral("Nome do país do endereço do destinatário"))),
      fone(toNFeIfPresent(in.fone, Tipo::N, false, 6, 14, QStringLiteral("Fone do endereço do destinatário"))) {}

EnderDest EnderDest::parse(const xmlNode *e) {
    EnderDest r;
    lerEndereco(r, e);
    return r;
}

xml::Node EnderDest::build(const xmlNode *) const { return escreverEndereco(*this, "enderDest"); }

Dest::Dest(const Texto &CNPJ_, const Texto &CPF_, const Texto &indIEDest_, const DestInput &in) {
    // A recipient made from input needs a CPF or a CNPJ. This constructor leaves idEstrangeiro,
    // ISUF and IM unset; parse fills them.
    if (blank(CPF_) && blank(CNPJ_)) throw CampoObrigatorioException(QStringLiteral("CPF/CNPJ"));
    xNome = toNFeIfPresent(in.xNome, Tipo::C, false, 2, 60, QStringLiteral("Razão social ou nome do destinatário"));
    indIEDest = toNFeIfPresent(indIEDest_, Tipo::N, false, 1, 1, QStringLiteral("Indicador da IE do destinatário"));
    if (in.IE) IE = toNFe(extractNumbersAndLetters(*in.IE), Tipo::N, false, 2, 14, QStringLiteral("IE do destinatário"));
    // An address keeps its "@" (the plain-text rule would spoil it).
    email = toNFeIfPresent(in.email, Tipo::E, false, 1, 60, QStringLiteral("E-mail do destinatário"));
    CNPJ = toNFeIfPresent(CNPJ_, Tipo::N, false, 14, 14, QStringLiteral("CNPJ do destinatário"));
    CPF = toNFeIfPresent(CPF_, Tipo::N, false, 11, 11, QStringLiteral("CPF do destinatário"));
    // Already normalised by EnderDest; when absent, build leaves the address out.
    enderDest = in.enderDest;
}

Dest Dest::parse(const xmlNode *e) {
    Dest r;
    r.xNome = xml::childText(e, "xNome");
    if (const xmlNode *a = xml::firstChild(e, "enderDest")) r.enderDest = EnderDest::parse(a);
    r.indIEDest = xml::childText(e, "indIEDest");
    r.IE = xml::childText(e, "IE");
    r.ISUF = xml::childText(e, "ISUF");
    r.IM = xml::childText(e, "IM");
    r.email = xml::childText(e, "email");
    r.CNPJ = xml::childText(e, "CNPJ");
    r.CPF = xml::childText(e, "CPF");
    r.idEstrangeiro = xml::childText(e, "idEstrangeiro");
    return r;
}

xml::Node Dest::build(const xmlNode *) const {
    xml::Node e = xml::element("dest");
    xmlNode *p = e.get();
    // The first one present is written, in the order CPF, CNPJ, foreign identification. This is
    // the reverse of InfEvento, where the CNPJ goes before the CPF. Presence alone counts here, so
    // a present but empty CPF would still win.
    if (CPF) xml::appendText(p, "CPF", CPF);
    else if (CNPJ) xml::appendText(p, "CNPJ", CNPJ);
    else if (idEstrangeiro) xml::appendText(p, "idEstrangeiro", idEstrangeiro);
    else throw AppException(QStringLiteral("Destinatário sem CPF, CNPJ ou identificação de estrangeiro."));
    xml::appendText(p, "xNome", xNome);
    if (enderDest) xml::append(p, enderDest->build(p));
    xml::appendText(p, "indIEDest", indIEDest);
    xml::appendText(p, "IE", IE);
    xml::appendText(p, "ISUF", ISUF);
    xml::appendText(p, "IM", IM);
    xml::appendText(p, "email", email);
    return e;
}

AutXML::AutXML(const Texto &CNPJ_, const Texto &CPF_) {
    if (blank(CPF_) && blank(CNPJ_))
        throw CampoObrigatorioException(QStringLiteral("CPF/CNPJ autorizado a acessar o XML"));
    // Both may be given and both are checked, CPF first, though build writes just one.
    CPF = toNFeIfPresent(CPF_, Tipo::N, false, 11, 11, QStringLiteral("CPF autorizado a acessar o XML"));
    CNPJ = toNFeIfPresent(CNPJ_, Tipo::N, false, 14, 14, QStringLiteral("CNPJ autorizado a acessar o XML"));
}

AutXML AutXML::parse(const xmlNode *e) {
    AutXML r;
    r.CPF = xml::childText(e, "CPF");
    r.CNPJ = xml::childText(e, "CNPJ");
    return r;
}

xml::Node AutXML::build(const xmlNode *) const {
    xml::Node e = xml::element("autXML");
    // CPF wins when both are set. Unlike Dest::build, this does not throw when neither is there, a
    // state that parse lets through.
    if (CPF) xml::appendText(e.get(), "CPF", CPF);
    else xml::appendText(e.get(), "CNPJ", CNPJ);
    return e;
}

}  // namespace tessaly
