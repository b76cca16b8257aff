/*
 * Builds, signs and parses events and the batch that carries them. The data is made from the
 * inside out: DetEvento is normalised first and handed to InfEvento through its input, Evento
 * wraps and signs that body, and EnvEvento gathers the events. An Evento keeps only the Signature
 * element, not the signed tree; build makes the tree again from the fields and appends a copy of
 * the signature. The fields of a signed event must therefore stay as they were at signing, or the
 * signature no longer matches them.
 */
#include "libs/tessaly/src/nfe_builder/env_evento/env_evento.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/date_extensions.h"
#include "libs/tessaly/src/shared/campo_exceptions.h"

namespace tessaly {
namespace {

// Accepts either the Signature element itself, as Evento::parse passes it, or an element with a
// Signature as its child, as the signer's result is passed. The copy is independent of the tree it
// came from, which the constructor drops right after signing.
std::shared_ptr<xmlNode> keepSignature(const xmlNode *signed_) {
    const xmlNode *s = xml::hasName(signed_, "Signature") ? signed_ : xml::firstChild(signed_, "Signature");
    if (!s) throw AppException(QStringLiteral("Assinatura não encontrada no documento assinado."));
    return std::shared_ptr<xmlNode>(xml::copyCompact(s).release(), xml::NodeDeleter());
}

}  // namespace

DetEvento::DetEvento(const DetEventoInput &in) {
    versao = QStringLiteral("1.00");
    // The first field to fail ends the construction, so the order of these lines decides which
    // error the user sees. It differs from the order in which build writes the elements.
    descEvento = toNFe(in.descEvento, Tipo::C, true, 5, 60, QStringLiteral("Descrição do evento"));
    nProt = toNFeIfPresent(in.nProt, Tipo::N, true, 15, 15, QStringLiteral("Número do protocolo de autorização da nota fiscal"));
    xJust = toNFeIfPresent(in.xJust, Tipo::C, true, 15, 255, QStringLiteral("Justificativa"));
    cOrgaoAutor = toNFeIfPresent(in.cOrgaoAutor, Tipo::N, false, 2, 2, QStringLiteral("Código do Órgão Autor do evento"));
    tpAutor = toNFeIfPresent(in.tpAutor, Tipo::N, false, 1, 1, QStringLiteral("Tipo de Autor"));
    verAplic = toNFeIfPresent(in.verAplic, Tipo::C, false, 1, 20, QStringLiteral("Versão do Aplicativo do autor"));
    chNFeRef = toNFeIfPresent(in.chNFeRef, Tipo::N, false, 44, 44, QStringLiteral("Chave de Acesso da NFCe vinculada"));
}

DetEvento DetEvento::parse(const xmlNode *e) {
    DetEvento r;
    r.versao = xml::attribute(e, "versao");
    r.descEvento = xml::childText(e, "descEvento");
    r.nProt = xml::childText(e, "nProt");
    r.xJust = xml::childText(e, "xJust");
    r.cOrgaoAutor = xml::childText(e, "cOrgaoAutor");
    r.tpAutor = xml::childText(e, "tpAutor");
    r.verAplic = xml::childText(e, "verAplic");
    r.chNFeRef = xml::childText(e, "chNFeRef");
    return r;
}

xml::Node DetEvento::build(const xmlNode *) const {
    xml::Node e = xml::element("detEvento");
    xml::setAttribute(e.get(), "versao", versao);
    xml::appendText(e.get(), "descEvento", descEvento);
    // The appends fix the order of the elements in the document, which the layout prescribes: the
    // author fields stand between descEvento and nProt.
    xml::appendText(e.get(), "cOrgaoAutor", cOrgaoAutor);
    xml::appendText(e.get(), "tpAutor", tpAutor);
    xml::appendText(e.get(), "verAplic", verAplic);
    xml::appendText(e.get(), "nProt", nProt);
    xml::appendText(e.get(), "xJust", xJust);
    xml::appendText(e.get(), "chNFeRef", chNFeRef);
    return e;
}

InfEvento::InfEvento(const InfEventoInput &in) {
    // Tested up front, although both documents are normalised last: a missing document is reported
    // before any other error, a malformed one only after the other fields have passed.
    if (blank(in.CNPJ) && blank(in.CPF)) throw CampoObrigatorioException(QStringLiteral("CPF/CNPJ do autor do evento"));
    // The Id comes ready-made from the caller, unlike the one InfInut composes, and has to agree
    // with the key, type and sequence set below.
    Id = toNFe(in.id, Tipo::C, true, 54, 54, QStringLiteral("Identificador do evento"));
    cOrgao = toNFeIfPresent(in.cOrgao, Tipo::N, true, 2, 2, QStringLiteral("Código do órgão de recepção do evento"));
    tpAmb = toNFeIfPresent(in.tpAmb, Tipo::N, true, 1, 1, QStringLiteral("Identificação do ambiente"));
    chNFe = toNFe(in.chNFe, Tipo::N, true, 44, 44, QStringLiteral("Chave de acesso da NF-e vinculada ao evento"));
    dhEvento = ext::toNFeDateTime(in.dhEvento);
    tpEvento = toNFe(in.tpEvento, Tipo::N, true, 6, 6, QStringLiteral("Código do evento"));
    // Events made from input have sequence 1; parse takes whatever number it finds.
    nSeqEvento = toNFe(QStringLiteral("1"), Tipo::N, true, 1, 2, QStringLiteral("Sequencial do evento"));
    verEvento = QStringLiteral("1.00");
    // Already normalised by its own constructor. It may be empty, and build then writes no
    // detEvento.
    detEvento = in.detEvento;
    CNPJ = toNFeIfPresent(in.CNPJ, Tipo::N, false, 14, 14, QStringLiteral("CNPJ do autor do evento"));
    CPF = toNFeIfPresent(in.CPF, Tipo::N, false, 11, 11, QStringLiteral("CPF do autor do evento"));
}

InfEvento InfEvento::parse(const xmlNode *e) {
    InfEvento r;
    r.Id = xml::attribute(e, "Id");
    r.cOrgao = xml::childText(e, "cOrgao");
    r.tpAmb = xml::childText(e, "tpAmb");
    r.chNFe = xml::childText(e, "chNFe");
    r.dhEvento = xml::childText(e, "dhEvento");
    r.tpEvento = xml::childText(e, "tpEvento");
    r.nSeqEvento = xml::childText(e, "nSeqEvento");
    r.verEvento = xml::childText(e, "verEvento");
    if (const xmlNode *d = xml::firstChild(e, "detEvento")) r.detEvento = DetEvento::parse(d);
    r.CNPJ = xml::childText(e, "CNPJ");
    r.CPF = xml::childText(e, "CPF");
    return r;
}

xml::Node InfEvento::build(const xmlNode *) const {
    // Needed again here because parse accepts a body with neither document.
    if (!CNPJ && !CPF) throw AppException(QStringLiteral("CPF/CNPJ do autor do evento não informado."));
    xml::Node e = xml::element("infEvento");
    xml::setAttribute(e.get(), "Id", Id);
    xml::appendText(e.get(), "cOrgao", cOrgao);
    xml::appendText(e.get(), "tpAmb", tpAmb);
    // With both present the CNPJ is written and the CPF dropped.
    if (CNPJ) xml::appendText(e.get(), "CNPJ", CNPJ);
    else xml::appendText(e.get(), "CPF", CPF);
    xml::appendText(e.get(), "chNFe", chNFe);
    xml::appendText(e.get(), "dhEvento", dhEvento);
    xml::appendText(e.get(), "tpEvento", tpEvento);
    xml::appendText(e.get(), "nSeqEvento", nSeqEvento);
    xml::appendText(e.get(), "verEvento", verEvento);
    if (detEvento) xml::append(e.get(), detEvento->build(e.get()));
    return e;
}

Evento::Evento(Texto versao_, std::optional<InfEvento> infEvento_, std::shared_ptr<const NFeSigner> signer)
    : versao(std::move(versao_)), infEvento(std::move(infEvento_)) {
    // Without a signer the event stays unsigned, and build writes it so without an error.
    if (!signer) return;
    try {
        // Relies on versao and infEvento having been set by the initialisers above. Building can
        // throw too, for instance when the body has no CNPJ or CPF, and that is caught like a
        // signing failure.
        xml::Node unsigned_ = buildUnsigned();
        xml::Node signed_ = signer->sign(unsigned_.get());
        signature_ = keepSignature(signed_.get());
    } catch (...) {
        // Kept instead of thrown, so the constructor succeeds, signature() answers null and each
        // call to build raises the same error.
        signingError_ = std::current_exception();
    }
}

Evento Evento::parse(const xmlNode *e) {
    Evento r;
    r.versao = xml::attribute(e, "versao");
    if (const xmlNode *i = xml::firstChild(e, "infEvento")) r.infEvento = InfEvento::parse(i);
    // The signature is optional here, and a parsed event is never signed again: it keeps the one
    // it came with.
    if (const xmlNode *s = xml::firstChild(e, "Signature")) r.signature_ = keepSignature(s);
    return r;
}

// Shared by the constructor and build, so that what is signed and what is written come from the
// same steps. The namespace is declared here because the signature has to cover it.
xml::Node Evento::buildUnsigned() const {
    xml::Node e = xml::element("evento");
    xml::setAttribute(e.get(), "versao", versao);
    if (infEvento) xml::append(e.get(), infEvento->build(e.get()));
    xml::declareNFeNamespace(e.get());
    return e;
}

xml::Node Evento::build(const xmlNode *) const {
    if (signingError_) std::rethrow_exception(signingError_);
    xml::Node e = buildUnsigned();
    // Appending gives the node away, so a deep copy goes in and build can be called repeatedly.
    if (signature_) xml::append(e.get(), xml::Node(xmlDocCopyNode(signature_.get(), nullptr, 1)));
    return e;
}

EnvEvento EnvEvento::parse(const xmlNode *e) {
    std::vector<Evento> eventos;
    for (const xmlNode *n : xml::children(e, "evento")) eventos.push_back(Evento::parse(n));
    return EnvEvento(xml::attribute(e, "versao"), xml::childText(e, "idLote"), std::move(eventos));
}

xml::Node EnvEvento::build(const xmlNode *) const {
    xml::Node e = xml::element("envEvento");
    xml::setAttribute(e.get(), "versao", versao);
    xml::appendText(e.get(), "idLote", idLote);
    // Events keep their order in the vector. One event whose signing failed makes the whole batch
    // throw at this point.
    for (const Evento &ev : evento) xml::append(e.get(), ev.build(e.get()));
    xml::declareNFeNamespace(e.get());
    return e;
}

}  // namespace tessaly
