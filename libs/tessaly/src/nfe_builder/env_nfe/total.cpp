/*
 * Fills, reads and writes the totals of a note. The ICMSTot constructor sets the amounts that
 * callers supply and writes zero for the other tags it covers, while Total wraps the group in its
 * outer element.
 */
#include "libs/tessaly/src/nfe_builder/env_nfe/total.h"

#include "libs/tessaly/src/shared/fiscal_number.h"

namespace tessaly {

// The parameters are six doubles in alphabetical order, so swapped arguments compile unnoticed.
// ICMSTot(1, 5, 104, 0, 100, 0) sets vDesc from 1, vFrete from 5, vNF from 104 and vProd from 100.
// The sums are not checked here; the caller must make them agree.
ICMSTot::ICMSTot(double vDesc, double vFrete, double vNF, double vOutro, double vProd, double vTotTrib) {
    const QString zero = QStringLiteral("0.00");
    for (const char *tag : {"vBC", "vICMS", "vICMSDeson", "vFCPUFDest", "vICMSUFDest", "vICMSUFRemet", "vFCP", "vBCST",
                            "vST", "vFCPST", "vFCPSTRet", "vSeg", "vII", "vIPI", "vIPIDevol", "vPIS", "vCOFINS"})
        set(tag, zero);
    set("vProd", decimalText(vProd, 2));
    set("vFrete", decimalText(vFrete, 2));
    set("vDesc", decimalText(vDesc, 2));
    set("vOutro", decimalText(vOutro, 2));
    set("vNF", decimalText(vNF, 2));
    set("vTotTrib", decimalText(vTotTrib, 2));
}

// Children other than ICMSTot are not kept, so parsing and building again drops them.
Total Total::parse(const xmlNode *e) {
    Total r;
    if (const xmlNode *g = xml::firstChild(e, "ICMSTot")) r.icmsTot = ICMSTot::parse(g);
    return r;
}

xml::Node Total::build(const xmlNode *) const {
    xml::Node e = xml::element("total");
    if (icmsTot) xml::append(e.get(), icmsTot->build(e.get()));
    return e;
}

}  // namespace tessaly
