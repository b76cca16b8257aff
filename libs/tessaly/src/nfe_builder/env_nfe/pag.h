/*
 * Models the payment and billing groups of a note as text fields that can each be absent. A Pag
 * holds a list of DetPag, and each of those may hold one Card; separately, a Cobr holds an
 * optional Fat and a list of Dup. The public constructors of DetPag and Pag take amounts as
 * double, while the fields keep them as text. Objects are created through those constructors or
 * through parse, and build turns them into an XML node.
 */
#pragma once

#include "libs/tessaly/src/nfe_builder/xml_object_builder.h"

#include <vector>

namespace tessaly {

// Optional inputs of the Card constructor. The order here differs from the order of Card's fields
// (tBand is last here), so a positional brace list must follow this struct; a swap still compiles
// because the types are equal.
struct CardInput {
    Texto CNPJ, CNPJReceb, cAut, idTermPag, tBand;
};

// Card (or integrated Pix) data of a payment.
class Card : public XmlObjectBuilder {
public:
    explicit Card(const Texto &tpIntegra, const CardInput &in = {});
    static Card parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto tpIntegra, CNPJ, tBand, cAut, CNPJReceb, idTermPag;

private:
    Card() = default;
};

class DetPag : public XmlObjectBuilder {
public:
    DetPag(const Texto &tPag, double vPag, const Texto &indPag = std::nullopt, const Texto &xPag = std::nullopt,
           std::optional<Card> card = std::nullopt);
    static DetPag parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    // The constructor has no parameter for dPag, CNPJPag or UFPag, so a caller that needs them
    // assigns the fields afterwards.
    Texto indPag, tPag, xPag, vPag, dPag, CNPJPag, UFPag;
    std::optional<Card> card;

private:
    DetPag() = default;
};

// Payment group `pag`.
class Pag : public XmlObjectBuilder {
public:
    explicit Pag(std::vector<DetPag> detPag, std::optional<double> vTroco = std::nullopt);
    static Pag parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    std::vector<DetPag> detPag;
    Texto vTroco;

private:
    Pag() = default;
};

// Billing (suppliers' notes only).
class Fat : public XmlObjectBuilder {
public:
    static Fat parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;
    Texto nFat, vOrig, vDesc, vLiq;
};

class Dup : public XmlObjectBuilder {
public:
    static Dup parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;
    Texto nDup, dVenc, vDup;
};

class Cobr : public XmlObjectBuilder {
public:
    static Cobr parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;
    std::optional<Fat> fat;
    std::vector<Dup> dup;
};

}  // namespace tessaly
