#pragma once

#include "app/shared/comprovante/comprovante_documento.h"

// The printer test receipt of the printer settings page.
class ComprovanteTeste : public ComprovanteDocumento {
public:
    using ComprovanteDocumento::ComprovanteDocumento;
    // Lays out (no print).
    IComprovante &layout();
    // Lays out and prints.
    IComprovante &build() override;
};
