#pragma once

#include "libs/tessaly/src/nfe_builder/xml_object_builder.h"

namespace tessaly {

// Query of a batch receipt, `consReciNFe` (not signed). Always written with versao "4.00".
class ConsReciNFe : public XmlObjectBuilder {
public:
    ConsReciNFe(Texto versao, Texto tpAmb, Texto nRec)
        : versao(std::move(versao)), tpAmb(std::move(tpAmb)), nRec(std::move(nRec)) {}
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto versao, tpAmb, nRec;
};

}  // namespace tessaly
