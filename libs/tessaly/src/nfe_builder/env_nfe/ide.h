#pragma once

#include "libs/tessaly/src/nfe_builder/xml_object_builder.h"

#include <QDateTime>

#include <memory>
#include <vector>

namespace tessaly {

// A referenced document; the only kind the system knows is a note by its key.
class NfRefItem : public XmlObjectBuilder {
public:
    // Throws AppException for a kind the layout does not have.
    static std::shared_ptr<const NfRefItem> parse(const xmlNode *element);
};

// A referenced document of another kind (refNF, refNFP, refCTe, refECF), as
// read from a supplier's note: kept as it came and written back unchanged.
class RefDocumentoLido : public NfRefItem {
public:
    explicit RefDocumentoLido(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

private:
    std::shared_ptr<const xmlNode> element_;
};

class RefNfe : public NfRefItem {
public:
    explicit RefNfe(const Texto &chave);
    static RefNfe parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto chave;

private:
    RefNfe() = default;
};

class NFref : public XmlObjectBuilder {
public:
    explicit NFref(std::shared_ptr<const NfRefItem> item) : item(std::move(item)) {}
    static NFref parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    std::shared_ptr<const NfRefItem> item;
};

struct IdeInput {
    Texto cUF;
    Texto cNF;
    Texto natOp;
    Texto mod;
    Texto serie;
    Texto nNF;
    QDateTime dhEmi;
    Texto cMunFG;
    Texto tpImp;
    Texto tpEmis;
    Texto tpAmb;
    Texto indPres;
    Texto indIntermed;
    Texto verProc;
    std::optional<QDateTime> dhCont;
    Texto xJust;
    std::optional<std::vector<NFref>> nfRef;
};

// Identification group `ide`.
class Ide : public XmlObjectBuilder {
public:
    explicit Ide(const IdeInput &in);
    static Ide parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    // A pending note issued again: the emission time becomes now's, cDV stays.
    void setDhEmi(const QDateTime &dhEmi);

    Texto cUF, cNF, natOp, mod, serie, nNF, dhEmi, dhSaiEnt, tpNF, idDest, cMunFG, tpImp, tpEmis, cDV, tpAmb,
        finNFe, indFinal, indPres, indIntermed, procEmi, verProc;
    std::optional<std::vector<NFref>> nfRef;
    Texto dhCont, xJust;

private:
    Ide() = default;
};

}  // namespace tessaly
