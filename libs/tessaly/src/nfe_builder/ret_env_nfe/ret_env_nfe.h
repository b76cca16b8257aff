#pragma once

#include "libs/tessaly/src/nfe_builder/xml_object_builder.h"

namespace tessaly {

// The authorisation protocol's body. Its Id attribute is not kept; children are
// always written in the order of the layout, whatever order they were read in.
class InfProt : public XmlObjectBuilder {
public:
    InfProt() = default;
    static InfProt parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto tpAmb, verAplic, chNFe, dhRecbto, nProt, digVal, cStat, xMotivo, cMsg, xMsg;
};

// `protNFe`: the note's authorisation protocol.
class ProtNFe : public XmlObjectBuilder {
public:
    ProtNFe(Texto versao, InfProt infProt) : versao(std::move(versao)), infProt(std::move(infProt)) {}
    // Throws AppException when the group has no infProt.
    static ProtNFe parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto versao;
    InfProt infProt;
};

// `infRec`: the receipt of a batch processed asynchronously.
class InfRec : public XmlObjectBuilder {
public:
    InfRec() = default;
    static InfRec parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto nRec, tMed;
};

struct RetEnviNFeInput {
    Texto versao, tpAmb, verAplic, cStat, xMotivo, cUF, dhRecbto;
    std::optional<ProtNFe> protNFe;
    std::optional<InfRec> infRec;
};

// The authorisation return. Also reads the batch-receipt query's return and
// holds the protocol query's result: every authorisation-side reply is stored
// written back as `retEnviNFe`.
class RetEnviNFe : public XmlObjectBuilder {
public:
    explicit RetEnviNFe(RetEnviNFeInput in);
    // Keeps only the first protNFe; a protNFe without infProt fails.
    static RetEnviNFe parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto versao, tpAmb, verAplic, cStat, xMotivo, cUF, dhRecbto;
    std::optional<ProtNFe> protNFe;
    std::optional<InfRec> infRec;
};

}  // namespace tessaly
