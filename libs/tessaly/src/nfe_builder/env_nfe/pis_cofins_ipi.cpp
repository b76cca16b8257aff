/*
 * Turns the PIS, COFINS and IPI elements of an item into objects and back. PisItem::parse and
 * CofinsItem::parse pick the row class from the element's name, and the outer Pis and Cofins wrap
 * whatever row they hold. The constructors that take a CST create rows whose amounts are zero, so
 * the CST is the only input that varies. IPI works differently: Ipi reads its own children and
 * holds its two possible rows by value.
 */
#include "libs/tessaly/src/nfe_builder/env_nfe/pis_cofins_ipi.h"

#include "app/shared/exceptions/app_exception.h"
#include "libs/tessaly/src/shared/fiscal_number.h"

namespace tessaly {
namespace {

// Field names handed to the CST check, so that PIS and COFINS rows can share the same limits and
// still be told apart.
const QString kCstPis = QStringLiteral("CST do PIS");
const QString kCstCofins = QStringLiteral("CST da COFINS");
const QString kZero2 = QStringLiteral("0.00");
// Four places, used for the quantity qBCProd; the rates and amounts use the two-place zero.
const QString kZero4 = QStringLiteral("0.0000");

}  // namespace

// The result is shared and const, so copies of a Pis can point to one row without one copy
// changing another's. The names are tested one by one, and a new row type needs a branch here as
// well as its class.
std::shared_ptr<const PisItem> PisItem::parse(const xmlNode *e) {
    if (xml::hasName(e, "PISAliq")) return std::make_shared<PisAliq>(PisAliq::parse(e));
    if (xml::hasName(e, "PISQtde")) return std::make_shared<PisQtde>(PisQtde::parse(e));
    if (xml::hasName(e, "PISNT")) return std::make_shared<PisNt>(PisNt::parse(e));
    if (xml::hasName(e, "PISOutr")) return std::make_shared<PisOutr>(PisOutr::parse(e));
    // The null test lets the message be made with an empty type when there is no element to name.
    throw AppException(QStringLiteral("Tipo de PIS não identificado. Tipo: %1.").arg(e ? xml::qualifiedName(e) : QString()));
}

// Zero row calculated by percentage: base, rate and amount. Each tag set here must also appear in
// the class's own tag list.
PisAliq::PisAliq(const Texto &CST) {
    set("CST", toNFeIfPresent(CST, Tipo::N, true, 2, 2, kCstPis));
    set("vBC", kZero2);
    set("pPIS", kZero2);
    set("vPIS", kZero2);
}
// Zero row calculated by quantity: units and rate per unit take the place of the base and
// percentage.
PisQtde::PisQtde(const Texto &CST) {
    set("CST", toNFeIfPresent(CST, Tipo::N, true, 2, 2, kCstPis));
    set("qBCProd", kZero4);
    set("vAliqProd", kZero2);
    set("vPIS", kZero2);
}
PisNt::PisNt(const Texto &CST) { set("CST", toNFeIfPresent(CST, Tipo::N, true, 2, 2, kCstPis)); }
// This row's tag list admits both the percentage and the quantity form. The constructor fills the
// quantity form and leaves vBC and pPIS unset, so the two forms are not mixed.
PisOutr::PisOutr(const Texto &CST) {
    set("CST", toNFeIfPresent(CST, Tipo::N, true, 2, 2, kCstPis));
    set("qBCProd", kZero4);
    set("vAliqProd", kZero2);
    set("vPIS", kZero2);
}

// Without a row the result is an empty PIS element, not a null node. The row's own build supplies
// the inner element, such as PISAliq.
xml::Node Pis::build(const xmlNode *) const {
    xml::Node e = xml::element("PIS");
    if (item) xml::append(e.get(), item->build(e.get()));
    return e;
}

// Same dispatch as PisItem::parse, on the COFINS names.
std::shared_ptr<const CofinsItem> CofinsItem::parse(const xmlNode *e) {
    if (xml::hasName(e, "COFINSAliq")) return std::make_shared<CofinsAliq>(CofinsAliq::parse(e));
    if (xml::hasName(e, "COFINSQtde")) return std::make_shared<CofinsQtde>(CofinsQtde::parse(e));
    if (xml::hasName(e, "COFINSNT")) return std::make_shared<CofinsNt>(CofinsNt::parse(e));
    if (xml::hasName(e, "COFINSOutr")) return std::make_shared<CofinsOutr>(CofinsOutr::parse(e));
    throw AppException(
        QStringLiteral("Tipo de COFINS não identificado. Tipo: %1.").arg(e ? xml::qualifiedName(e) : QString()));
}

CofinsAliq::CofinsAliq(const Texto &CST) {
    set("CST", toNFeIfPresent(CST, Tipo::N, true, 2, 2, kCstCofins));
    set("vBC", kZero2);
    set("pCOFINS", kZero2);
    set("vCOFINS", kZero2);
}
CofinsQtde::CofinsQtde(const Texto &CST) {
    set("CST", toNFeIfPresent(CST, Tipo::N, true, 2, 2, kCstCofins));
    set("qBCProd", kZero4);
    set("vAliqProd", kZero2);
    set("vCOFINS", kZero2);
}
CofinsNt::CofinsNt(const Texto &CST) { set("CST", toNFeIfPresent(CST, Tipo::N, true, 2, 2, kCstCofins)); }
// As in PisOutr, the quantity form is filled while vBC and pCOFINS stay unset.
CofinsOutr::CofinsOutr(const Texto &CST) {
    set("CST", toNFeIfPresent(CST, Tipo::N, true, 2, 2, kCstCofins));
    set("qBCProd", kZero4);
    set("vAliqProd", kZero2);
    set("vCOFINS", kZero2);
}

xml::Node Cofins::build(const xmlNode *) const {
    xml::Node e = xml::element("COFINS");
    if (item) xml::append(e.get(), item->build(e.get()));
    return e;
}

// An absent vIPI is passed on as empty text, so it takes the same route as text that is not a
// number.
double IpiTrib::valorIPI() const { return numberOrZero(value("vIPI").value_or(QString())); }

// The texts are stored as read, without the toNFe checks. Either row may be missing, and if the
// element holds both, both are kept.
Ipi Ipi::parse(const xmlNode *e) {
    Ipi r;
    r.CNPJProd = xml::childText(e, "CNPJProd");
    r.cSelo = xml::childText(e, "cSelo");
    r.qSelo = xml::childText(e, "qSelo");
    r.cEnq = xml::childText(e, "cEnq");
    if (const xmlNode *t = xml::firstChild(e, "IPITrib")) r.IPITrib = IpiTrib::parse(t);
    if (const xmlNode *t = xml::firstChild(e, "IPINT")) r.IPINT = IpiNt::parse(t);
    return r;
}

xml::Node Ipi::build(const xmlNode *) const {
    xml::Node e = xml::element("IPI");
    xmlNode *p = e.get();
    xml::appendText(p, "CNPJProd", CNPJProd);
    xml::appendText(p, "cSelo", cSelo);
    xml::appendText(p, "qSelo", qSelo);
    xml::appendText(p, "cEnq", cEnq);
    // Only one row is written and IPITrib wins: an Ipi holding both loses IPINT on output, and one
    // holding neither ends after cEnq.
    if (IPITrib) xml::append(p, IPITrib->build(p));
    else if (IPINT) xml::append(p, IPINT->build(p));
    return e;
}

}  // namespace tessaly
