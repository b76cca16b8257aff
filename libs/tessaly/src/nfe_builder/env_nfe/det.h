/*
 * Declares an item line of the note as nested groups that can be filled from code or read from
 * XML, and then written by build. Det holds its product and tax groups by value, and Imposto holds
 * its tax parts the same way, so copying an item copies the groups too. Product values are kept as
 * finished text: rounding happens on construction, not on writing.
 */
#pragma once

#include "libs/tessaly/src/nfe_builder/env_nfe/icms.h"
#include "libs/tessaly/src/nfe_builder/env_nfe/pis_cofins_ipi.h"

namespace tessaly {

// A plain number left alone goes out as zero, qCom as "0.0000", while an unset or zero vFrete,
// vDesc or vOutro is left out.
struct ProdInput {
    Texto cProd;
    Texto cEAN;  // optional
    Texto xProd;
    Texto NCM;
    Texto CEST;    // optional
    Texto cBenef;  // optional
    Texto EXTIPI;  // optional
    Texto CFOP;
    Texto uCom;
    double qCom = 0;
    double vUnCom = 0;
    double vProd = 0;
    Texto cEANTrib;  // optional
    Texto uTrib;
    double qTrib = 0;
    double vUnTrib = 0;
    std::optional<double> vFrete, vDesc, vOutro;
};

// Product group `prod` of an item.
class Prod : public XmlObjectBuilder {
public:
    explicit Prod(const ProdInput &in);
    static Prod parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto cProd, cEAN, xProd, NCM, CEST, cBenef, EXTIPI, CFOP, uCom, qCom, vUnCom, vProd, cEANTrib, uTrib, qTrib,
        vUnTrib, vFrete, vSeg, vDesc, vOutro, indTot;

private:
    // Private because it skips the checks of the public constructor; parse uses it to fill the
    // texts one by one.
    Prod() = default;
};

// Tax group `imposto` of an item.
class Imposto : public XmlObjectBuilder {
public:
    Imposto() = default;
    static Imposto parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    // Written with two decimals, but only while vTotTribLido is unset.
    std::optional<double> vTotTrib;
    // The vTotTrib text as read, written back unchanged ("12" stays "12").
    Texto vTotTribLido;
    std::optional<Icms> ICMS;
    std::optional<Ipi> IPI;
    std::optional<Pis> PIS;
    std::optional<PisSt> PISST;
    std::optional<Cofins> COFINS;
    std::optional<CofinsSt> COFINSST;
};

// One line of the note, `det`.
class Det : public XmlObjectBuilder {
public:
    Det(std::optional<Prod> prod, std::optional<Imposto> imposto, const Texto &nItem, const Texto &infAdProd = std::nullopt);
    static Det parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto nItem;
    std::optional<Prod> prod;
    std::optional<Imposto> imposto;
    Texto infAdProd;

private:
    Det() = default;
};

}  // namespace tessaly
