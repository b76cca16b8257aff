/*
 * Picks the class for an ICMS element by its name and builds the few variants that are filled from
 * code. A table ties each tag to a function that parses the element and returns it as a shared,
 * constant IcmsItem. Icms then wraps the chosen variant for writing.
 */
#include "libs/tessaly/src/nfe_builder/env_nfe/icms.h"

#include "app/shared/exceptions/app_exception.h"
#include "libs/tessaly/src/shared/fiscal_number.h"

namespace tessaly {

namespace {

using Parser = std::shared_ptr<const IcmsItem> (*)(const xmlNode *);

// Each instantiation has the same signature, which lets parsers of different classes share one
// table. T::parse returns the concrete variant, and the pointer converts to the base on return.
template <class T>
std::shared_ptr<const IcmsItem> make(const xmlNode *e) {
    return std::make_shared<T>(T::parse(e));
}

// Pairs an element name with its parser. A variant class without an entry compiles, but its
// element is refused on reading.
struct Entry {
    const char *tag;
    Parser parse;
};

// Every ICMS group of the official layout, plus ICMSSN203 that older notes of
// this system carry.
const Entry kVariants[] = {
    {"ICMS00", make<Icms00>},       {"ICMS02", make<Icms02>},       {"ICMS10", make<Icms10>},
    {"ICMS15", make<Icms15>},       {"ICMS20", make<Icms20>},       {"ICMS30", make<Icms30>},
    {"ICMS40", make<Icms40>},       {"ICMS51", make<Icms51>},       {"ICMS53", make<Icms53>},
    {"ICMS60", make<Icms60>},       {"ICMS61", make<Icms61>},       {"ICMS70", make<Icms70>},
    {"ICMS90", make<Icms90>},       {"ICMSPart", make<IcmsPart>},   {"ICMSSN101", make<IcmsSn101>},
    {"ICMSSN102", make<IcmsSn102>}, {"ICMSSN201", make<IcmsSn201>}, {"ICMSSN202", make<IcmsSn202>},
    {"ICMSSN203", make<IcmsSn203>}, {"ICMSSN500", make<IcmsSn500>}, {"ICMSSN900", make<IcmsSn900>},
    {"ICMSST", make<IcmsSt>},
};

}  // namespace

// Searches the table from the top. The tags are distinct, so the order of the entries does not
// affect the result. A null element skips the search and ends in the same exception, with an empty
// name in the message.
std::shared_ptr<const IcmsItem> IcmsItem::parse(const xmlNode *element) {
    if (element)
        for (const Entry &entry : kVariants)
            if (xml::hasName(element, entry.tag)) return entry.parse(element);
    throw AppException(
        QStringLiteral("Tipo de ICMS não identificado. Tipo: %1.").arg(element ? xml::qualifiedName(element) : QString()));
}

// Origin is one digit and the code three, for example "0" and "102".
IcmsSn102::IcmsSn102(const Texto &orig, const Texto &CSOSN) {
    set("orig", toNFeIfPresent(orig, Tipo::N, true, 1, 1, QStringLiteral("Origem da mercadoria")));
    set("CSOSN", toNFeIfPresent(CSOSN, Tipo::N, true, 3, 3, QStringLiteral("CSOSN")));
}

// Fills the origin, the code and the four values of the effective tax; the retained ST tags of
// this variant are not set here. Numbers get two decimals, so a rate of 18 is held as "18.00".
IcmsSn500::IcmsSn500(const Texto &orig, const Texto &CSOSN, std::optional<double> pRedBCEfet,
                     std::optional<double> vBCEfet, std::optional<double> pICMSEfet, std::optional<double> vICMSEfet) {
    set("orig", toNFeIfPresent(orig, Tipo::N, true, 1, 1, QStringLiteral("Origem da mercadoria")));
    set("CSOSN", toNFeIfPresent(CSOSN, Tipo::N, true, 3, 3, QStringLiteral("CSOSN")));
    set("pRedBCEfet", decimalText(pRedBCEfet, 2));
    set("vBCEfet", decimalText(vBCEfet, 2));
    set("pICMSEfet", decimalText(pICMSEfet, 2));
    set("vICMSEfet", decimalText(vICMSEfet, 2));
}

IcmsSn900::IcmsSn900(const Texto &orig, const Texto &CSOSN) {
    set("orig", orig);
    set("CSOSN", CSOSN);
}

// Without a variant the element is written empty, and Imposto::parse refuses an empty `ICMS`. An
// item that is to be read back therefore needs one.
xml::Node Icms::build(const xmlNode *) const {
    xml::Node e = xml::element("ICMS");
    if (icmsItem) xml::append(e.get(), icmsItem->build(e.get()));
    return e;
}

}  // namespace tessaly
