#pragma once

#include "libs/tessaly/src/nfe_builder/xml_object_builder.h"

namespace tessaly {

// `distNSU`: ask for the documents after the last NSU received.
class DistNsu : public XmlObjectBuilder {
public:
    explicit DistNsu(Texto ultNSU) : ultNSU(std::move(ultNSU)) {}
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto ultNSU;
};

// The distribution query `distDFeInt` (not signed). Values are kept as given.
class DistDFeInt : public XmlObjectBuilder {
public:
    // The layout the national service currently answers (its schema's only version).
    static constexpr const char *kVersao = "1.01";

    DistDFeInt(Texto tpAmb, Texto cUFAutor, Texto CNPJ, Texto CPF, Texto ultNSU)
        : tpAmb(std::move(tpAmb)), cUFAutor(std::move(cUFAutor)), CNPJ(std::move(CNPJ)), CPF(std::move(CPF)),
          ultNSU(std::move(ultNSU)) {}
    // Throws AppException without CNPJ and CPF.
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto tpAmb, cUFAutor, CNPJ, CPF, ultNSU;
};

}  // namespace tessaly
