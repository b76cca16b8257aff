#pragma once

#include "libs/tessaly/src/nfe_builder/xml_object_builder.h"

namespace tessaly {

// Summary of a note issued against the company (`resNFe`), read only.
struct ResNfe {
    static ResNfe parse(const xmlNode *element);

    Texto chNFe, CNPJ, CPF, xNome, xFant, dhEmi, tpNF, vNF;
};

}  // namespace tessaly
