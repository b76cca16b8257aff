#pragma once

#include "libs/tessaly/src/nfe_builder/env_nfe/nfe.h"
#include "libs/tessaly/src/nfe_builder/ret_env_nfe/ret_env_nfe.h"

#include <QString>

#include <optional>

namespace tessaly {

// What the DANFE of one note is drawn from.
struct DanfeEntrada {
    const NFe *nfe = nullptr;
    std::optional<InfProt> infProt;  // none for a note without answer (offline)
    bool imprimirDadosCompletos = true;
    Texto observacao;
    Texto mensagemSefaz;  // the authority's message to print, when the state asks for it
    Texto fonteNcm;
    Texto numeroAtendimento;
};

// Renders the DANFE of a note into a PDF file in `pasta` and answers its
// path: the NFC-e layout for model 65, the A4 layout for model 55; any other
// model throws AppException "Modelo não implementado.".
class IDanfe {
public:
    virtual ~IDanfe() = default;
    virtual QString generate(const DanfeEntrada &entrada, const QString &pasta) const = 0;
};

// The DANFE layouts of the fiscal library, written into the folder given.
class DanfePdf : public IDanfe {
public:
    QString generate(const DanfeEntrada &entrada, const QString &pasta) const override;
};

}  // namespace tessaly
