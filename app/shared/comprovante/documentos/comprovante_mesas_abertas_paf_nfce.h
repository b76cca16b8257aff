/*
 * Declares the two table reports. Each takes its records by value and keeps them until build()
 * walks through them once. Neither sorts, groups or filters, so the caller must supply the records
 * in the order they are to appear.
 */
#pragma once

#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_s2_mesa_conta_de_cliente_abertas_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_transferencias_entre_mesas_paf_nfce_dto.h"
#include "app/shared/comprovante/comprovante_documento.h"

// The tables and customer accounts still open, with their opening time.
class ComprovanteMesasAbertasPAFNFCe : public ComprovanteDocumento {
public:
    ComprovanteMesasAbertasPAFNFCe(DadosEmpresaDto dadosEmpresa, ImpressoraConfigDto impressora, bool logoHabilitada,
                                   std::vector<RegistroS2MesaContaDeClienteAbertasPAFNFCeDto> registros)
        : ComprovanteDocumento(std::move(dadosEmpresa), std::move(impressora), logoHabilitada),
          registros_(std::move(registros)) {}
    IComprovante &build() override;

private:
    // One entry per open table or account; an entry without a creation time still prints, with the
    // time left blank.
    std::vector<RegistroS2MesaContaDeClienteAbertasPAFNFCeDto> registros_;
};

// The items moved between tables, grouped by destination.
class ComprovanteTransferenciasEntreMesasPAFNFCe : public ComprovanteDocumento {
public:
    ComprovanteTransferenciasEntreMesasPAFNFCe(DadosEmpresaDto dadosEmpresa, ImpressoraConfigDto impressora,
                                               bool logoHabilitada,
                                               std::vector<RegistroTransferenciasEntreMesasPAFNFCeDto> registros)
        : ComprovanteDocumento(std::move(dadosEmpresa), std::move(impressora), logoHabilitada),
          registros_(std::move(registros)) {}
    IComprovante &build() override;

private:
    // Already grouped: each entry carries its destination's display text and the items moved
    // there, and build() repeats the column headings for each entry.
    std::vector<RegistroTransferenciasEntreMesasPAFNFCeDto> registros_;
};
