#pragma once

#include "libs/tessaly/src/nfe_builder/xml_object_builder.h"

namespace tessaly {

// Query of a note's protocol by its access key, `consSitNFe` (not signed).
// Always written with versao "4.00" and xServ "CONSULTAR".
class ConsSitNFe : public XmlObjectBuilder {
public:
    ConsSitNFe(Texto versao, Texto tpAmb, Texto xServ, QString chNFe)
        : versao(std::move(versao)), tpAmb(std::move(tpAmb)), xServ(std::move(xServ)), chNFe(std::move(chNFe)) {}
    xml::Node build(const xmlNode *parent = nullptr) const override;

    Texto versao, tpAmb, xServ;
    QString chNFe;
};

}  // namespace tessaly
