#include "libs/tessaly/src/nfe_builder/ret_dist_dfe_int/ret_dist_dfe_int.h"

#include "app/shared/exceptions/app_exception.h"
#include "libs/tessaly/src/nfe_builder/proc_evento_nfe/proc_evento_nfe.h"
#include "libs/tessaly/src/shared/gzip_utils.h"

namespace tessaly {
namespace {

// The document of a docZip, whose root must be the given NF-e element.
xml::Document decode(const xmlNode *element, const char *rootName) {
    QByteArray text = xml::textContent(element).toLatin1();
    text.removeIf([](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
    auto base64 = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!base64) throw AppException(QStringLiteral("Documento do lote de distribuição não está em Base64."));
    xml::Document doc = xml::parse(GZipUtils::unzip(*base64).toUtf8());
    xml::requireNFeElement(xml::root(doc), rootName);
    return doc;
}

}  // namespace

Texto DocZip::schemaSemVersao() const {
    if (!schema) return std::nullopt;
    const qsizetype cut = schema->indexOf(u'_');
    return cut < 0 ? *schema : schema->left(cut);
}

DocZip DocZip::parse(const xmlNode *e) {
    DocZip r;
    r.schema = xml::attribute(e, "schema");
    const Texto base = r.schemaSemVersao();
    if (base == u"resNFe") {
        r.resNFe = ResNfe::parse(xml::root(decode(e, "resNFe")));
    } else if (base == u"procNFe") {
        r.procNFe = NFeProc::parse(xml::root(decode(e, "nfeProc")));
    } else if (base == u"resEvento") {
        r.resEvento = ResEvento::parse(xml::root(decode(e, "resEvento")));
    } else if (base == u"procEventoNFe") {
        (void)ProcEventoNFe::parse(xml::root(decode(e, "procEventoNFe")));
    }
    return r;
}

LoteDistDFeInt LoteDistDFeInt::parse(const xmlNode *e) {
    LoteDistDFeInt r;
    for (const xmlNode *d : xml::children(e, "docZip")) r.docZip.push_back(DocZip::parse(d));
    return r;
}

RetDistDFeInt RetDistDFeInt::parse(const xmlNode *e) {
    RetDistDFeInt r;
    r.cStat = xml::childText(e, "cStat");
    r.xMotivo = xml::childText(e, "xMotivo");
    r.ultNSU = xml::childText(e, "ultNSU");
    r.maxNSU = xml::childText(e, "maxNSU");
    if (const xmlNode *lote = xml::firstChild(e, "loteDistDFeInt")) r.loteDistDFeInt = LoteDistDFeInt::parse(lote);
    return r;
}

}  // namespace tessaly
