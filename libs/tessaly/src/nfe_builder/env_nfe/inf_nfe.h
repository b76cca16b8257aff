#pragma once

#include "libs/tessaly/src/nfe_builder/env_nfe/dest.h"
#include "libs/tessaly/src/nfe_builder/env_nfe/det.h"
#include "libs/tessaly/src/nfe_builder/env_nfe/ide.h"
#include "libs/tessaly/src/nfe_builder/env_nfe/inf_adic.h"
#include "libs/tessaly/src/nfe_builder/env_nfe/inf_resp_tec.h"
#include "libs/tessaly/src/nfe_builder/env_nfe/pag.h"
#include "libs/tessaly/src/nfe_builder/env_nfe/total.h"
#include "libs/tessaly/src/nfe_builder/env_nfe/transp.h"

#include <vector>

namespace tessaly {

struct InfNFeInput {
    std::optional<Ide> ide;
    std::optional<Emit> emit_;  // "emit" is a Qt keyword macro
    std::optional<Dest> dest;
    std::vector<AutXML> autXML;
    std::vector<Det> det;
    std::optional<Total> total;
    std::optional<Transp> transp;
    std::optional<Pag> pag;
    std::optional<InfIntermed> infIntermed;
    std::optional<InfAdic> infAdic;
};

// The signed body of a note, `infNFe`; computes the access key.
class InfNFe : public XmlObjectBuilder {
public:
    // Computes the check digit into ide's cDV. Throws AppException when a
    // part of the key is missing or not numeric.
    explicit InfNFe(InfNFeInput in);
    static InfNFe parse(const xmlNode *element);
    xml::Node build(const xmlNode *parent = nullptr) const override;

    // 44 digits: the 43 of the key and ide's cDV ("0" when unset).
    QString chaveAcesso() const;
    // "NFe" + chaveAcesso.
    QString id() const;

    // Modulo 11 over the 43 digits, weights 2..9 from the right.
    static int calculaDigitoVerificador(const QString &chave43);

    Texto versao;
    std::optional<Ide> ide;
    std::optional<Emit> emit_;  // "emit" is a Qt keyword macro
    std::optional<Dest> dest;
    std::vector<AutXML> autXML;
    std::vector<Det> det;
    std::optional<Total> total;
    std::optional<Transp> transp;
    std::optional<Cobr> cobr;
    std::optional<Pag> pag;
    std::optional<InfIntermed> infIntermed;
    std::optional<InfAdic> infAdic;
    // Set by the caller after construction: its hash needs the access key.
    std::optional<InfRespTec> infRespTec;

private:
    InfNFe() = default;
    QString chaveAcessoSemDigitoVerificador() const;
};

}  // namespace tessaly
