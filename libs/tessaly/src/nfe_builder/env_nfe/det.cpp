/*
 * Makes, reads and writes the item lines of the note. Two routes fill the same objects: the Prod
 * and Det constructors normalise input into the texts to be written, while the parse functions
 * copy the texts of an existing document without those checks. The build functions then write what
 * is held, whichever route it came by. Det hands over to Prod and Imposto, and Imposto to one
 * object per tax, so a failure while parsing any of them stops the whole item.
 */
#include "libs/tessaly/src/nfe_builder/env_nfe/det.h"

#include "app/shared/exceptions/app_exception.h"
#include "libs/tessaly/src/shared/fiscal_number.h"
#include "libs/tessaly/src/shared/gtin.h"

namespace tessaly {
namespace {

// Stands in for a barcode in both cEAN and cEANTrib, so a constructed product has a text in each
// of them.
const QString kSemGtin = QStringLiteral("SEM GTIN");

// A barcode goes into cEAN only when it is a real GTIN; shop-internal and
// scale-label codes, or anything without a valid check digit, give "SEM GTIN".
Texto gtin(const Texto &value, const QString &label) {
    // Blank input returns before the conversion, so the dereference below works on the result of a
    // value that had content.
    if (blank(value)) return kSemGtin;
    // The lower bound of 0 leaves a short code to the check-digit test instead of making it a
    // length error; 14 is the length of the longest GTIN.
    const Texto digits = toNFe(value, Tipo::N, true, 0, 14, label);
    return isGtinValido(*digits) ? digits : kSemGtin;
}

// The layout refuses a zero freight, discount or other charge on an item:
// a zero amount is left out.
Texto amountIfNotZero(const std::optional<double> &value) {
    // The test is made on the two-decimal text, not on the double, so an amount too small to show
    // is dropped as well: 0.004 reads "0.00" and is left out, while 0.01 reads "0.01" and is kept.
    if (!value || decimalText(*value, 2) == u"0.00") return std::nullopt;
    return decimalText(*value, 2);
}

}  // namespace

// Converts the input field by field. The fields are independent of each other, but the first one
// refused ends the construction, so the order decides which error the caller sees. vSeg has no
// counterpart in the input and stays unset here; parse can fill it.
Prod::Prod(const ProdInput &in) {
    cProd = toNFe(in.cProd, Tipo::C, true, 1, 60, QStringLiteral("Código do produto"));
    cEAN = gtin(in.cEAN, QStringLiteral("CEAN"));
    xProd = toNFeIfPresent(in.xProd, Tipo::C, true, 1, 120, QStringLiteral("Descrição do prduto"));
    // The layout requires the NCM: a product without it is refused here, not written empty.
    NCM = toNFe(in.NCM, Tipo::N, true, 2, 8, QStringLiteral("NCM"));
    CEST = toNFeIfPresent(in.CEST, Tipo::N, false, 7, 7, QStringLiteral("CEST"));
    cBenef = toNFeIfPresent(in.cBenef, Tipo::C, false, 8, 10, QStringLiteral("Código do benefício fiscal na UF aplicado ao item"));
    EXTIPI = toNFeIfPresent(in.EXTIPI, Tipo::N, false, 2, 3, QStringLiteral("EX TIPI"));
    CFOP = toNFe(in.CFOP, Tipo::N, true, 4, 4, QStringLiteral("CFOP"));
    uCom = toNFeIfPresent(in.uCom, Tipo::C, true, 1, 6, QStringLiteral("UN"));
    // Quantities carry four decimals, and unit prices and totals two: 1.5 becomes "1.5000" and a
    // price of 2.5 becomes "2.50". The total is taken from the input, not worked out from quantity
    // and price.
    qCom = decimalText(in.qCom, 4);
    vUnCom = decimalText(in.vUnCom, 2);
    vProd = decimalText(in.vProd, 2);
    cEANTrib = gtin(in.cEANTrib, QStringLiteral("CEAN Trib"));
    uTrib = toNFeIfPresent(in.uTrib, Tipo::C, true, 1, 6, QStringLiteral("Unidade tributável"));
    qTrib = decimalText(in.qTrib, 4);
    vUnTrib = decimalText(in.vUnTrib, 2);
    vFrete = amountIfNotZero(in.vFrete);
    vDesc = amountIfNotZero(in.vDesc);
    vOutro = amountIfNotZero(in.vOutro);
    // A constructed product has "1" here whatever the input; a product that was read keeps the
    // value of its document.
    indTot = toNFe(QStringLiteral("1"), Tipo::N, true, 1, 1, QStringLiteral("indTot"));
}

// Starts from the private default constructor, so none of the checks, the "SEM GTIN" replacement
// or the dropping of zero amounts takes place: a freight read as "0.00" stays "0.00".
Prod Prod::parse(const xmlNode *e) {
    Prod r;
    r.cProd = xml::childText(e, "cProd");
    r.cEAN = xml::childText(e, "cEAN");
    r.xProd = xml::childText(e, "xProd");
    r.NCM = xml::childText(e, "NCM");
    r.CEST = xml::childText(e, "CEST");
    r.cBenef = xml::childText(e, "cBenef");
    r.EXTIPI = xml::childText(e, "EXTIPI");
    r.CFOP = xml::childText(e, "CFOP");
    r.uCom = xml::childText(e, "uCom");
    r.qCom = xml::childText(e, "qCom");
    r.vUnCom = xml::childText(e, "vUnCom");
    r.vProd = xml::childText(e, "vProd");
    r.cEANTrib = xml::childText(e, "cEANTrib");
    r.uTrib = xml::childText(e, "uTrib");
    r.qTrib = xml::childText(e, "qTrib");
    r.vUnTrib = xml::childText(e, "vUnTrib");
    r.vFrete = xml::childText(e, "vFrete");
    r.vSeg = xml::childText(e, "vSeg");
    r.vDesc = xml::childText(e, "vDesc");
    r.vOutro = xml::childText(e, "vOutro");
    r.indTot = xml::childText(e, "indTot");
    return r;
}

// The order of these calls is the order of the elements in the XML. The layout defines `prod` as a
// sequence, so a new field has to go in at its place there and not at the end.
xml::Node Prod::build(const xmlNode *) const {
    xml::Node e = xml::element("prod");
    xmlNode *p = e.get();
    xml::appendText(p, "cProd", cProd);
    xml::appendText(p, "cEAN", cEAN);
    xml::appendText(p, "xProd", xProd);
    xml::appendText(p, "NCM", NCM);
    xml::appendText(p, "CEST", CEST);
    xml::appendText(p, "cBenef", cBenef);
    xml::appendText(p, "EXTIPI", EXTIPI);
    xml::appendText(p, "CFOP", CFOP);
    xml::appendText(p, "uCom", uCom);
    xml::appendText(p, "qCom", qCom);
    xml::appendText(p, "vUnCom", vUnCom);
    xml::appendText(p, "vProd", vProd);
    xml::appendText(p, "cEANTrib", cEANTrib);
    xml::appendText(p, "uTrib", uTrib);
    xml::appendText(p, "qTrib", qTrib);
    xml::appendText(p, "vUnTrib", vUnTrib);
    xml::appendText(p, "vFrete", vFrete);
    xml::appendText(p, "vSeg", vSeg);
    xml::appendText(p, "vDesc", vDesc);
    xml::appendText(p, "vOutro", vOutro);
    xml::appendText(p, "indTot", indTot);
    return e;
}

// ICMS, PIS and COFINS are wrappers around one variant element, so they go through the helper
// below. IPI, PISST and COFINSST hand their own element to their parser. A group missing from the
// document leaves its optional empty.
Imposto Imposto::parse(const xmlNode *e) {
    Imposto r;
    if (const Texto t = xml::childText(e, "vTotTrib")) {
        bool ok = false;
        const double v = t->trimmed().toDouble(&ok);
        if (!ok) throw AppException(QStringLiteral("Valor numérico inválido em vTotTrib: \"%1\".").arg(*t));
        r.vTotTrib = v;
        r.vTotTribLido = t;
    }
    // The variant is the first element inside the wrapper; indentation before it is skipped.
    auto variant = [](const xmlNode *wrapper, const char *name) {
        const xmlNode *v = xml::firstElementChild(wrapper);
        // Covers a wrapper without a child element, such as an empty `PIS`, and names the group in
        // the message. The variant parsers are therefore never handed a null from here.
        if (!v) throw AppException(QStringLiteral("Grupo %1 sem conteúdo.").arg(QString::fromUtf8(name)));
        return v;
    };
    if (const xmlNode *g = xml::firstChild(e, "ICMS")) r.ICMS = Icms(IcmsItem::parse(variant(g, "ICMS")));
    if (const xmlNode *g = xml::firstChild(e, "IPI")) r.IPI = Ipi::parse(g);
    if (const xmlNode *g = xml::firstChild(e, "PIS")) r.PIS = Pis(PisItem::parse(variant(g, "PIS")));
    if (const xmlNode *g = xml::firstChild(e, "PISST")) r.PISST = PisSt::parse(g);
    if (const xmlNode *g = xml::firstChild(e, "COFINS")) r.COFINS = Cofins(CofinsItem::parse(variant(g, "COFINS")));
    if (const xmlNode *g = xml::firstChild(e, "COFINSST")) r.COFINSST = CofinsSt::parse(g);
    return r;
}

// Writes the tax groups in the fixed order of the layout; those not held add nothing.
xml::Node Imposto::build(const xmlNode *) const {
    xml::Node e = xml::element("imposto");
    xmlNode *p = e.get();
    // The text that was read wins over the number: a read "12" goes out as "12", while a vTotTrib
    // of 12 set by code goes out as "12.00". Code that changes vTotTrib on a parsed object must
    // also reset vTotTribLido, or the old text is written.
    xml::appendText(p, "vTotTrib", vTotTribLido ? vTotTribLido : decimalText(vTotTrib, 2));
    if (ICMS) xml::append(p, ICMS->build(p));
    if (IPI) xml::append(p, IPI->build(p));
    if (PIS) xml::append(p, PIS->build(p));
    if (PISST) xml::append(p, PISST->build(p));
    if (COFINS) xml::append(p, COFINS->build(p));
    if (COFINSST) xml::append(p, COFINSST->build(p));
    return e;
}

// The item number is a text of one to three digits, "1" to "999", and is converted first because
// nItem is declared first. The two groups are moved in as they are, without a check that they are
// present.
Det::Det(std::optional<Prod> prod_, std::optional<Imposto> imposto_, const Texto &nItem_, const Texto &infAdProd_)
    : nItem(toNFe(nItem_, Tipo::N, true, 1, 3, QStringLiteral("Número do item"))),
      prod(std::move(prod_)),
      imposto(std::move(imposto_)),
      infAdProd(toNFeIfPresent(infAdProd_, Tipo::C, false, 1, 500, QStringLiteral("Informações adicionais do produto"))) {}

// The item number is an attribute of `det`, not a child element. Missing groups stay empty, so
// callers must test prod and imposto before using them.
Det Det::parse(const xmlNode *e) {
    Det r;
    r.nItem = xml::attribute(e, "nItem");
    if (const xmlNode *g = xml::firstChild(e, "prod")) r.prod = Prod::parse(g);
    if (const xmlNode *g = xml::firstChild(e, "imposto")) r.imposto = Imposto::parse(g);
    r.infAdProd = xml::childText(e, "infAdProd");
    return r;
}

// infAdProd comes after both groups, as the layout orders the children of `det`.
xml::Node Det::build(const xmlNode *) const {
    xml::Node e = xml::element("det");
    xmlNode *p = e.get();
    xml::setAttribute(p, "nItem", nItem);
    if (prod) xml::append(p, prod->build(p));
    if (imposto) xml::append(p, imposto->build(p));
    xml::appendText(p, "infAdProd", infAdProd);
    return e;
}

}  // namespace tessaly
