#pragma once

#include "libs/tessaly/src/nfe_builder/env_nfe/nfe.h"

#include <QString>

#include <optional>

// Builds again the NFC-e of the sale that holds a note, in contingency, with
// the identification group of the note already issued (series, number, cNF,
// emission time). The sale side fills it; blocking.
class INotaFiscalVendaNFeBuilder {
public:
    virtual ~INotaFiscalVendaNFeBuilder() = default;
    // None when no sale holds the note.
    virtual std::optional<tessaly::NFe> montarNFeDaNota(const QString &idNotaFiscal, const tessaly::Ide &ideReutilizado) const = 0;
};
