#pragma once

#include "libs/tessaly/src/nfe_builder/xml_object_builder.h"

namespace tessaly {

// NFC-e supplementary group `infNFeSupl`: the consumer's QR code (version 2)
// and the consultation address.
class InfNFeSupl : public XmlObjectBuilder {
public:
    InfNFeSupl(QString urlQrCode, QString urlChave, QString idCsc, QString csc);
    static InfNFeSupl parse(const xmlNode *element);
    // `parent` is the signed NFe element the parameters are read from.
    xml::Node build(const xmlNode *parent = nullptr) const override;

    // The stored text of a parsed group, else the text computed from the last build.
    QString qrCode() const;

    Texto urlQrCode, urlChave, idCsc;

    // Internal steps, exposed for tests.
    QString parametrosQrCode() const;
    QString hashQRCode() const;
    static QString toSha1Hex(const QString &text);
    static Texto toHex(const Texto &text);

private:
    InfNFeSupl() = default;
    void readSource(const xmlNode *nfe) const;

    Texto csc_;  // the taxpayer's secret: hashed only, never written
    Texto qrCodeLido_;
    struct Source {
        QString chave, tpAmb, tpEmis, dhEmi, vNF, digestValue;
    };
    mutable Source source_;
};

}  // namespace tessaly
