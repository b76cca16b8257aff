/*
 * Reads a distribution reply and unpacks the documents in its batch. RetDistDFeInt takes the
 * status and NSU texts, LoteDistDFeInt walks the docZip entries, and DocZip decodes one entry and
 * chooses a parser from its schema name. A failing entry is recorded with its error instead of
 * ending the batch, so the list matches the docZip elements in number and order.
 */
#include "libs/tessaly/src/nfe_builder/ret_dist_dfe_int/ret_dist_dfe_int.h"

#include "app/shared/exceptions/app_exception.h"
#include "libs/tessaly/src/nfe_builder/proc_evento_nfe/proc_evento_nfe.h"
#include "libs/tessaly/src/shared/gzip_utils.h"

namespace tessaly {
namespace {

// The inflated bytes of a docZip.
QByteArray inflate(const xmlNode *element) {
    QByteArray text = xml::textContent(element).toLatin1();
    // The strict decoding below rejects line breaks and blanks, so they go first: "YWJj", a line
    // break and "ZGVm" become "YWJjZGVm". Anything else outside the alphabet still raises the
    // error.
    text.removeIf([](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
    auto base64 = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!base64) throw AppException(QStringLiteral("Documento do lote de distribuição não está em Base64."));
    return GZipUtils::unzip(*base64).toUtf8();
}

// The document, whose root must be the given NF-e element.
xml::Document decode(const QByteArray &documento, const char *rootName) {
    xml::Document doc = xml::parse(documento);
    xml::requireNFeElement(xml::root(doc), rootName);
    return doc;
}

}  // namespace

// Keeps the part before the first underscore, so "resNFe_v1.01.xsd" gives "resNFe". A name without
// one is returned whole.
Texto DocZip::schemaSemVersao() const {
    if (!schema) return std::nullopt;
    const qsizetype cut = schema->indexOf(u'_');
    return cut < 0 ? *schema : schema->left(cut);
}

// A recognised entry must decode and have the expected root, or this throws. An event document is
// parsed only for that check: its result is discarded and the content remains available in
// documento.
DocZip DocZip::parse(const xmlNode *e) {
    DocZip r;
    r.schema = xml::attribute(e, "schema");
    r.NSU = xml::attribute(e, "NSU");
    const Texto base = r.schemaSemVersao();
    // Other schemas, and a missing one, are not errors: the entry returns with just its schema and
    // NSU, and its content is not decoded.
    if (base != u"resNFe" && base != u"procNFe" && base != u"resEvento" && base != u"procEventoNFe") return r;
    r.documento = inflate(e);
    if (base == u"resNFe") {
        // The decoded document is a temporary that lives until the end of this statement, so the
        // parsed object must not keep pointers into it.
        r.resNFe = ResNfe::parse(xml::root(decode(r.documento, "resNFe")));
    } else if (base == u"procNFe") {
        // The schema name and the root element differ here: procNFe against nfeProc.
        r.procNFe = NFeProc::parse(xml::root(decode(r.documento, "nfeProc")));
    } else if (base == u"resEvento") {
        r.resEvento = ResEvento::parse(xml::root(decode(r.documento, "resEvento")));
    } else {
        (void)ProcEventoNFe::parse(xml::root(decode(r.documento, "procEventoNFe")));
    }
    return r;
}

LoteDistDFeInt LoteDistDFeInt::parse(const xmlNode *e) {
    LoteDistDFeInt r;
    for (const xmlNode *d : xml::children(e, "docZip")) {
        try {
            r.docZip.push_back(DocZip::parse(d));
        } catch (const std::exception &ex) {
            // The partly filled entry was lost with the exception, so schema and NSU are read
            // again to let the caller identify the failed document.
            DocZip falho;
            falho.schema = xml::attribute(d, "schema");
            falho.NSU = xml::attribute(d, "NSU");
            // If unpacking was itself the failure, this fails again and documento stays empty; if
            // parsing failed, the unpacked text is kept. The second error is dropped so that erro
            // reports the first.
            try {
                falho.documento = inflate(d);
            } catch (const std::exception &) {
            }
            falho.erro = exceptionText(ex);
            r.docZip.push_back(std::move(falho));
        }
    }
    return r;
}

RetDistDFeInt RetDistDFeInt::parse(const xmlNode *e) {
    RetDistDFeInt r;
    r.cStat = xml::childText(e, "cStat");
    r.xMotivo = xml::childText(e, "xMotivo");
    r.ultNSU = xml::childText(e, "ultNSU");
    r.maxNSU = xml::childText(e, "maxNSU");
    // Set only when the reply contains a batch; the status and NSU texts are read either way.
    if (const xmlNode *lote = xml::firstChild(e, "loteDistDFeInt")) r.loteDistDFeInt = LoteDistDFeInt::parse(lote);
    return r;
}

}  // namespace tessaly
