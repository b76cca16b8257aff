/*
 * Describes each ICMS variant as a row of constants: its element name, the tag that holds its tax
 * code and the list of its child tags. The template bases turn a row into behaviour, finding the
 * code through kCodeTag and, for variants with tax substitution, the ST amount. Callers work
 * through IcmsItem and need not know the concrete class. Icms keeps the variant behind a shared
 * pointer to const, so copies of an item share it.
 */
#pragma once

#include "libs/tessaly/src/nfe_builder/text_group.h"
#include "libs/tessaly/src/shared/fiscal_number.h"

#include <memory>

namespace tessaly {

// One ICMS variant of an item (normal regime or Simples Nacional).
class IcmsItem : public TextGroup {
public:
    // The ICMS ST amount of the variants that carry one; 0 otherwise.
    virtual double valorICMSST() const { return 0; }
    // CST for the normal regime, CSOSN for the Simples Nacional.
    virtual Texto CsosnCst() const = 0;

    // Reads any variant of the official layout from its element (ICMS00 ...
    // ICMSSN900, ICMSST). Throws AppException for any other name.
    static std::shared_ptr<const IcmsItem> parse(const xmlNode *element);
};

namespace detail {
// Takes the variant itself as parameter, so that the base can reach the constants of its row
// without a virtual call.
template <class Derived>
class IcmsVariant : public TextGroupOf<Derived, IcmsItem> {
public:
    // Gives the "CST" text for Icms00 and the "CSOSN" text for IcmsSn102. The `this->` is needed
    // because the base class depends on the template parameter.
    Texto CsosnCst() const override { return this->value(Derived::kCodeTag); }
};
// Meant for variants whose row lists "vICMSST". One put on the plain base instead would report 0,
// and its ST amount would be missing from any sum made through valorICMSST.
template <class Derived>
class IcmsVariantSt : public IcmsVariant<Derived> {
public:
    double valorICMSST() const override { return numberOrZero(this->value("vICMSST")); }
};
}  // namespace detail

// Each row repeats its code tag inside the tag list, since the code is also a child element. The
// macro has to be used in a public section, because the base templates and the parser table reach
// into the classes from outside.
#define TESSALY_ICMS_ROW(Tag, Code, ...)                      \
    static constexpr const char *kTag = Tag;                  \
    static constexpr const char *kCodeTag = Code;             \
    static constexpr const char *kTags[] = {__VA_ARGS__};

// Normal regime: only ever read from documents and written back; the rows are
// those of the official layout.
class Icms00 : public detail::IcmsVariant<Icms00> {
public:
    // FCP has a rate and an amount but no base of its own here, unlike ICMS10 and ICMS20, which
    // list "vBCFCP".
    TESSALY_ICMS_ROW("ICMS00", "CST", "orig", "CST", "modBC", "vBC", "pICMS", "vICMS", "pFCP", "vFCP")
};

// Single-phase fuel ICMS.
class Icms02 : public detail::IcmsVariant<Icms02> {
public:
    // Taxed by quantity at a fixed amount per unit, hence no "vBC" or "pICMS".
    TESSALY_ICMS_ROW("ICMS02", "CST", "orig", "CST", "qBCMono", "adRemICMS", "vICMSMono")
};

// Holds both the item's own tax and the ST; valorICMSST gives "vICMSST", not "vICMS".
class Icms10 : public detail::IcmsVariantSt<Icms10> {
public:
    TESSALY_ICMS_ROW("ICMS10", "CST", "orig", "CST", "modBC", "vBC", "pICMS", "vICMS", "vBCFCP", "pFCP", "vFCP", "modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST", "vBCFCPST", "pFCPST", "vFCPST", "vICMSSTDeson", "motDesICMSST")
};

// The retained part is in "vICMSMonoReten", which valorICMSST does not count.
class Icms15 : public detail::IcmsVariant<Icms15> {
public:
    TESSALY_ICMS_ROW("ICMS15", "CST", "orig", "CST", "qBCMono", "adRemICMS", "vICMSMono", "qBCMonoReten", "adRemICMSReten", "vICMSMonoReten", "pRedAdRem", "motRedAdRem")
};

// Own tax on a reduced base; "pRedBC" stands before "vBC".
class Icms20 : public detail::IcmsVariant<Icms20> {
public:
    TESSALY_ICMS_ROW("ICMS20", "CST", "orig", "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS", "vBCFCP", "pFCP", "vFCP", "vICMSDeson", "motDesICMS", "indDeduzDeson")
};

// ST only: there is no "vICMS", and own tax that is relieved goes in "vICMSDeson".
class Icms30 : public detail::IcmsVariantSt<Icms30> {
public:
    TESSALY_ICMS_ROW("ICMS30", "CST", "orig", "CST", "modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST", "vBCFCPST", "pFCPST", "vFCPST", "vICMSDeson", "motDesICMS", "indDeduzDeson")
};

// In the layout this element serves CST 40, 41 and 50, so the code must be read from CsosnCst and
// not inferred from the tag.
class Icms40 : public detail::IcmsVariant<Icms40> {
public:
    TESSALY_ICMS_ROW("ICMS40", "CST", "orig", "CST", "vICMSDeson", "motDesICMS", "indDeduzDeson")
};

// Deferral: "vICMSOp" is the full tax, "vICMSDif" the deferred part and "vICMS" the rest. A tax of
// 100.00 with 40% deferred has 40.00 and 60.00; the class carries the figures without checking
// them.
class Icms51 : public detail::IcmsVariant<Icms51> {
public:
    TESSALY_ICMS_ROW("ICMS51", "CST", "orig", "CST", "modBC", "pRedBC", "cBenefRBC", "vBC", "pICMS", "vICMSOp", "pDif", "vICMSDif", "vICMS", "vBCFCP", "pFCP", "vFCP", "pFCPDif", "vFCPDif", "vFCPEfet")
};

// The same three-part deferral as ICMS51, applied to the single-phase tax.
class Icms53 : public detail::IcmsVariant<Icms53> {
public:
    TESSALY_ICMS_ROW("ICMS53", "CST", "orig", "CST", "qBCMono", "adRemICMS", "vICMSMonoOp", "pDif", "vICMSMonoDif", "vICMSMono", "qBCMonoDif", "adRemICMSDif")
};

// The ST here was retained earlier and is held in "vICMSSTRet", so valorICMSST is 0.
class Icms60 : public detail::IcmsVariant<Icms60> {
public:
    TESSALY_ICMS_ROW("ICMS60", "CST", "orig", "CST", "vBCSTRet", "pST", "vICMSSubstituto", "vICMSSTRet", "vBCFCPSTRet", "pFCPSTRet", "vFCPSTRet", "pRedBCEfet", "vBCEfet", "pICMSEfet", "vICMSEfet")
};

// Single-phase tax already retained, carried for information.
class Icms61 : public detail::IcmsVariant<Icms61> {
public:
    TESSALY_ICMS_ROW("ICMS61", "CST", "orig", "CST", "qBCMonoRet", "adRemICMSRet", "vICMSMonoRet")
};

// Reduced base together with ST.
class Icms70 : public detail::IcmsVariantSt<Icms70> {
public:
    TESSALY_ICMS_ROW("ICMS70", "CST", "orig", "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS", "vBCFCP", "pFCP", "vFCP", "modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST", "vBCFCPST", "pFCPST", "vFCPST", "vICMSDeson", "motDesICMS", "indDeduzDeson", "vICMSSTDeson", "motDesICMSST")
};

// "pRedBC" follows "vBC" here, the reverse of ICMS20 and ICMS70. The difference belongs to the
// layout and should not be evened out.
class Icms90 : public detail::IcmsVariantSt<Icms90> {
public:
    TESSALY_ICMS_ROW("ICMS90", "CST", "orig", "CST", "modBC", "vBC", "pRedBC", "pICMS", "vICMS", "vBCFCP", "pFCP", "vFCP", "modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST", "vBCFCPST", "pFCPST", "vFCPST", "vICMSDeson", "motDesICMS", "indDeduzDeson", "vICMSSTDeson", "motDesICMSST")
};

// Own ICMS shared between states; its vICMSST is an ST amount like the others'.
class IcmsPart : public detail::IcmsVariantSt<IcmsPart> {
public:
    TESSALY_ICMS_ROW("ICMSPart", "CST", "orig", "CST", "modBC", "vBC", "pRedBC", "pICMS", "vICMS", "modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST", "vBCFCPST", "pFCPST", "vFCPST", "pBCOp", "UFST")
};

// Despite its name it has no "vICMSST": its amounts are "vICMSSTRet" and "vICMSSTDest", so it uses
// the plain base and valorICMSST is 0.
class IcmsSt : public detail::IcmsVariant<IcmsSt> {
public:
    TESSALY_ICMS_ROW("ICMSST", "CST", "orig", "CST", "vBCSTRet", "pST", "vICMSSubstituto", "vICMSSTRet", "vBCFCPSTRet", "pFCPSTRet", "vFCPSTRet", "vBCSTDest", "vICMSSTDest", "pRedBCEfet", "vBCEfet", "pICMSEfet", "vICMSEfet")
};

// Simples Nacional.
class IcmsSn101 : public detail::IcmsVariant<IcmsSn101> {
public:
    // Carries the credit passed on to the buyer, not a tax due on the item.
    TESSALY_ICMS_ROW("ICMSSN101", "CSOSN", "orig", "CSOSN", "pCredSN", "vCredICMSSN")
};

// The layout uses this element for several codes, such as 102, 103, 300 and 400, so the code is an
// argument and not a constant.
class IcmsSn102 : public detail::IcmsVariant<IcmsSn102> {
public:
    TESSALY_ICMS_ROW("ICMSSN102", "CSOSN", "orig", "CSOSN")
    IcmsSn102() = default;
    // Declaring this constructor removes the implicit default one, which is why that is restated
    // above.
    IcmsSn102(const Texto &orig, const Texto &CSOSN);
};

// ST plus the Simples Nacional credit.
class IcmsSn201 : public detail::IcmsVariantSt<IcmsSn201> {
public:
    TESSALY_ICMS_ROW("ICMSSN201", "CSOSN", "orig", "CSOSN", "modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST", "vBCFCPST", "pFCPST", "vFCPST", "pCredSN", "vCredICMSSN")
};

// The row of ICMSSN201 without the two credit tags.
class IcmsSn202 : public detail::IcmsVariantSt<IcmsSn202> {
public:
    TESSALY_ICMS_ROW("ICMSSN202", "CSOSN", "orig", "CSOSN", "modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST", "vBCFCPST", "pFCPST", "vFCPST")
};

// CSOSN 203 under a tag of its own (the layout carries it in ICMSSN202).
class IcmsSn203 : public detail::IcmsVariantSt<IcmsSn203> {
public:
    // The tag list matches that of ICMSSN202, so a change to one normally belongs in both.
    TESSALY_ICMS_ROW("ICMSSN203", "CSOSN", "orig", "CSOSN", "modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST", "vBCFCPST", "pFCPST", "vFCPST")
};

// Simples Nacional counterpart of ICMS60, with the same tags apart from the code.
class IcmsSn500 : public detail::IcmsVariant<IcmsSn500> {
public:
    TESSALY_ICMS_ROW("ICMSSN500", "CSOSN", "orig", "CSOSN", "vBCSTRet", "pST", "vICMSSubstituto", "vICMSSTRet", "vBCFCPSTRet", "pFCPSTRet", "vFCPSTRet", "pRedBCEfet", "vBCEfet", "pICMSEfet", "vICMSEfet")
    IcmsSn500() = default;
    // The four numbers share one type, so the compiler does not notice swapped arguments: the
    // order is reduction, base, rate, amount.
    IcmsSn500(const Texto &orig, const Texto &CSOSN, std::optional<double> pRedBCEfet, std::optional<double> vBCEfet,
              std::optional<double> pICMSEfet, std::optional<double> vICMSEfet);
};

class IcmsSn900 : public detail::IcmsVariantSt<IcmsSn900> {
public:
    TESSALY_ICMS_ROW("ICMSSN900", "CSOSN", "orig", "CSOSN", "modBC", "vBC", "pRedBC", "pICMS", "vICMS", "modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST", "vBCFCPST", "pFCPST", "vFCPST", "pCredSN", "vCredICMSSN")
    IcmsSn900() = default;
    // Stored as given, not normalised.
    IcmsSn900(const Texto &orig, const Texto &CSOSN);
};

#undef TESSALY_ICMS_ROW

// The item's `ICMS` group: holds one variant.
class Icms : public XmlObjectBuilder {
public:
    // The default is an empty group, and explicit keeps a bare variant pointer from turning into
    // an Icms unnoticed.
    explicit Icms(std::shared_ptr<const IcmsItem> icmsItem = nullptr) : icmsItem(std::move(icmsItem)) {}
    xml::Node build(const xmlNode *parent = nullptr) const override;

    // May be null, so test it before calling valorICMSST or CsosnCst through it.
    std::shared_ptr<const IcmsItem> icmsItem;
};

}  // namespace tessaly
