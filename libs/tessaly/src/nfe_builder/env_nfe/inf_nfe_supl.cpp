/*
 * Builds the infNFeSupl group, mainly the QR code address with its parameters and hash. build
 * first copies what it needs from the signed note into source_; parametrosQrCode then joins those
 * values and hashQRCode hashes them with the secret. The computed text thus reflects the last
 * build, and before one its note values are empty. A parsed group returns the text it was read
 * with.
 */
#include "libs/tessaly/src/nfe_builder/env_nfe/inf_nfe_supl.h"

#include "libs/tessaly/src/shared/sha1.h"

#include <QStringList>

namespace tessaly {
namespace {

QString textBelow(const xmlNode *root, const char *tag) {
    const xmlNode *n = xml::findDescendant(root, tag);
    return n ? xml::textContent(n) : QString();
}

}  // namespace

InfNFeSupl::InfNFeSupl(QString urlQrCode_, QString urlChave_, QString idCsc_, QString csc)
    : urlQrCode(std::move(urlQrCode_)), urlChave(std::move(urlChave_)), idCsc(std::move(idCsc_)), csc_(std::move(csc)) {}

void InfNFeSupl::readSource(const xmlNode *nfe) const {
    // Cleared first, so that nothing from an earlier note survives a null or incomplete one.
    source_ = {};
    if (!nfe) return;
    // Id is "NFe" followed by the key, so mid(3) leaves the key.
    if (const xmlNode *inf = xml::findDescendant(nfe, "infNFe")) source_.chave = xml::attribute(inf, "Id").value_or(QString()).mid(3);
    source_.tpAmb = textBelow(nfe, "tpAmb");
    source_.tpEmis = textBelow(nfe, "tpEmis");
    source_.dhEmi = textBelow(nfe, "dhEmi");
    source_.vNF = textBelow(nfe, "vNF");
    source_.digestValue = textBelow(nfe, "DigestValue");
}

QString InfNFeSupl::parametrosQrCode() const {
    QStringList p{source_.chave, QStringLiteral("2"), source_.tpAmb};
    if (source_.tpEmis == u"9") {
        // Offline contingency: day of emission, total and the signature's digest.
        p << source_.dhEmi.mid(8, 2) << source_.vNF << toHex(source_.digestValue).value_or(QString());
    }
    // The result is key|2|tpAmb|idCsc, or with tpEmis 9 key|2|tpAmb|day|vNF|digest|idCsc.
    p << idCsc.value_or(QString());
    return p.join(u'|');
}

// The secret follows idCsc with no separator between them.
QString InfNFeSupl::hashQRCode() const { return toSha1Hex(parametrosQrCode() + csc_.value_or(QString())); }

QString InfNFeSupl::qrCode() const {
    if (qrCodeLido_) return *qrCodeLido_;
    return urlQrCode.value_or(QString()) + QStringLiteral("?p=") + parametrosQrCode() + u'|' + hashQRCode();
}

QString InfNFeSupl::toSha1Hex(const QString &text) { return QString::fromLatin1(sha1(text.toUtf8()).toHex().toUpper()); }

// Encodes the characters as they stand, without decoding base64 first: "Ab=" becomes "41623D".
Texto InfNFeSupl::toHex(const Texto &text) {
    if (!text) return std::nullopt;
    return QString::fromLatin1(text->toUtf8().toHex().toUpper());
}

InfNFeSupl InfNFeSupl::parse(const xmlNode *e) {
    InfNFeSupl r;
    r.qrCodeLido_ = xml::childText(e, "qrCode");
    if (r.qrCodeLido_ && !r.qrCodeLido_->isEmpty()) r.urlQrCode = r.qrCodeLido_->section(u'?', 0, 0);
    r.urlChave = xml::childText(e, "urlChave");
    return r;
}

xml::Node InfNFeSupl::build(const xmlNode *parent) const {
    readSource(parent);
    xml::Node e = xml::element("infNFeSupl");
    xmlNode *qr = xmlNewNode(nullptr, reinterpret_cast<const xmlChar *>("qrCode"));
    const QByteArray text = qrCode().toUtf8();
    // Inside CDATA the address is written without escaping.
    xmlAddChild(qr, xmlNewCDataBlock(nullptr, reinterpret_cast<const xmlChar *>(text.constData()), text.size()));
    xmlAddChild(e.get(), qr);
    xml::appendText(e.get(), "urlChave", urlChave);
    return e;
}

}  // namespace tessaly
