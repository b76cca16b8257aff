#pragma once

#include "libs/tessaly/src/nfe_builder/env_nfe/emit.h"

namespace tessaly {

// Recipient's address `enderDest`.
class EnderDest : public XmlObjectBuilder {
public:
    explicit EnderDest(const EnderInput &in);
    static EnderDest parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto xLgr, nro, xCpl, xBairro, cMun, xMun, UF, CEP, cPais, xPais, fone;

private:
    EnderDest() = default;
};

struct DestInput {
    Texto IE, email, xNome;
    std::optional<EnderDest> enderDest;
};

// Recipient group `dest`: the customer, by CPF or CNPJ.
class Dest : public XmlObjectBuilder {
public:
    Dest(const Texto &CNPJ, const Texto &CPF, const Texto &indIEDest, const DestInput &in);
    static Dest parse(const xmlNode *element);
    // Throws AppException when no identification is held (a document read back).
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto xNome;
    std::optional<EnderDest> enderDest;
    Texto indIEDest, IE, ISUF, IM, email, CNPJ, CPF, idEstrangeiro;

private:
    Dest() = default;
};

// One person or company authorised to obtain the note's XML.
class AutXML : public XmlObjectBuilder {
public:
    AutXML(const Texto &CNPJ, const Texto &CPF);
    static AutXML parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto CPF, CNPJ;

private:
    AutXML() = default;
};

}  // namespace tessaly
