#pragma once

#include "libs/glavin/src/signature_helper.h"
#include "libs/tessaly/src/nfe_builder/env_nfe/nfe.h"
#include "tests/ostrel/test_certificates.h"

#include <QByteArray>
#include <QString>

// Shared pieces of the fiscal message and transport tests.
namespace ws {

// The company's certificate as the plug-in would hand it: end-entity PEM,
// chain (end-entity then CA), PKCS#8 key, the PKCS#12 bytes and password.
ostrel::Certificate certificate();

// The certificate's signer for one reference element, as the services wire it.
class CertificateSigner : public tessaly::NFeSigner {
public:
    explicit CertificateSigner(const QString &referenceTag);
    tessaly::xml::Node sign(xmlNode *element) const override;

private:
    glavin::SignatureHelper helper_;
};

// Validates the text against an official schema file; empty when valid, else xmllint's complaint.
QString schemaErrors(const QByteArray &xml, const QString &schemaFile);
// Verifies every XML-DSig signature of the document (with the test CA); empty when valid.
QString signatureErrors(const QByteArray &xml, const QString &idElement);

// Runs a program and answers its exit code (-1 when it did not end normally).
int run(const QString &program, const QStringList &arguments, QString *output);
QString tempFile(const QByteArray &content, const QString &suffix = QStringLiteral(".xml"));

}  // namespace ws
