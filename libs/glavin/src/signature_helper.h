#pragma once

#include "libs/glavin/src/xml_doc.h"
#include "libs/ostrel/src/certificate.h"

#include <libxml/tree.h>

#include <QString>

#include <memory>

typedef struct evp_pkey_st EVP_PKEY;

namespace glavin {

// Signs one kind of element (infNFe, infEvento, infInut, menuFiscal) with the
// company's certificate: enveloped XML-DSig, RSA-SHA1, SHA-1 digest, Canonical
// XML 1.0, the end-entity certificate in KeyInfo.
class SignatureHelper {
public:
    SignatureHelper(QString referenceTagName, ostrel::Certificate certificate, bool requireId);

    // element is the element to sign or an ancestor of it (NFe, evento...).
    // Adds the Signature to element's tree in place and returns a new document:
    // element written compactly and read back. Throws AppException on a
    // missing element or Id (the tree is then unchanged) or an unreadable key.
    XmlDocPtr sign(xmlNode *element) const;

    const QString &referenceTagName() const { return referenceTagName_; }
    const ostrel::Certificate &certificate() const { return certificate_; }
    bool requireId() const { return requireId_; }

private:
    EVP_PKEY *privateKey() const;

    QString referenceTagName_;
    ostrel::Certificate certificate_;
    bool requireId_;
    mutable std::shared_ptr<EVP_PKEY> key_; // read on first use
};

} // namespace glavin
