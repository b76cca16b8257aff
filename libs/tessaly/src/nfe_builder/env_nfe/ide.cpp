/*
 * Makes, reads and writes the identification group of the note, along with the documents it refers
 * to. A referenced note is held as its access key, while the other kinds of reference are kept as
 * a copy of their XML and written back whole. Ide normalises its input on construction but takes
 * the texts of a read document unchanged, and build writes both in the same element order.
 */
#include "libs/tessaly/src/nfe_builder/env_nfe/ide.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/date_extensions.h"

namespace tessaly {

// Chooses the class by element name. Only refNFe is taken apart; the other four known kinds are
// kept as they are, and any other name is an error.
std::shared_ptr<const NfRefItem> NfRefItem::parse(const xmlNode *element) {
    if (xml::hasName(element, "refNFe")) return std::make_shared<RefNfe>(RefNfe::parse(element));
    for (const char *outro : {"refNF", "refNFP", "refCTe", "refECF"})
        if (xml::hasName(element, outro)) return std::make_shared<RefDocumentoLido>(element);
    throw AppException(QStringLiteral("Tipo de documento fiscal referenciado inválido. Tipo: %1.")
                           .arg(element ? xml::qualifiedName(element) : QString()));
}

// The copy is deep (the argument 1), so the object stays valid after the source document is freed.
// The deleter casts const away because the tree is held as const. Copies of this object share the
// one tree, which is freed with the last of them.
RefDocumentoLido::RefDocumentoLido(const xmlNode *element)
    : element_(xmlCopyNode(const_cast<xmlNode *>(element), 1), [](const xmlNode *n) { xml::NodeDeleter()(const_cast<xmlNode *>(n)); }) {}

// Returns a new deep copy on each call, as the caller owns the node it gets. Handing out the
// stored tree would leave it with two owners, and would allow only one write.
xml::Node RefDocumentoLido::build(const xmlNode *) const { return xml::Node(xmlCopyNode(const_cast<xmlNode *>(element_.get()), 1)); }

// An access key has exactly 44 digits, so the shortest and the longest length are the same.
RefNfe::RefNfe(const Texto &chave_)
    : chave(toNFe(chave_, Tipo::N, true, 44, 44, QStringLiteral("Chave de acesso da nota fiscal referenciada"))) {}

RefNfe RefNfe::parse(const xmlNode *element) {
    RefNfe r;
    // An element without content leaves the key unset, and build then writes an empty refNFe. The
    // length is not checked on this route.
    if (element && element->children) r.chave = xml::textContent(element);
    return r;
}

xml::Node RefNfe::build(const xmlNode *) const {
    xml::Node e = xml::element("refNFe");
    // xmlNodeAddContent takes raw text and copies it, so the temporary UTF-8 buffer only has to
    // last until the end of this statement.
    if (chave) xmlNodeAddContent(e.get(), reinterpret_cast<const xmlChar *>(chave->toUtf8().constData()));
    return e;
}

NFref NFref::parse(const xmlNode *element) {
    // Tolerates indentation before the referenced document.
    return NFref(NfRefItem::parse(xml::firstElementChild(element)));
}

// An NFref without an item is written as an empty element.
xml::Node NFref::build(const xmlNode *) const {
    xml::Node e = xml::element("NFref");
    if (item) xml::append(e.get(), item->build(e.get()));
    return e;
}

// Fields without an input value are constants here: tpNF, idDest, finNFe and indFinal are "1" and
// procEmi is "0". They pass through the same conversion as the rest. dhSaiEnt and cDV are left
// unset; parse fills them when the document has them.
Ide::Ide(const IdeInput &in) {
    cUF = toNFeIfPresent(in.cUF, Tipo::N, true, 2, 2, QStringLiteral("Código da UF do emitente"));
    // This number forms part of the access key, so it must be the same eight digits that the key
    // was made with.
    cNF = toNFe(in.cNF, Tipo::N, true, 8, 8, QStringLiteral("Código numérico que compõe a chave de acesso"));
    natOp = toNFe(in.natOp, Tipo::C, true, 1, 60, QStringLiteral("Descrição da natureza da operação"));
    mod = toNFe(in.mod, Tipo::N, true, 2, 2, QStringLiteral("Código do modelo do documento fiscal"));
    serie = toNFe(in.serie, Tipo::N, true, 1, 3, QStringLiteral("Série do documento fical"));
    nNF = toNFe(in.nNF, Tipo::N, true, 1, 9, QStringLiteral("Número do documento fiscal"));
    dhEmi = ext::toNFeDateTime(in.dhEmi);
    tpNF = toNFe(QStringLiteral("1"), Tipo::N, true, 1, 1, QStringLiteral("Tipo de operação"));
    idDest = toNFe(QStringLiteral("1"), Tipo::N, true, 1, 1, QStringLiteral("Identificador de local de destino da operação"));
    cMunFG = toNFeIfPresent(in.cMunFG, Tipo::N, true, 7, 7, QStringLiteral("Código do município de ocorrência do fato gerador"));
    tpImp = toNFe(in.tpImp, Tipo::N, true, 1, 1, QStringLiteral("Formato de impressão do DANFE"));
    tpEmis = toNFeIfPresent(in.tpEmis, Tipo::N, true, 1, 1, QStringLiteral("Tipo de emissão da nota fiscal"));
    tpAmb = toNFeIfPresent(in.tpAmb, Tipo::N, true, 1, 1, QStringLiteral("Identificação do ambiente"));
    finNFe = toNFe(QStringLiteral("1"), Tipo::N, true, 1, 1, QStringLiteral("Finalidade de emissão da nota fiscal"));
    indFinal = toNFe(QStringLiteral("1"), Tipo::N, true, 1, 1, QStringLiteral("Indica operação com consumidor final"));
    indPres = toNFe(in.indPres, Tipo::N, true, 1, 1, QStringLiteral("Indicador de presença"));
    indIntermed = toNFe(in.indIntermed, Tipo::N, true, 1, 1, QStringLiteral("Indicador de Intermediador/Marketplace"));
    procEmi = toNFe(QStringLiteral("0"), Tipo::N, true, 1, 1, QStringLiteral("Processo de emissão da nota fiscal"));
    verProc = toNFe(in.verProc, Tipo::C, true, 1, 20, QStringLiteral("Versão do processo de emissão da nota fiscal"));
    // The contingency time and its reason are handled separately: giving one does not require the
    // other here. A reason needs 15 to 256 characters.
    if (in.dhCont) dhCont = ext::toNFeDateTime(*in.dhCont);
    xJust = toNFeIfPresent(in.xJust, Tipo::C, false, 15, 256, QStringLiteral("Justificativa da entrada em contingência"));
    nfRef = in.nfRef;
}

// Uses the same conversion as the constructor, so a later change of the issue time keeps the text
// format.
void Ide::setDhEmi(const QDateTime &value) { dhEmi = ext::toNFeDateTime(value); }

// Takes the texts unchecked, including constants that differ from those of the constructor: a
// document with finNFe "4" keeps "4".
Ide Ide::parse(const xmlNode *e) {
    Ide r;
    r.cUF = xml::childText(e, "cUF");
    r.cNF = xml::childText(e, "cNF");
    r.natOp = xml::childText(e, "natOp");
    r.mod = xml::childText(e, "mod");
    r.serie = xml::childText(e, "serie");
    r.nNF = xml::childText(e, "nNF");
    r.dhEmi = xml::childText(e, "dhEmi");
    r.dhSaiEnt = xml::childText(e, "dhSaiEnt");
    r.tpNF = xml::childText(e, "tpNF");
    r.idDest = xml::childText(e, "idDest");
    r.cMunFG = xml::childText(e, "cMunFG");
    r.tpImp = xml::childText(e, "tpImp");
    r.tpEmis = xml::childText(e, "tpEmis");
    r.cDV = xml::childText(e, "cDV");
    r.tpAmb = xml::childText(e, "tpAmb");
    r.finNFe = xml::childText(e, "finNFe");
    r.indFinal = xml::childText(e, "indFinal");
    r.indPres = xml::childText(e, "indPres");
    r.indIntermed = xml::childText(e, "indIntermed");
    r.procEmi = xml::childText(e, "procEmi");
    r.verProc = xml::childText(e, "verProc");
    r.dhCont = xml::childText(e, "dhCont");
    r.xJust = xml::childText(e, "xJust");
    const auto refs = xml::children(e, "NFref");
    // Without references nfRef stays unset instead of holding an empty list. Either way build
    // writes nothing for it.
    if (!refs.empty()) {
        std::vector<NFref> list;
        // The references keep their document order. One of an unknown kind throws, and the whole
        // group is then not read.
        for (const xmlNode *n : refs) list.push_back(NFref::parse(n));
        r.nfRef = std::move(list);
    }
    return r;
}

// The calls follow the sequence of the layout, not that of the constructor: cDV, for one, belongs
// between tpEmis and tpAmb.
xml::Node Ide::build(const xmlNode *) const {
    xml::Node e = xml::element("ide");
    xmlNode *p = e.get();
    xml::appendText(p, "cUF", cUF);
    xml::appendText(p, "cNF", cNF);
    xml::appendText(p, "natOp", natOp);
    xml::appendText(p, "mod", mod);
    xml::appendText(p, "serie", serie);
    xml::appendText(p, "nNF", nNF);
    xml::appendText(p, "dhEmi", dhEmi);
    xml::appendText(p, "dhSaiEnt", dhSaiEnt);
    xml::appendText(p, "tpNF", tpNF);
    xml::appendText(p, "idDest", idDest);
    xml::appendText(p, "cMunFG", cMunFG);
    xml::appendText(p, "tpImp", tpImp);
    xml::appendText(p, "tpEmis", tpEmis);
    xml::appendText(p, "cDV", cDV);
    xml::appendText(p, "tpAmb", tpAmb);
    xml::appendText(p, "finNFe", finNFe);
    xml::appendText(p, "indFinal", indFinal);
    xml::appendText(p, "indPres", indPres);
    xml::appendText(p, "indIntermed", indIntermed);
    xml::appendText(p, "procEmi", procEmi);
    xml::appendText(p, "verProc", verProc);
    xml::appendText(p, "dhCont", dhCont);
    xml::appendText(p, "xJust", xJust);
    // Each reference gets an NFref element of its own, directly under `ide` and after the
    // contingency fields.
    if (nfRef)
        for (const NFref &ref : *nfRef) xml::append(p, ref.build(p));
    return e;
}

}  // namespace tessaly
