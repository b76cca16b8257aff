/*
 * Declares the totals of a note: ICMSTot keeps its amounts as texts by tag name, and Total is the
 * outer element that may or may not contain it.
 */
#pragma once

#include "libs/tessaly/src/nfe_builder/text_group.h"

namespace tessaly {

// The 23 totals of the note, `ICMSTot`.
class ICMSTot : public TextGroupOf<ICMSTot> {
public:
    static constexpr const char *kTag = "ICMSTot";
    // Lists 29 tags, of which the six-argument constructor sets 23; the six with Mono in their
    // name stay unset there and get a value only by parsing or an explicit set.
    static constexpr const char *kTags[] = {
        "vBC",   "vICMS", "vICMSDeson", "vFCPUFDest", "vICMSUFDest", "vICMSUFRemet", "vFCP",         "vBCST",
        "vST",   "vFCPST", "vFCPSTRet", "qBCMono",    "vICMSMono",   "qBCMonoReten", "vICMSMonoReten", "qBCMonoRet",
        "vICMSMonoRet", "vProd", "vFrete", "vSeg", "vDesc", "vII", "vIPI", "vIPIDevol", "vPIS", "vCOFINS", "vOutro",
        "vNF",   "vTotTrib"};
    ICMSTot() = default;
    // Everything else is zero in the notes this system issues.
    ICMSTot(double vDesc, double vFrete, double vNF, double vOutro, double vProd, double vTotTrib);
};

class Total : public XmlObjectBuilder {
public:
    explicit Total(std::optional<ICMSTot> icmsTot = std::nullopt) : icmsTot(std::move(icmsTot)) {}
    static Total parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    // Empty when the parsed element had no ICMSTot; build then gives an empty total element.
    std::optional<tessaly::ICMSTot> icmsTot;
};

}  // namespace tessaly
