/*
 * Declares the tax rows of an item as groups of texts addressed by tag name. Each row class
 * supplies only its element name and its list of child tags, and passes itself to the TextGroupOf
 * template, which carries the shared behaviour. PIS and COFINS rows also share a base class, so
 * Pis and Cofins can hold any of their variants through one pointer. To read one, call the base's
 * static parse on the inner element and give the result to the wrapper's constructor. IPI has no
 * such base and keeps its variants as separate optionals.
 */
#pragma once

#include "libs/tessaly/src/nfe_builder/text_group.h"

#include <memory>

namespace tessaly {

// Gives a row class its element name and child tags as compile-time constants. Static constexpr
// members are implicitly inline, so this header can be included in many source files. The tags
// follow the sequence of the NF-e schema; keep that order when adding one. The macro is undefined
// at the end of the header.
#define TESSALY_ROW(Tag, ...)                    \
    static constexpr const char *kTag = Tag;     \
    static constexpr const char *kTags[] = {__VA_ARGS__};

// ---- PIS ----
class PisItem : public TextGroup {
public:
    // PISAliq, PISQtde, PISNT or PISOutr; throws AppException for another name.
    static std::shared_ptr<const PisItem> parse(const xmlNode *element);
};
class PisAliq : public TextGroupOf<PisAliq, PisItem> {
public:
    TESSALY_ROW("PISAliq", "CST", "vBC", "pPIS", "vPIS")
    PisAliq() = default;
    explicit PisAliq(const Texto &CST);
};
class PisQtde : public TextGroupOf<PisQtde, PisItem> {
public:
    TESSALY_ROW("PISQtde", "CST", "qBCProd", "vAliqProd", "vPIS")
    PisQtde() = default;
    explicit PisQtde(const Texto &CST);
};
class PisNt : public TextGroupOf<PisNt, PisItem> {
public:
    TESSALY_ROW("PISNT", "CST")
    PisNt() = default;
    explicit PisNt(const Texto &CST);
};
class PisOutr : public TextGroupOf<PisOutr, PisItem> {
public:
    // Holds the tags of both ways of calculating, by percentage (vBC, pPIS) and by quantity
    // (qBCProd, vAliqProd); a single row is expected to use one of them.
    TESSALY_ROW("PISOutr", "CST", "vBC", "pPIS", "qBCProd", "vAliqProd", "vPIS")
    PisOutr() = default;
    explicit PisOutr(const Texto &CST);
};
// Read from received notes only.
class PisSt : public TextGroupOf<PisSt> {
public:
    // Not derived from PisItem, so it cannot be stored in Pis::item and PisItem::parse does not
    // return it.
    TESSALY_ROW("PISST", "vBC", "pPIS", "qBCProd", "vAliqProd", "vPIS", "indSomaPISST")
};
class Pis : public XmlObjectBuilder {
public:
    explicit Pis(std::shared_ptr<const PisItem> item = nullptr) : item(std::move(item)) {}
    xml::Node build(const xmlNode *parent = nullptr) const override;
    // May be null, which build accepts. The row is const: to change it, create another and replace
    // the pointer.
    std::shared_ptr<const PisItem> item;
};

// ---- COFINS ----
class CofinsItem : public TextGroup {
public:
    // Accepts COFINSAliq, COFINSQtde, COFINSNT or COFINSOutr and throws AppException for another
    // name.
    static std::shared_ptr<const CofinsItem> parse(const xmlNode *element);
};
class CofinsAliq : public TextGroupOf<CofinsAliq, CofinsItem> {
public:
    TESSALY_ROW("COFINSAliq", "CST", "vBC", "pCOFINS", "vCOFINS")
    CofinsAliq() = default;
    explicit CofinsAliq(const Texto &CST);
};
class CofinsQtde : public TextGroupOf<CofinsQtde, CofinsItem> {
public:
    TESSALY_ROW("COFINSQtde", "CST", "qBCProd", "vAliqProd", "vCOFINS")
    CofinsQtde() = default;
    explicit CofinsQtde(const Texto &CST);
};
class CofinsNt : public TextGroupOf<CofinsNt, CofinsItem> {
public:
    TESSALY_ROW("COFINSNT", "CST")
    CofinsNt() = default;
    explicit CofinsNt(const Texto &CST);
};
class CofinsOutr : public TextGroupOf<CofinsOutr, CofinsItem> {
public:
    TESSALY_ROW("COFINSOutr", "CST", "vBC", "pCOFINS", "qBCProd", "vAliqProd", "vCOFINS")
    CofinsOutr() = default;
    explicit CofinsOutr(const Texto &CST);
};
class CofinsSt : public TextGroupOf<CofinsSt> {
public:
    // Like PisSt, it stands outside the item base class and cannot go into Cofins::item.
    TESSALY_ROW("COFINSST", "vBC", "pCOFINS", "qBCProd", "vAliqProd", "vCOFINS", "indSomaCOFINSST")
};
class Cofins : public XmlObjectBuilder {
public:
    explicit Cofins(std::shared_ptr<const CofinsItem> item = nullptr) : item(std::move(item)) {}
    xml::Node build(const xmlNode *parent = nullptr) const override;
    std::shared_ptr<const CofinsItem> item;
};

// ---- IPI (read from received notes only) ----
class IpiTrib : public TextGroupOf<IpiTrib> {
public:
    TESSALY_ROW("IPITrib", "CST", "vBC", "pIPI", "qUnid", "vUnid", "vIPI")
    // vIPI as a number; 0 when absent or unreadable.
    double valorIPI() const;
};
class IpiNt : public TextGroupOf<IpiNt> {
public:
    TESSALY_ROW("IPINT", "CST")
};
class Ipi : public XmlObjectBuilder {
public:
    static Ipi parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto CNPJProd, cSelo, qSelo, cEnq;
    // Alternatives in the document, though the type does not enforce it; build prefers this one.
    std::optional<IpiTrib> IPITrib;
    std::optional<IpiNt> IPINT;
};

#undef TESSALY_ROW

}  // namespace tessaly
