/*
 * Assembles a note from its body, signature and supplementary group, and gathers notes into an
 * enviNFe batch. NFe::build works in a fixed order: body, namespace, signature, then the
 * supplement, which reads values from the signed element. Building with a signer also replaces the
 * kept signature, although build is const.
 */
#include "libs/tessaly/src/nfe_builder/env_nfe/nfe.h"

#include "app/shared/exceptions/app_exception.h"

namespace tessaly {
namespace {

// Makes an owned copy that does not depend on the tree it came from. Copies of an NFe share it
// until one of them signs again.
std::shared_ptr<xmlNode> keep(const xmlNode *signature) {
    if (!signature) return nullptr;
    return std::shared_ptr<xmlNode>(xml::copyCompact(signature).release(), xml::NodeDeleter());
}

}  // namespace

NFe::NFe(std::optional<InfNFe> infNFe_, std::optional<InfNFeSupl> infNFeSupl_, std::shared_ptr<const NFeSigner> signer_)
    : infNFe(std::move(infNFe_)), infNFeSupl(std::move(infNFeSupl_)), signer(std::move(signer_)) {}

// Sets no signer, so building a parsed note writes its kept signature back.
NFe NFe::parse(const xmlNode *e) {
    xml::requireNFeElement(e, "NFe");
    if (!xml::firstChild(e, "infNFe")) throw AppException(QStringLiteral("Documento fiscal inválido: NFe sem o grupo infNFe."));
    NFe r;
    if (const xmlNode *g = xml::firstChild(e, "infNFe")) r.infNFe = InfNFe::parse(g);
    if (const xmlNode *g = xml::firstChild(e, "infNFeSupl")) r.infNFeSupl = InfNFeSupl::parse(g);
    r.signature_ = keep(xml::firstChild(e, "Signature"));
    return r;
}

xml::Node NFe::build(const xmlNode *) const {
    xml::Node e = xml::element("NFe");
    if (infNFe) xml::append(e.get(), infNFe->build(e.get()));
    xml::declareNFeNamespace(e.get());
    if (signer) {
        // sign yields a new element that replaces e, so pointers into the former tree must not be
        // used after this.
        e = signer->sign(e.get());
        signature_ = keep(xml::firstChild(e.get(), "Signature"));
    } else if (signature_) {
        // Appends a copy, because the kept element must remain for later builds.
        xml::append(e.get(), xml::Node(xmlDocCopyNode(signature_.get(), nullptr, 1)));
    }
    if (infNFeSupl) {
        // Must follow the signing: the offline QR code contains the signature's DigestValue.
        xml::Node supl = infNFeSupl->build(e.get());
        xmlNode *raw = supl.release();
        // Placed right after infNFe, hence before the Signature, as the layout demands.
        if (xmlNode *inf = xml::firstChild(e.get(), "infNFe")) xmlAddNextSibling(inf, raw);
        else xmlAddChild(e.get(), raw);
        xml::declareNFeNamespace(e.get());
    }
    return e;
}

EnviNFe EnviNFe::parse(const xmlNode *e) {
    xml::requireNFeElement(e, "enviNFe");
    if (!xml::firstChild(e, "NFe")) throw AppException(QStringLiteral("Documento fiscal inválido: enviNFe sem nenhuma NFe."));
    EnviNFe r;
    r.versao = xml::attribute(e, "versao");
    r.idLote = xml::childText(e, "idLote");
    r.indSinc = xml::childText(e, "indSinc");
    for (const xmlNode *n : xml::children(e, "NFe")) r.nfe.push_back(NFe::parse(n));
    return r;
}

xml::Node EnviNFe::build(const xmlNode *) const {
    xml::Node e = xml::element("enviNFe");
    xml::setAttribute(e.get(), "versao", versao);
    xml::appendText(e.get(), "idLote", idLote);
    xml::appendText(e.get(), "indSinc", indSinc);
    // Each note with a signer is signed anew whenever the batch is built.
    for (const NFe &n : nfe) xml::append(e.get(), n.build(e.get()));
    xml::declareNFeNamespace(e.get());
    return e;
}

}  // namespace tessaly
