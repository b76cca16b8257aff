#pragma once

#include "libs/tessaly/src/nfe_builder/xml_object_builder.h"

namespace tessaly {

// Summary of an event on a note of interest (`resEvento`), read only.
struct ResEvento {
    static ResEvento parse(const xmlNode *element) {
        return {xml::childText(element, "chNFe"), xml::childText(element, "tpEvento")};
    }

    Texto chNFe, tpEvento;
};

}  // namespace tessaly
