#pragma once

#include "libs/tessaly/src/nfe_builder/env_nfe/nfe.h"

#include <memory>

namespace tessaly {

struct InfInutInput {
    Texto CNPJ, ano, cUF, mod, nNFFin, nNFIni, serie, tpAmb, xJust;
    // An issuer identified by CPF (states whose layout accepts it) gives this instead of CNPJ.
    Texto CPF;
};

// The request side of a number voiding, `infInut`. Every child is always
// written, an absent one as an empty element.
class InfInut : public XmlObjectBuilder {
public:
    // Normalises in the order of the layout; throws the field errors.
    explicit InfInut(const InfInutInput &in);
    // Throws AppException when the element has no Id.
    static InfInut parse(const xmlNode *element);
    // Composes the Id when blank and keeps it.
    xml::Node build(const xmlNode *parent = nullptr) const override;

    // "ID" cUF ano CNPJ-or-CPF(left-padded to 14) mod serie(3) nNFIni(9) nNFFin(9).
    QString composeId() const;

    mutable Texto Id;
    Texto tpAmb, xServ, cUF, ano, CNPJ, CPF, mod, serie, nNFIni, nNFFin, xJust;

private:
    InfInut() = default;
};

// The voiding request `inutNFe`. With a signer, signed anew at every build.
class InutNFe : public XmlObjectBuilder {
public:
    InutNFe(Texto versao, std::optional<InfInut> infInut, std::shared_ptr<const NFeSigner> signer = nullptr)
        : versao(std::move(versao)), infInut(std::move(infInut)), signer(std::move(signer)) {}
    static InutNFe parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    const xmlNode *signature() const { return signature_.get(); }

    Texto versao;
    std::optional<InfInut> infInut;
    std::shared_ptr<const NFeSigner> signer;

private:
    mutable std::shared_ptr<xmlNode> signature_;
};

// The tax authority's return of a voiding, `retInutNFe`.
class RetInutNFe : public XmlObjectBuilder {
public:
    // The return side's `infInut` (unrelated to the request's); read only.
    class InfInut : public XmlObjectBuilder {
    public:
        static InfInut parse(const xmlNode *element);
        xml::Node build(const xmlNode *parent = nullptr) const override;

        Texto Id, tpAmb, verAplic, cStat, xMotivo, cUF, ano, CNPJ, CPF, mod, serie, nNFIni, nNFFin, xJust, dhRecbto,
            nProt;
    };

    static RetInutNFe parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto versao;
    std::optional<InfInut> infInut;
};

// The voiding document joining a request and its return. Its root is
// `ProcInutNFe`, capital P, as the national schema names it.
class ProcInutNFe : public XmlObjectBuilder {
public:
    ProcInutNFe(Texto versao, InutNFe inutNFe, RetInutNFe retInutNFe)
        : versao(std::move(versao)), inutNFe(std::move(inutNFe)), retInutNFe(std::move(retInutNFe)) {}
    // Always versao "4.00".
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto versao;
    InutNFe inutNFe;
    RetInutNFe retInutNFe;
};

}  // namespace tessaly
