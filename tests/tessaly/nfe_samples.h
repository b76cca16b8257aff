#pragma once

#include "libs/tessaly/src/nfe_builder/env_nfe/nfe.h"

#include <QString>

// Notes as the sale service composes them, for the document tests and the benchmark.
namespace samples {

// The technical-responsible settings the groups read.
void setRespTecSettings();

tessaly::Ide ideNfce(const QString &tpEmis = QStringLiteral("1"));
tessaly::Emit emitente(const QString &uf = QStringLiteral("PR"));
tessaly::Det item(int n, const QString &cEAN);
tessaly::InfNFe infNfce(int itens, const QString &tpEmis = QStringLiteral("1"));
tessaly::InfNFe infNfe();
tessaly::InfNFeSupl supl(const QString &csc = QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123"));

// Signs like the real signer does in shape: a syntactically valid Signature
// with the SHA-1 digest of the infNFe text; the signature value is filler.
class FakeSigner : public tessaly::NFeSigner {
public:
    tessaly::xml::Node sign(xmlNode *nfe) const override;
};

// The compact text of an element.
QString text(const tessaly::XmlObjectBuilder &record);

}  // namespace samples

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
