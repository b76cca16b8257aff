/*
 * Declares the transport group: a Transp with its freight mode, an optional carrier and a list of
 * volumes, each carrying its seals. Transp and Transporta are created from checked input or by
 * parse, while Vol and Lacres have no constructor of their own and are filled field by field.
 */
#pragma once

#include "libs/tessaly/src/nfe_builder/xml_object_builder.h"

#include <vector>

namespace tessaly {

class Lacres : public XmlObjectBuilder {
public:
    static Lacres parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;
    Texto nLacre;
};

// A transported volume; read from documents only.
class Vol : public XmlObjectBuilder {
public:
    static Vol parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;
    Texto qVol, esp, marca, nVol, pesoL, pesoB;
    std::vector<Lacres> lacres;
};

// Lets the carrier's texts be passed by name. It has no CPF, which only Transporta itself can
// hold.
struct TransportaInput {
    Texto CNPJ, xNome, IE, xEnder, xMun, UF;
};

class Transporta : public XmlObjectBuilder {
public:
    explicit Transporta(const TransportaInput &in);
    static Transporta parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto CPF, CNPJ, xNome, IE, xEnder, xMun, UF;

private:
    // Private so that code outside the class cannot start from a blank carrier; parse uses it and
    // then fills the fields.
    Transporta() = default;
};

// Transport group `transp`.
class Transp : public XmlObjectBuilder {
public:
    explicit Transp(const Texto &modFrete, std::optional<Transporta> transporta = std::nullopt);
    static Transp parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto modFrete;
    std::optional<Transporta> transporta;
    std::vector<Vol> vol;

private:
    Transp() = default;
};

}  // namespace tessaly
