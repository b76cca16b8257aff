#pragma once

#include "libs/tessaly/src/nfe_builder/env_nfe/inf_nfe.h"
#include "libs/tessaly/src/nfe_builder/env_nfe/inf_nfe_supl.h"

#include <memory>

namespace tessaly {

// Signs the `infNFe` inside a note. The certificate's signer implements it.
class NFeSigner {
public:
    virtual ~NFeSigner() = default;
    // Appends the Signature to `nfe` (changed in place) and yields the signed
    // element written compactly and read back, as a new element outside any
    // document. Errors propagate to the caller of NFe::build.
    virtual xml::Node sign(xmlNode *nfe) const = 0;
};

// One note, `NFe`: its body, the NFC-e supplementary group and the signature.
class NFe : public XmlObjectBuilder {
public:
    NFe(std::optional<InfNFe> infNFe, std::optional<InfNFeSupl> infNFeSupl = std::nullopt,
        std::shared_ptr<const NFeSigner> signer = nullptr);
    static NFe parse(const xmlNode *element);
    // Signs anew when there is a signer and keeps the new signature; without
    // one, writes the kept signature back unchanged.
    xml::Node build(const xmlNode *parent = nullptr) const override;

    // The kept XML-DSig `Signature` element, or null.
    const xmlNode *signature() const { return signature_.get(); }

    std::optional<InfNFe> infNFe;
    std::optional<InfNFeSupl> infNFeSupl;
    std::shared_ptr<const NFeSigner> signer;

private:
    NFe() = default;
    mutable std::shared_ptr<xmlNode> signature_;
};

// The authorisation batch `enviNFe`.
class EnviNFe : public XmlObjectBuilder {
public:
    EnviNFe() = default;
    static EnviNFe parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto versao, idLote, indSinc;
    std::vector<NFe> nfe;
};

}  // namespace tessaly
