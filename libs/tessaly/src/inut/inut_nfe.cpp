/*
 * Turns number voiding requests, the authority's returns and the document joining both into
 * libxml2 trees and back. A request comes either from raw input, which the InfInut constructor
 * normalises, or from parse, which takes the texts as found. Building runs from the outside in:
 * ProcInutNFe builds the request and the return, and each of these builds its own infInut. On the
 * request side build also writes to mutable members, the composed Id and the kept signature, so a
 * const request can change while it is being built.
 */
#include "libs/tessaly/src/inut/inut_nfe.h"

#include "app/shared/exceptions/app_exception.h"

namespace tessaly {
namespace {

// Ownership moves from the copy's unique holder to a shared one, which lets InutNFe objects be
// copied and share the node. NodeDeleter must be passed along, as a plain shared_ptr would call
// delete on memory that libxml2 allocated. Null in gives null out, which build reads as "no
// signature".
std::shared_ptr<xmlNode> keep(const xmlNode *signature) {
    if (!signature) return nullptr;
    return std::shared_ptr<xmlNode>(xml::copyCompact(signature).release(), xml::NodeDeleter());
}

// rightJustified fills on the left: "7" in width 3 gives "007". An absent value becomes all zeros,
// and one longer than the width stays whole.
QString padLeft(const Texto &value, int width) { return value.value_or(QString()).rightJustified(width, u'0'); }

}  // namespace

// Id is left unset here; build composes it from the fields normalised below.
InfInut::InfInut(const InfInutInput &in) {
    tpAmb = toNFeIfPresent(in.tpAmb, Tipo::N, true, 1, 1,
                           QStringLiteral("Identificação do Ambiente: 1 – Produção / 2 - Homologação"));
    xServ = QStringLiteral("INUTILIZAR");
    cUF = toNFeIfPresent(in.cUF, Tipo::N, true, 2, 2, QStringLiteral("Código da UF do solicitante"));
    ano = toNFe(in.ano, Tipo::N, true, 2, 2, QStringLiteral("Ano de inutilização da numeração"));
    CNPJ = toNFeIfPresent(in.CNPJ, Tipo::C, true, 14, 14, QStringLiteral("CNPJ do emitente"));
    CPF = toNFeIfPresent(in.CPF, Tipo::N, true, 11, 11, QStringLiteral("CPF do emitente"));
    mod = toNFe(in.mod, Tipo::N, true, 2, 2, QStringLiteral("Modelo da NF-e (55)"));
    serie = toNFe(in.serie, Tipo::N, true, 1, 3, QStringLiteral("Série da NF-e"));
    nNFIni = toNFe(in.nNFIni, Tipo::N, true, 1, 9, QStringLiteral("Número da NF-e inicial a ser inutilizada"));
    nNFFin = toNFe(in.nNFFin, Tipo::N, true, 1, 9, QStringLiteral("Número da NF-e final a ser inutilizada"));
    xJust = toNFe(in.xJust, Tipo::C, true, 15, 255, QStringLiteral("Informar a justificativa do pedido de inutilização"));
}

InfInut InfInut::parse(const xmlNode *e) {
    InfInut r;
    r.Id = xml::attribute(e, "Id");
    // Only the presence of the Id is enforced. Other missing fields are accepted here and come out
    // as empty elements in build.
    if (!r.Id) throw AppException(QStringLiteral("Pedido de inutilização sem o atributo Id."));
    r.tpAmb = xml::childText(e, "tpAmb");
    r.xServ = xml::childText(e, "xServ");
    r.cUF = xml::childText(e, "cUF");
    r.ano = xml::childText(e, "ano");
    r.CNPJ = xml::childText(e, "CNPJ");
    r.CPF = xml::childText(e, "CPF");
    r.mod = xml::childText(e, "mod");
    r.serie = xml::childText(e, "serie");
    r.nNFIni = xml::childText(e, "nNFIni");
    r.nNFFin = xml::childText(e, "nNFFin");
    r.xJust = xml::childText(e, "xJust");
    return r;
}

QString InfInut::composeId() const {
    // A CPF fills the 14 places of the CNPJ, zeros on the left.
    const QString documento = (!CNPJ && CPF) ? padLeft(CPF, 14) : CNPJ.value_or(QString());
    // For example cUF 35, ano 24, a CNPJ, mod 55, serie 1 and numbers 10 to 12 give "ID" "35"
    // "24", the 14 places, "55" "001" "000000010" "000000012", 43 characters in all. cUF, ano and
    // mod are not padded, so they must already have their two digits.
    return QStringLiteral("ID") + cUF.value_or(QString()) + ano.value_or(QString()) + documento +
           mod.value_or(QString()) + padLeft(serie, 3) + padLeft(nNFIni, 9) + padLeft(nNFFin, 9);
}

xml::Node InfInut::build(const xmlNode *) const {
    // Composed once and then kept: changing a field after the first build does not change the Id
    // unless it is blanked again.
    if (blank(Id)) Id = composeId();
    // Replaces an absent value with an empty text, so that the element is still written.
    auto always = [](const Texto &t) { return Texto(t.value_or(QString())); };
    xml::Node e = xml::element("infInut");
    xml::setAttribute(e.get(), "Id", Id);
    xml::appendText(e.get(), "tpAmb", always(tpAmb));
    xml::appendText(e.get(), "xServ", always(xServ));
    xml::appendText(e.get(), "cUF", always(cUF));
    xml::appendText(e.get(), "ano", always(ano));
    // The same test as in composeId, so the element and the Id carry the same document. CNPJ wins
    // when both are present, and with neither an empty CNPJ is written.
    if (!CNPJ && CPF) xml::appendText(e.get(), "CPF", CPF);
    else xml::appendText(e.get(), "CNPJ", always(CNPJ));
    xml::appendText(e.get(), "mod", always(mod));
    xml::appendText(e.get(), "serie", always(serie));
    xml::appendText(e.get(), "nNFIni", always(nNFIni));
    xml::appendText(e.get(), "nNFFin", always(nNFFin));
    xml::appendText(e.get(), "xJust", always(xJust));
    return e;
}

InutNFe InutNFe::parse(const xmlNode *e) {
    const xmlNode *inf = xml::firstChild(e, "infInut");
    // A missing infInut leaves the optional empty, while one without an Id makes the whole parse
    // throw. No signer is set, so a later build reuses the signature kept below.
    InutNFe r(xml::attribute(e, "versao"), inf ? std::optional<InfInut>(InfInut::parse(inf)) : std::nullopt);
    r.signature_ = keep(xml::firstChild(e, "Signature"));
    return r;
}

xml::Node InutNFe::build(const xmlNode *) const {
    xml::Node e = xml::element("inutNFe");
    xml::setAttribute(e.get(), "versao", versao);
    if (infInut) xml::append(e.get(), infInut->build(e.get()));
    // Must come before signing: canonical XML includes namespace declarations, so adding one
    // afterwards would alter the signed content.
    xml::declareNFeNamespace(e.get());
    if (signer) {
        // A signer takes precedence over a signature kept from parse. The assignment frees the
        // unsigned tree once sign has returned its own.
        e = signer->sign(e.get());
        // The tree goes to the caller, so signature() needs its own copy. Each signed build
        // replaces it, and a pointer taken earlier from signature() may then dangle.
        signature_ = keep(xml::firstChild(e.get(), "Signature"));
    } else if (signature_) {
        // The tree takes ownership of what is appended, so it gets a deep copy (the 1) and the
        // kept node can serve further builds.
        xml::append(e.get(), xml::Node(xmlDocCopyNode(signature_.get(), nullptr, 1)));
    }
    return e;
}

RetInutNFe::InfInut RetInutNFe::InfInut::parse(const xmlNode *e) {
    InfInut r;
    // Unlike in the request, a return without an Id is accepted.
    r.Id = xml::attribute(e, "Id");
    r.tpAmb = xml::childText(e, "tpAmb");
    r.verAplic = xml::childText(e, "verAplic");
    r.cStat = xml::childText(e, "cStat");
    r.xMotivo = xml::childText(e, "xMotivo");
    r.cUF = xml::childText(e, "cUF");
    r.ano = xml::childText(e, "ano");
    r.CNPJ = xml::childText(e, "CNPJ");
    r.CPF = xml::childText(e, "CPF");
    r.mod = xml::childText(e, "mod");
    r.serie = xml::childText(e, "serie");
    r.nNFIni = xml::childText(e, "nNFIni");
    r.nNFFin = xml::childText(e, "nNFFin");
    r.xJust = xml::childText(e, "xJust");
    r.dhRecbto = xml::childText(e, "dhRecbto");
    r.nProt = xml::childText(e, "nProt");
    return r;
}

xml::Node RetInutNFe::InfInut::build(const xmlNode *) const {
    xml::Node e = xml::element("infInut");
    xml::setAttribute(e.get(), "Id", Id);
    // Values are passed on as parsed, without the empty text that the request side substitutes for
    // an absent one, and with no choice between CNPJ and CPF.
    xml::appendText(e.get(), "tpAmb", tpAmb);
    xml::appendText(e.get(), "verAplic", verAplic);
    xml::appendText(e.get(), "cStat", cStat);
    xml::appendText(e.get(), "xMotivo", xMotivo);
    xml::appendText(e.get(), "cUF", cUF);
    xml::appendText(e.get(), "ano", ano);
    xml::appendText(e.get(), "CNPJ", CNPJ);
    xml::appendText(e.get(), "CPF", CPF);
    xml::appendText(e.get(), "mod", mod);
    xml::appendText(e.get(), "serie", serie);
    xml::appendText(e.get(), "nNFIni", nNFIni);
    xml::appendText(e.get(), "nNFFin", nNFFin);
    xml::appendText(e.get(), "xJust", xJust);
    xml::appendText(e.get(), "dhRecbto", dhRecbto);
    xml::appendText(e.get(), "nProt", nProt);
    return e;
}

RetInutNFe RetInutNFe::parse(const xmlNode *e) {
    RetInutNFe r;
    r.versao = xml::attribute(e, "versao");
    // Inside this class InfInut means the nested return type, not the request's class of the same
    // name.
    if (const xmlNode *inf = xml::firstChild(e, "infInut")) r.infInut = InfInut::parse(inf);
    return r;
}

xml::Node RetInutNFe::build(const xmlNode *) const {
    xml::Node e = xml::element("retInutNFe");
    xml::setAttribute(e.get(), "versao", versao);
    if (infInut) xml::append(e.get(), infInut->build(e.get()));
    xml::declareNFeNamespace(e.get());
    return e;
}

xml::Node ProcInutNFe::build(const xmlNode *) const {
    xml::Node e = xml::element("ProcInutNFe");
    xml::setAttribute(e.get(), "versao", QStringLiteral("4.00"));
    // This may sign the request anew when it has a signer; otherwise the signature it was parsed
    // with is written.
    xml::append(e.get(), inutNFe.build(e.get()));
    xml::append(e.get(), retInutNFe.build(e.get()));
    xml::declareNFeNamespace(e.get());
    return e;
}

}  // namespace tessaly
