#pragma once

#include "libs/tessaly/src/nfe_builder/ret_env_nfe/ret_env_nfe.h"

namespace tessaly {

// The protocol query's return, `retConsSitNFe`. The reply's chNFe is not kept.
class RetConsSitNFe {
public:
    static RetConsSitNFe parse(const xmlNode *element);
    // The same eight fields as the authorisation return, as the note keeps them.
    RetEnviNFe toRetEnviNFe() const;

    Texto versao, tpAmb, verAplic, cStat, xMotivo, cUF, dhRecbto;
    std::optional<ProtNFe> protNFe;
};

}  // namespace tessaly
