#pragma once

#include "libs/tessaly/src/nfe_builder/env_nfe/nfe.h"
#include "libs/tessaly/src/nfe_builder/ret_env_nfe/ret_env_nfe.h"

namespace tessaly {

// The distribution document `nfeProc`: a note and its authorisation protocol.
class NFeProc : public XmlObjectBuilder {
public:
    NFeProc(QString versao, NFe nfe, ProtNFe protNFe)
        : versao(std::move(versao)), nfe(std::move(nfe)), protNFe(std::move(protNFe)) {}
    // Throws AppException "Versão não informada.", "NFe não informada." or
    // "ProtNFe não informada.", in that order of checking.
    static NFeProc parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    QString versao;
    NFe nfe;
    ProtNFe protNFe;
};

}  // namespace tessaly
