#pragma once

#include "libs/tessaly/src/nfe_builder/xml_object_builder.h"

namespace tessaly {

struct EnderInput {
    Texto xLgr, nro, xCpl, xBairro, cMun, xMun, UF, CEP, fone;
};

// Emitter's address `enderEmit`; a constructed one is always in Brasil, a
// read one keeps the country texts it carried.
class EnderEmit : public XmlObjectBuilder {
public:
    explicit EnderEmit(const EnderInput &in);
    static EnderEmit parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto xLgr, nro, xCpl, xBairro, cMun, xMun, UF, CEP, cPais, xPais, fone;

private:
    EnderEmit() = default;
};

struct EmitInput {
    Texto CNPJ, CRT, IE, xFant, xNome;
    std::optional<EnderEmit> enderEmit;
};

// Emitter group `emit`: the company that issues the note.
class Emit : public XmlObjectBuilder {
public:
    explicit Emit(const EmitInput &in);
    static Emit parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto xNome, xFant;
    std::optional<EnderEmit> enderEmit;
    Texto IE, IEST, CRT, IM, CNAE, CNPJ, CPF;

private:
    Emit() = default;
};

}  // namespace tessaly
